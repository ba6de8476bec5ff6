#pragma once
// Private: the drop-down part of a combo box (styles csDropDown, csDropDownList and the
// owner-drawn ones). It tells the control when the list drops down and closes, and lets the
// control paint the selected item in the closed box when the control draws its items.
#include <QComboBox>

#include <functional>

#include "stdctrls/ListItemsOwner.h"

namespace qmx::detail {

class ComboWidget : public QComboBox {
public:
    ComboWidget(ListItemsOwner& owner, QWidget* parent) : QComboBox(parent), owner_(owner) {}

    std::function<void()> OnDropDown;
    std::function<void()> OnCloseUp;

    bool DroppedDown() const { return dropped_; }
    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ListItemsOwner& owner_;
    bool dropped_ = false;
};

} // namespace qmx::detail
