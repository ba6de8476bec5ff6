#pragma once
// TDBNavigator: the data navigator's buttons (first, prior, next, last, insert, delete, edit,
// post, cancel, refresh) in a row, as a stand-in without a data layer: clicking a button runs
// BeforeAction (when a DataSource is set) and OnClick with the button. VisibleButtons chooses
// the buttons shown; they share the width evenly (a navigator that is not aligned shrinks to a
// whole number of buttons). Hints holds one hint per button in order: an empty or missing line
// keeps the button's default hint.
#include <array>

#include "qmx/toolkit/WinControl.h"

namespace qmx {

class TSpeedButton;
class TStringList;
class TStrings;

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
QMX_ENUM(TNavigateBtn, "nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit",
         "nbPost", "nbCancel", "nbRefresh")
using TButtonSet = TSet<TNavigateBtn>;
using ENavClick = TEvent<TObject*, TNavigateBtn>;

class TDBNavigator : public TWinControl {
    QMX_CLASS(TDBNavigator, TWinControl)

public:
    static constexpr int ButtonCount = 10;

    explicit TDBNavigator(TComponent* owner);
    ~TDBNavigator() override;

    TSpeedButton* Buttons(TNavigateBtn button) const { return buttons_[static_cast<std::size_t>(button)]; }

    TButtonSet VisibleButtons() const { return visibleButtons_; }
    void SetVisibleButtons(TButtonSet buttons);
    TStrings* Hints() const;
    void SetHints(TStrings* hints);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    // Kept for the forms that name one; the stand-in moves no data.
    TComponent* DataSource() const { return dataSource_; }
    void SetDataSource(TComponent* dataSource);

    // As if the button had been clicked.
    void BtnClick(TNavigateBtn button);

    ENavClick BeforeAction;
    ENavClick OnClick;

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CMEnabledChanged(TMessage& message) override;
    void SizeChanged() override;

private:
    void ButtonClicked(TObject* sender);
    void HintsChanged(TObject* sender);
    void ApplyHints();
    void ArrangeButtons();

    std::array<TSpeedButton*, ButtonCount> buttons_{};
    TButtonSet visibleButtons_;
    TStringList* hints_ = nullptr;
    bool flat_ = false;
    bool confirmDelete_ = true;
    TComponent* dataSource_ = nullptr;
    bool arranging_ = false;
};

} // namespace qmx
