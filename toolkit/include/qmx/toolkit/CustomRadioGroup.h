#pragma once
// TCustomRadioGroup: a group box with one radio button per line of Items, arranged in Columns
// (1..16) of ceil(items / columns) rows below the caption. ItemIndex (-1 .. items - 1) is the
// checked button; setting it checks that button and fires OnClick, as the user's click does.
// While a form resource is read, ItemIndex waits for the items; Loaded creates the buttons.
#include <vector>

#include "qmx/toolkit/CustomGroupBox.h"
#include "qmx/toolkit/Strings.h"

namespace qmx {

class TStringList;
class TRadioButton;

class TCustomRadioGroup : public TCustomGroupBox {
    QMX_CLASS(TCustomRadioGroup, TCustomGroupBox)

public:
    explicit TCustomRadioGroup(TComponent* owner);
    ~TCustomRadioGroup() override;

    TStrings* Items() const;
    void SetItems(TStrings* items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns);

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    // The button of item index; raises EListError out of range.
    TRadioButton* Buttons(int index) const;

    void Loaded() override;

protected:
    // A new item button, owned by the group (descendants give their own kind).
    virtual TRadioButton* CreateButton();
    // Places the buttons in their columns.
    void ArrangeButtons();
    // Whether the user may change the checked button (a read-only descendant says no).
    virtual bool CanModify() const { return true; }
    void SizeChanged() override;
    void CMFontChanged(TMessage& message) override;
    void CMEnabledChanged(TMessage& message) override;

private:
    void ItemsChange(TObject* sender);
    void ButtonClick(TObject* sender);
    void SetButtonCount(int count);
    void UpdateButtons();
    bool Reading() const { return ComponentState().Contains(csLoading); }

    TStringList* items_ = nullptr;
    std::vector<TRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};

} // namespace qmx
