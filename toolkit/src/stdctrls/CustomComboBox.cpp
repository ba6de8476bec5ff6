/*
 * Puts a combo box inside a plain container QWidget. The selected index (itemIndex_) and the edit
 * text (text_) live in the control, and SyncWidget pushes them into whichever inner widget
 * BuildWidget made for the current Style. csSimple gets a SimpleComboWidget, an edit over a list
 * that is always visible. Every other style gets a ComboWidget; only csDropDown makes it editable,
 * and the owner-draw styles add an OwnerDrawDelegate. Both widgets show the one model held by
 * items_. User actions come back through UserSelected and UserEdited, each run through
 * detail::Guarded. The syncing_ counter makes both ignore signals the control causes itself. While
 * loading, Text and ItemIndex are held back and applied in Loaded.
 */
#include "qmx/toolkit/CustomComboBox.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>

#include <algorithm>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/DisplayText.h"
#include "stdctrls/ComboBoxItems.h"
#include "stdctrls/ComboWidget.h"
#include "stdctrls/EditInputValidator.h"
#include "stdctrls/ItemPainting.h"
#include "stdctrls/ListItemsModel.h"
#include "stdctrls/OwnerDrawDelegate.h"
#include "stdctrls/SimpleComboWidget.h"
#include "stdctrls/TextPositions.h"

