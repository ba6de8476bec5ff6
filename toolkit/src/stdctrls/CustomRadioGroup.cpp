/*
 * Shows a group box with one radio button per line of Items and keeps ItemIndex in step with the
 * checked button. A change to the list runs ItemsChange and then UpdateButtons, which adjusts the
 * number of buttons, sets their captions, checks the selected one and lays them out down columns.
 * While the component is being read, ItemIndex is only stored and no layout happens; Loaded then
 * clamps the index and builds the buttons. Button clicks come back through ButtonClick, which
 * updates ItemIndex and fires the group's Click.
 */
#include "qmx/toolkit/CustomRadioGroup.h"

#include <algorithm>
#include <string>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/RadioButton.h"
#include "qmx/toolkit/StringList.h"

namespace qmx {

const TClassInfo& TCustomRadioGroup::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomRadioGroup>("TCustomRadioGroup", &inherited::StaticClassInfo())
            .Declare("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns).Default(1)
            .Declare("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex).Default(-1)
            .Declare("Items", &TCustomRadioGroup::Items, &TCustomRadioGroup::SetItems)
            .Abstract()
            .Build();
    return info;
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner) {
    items_ = new TStringList;
    // Each change to the list rebuilds the buttons through ItemsChange.
    items_->OnChange = TNotifyEvent(this, &TCustomRadioGroup::ItemsChange);
}

TCustomRadioGroup::~TCustomRadioGroup() {
    // The handler is detached first, so deleting the list cannot call back into the group.
    items_->OnChange = nullptr;
    delete items_;
}

TStrings* TCustomRadioGroup::Items() const { return items_; }

void TCustomRadioGroup::SetItems(TStrings* items) {
    if (items == items_) return;
    if (items) items_->Assign(items);
    else items_->Clear();
}

TRadioButton* TCustomRadioGroup::Buttons(int index) const {
    if (index < 0 || index >= ButtonCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return buttons_[static_cast<std::size_t>(index)];
}

void TCustomRadioGroup::SetItemIndex(int index) {
    // While reading, the raw value is stored; Loaded clamps it once Items is known.
    if (Reading()) {
        itemIndex_ = index;
        return;
    }
    // Clamped to the buttons: with 3 buttons, 7 becomes 2 and -5 becomes -1, which means nothing
    // is selected.
    index = std::clamp(index, -1, ButtonCount() - 1);
    if (index == itemIndex_) return;
    if (itemIndex_ >= 0 && itemIndex_ < ButtonCount()) buttons_[static_cast<std::size_t>(itemIndex_)]->SetChecked(false);
    itemIndex_ = index;
    // Checking the button runs its click, which fires the group's OnClick.
    if (itemIndex_ >= 0) buttons_[static_cast<std::size_t>(itemIndex_)]->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(int columns) {
    // The column count stays between 1 and 16.
    columns = std::clamp(columns, 1, 16);
    if (columns == columns_) return;
    columns_ = columns;
    ArrangeButtons();
}

TRadioButton* TCustomRadioGroup::CreateButton() { return new TRadioButton(this); }

void TCustomRadioGroup::SetButtonCount(int count) {
    while (ButtonCount() < count) {
        TRadioButton* button = CreateButton();
        // New buttons stay hidden until ArrangeButtons places them; their enabled state follows
        // the group.
        button->SetVisible(false);
        button->SetEnabled(Enabled());
        button->SetParentShowHint(false);
        button->OnClick = TNotifyEvent(this, &TCustomRadioGroup::ButtonClick);
        button->SetParent(this);
        buttons_.push_back(button);
    }
    // Surplus buttons are removed from the end and deleted.
    while (ButtonCount() > count) {
        TRadioButton* button = buttons_.back();
        buttons_.pop_back();
        delete button;
    }
}

void TCustomRadioGroup::UpdateButtons() {
    SetButtonCount(items_->Count());
    for (int i = 0; i < ButtonCount(); ++i) buttons_[static_cast<std::size_t>(i)]->SetCaption(items_->Get(i));
    if (itemIndex_ >= 0) {
        // updating_ makes ButtonClick ignore this programmatic check, so rebuilding does not fire
        // Click.
        updating_ = true;
        buttons_[static_cast<std::size_t>(itemIndex_)]->SetChecked(true);
        updating_ = false;
    }
    ArrangeButtons();
}

void TCustomRadioGroup::ItemsChange(TObject*) {
    if (Reading()) return;
    // When the list shrinks, the index is pulled down to the last item; an empty list gives -1.
    if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
    UpdateButtons();
}

void TCustomRadioGroup::ButtonClick(TObject* sender) {
    // Clicks are ignored during UpdateButtons and from any sender that is not one of the group's
    // buttons.
    if (updating_) return;
    const auto it = std::find(buttons_.begin(), buttons_.end(), sender);
    if (it == buttons_.end()) return;
    itemIndex_ = static_cast<int>(it - buttons_.begin());
    Click();
}

void TCustomRadioGroup::ArrangeButtons() {
    if (buttons_.empty() || Reading()) return;
    const int count = ButtonCount();
    const int textHeight = CaptionHeight();
    // Buttons fill down a column before moving to the next. Example: 5 buttons in 2 columns on a
    // 200 by 100 box with a caption height of 15 give 3 per column, a width of 95, a height of 26
    // and a top margin of 17, so button 4 lands at (103, 43).
    const int perColumn = (count + columns_ - 1) / columns_;
    const int buttonWidth = (Width() - 10) / columns_;
    const int space = Height() - textHeight - 5;
    const int buttonHeight = space / perColumn;
    const int topMargin = textHeight + 1 + (space % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        TRadioButton* button = buttons_[static_cast<std::size_t>(i)];
        button->SetBounds((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                          buttonWidth, buttonHeight);
        button->SetVisible(true);
    }
}

void TCustomRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    // Both ends are clamped, because the index read from the resource was stored without any
    // check.
    if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
    itemIndex_ = std::max(-1, itemIndex_);
    UpdateButtons();
}

void TCustomRadioGroup::SizeChanged() {
    // The buttons are laid out again for the new size before the base handling runs.
    ArrangeButtons();
    TCustomGroupBox::SizeChanged();
}

void TCustomRadioGroup::CMFontChanged(TMessage& message) {
    TCustomGroupBox::CMFontChanged(message);
    ArrangeButtons();
}

void TCustomRadioGroup::CMEnabledChanged(TMessage& message) {
    TCustomGroupBox::CMEnabledChanged(message);
    // Each button takes on the group's enabled state.
    for (TRadioButton* button : buttons_) button->SetEnabled(Enabled());
}

} // namespace qmx
