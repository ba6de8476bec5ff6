/*
 * A row of speed buttons, one per TNavigateBtn, each with a stock two-image glyph and a hint. A
 * click finds the button's index and reports it through BeforeAction (only when a data source is
 * set) and then OnClick; no other action is taken here. SetBounds enforces a minimum size per
 * visible button and calls ArrangeButtons, which divides the width among the visible buttons.
 * arranging_ stops the two from calling each other in a loop.
 */
#include "qmx/toolkit/DBNavigator.h"

#include <algorithm>

#include "buttons/StockGlyphs.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/SpeedButton.h"
#include "qmx/toolkit/StringList.h"

namespace qmx {

const TClassInfo& TDBNavigator::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TDBNavigator>("TDBNavigator", &inherited::StaticClassInfo())
            .Property("DataSource", &TDBNavigator::DataSource, &TDBNavigator::SetDataSource).Type("TDataSource")
            .Property("VisibleButtons", &TDBNavigator::VisibleButtons, &TDBNavigator::SetVisibleButtons)
                .Type("TButtonSet").Default(TButtonSet{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete,
                                                       nbEdit, nbPost, nbCancel, nbRefresh}.Bits())
            .Publish("Align")
            .Publish("Anchors")
            .Property("ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete).Default(true)
            .Publish("Enabled")
            .Property("Flat", &TDBNavigator::Flat, &TDBNavigator::SetFlat).Default(false)
            .Property("Hints", &TDBNavigator::Hints, &TDBNavigator::SetHints)
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop")
            .Publish("Visible")
            .Property("BeforeAction", &TDBNavigator::BeforeAction).Type("ENavClick")
            .Property("OnClick", &TDBNavigator::OnClick).Type("ENavClick")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnResize")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TDBNavigator);

namespace {

// Indexed by button number. A missing or empty line in Hints falls back to the entry here.
constexpr const char* kDefaultHints[TDBNavigator::ButtonCount] = {
    "First record", "Prior record", "Next record", "Last record", "Insert record",
    "Delete record", "Edit record", "Post edit", "Cancel edit", "Refresh data"};

// Per visible button, so the navigator is never narrower than count × 20 or lower than 18 pixels.
constexpr int kMinButtonWidth = 20;
constexpr int kMinButtonHeight = 18;

} // namespace

// Every button starts visible with its stock glyph. SetBounds runs last, when all buttons exist,
// so the first arrangement covers them all.
TDBNavigator::TDBNavigator(TComponent* owner) : TWinControl(owner) {
    hints_ = new TStringList;
    hints_->OnChange = TNotifyEvent(this, &TDBNavigator::HintsChanged);
    SetColor(clBtnFace);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new TSpeedButton(this);
        button->Glyph()->SetImage(detail::NavigatorGlyph(i), pf24bit);
        button->SetNumGlyphs(2);
        button->OnClick = TNotifyEvent(this, &TDBNavigator::ButtonClicked);
        button->SetParent(this);
        buttons_[static_cast<std::size_t>(i)] = button;
        visibleButtons_ += static_cast<TNavigateBtn>(i);
    }
    ApplyHints();
    SetBounds(0, 0, 240, 25);
}

TDBNavigator::~TDBNavigator() { delete hints_; }

TStrings* TDBNavigator::Hints() const { return hints_; }

void TDBNavigator::SetHints(TStrings* hints) { hints_->Assign(hints); }

void TDBNavigator::HintsChanged(TObject*) { ApplyHints(); }

void TDBNavigator::ApplyHints() {
    for (int i = 0; i < ButtonCount; ++i) {
        // A line counts only if it exists and is not empty. Example: with Hints {"", "Back"},
        // button 0 keeps its default hint, button 1 shows "Back", and the rest use their defaults.
        const bool own = i < hints_->Count() && !hints_->Strings(i).empty();
        buttons_[static_cast<std::size_t>(i)]->SetHint(own ? hints_->Strings(i) : AnsiString(kDefaultHints[i]));
    }
}

void TDBNavigator::SetVisibleButtons(TButtonSet buttons) {
    if (buttons == visibleButtons_) return;
    visibleButtons_ = buttons;
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->SetVisible(buttons.Contains(static_cast<TNavigateBtn>(i)));
    // Applying the current bounds again reruns the minimum-size and whole-button rules for the new
    // count of visible buttons.
    SetBounds(Left(), Top(), Width(), Height());
    ArrangeButtons();
}

void TDBNavigator::SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    for (TSpeedButton* button : buttons_) button->SetFlat(flat);
}