namespace qmx {

const TClassInfo& TCustomComboBox::StaticClassInfo() {
    // A function-local static, so the table is built once on first use and every later call
    // returns the same object.
    static const TClassInfo info =
        TClassInfoBuilder<TCustomComboBox>("TCustomComboBox", &inherited::StaticClassInfo())
            .Declare("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown)
            .Declare("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase).Default(ecNormal)
            .Declare("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8)
            .Declare("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).Default(16)
            .Declare("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1)
            .Declare("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0)
            .Declare("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false)
            .Declare("OnChange", &TCustomComboBox::OnChange)
            .Declare("OnCloseUp", &TCustomComboBox::OnCloseUp)
            .Declare("OnDrawItem", &TCustomComboBox::OnDrawItem).Type("TDrawItemEvent")
            .Declare("OnDropDown", &TCustomComboBox::OnDropDown)
            .Declare("OnMeasureItem", &TCustomComboBox::OnMeasureItem).Type("TMeasureItemEvent")
            .Declare("OnSelect", &TCustomComboBox::OnSelect)
            .Declare("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems)
            .Abstract()
            .Build();
    return info;
}

// BuildWidget reads items_ and the colour settings, so it runs last, after both are in place.
TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner, new QWidget) {
    items_ = new detail::ComboBoxItems(*this);
    canvas_ = new TCanvas;
    Widget()->setFocusPolicy(Qt::StrongFocus);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    ApplyColor();
    // The default size is 145 by 21, and the position set so far is kept.
    SetBounds(Left(), Top(), 145, 21);
    BuildWidget();
}

TCustomComboBox::~TCustomComboBox() {
    // The views go before the items their model shows.
    delete combo_;
    delete simple_;
    combo_ = nullptr;
    simple_ = nullptr;
    delete items_;
    delete canvas_;
}

TStrings* TCustomComboBox::Items() const { return &items_->List(); }

// The control keeps its own list and takes over only the contents, through Assign. A null pointer
// empties it, and passing its own list does nothing.
void TCustomComboBox::SetItems(TStrings* items) {
    if (items == Items()) return;
    if (items) Items()->Assign(items);
    else Items()->Clear();
}

// --- the widget -----------------------------------------------------------------------------

namespace {

// The inner widget of the style before: a handler may change the style while that widget is
// still in one of its own signals, so it is silenced and freed once the event queue runs.
void Dispose(QWidget* widget) {
    if (!widget) return;
    // Every connection of the old widget and of all its children is cut, so no late signal from
    // them reaches this control after the replacement.
    for (QObject* child : widget->findChildren<QObject*>()) QObject::disconnect(child, nullptr, nullptr, nullptr);
    QObject::disconnect(widget, nullptr, nullptr, nullptr);
    widget->hide();
    // Detaching it from the container takes it out of the container's display at once; deleteLater
    // then frees it from the event loop.
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace

// Tears down the widget of the previous style and builds the one for style_, wiring its signals
// back into this control.
void TCustomComboBox::BuildWidget() {
    QWidget* container = Widget();
    if (!container) return;
    // Focus is checked on the container and on its focus widget, because the inner widget about to
    // be disposed may hold it; it is given back at the end.
    const bool hadFocus = container->hasFocus() || (container->focusWidget() && container->focusWidget()->hasFocus());
    Dispose(combo_);
    Dispose(simple_);
    combo_ = nullptr;
    simple_ = nullptr;
    // The validator belonged to the old line edit, so it is dropped here and only made again below
    // if the new widget has an edit.
    validator_ = nullptr;
    detail::ListItemsModel* model = items_->List().Model();
    const bool ownerDraw = style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
    if (style_ == csSimple) {
        simple_ = new detail::SimpleComboWidget(container);
        simple_->List()->setModel(model);
        QObject::connect(simple_->List(), &QAbstractItemView::clicked, simple_, [this](const QModelIndex& index) {
            detail::Guarded(this, [&] { UserSelected(index.row()); });
        });
        // The focus proxy forwards focus given to the container to the inner widget.
        container->setFocusProxy(simple_);
        simple_->show();
    } else {
        combo_ = new detail::ComboWidget(*items_, container);
        combo_->setModel(model);
        combo_->setFocusPolicy(Qt::StrongFocus);
        if (style_ == csDropDown) {
            combo_->setEditable(true);
            // NoInsert stops Return from adding the typed text as a new item, and removing the
            // completer stops typing from being filled in from the items.
            combo_->setInsertPolicy(QComboBox::NoInsert);
            combo_->setCompleter(nullptr);
        }
        if (ownerDraw) combo_->setItemDelegate(new detail::OwnerDrawDelegate(*items_, combo_));
        combo_->setMaxVisibleItems(dropDownCount_);
        // QComboBox emits activated only for a choice the user makes, so setting the index in code
        // never arrives here.
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
            detail::Guarded(this, [&] { UserSelected(index); });
        });
        combo_->OnDropDown = [this] { detail::Guarded(this, [this] { DropDown(); }); };
        combo_->OnCloseUp = [this] { detail::Guarded(this, [this] { CloseUp(); }); };
        container->setFocusProxy(combo_);
        combo_->show();
    }
    if (QLineEdit* edit = EditPart()) {
        validator_ = new detail::EditInputValidator(edit);
        // textEdited fires for typing only, not for setText, so the control's own writes are not
        // taken as user edits.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { detail::Guarded(this, [this] { UserEdited(); }); });
    }
    // The order matters: the new validator gets the input rules, then the widget gets its size,
    // then the current text and selection. Focus is restored last.
    UpdateInputRules();
    PlaceWidget();
    SyncWidget();
    if (hadFocus) container->setFocus();
}

QLineEdit* TCustomComboBox::EditPart() const {
    if (simple_) return simple_->Edit();
    return combo_ ? combo_->lineEdit() : nullptr;
}

// A negative size is clamped to 0. In the simple style the edit keeps the height of its size hint
// within the full area.
void TCustomComboBox::PlaceWidget() {
    const int width = std::max(0, Width());
    const int height = std::max(0, Height());
    if (combo_) combo_->setGeometry(0, 0, width, height);
    if (simple_) {
        simple_->setGeometry(0, 0, width, height);
        simple_->SetEditHeight(simple_->Edit()->sizeHint().height());
    }
}

void TCustomComboBox::SizeChanged() {
    PlaceWidget();
    TWinControl::SizeChanged();
}

void TCustomComboBox::SyncWidget() {
    // syncing_ stays raised for the whole push, so UserSelected and UserEdited return at once if a
    // widget signal still comes through.
    ++syncing_;
    const QString text = ToDisplay(text_);
    if (combo_) {
        const QSignalBlocker blocker(combo_);
        // An itemIndex_ of -1 also clears the combo's selection.
        if (combo_->currentIndex() != itemIndex_) combo_->setCurrentIndex(itemIndex_);
        // Setting the index of an editable combo replaces its edit text with the item's text, so
        // text_ is put back afterwards if the two differ.
        if (combo_->isEditable() && combo_->currentText() != text) {
            // Bypass is raised only around this setEditText call and lowered right after, so the
            // input rules apply to typing and not to text set by the control.
            if (validator_) validator_->Bypass = true;
            combo_->setEditText(text);
            if (validator_) validator_->Bypass = false;
        }
        combo_->update();
    }
    if (simple_) {
        QListView* list = simple_->List();
        const QSignalBlocker blocker(list);
        // In the simple style the list row follows itemIndex_; -1 clears the selection.
        if (itemIndex_ >= 0) list->setCurrentIndex(list->model()->index(itemIndex_, 0));
        else list->clearSelection();
        if (simple_->Edit()->text() != text) {
            if (validator_) validator_->Bypass = true;
            simple_->Edit()->setText(text);
            if (validator_) validator_->Bypass = false;
        }
    }
    --syncing_;
}

void TCustomComboBox::UpdateWidgetText() { SyncWidget(); }

void TCustomComboBox::RefreshItems() {
    items_->List().Refresh();
    if (combo_) combo_->update();
    SyncWidget();
}

// The code page changes both the validator's rules and how the items are shown, so both are
// refreshed.
void TCustomComboBox::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    UpdateInputRules();
    items_->List().Refresh();
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
}

void TCustomComboBox::ApplyColor() {
    TWinControl::ApplyColor();
    if (QWidget* w = Widget()) {
        QPalette palette = w->palette();
        // The Base role is the background of the edit and list areas, so Color is written there.
        palette.setColor(QPalette::Base, ColorToQColor(Color()));
        w->setPalette(palette);
    }
}

void TCustomComboBox::UpdateInputRules() {
    // Without an edit part (csDropDownList or the owner-draw styles) there is no validator.
    // Otherwise the values are copied in, so every setter that affects them calls this again.
    if (!validator_) return;
    validator_->MaxBytes = maxLength_;
    validator_->CharCase = charCase_;
    validator_->Page = DisplayCodePage();
}

// --- texts and selection --------------------------------------------------------------------

AnsiString TCustomComboBox::ItemText(int index) const { return Items()->Get(index); }

// An exact match wins over a case-insensitive one. With items "abc" and "ABC", the text "ABC"
// finds 1, not 0. An empty list gives -1.
int TCustomComboBox::FindItemText(const AnsiString& text) const {
    const int count = Items()->Count();
    for (int i = 0; i < count; ++i)
        if (ItemText(i) == text) return i;
    for (int i = 0; i < count; ++i)
        if (AnsiSameText(ItemText(i), text, DisplayCodePage())) return i;
    return -1;
}

AnsiString TCustomComboBox::GetText() const {
    // With an edit, text_ is what is shown. While a loaded text is still pending it is returned as
    // stored. Otherwise the text is that of the selected item, or empty.
    if (HasEdit() || textPending_) return text_;
    return itemIndex_ >= 0 && itemIndex_ < Items()->Count() ? ItemText(itemIndex_) : AnsiString();
}

void TCustomComboBox::SetTextValue(const AnsiString& text) {
    // During loading the text is only stored; Loaded applies it once the items are in place.
    if (ComponentState().Contains(csLoading)) {
        text_ = text;
        textPending_ = true;
        return;
    }
    if (HasEdit()) {
        text_ = charCase_ == ecUpperCase   ? AnsiUpperCase(text, DisplayCodePage())
                : charCase_ == ecLowerCase ? AnsiLowerCase(text, DisplayCodePage())
                                           : text;
        // Typed or set text drops the selection unless it equals the selected item exactly. With
        // "Red" selected, setting "Blue" gives index -1.
        if (itemIndex_ >= 0 && ItemText(itemIndex_) != text_) itemIndex_ = -1;
    } else {
        // Without an edit the text picks an item. Text that matches no item leaves the selection
        // as it is, and empty text clears it. With {"a","b"} and index 0, "zz" keeps 0.
        const int found = text.empty() ? -1 : FindItemText(text);
        if (found >= 0 || text.empty()) itemIndex_ = found;
    }
    SyncWidget();
}

int TCustomComboBox::ItemIndex() const {
    // While loading, the index waiting to be applied is reported.
    return ComponentState().Contains(csLoading) ? pendingIndex_ : itemIndex_;
}

void TCustomComboBox::SetItemIndex(int index) {
    if (ComponentState().Contains(csLoading)) {
        pendingIndex_ = index;
        return;
    }
    // Anything outside the items becomes -1. With 3 items, 5 becomes -1.
    if (index < -1 || index >= Items()->Count()) index = -1;
    itemIndex_ = index;
    // Selecting shows the item in the edit; no selection empties it.
    if (HasEdit()) text_ = index >= 0 ? ItemText(index) : AnsiString();
    SyncWidget();
}

void TCustomComboBox::Loaded() {
    TWinControl::Loaded();
    // The text is applied before the index, so a stored ItemIndex has the last word and also sets
    // the edit text to its item. A pending index of -1 counts as none.
    if (textPending_) {
        textPending_ = false;
        SetTextValue(text_);
    }
    if (pendingIndex_ != -1) {
        const int index = pendingIndex_;
        pendingIndex_ = -1;
        SetItemIndex(index);
    }
}

void TCustomComboBox::UserSelected(int index) {
    // Signals raised while syncing are ignored, as are rows outside the items.
    if (syncing_ > 0 || index < 0 || index >= Items()->Count()) return;
    itemIndex_ = index;
    if (HasEdit()) text_ = ItemText(index);
    SyncWidget();
    // Click comes first, then Select; Select fires OnSelect, or OnChange when there is no
    // OnSelect.
    Click();
    Select();
}

void TCustomComboBox::UserEdited() {
    if (syncing_ > 0) return;
    QLineEdit* edit = EditPart();
    if (!edit) return;
    text_ = FromDisplay(edit->text());
    // Any typing clears the selection, even when the typed text equals an item.
    itemIndex_ = -1;
    if (simple_) {
        // The list is cleared with its signals blocked, so no click reaches UserSelected.
        const QSignalBlocker blocker(simple_->List());
        simple_->List()->clearSelection();
    }
    Change();
}

void TCustomComboBox::Clear() {
    text_.clear();
    Items()->Clear();
    itemIndex_ = -1;
    SyncWidget();
}

int TCustomComboBox::SelStart() const {
    QLineEdit* edit = EditPart();
    if (!edit) return 0;
    // Without a selection the cursor counts as the start. Qt gives character positions, and
    // TextPositions turns them into byte offsets in text_ for the display code page. If the first
    // character takes two bytes, character 1 becomes byte 2.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    return static_cast<int>(detail::TextPositions(text_, DisplayCodePage()).ByteIndex(start));
}

int TCustomComboBox::SelLength() const {
    QLineEdit* edit = EditPart();
    if (!edit || !edit->hasSelectedText()) return 0;
    const detail::TextPositions positions(text_, DisplayCodePage());
    // The length is counted in bytes, as the difference of the two mapped ends.
    return static_cast<int>(positions.ByteIndex(edit->selectionEnd()) - positions.ByteIndex(edit->selectionStart()));
}

void TCustomComboBox::SelectAll() {
    if (QLineEdit* edit = EditPart()) edit->selectAll();
}

// --- items ----------------------------------------------------------------------------------

void TCustomComboBox::ItemsChanged(int change, int index) {
    switch (static_cast<detail::ListChange>(change)) {
    case detail::ListChange::Inserted:
        // An insert at or before the selection moves it down. With item 2 selected, an insert at 1
        // makes it 3; an insert at 3 leaves it at 2.
        if (itemIndex_ >= index) ++itemIndex_;
        break;
    case detail::ListChange::Deleted:
        // Deleting the selected item clears the selection; deleting an earlier item moves it up by
        // one.
        if (itemIndex_ == index) itemIndex_ = -1;
        else if (itemIndex_ > index) --itemIndex_;
        break;
    case detail::ListChange::Cleared:
        // Emptying the list empties the edit too.
        itemIndex_ = -1;
        text_.clear();
        break;
    case detail::ListChange::Changed:
        break;
    case detail::ListChange::Reordered:
        // After a reorder the index is only kept in range; it is not moved to follow the item.
        if (itemIndex_ >= Items()->Count()) itemIndex_ = -1;
        break;
    }
    SyncWidget();
}

void TCustomComboBox::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    // Turning sorting off leaves the current order as it is.
    if (!sorted_) return;
    const int selected = itemIndex_;
    // Sort returns the new row of the item that was at selected, so the same item stays selected.
    const int moved = items_->List().Sort(selected);
    itemIndex_ = moved;
    SyncWidget();
}

// --- properties -----------------------------------------------------------------------------

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
    if (style == style_) return;
    // The selection stays; an edit gets the selected item as its text.
    const AnsiString shown = GetText();
    style_ = style;
    if (HasEdit()) text_ = shown;
    BuildWidget();
}

void TCustomComboBox::SetDropDownCount(int count) {
    dropDownCount_ = count;
    // The stored value is kept as given, but the widget always gets at least 1.
    if (combo_) combo_->setMaxVisibleItems(std::max(1, count));
}

void TCustomComboBox::SetItemHeight(int height) {
    if (height <= 0) return;
    itemHeight_ = height;
    // Refreshing the model makes it report the new heights.
    items_->List().Refresh();
}

void TCustomComboBox::SetCharCase(TEditCharCase charCase) {
    charCase_ = charCase;
    UpdateInputRules();
    // Existing text is folded only when there is an edit. Going back to ecNormal does not restore
    // the old case.
    if (HasEdit() && charCase_ != ecNormal) {
        text_ = charCase_ == ecUpperCase ? AnsiUpperCase(text_, DisplayCodePage())
                                         : AnsiLowerCase(text_, DisplayCodePage());
        SyncWidget();
    }
}

void TCustomComboBox::SetMaxLength(int maxLength) {
    maxLength_ = std::max(0, maxLength);
    UpdateInputRules();
}

// The simple style has no drop-down, so it is never dropped down, and SetDroppedDown does nothing
// for it.
bool TCustomComboBox::DroppedDown() const { return combo_ && combo_->DroppedDown(); }

void TCustomComboBox::SetDroppedDown(bool dropped) {
    if (!combo_ || dropped == DroppedDown()) return;
    if (dropped) combo_->showPopup();
    else combo_->hidePopup();
}

// --- events and drawing ---------------------------------------------------------------------

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
    if (OnSelect) OnSelect(this);
    else Change();
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

int TCustomComboBox::ItemHeightOf(int index) const {
    // The fixed owner-draw style uses ItemHeight for every row. The non-owner-draw styles return 0
    // here.
    if (style_ == csOwnerDrawFixed) return itemHeight_;
    if (style_ != csOwnerDrawVariable) return 0;
    int height = itemHeight_;
    // Called from Qt's layout: a handler's error goes to the application.
    detail::Guarded(const_cast<TCustomComboBox*>(this),
                    [&] { const_cast<TCustomComboBox*>(this)->MeasureItem(index, height); });
    // The handler starts from ItemHeight, and any result below 1 is raised to 1; a handler that
    // sets 0 gives 1.
    return std::max(1, height);
}

void TCustomComboBox::MeasureItem(int index, int& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomComboBox::PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) {
    // QRect's right and bottom are inclusive and TRect's are exclusive. A 100 by 16 cell at the
    // origin has right() 99 and becomes Right 100.
    const TRect area = Rect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    detail::PaintListItem(*this, *canvas_, painter, rect, state, [&] { DrawItem(index, area, state); });
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    // A handler replaces the default drawing entirely. Without one, the item's text is drawn, or
    // nothing for a row outside the items.
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    detail::DefaultDrawItem(*canvas_, rect, index >= 0 && index < Items()->Count() ? ItemText(index) : AnsiString());
}

// --- keys -----------------------------------------------------------------------------------

void TCustomComboBox::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    // Only the simple style, and only Up or Down with no shift keys, moves the selection here; the
    // drop-down combo handles its own arrows.
    if (!simple_ || (key != VK_UP && key != VK_DOWN) || !shift.Empty()) return;
    // Up stops at the first item. From no selection, both Up and Down pick item 0. Down at the
    // last item gives Count, which selects nothing.
    const int next = key == VK_UP ? std::max(0, itemIndex_ - 1) : itemIndex_ + 1;
    if (next < Items()->Count() && next != itemIndex_) UserSelected(next);
    // The key is consumed even when the selection did not move, so the inner widget does not act
    // on it as well.
    key = 0;
}

bool TCustomComboBox::WantsKey(Word key, TShiftState shift) const {
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return true;
    // Return and Escape stay with the control only while the list is open.
    if ((key == VK_RETURN || key == VK_ESCAPE) && DroppedDown()) return true;
    return TWinControl::WantsKey(key, shift);
}

} // namespace qmx