void TDBNavigator::SetDataSource(TComponent* dataSource) {
    if (dataSource == dataSource_) return;
    // The registration follows the data source, so Notification can clear the pointer when that
    // component is freed.
    if (dataSource_) dataSource_->RemoveFreeNotification(this);
    dataSource_ = dataSource;
    if (dataSource_) dataSource_->FreeNotification(this);
}

void TDBNavigator::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == dataSource_) dataSource_ = nullptr;
}

void TDBNavigator::CMEnabledChanged(TMessage& message) {
    TWinControl::CMEnabledChanged(message);
    // Each button follows the navigator's own enabled state after the base class has handled the
    // change.
    for (TSpeedButton* button : buttons_) button->SetEnabled(Enabled());
}

void TDBNavigator::ButtonClicked(TObject* sender) {
    // Only clicks from this navigator's own buttons are forwarded. A button's index in buttons_ is
    // its TNavigateBtn value.
    const auto found = std::find(buttons_.begin(), buttons_.end(), sender);
    if (found != buttons_.end()) BtnClick(static_cast<TNavigateBtn>(found - buttons_.begin()));
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
    // BeforeAction fires only when a data source is set; OnClick fires regardless.
    if (dataSource_ && BeforeAction) BeforeAction(this, button);
    if (OnClick) OnClick(this, button);
}

void TDBNavigator::SetBounds(int left, int top, int width, int height) {
    // Calls made while the buttons are being arranged pass straight through, with no size rules
    // and no new arrangement.
    if (arranging_) {
        TWinControl::SetBounds(left, top, width, height);
        return;
    }
    int count = 0;
    for (int i = 0; i < ButtonCount; ++i)
        if (visibleButtons_.Contains(static_cast<TNavigateBtn>(i))) ++count;
    count = std::max(count, 1);
    width = std::max(width, count * kMinButtonWidth);
    height = std::max(height, kMinButtonHeight);
    // Not aligned, the navigator is a whole number of buttons wide.
    if (Align() == alNone) width = count * (width / count);
    TWinControl::SetBounds(left, top, width, height);
    ArrangeButtons();
}

void TDBNavigator::SizeChanged() {
    TWinControl::SizeChanged();
    ArrangeButtons();
}

// Only one arrangement runs at a time. The Reset guard clears arranging_ on every exit, including
// the early return for no visible buttons and any exception.
void TDBNavigator::ArrangeButtons() {
    if (arranging_) return;
    arranging_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{arranging_};
    int count = 0;
    for (int i = 0; i < ButtonCount; ++i)
        if (visibleButtons_.Contains(static_cast<TNavigateBtn>(i))) ++count;
    if (count == 0) return;
    const int buttonWidth = Width() / count;
    // The pixels left over go one each to buttons spread over the row.
    int remain = Width() - count * buttonWidth;
    int spread = count / 2;
    int x = 0;
    for (int i = 0; i < ButtonCount; ++i) {
        TSpeedButton* button = buttons_[static_cast<std::size_t>(i)];
        if (!visibleButtons_.Contains(static_cast<TNavigateBtn>(i))) {
            // Hidden buttons are parked just past the right edge, out of view.
            button->SetBounds(Width() + 1, 0, buttonWidth, Height());
            continue;
        }
        // Example: a width of 150 and 7 buttons gives 21 each with 3 left over. spread goes 0, 4,
        // 1, 5, 2, 6, 3, so the 2nd, 4th and 6th visible buttons are 22 wide and the row fills
        // exactly 150.
        int space = 0;
        if (remain != 0) {
            spread -= remain;
            if (spread < 0) {
                spread += count;
                space = 1;
            }
        }
        button->SetBounds(x, 0, buttonWidth + space, Height());
        x += buttonWidth + space;
    }
}

} // namespace qmx
