/*
 * A TMenuItem is a node of a menu tree: it owns its sub-items in order and knows its parent, and
 * the root item knows its TMenu. Setters that change what is shown report to that TMenu through
 * MenuChanged. They pass rebuild true for structure, caption, shortcut, visibility, break and
 * default changes, and false for checks, enabled state, images and bitmaps. A checked radio item
 * keeps its sibling group exclusive. DrawItem and MeasureItem give the default look for
 * owner-drawn menus.
 */
#include "qmx/toolkit/MenuItem.h"

#include <algorithm>

#include "qmx/CodePage.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Menu.h"

namespace qmx {

const TClassInfo& TMenuItem::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TMenuItem>("TMenuItem", &inherited::StaticClassInfo())
            .Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false)
            .Property("Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap)
            .Property("Break", &TMenuItem::Break, &TMenuItem::SetBreak).Default(mbNone)
            .Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Type("TCaption")
            .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false)
            .Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false)
            .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true)
            .Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0)
            .Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext).Type("THelpContext").Default(0)
            .Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
            .Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Type("TImageIndex").Default(-1)
            .Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false)
            .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Type("TShortCut").Default(0)
            .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true)
            .Property("OnClick", &TMenuItem::OnClick)
            .Property("OnDrawItem", &TMenuItem::OnDrawItem).Type("TMenuDrawItemEvent")
            .Property("OnMeasureItem", &TMenuItem::OnMeasureItem).Type("TMenuMeasureItemEvent")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TMenuItem);

// A single & is dropped and && keeps one &, so "Save && &Quit" gives "Save & Quit". A trailing &
// vanishes.
AnsiString StripHotkey(std::string_view caption) {
    AnsiString result;
    result.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') result += caption[++i];
            continue;
        }
        result += caption[i];
    }
    return result;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() = default;

void TMenuItem::BeforeDestruction() {
    // Sub-items go with their item, whoever owns them; then the item leaves its parent.
    while (!items_.empty()) {
        TMenuItem* child = items_.back();
        items_.pop_back();
        // Detached before deletion, so the child's own teardown finds no parent to leave.
        child->parent_ = nullptr;
        delete child;
    }
    if (parent_) parent_->Remove(this);
    TComponent::BeforeDestruction();
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("Menu index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

// Only the root knows its menu, so an item whose tree is attached to no TMenu gets null, and its
// changes go unreported.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->menu_;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// A null item is ignored. An item that already has a parent throws, and so does this item or any
// of its ancestors, which keeps the tree free of cycles. The index may equal Count to append. A
// checked radio item that is inserted unchecks its new siblings in the same group.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    if (item->parent_) throw EMenuError("Menu inserted twice");
    for (const TMenuItem* p = this; p; p = p->parent_)
        if (p == item) throw EMenuError("A menu item cannot be inserted into itself");
    if (index < 0 || index > Count())
        throw EListError("Menu index out of bounds (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (item->checked_ && item->radioItem_) item->TurnSiblingsOff();
    MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    // An item that is not a child is left alone; a removed item is detached, not deleted.
    if (index < 0) return;
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    MenuChanged(true);
}

void TMenuItem::Delete(int index) {
    TMenuItem* item = Items(index);
    Remove(item);
    // Remove has already cleared the parent, so the destruction does not try to remove the item
    // again.
    delete item;
}

void TMenuItem::Clear() {
    while (!items_.empty()) Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// Clamps into the sibling range: with four siblings, 9 becomes 3 and -2 becomes 0. After the
// erase, inserting at the clamped index stays in range. An item with no parent does not move.
void TMenuItem::SetMenuIndex(int index) {
    if (!parent_) return;
    TMenuItem* parent = parent_;
    index = std::clamp(index, 0, parent->Count() - 1);
    const int current = parent->IndexOf(this);
    if (current == index) return;
    parent->items_.erase(parent->items_.begin() + current);
    parent->items_.insert(parent->items_.begin() + index, this);
    MenuChanged(true);
}

// Searches direct children only, without hotkey markers and ignoring case, so "open" finds
// "&Open". The first match wins.
TMenuItem* TMenuItem::Find(std::string_view caption) const {
    const AnsiString wanted = StripHotkey(caption);
    for (TMenuItem* item : items_)
        if (AnsiSameText(StripHotkey(item->caption_), wanted)) return item;
    return nullptr;
}

// Top-level items report their TMenu; deeper items report their parent item.
TComponent* TMenuItem::GetParentComponent() const {
    if (parent_ && parent_->menu_) return parent_->menu_;
    return parent_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (parent_) parent_->Remove(this);
    // A parent that is neither a TMenu nor a TMenuItem leaves the item detached.
    if (auto* menu = dynamic_cast<TMenu*>(parent)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent)) item->Add(this);
}

void TMenuItem::MenuChanged(bool rebuild) {
    if (TMenu* menu = GetParentMenu()) menu->MenuChanged(this, rebuild);
}

// Created on first access, even through this const getter. It is hooked so that later edits to the
// bitmap report a change without a rebuild. SetBitmap copies into this bitmap.
TBitmap* TMenuItem::Bitmap() const {
    if (!bitmap_) {
        auto* self = const_cast<TMenuItem*>(this);
        self->bitmap_ = std::make_unique<TBitmap>();
        self->bitmap_->OnChange = TNotifyEvent(self, [self](TObject*) { self->MenuChanged(false); });
    }
    return bitmap_.get();
}

void TMenuItem::SetBitmap(TBitmap* bitmap) { Bitmap()->Assign(bitmap); }

void TMenuItem::SetBreak(TMenuBreak value) {
    if (value == break_) return;
    break_ = value;
    MenuChanged(true);
}

void TMenuItem::SetCaption(const AnsiString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    MenuChanged(true);
}

// Checking a radio item unchecks the rest of its group. The siblings' own SetChecked(false) stops
// there, because unchecking never turns others off.
void TMenuItem::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    if (checked && radioItem_) TurnSiblingsOff();
    MenuChanged(false);
}

void TMenuItem::TurnSiblingsOff() {
    if (!parent_) return;
    // Only radio siblings with the same GroupIndex under the same parent are affected.
    for (TMenuItem* item : parent_->items_)
        if (item != this && item->radioItem_ && item->groupIndex_ == groupIndex_) item->SetChecked(false);
}

void TMenuItem::SetDefault(bool value) {
    if (value == default_) return;
    // One default item per menu.
    if (value && parent_)
        for (TMenuItem* item : parent_->items_)
            if (item != this) item->default_ = false;
    default_ = value;
    // The other siblings' flags were cleared directly; this single report covers them all.
    MenuChanged(true);
}

void TMenuItem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    MenuChanged(false);
}

void TMenuItem::SetGroupIndex(Byte groupIndex) {
    if (groupIndex == groupIndex_) return;
    groupIndex_ = groupIndex;
    // Moving a checked radio item into a group unchecks the group's other items.
    if (checked_ && radioItem_) TurnSiblingsOff();
    MenuChanged(false);
}

// Hints do not notify the menu; the next fill reads the new hint.
void TMenuItem::SetHint(const AnsiString& hint) { hint_ = hint; }

void TMenuItem::SetImageIndex(int imageIndex) {
    if (imageIndex == imageIndex_) return;
    imageIndex_ = imageIndex;
    MenuChanged(false);
}

void TMenuItem::SetRadioItem(bool radioItem) {
    if (radioItem == radioItem_) return;
    radioItem_ = radioItem;
    if (checked_ && radioItem_) TurnSiblingsOff();
    MenuChanged(false);
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    if (shortCut == shortCut_) return;
    shortCut_ = shortCut;
    MenuChanged(true);
}

void TMenuItem::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    MenuChanged(true);
}

// Disabled items ignore clicks. With AutoCheck a radio item is only ever checked by a click, while
// any other item toggles. The state changes before OnClick, so the handler sees it.
void TMenuItem::Click() {
    if (!enabled_) return;
    if (autoCheck_) SetChecked(radioItem_ ? true : !checked_);
    if (OnClick) OnClick(this);
}

// An OnDrawItem handler replaces all default painting. The default fills with the highlight or
// menu colour and draws separators as a dark and a light line at mid-height. Checked items get a
// dot (radio) or a tick. The caption goes 20 pixels in and the shortcut 10 pixels from the right
// edge.
void TMenuItem::DrawItem(TCanvas* canvas, const TRect& rect, bool selected) {
    if (!canvas) return;
    if (OnDrawItem) {
        OnDrawItem(this, canvas, rect, selected);
        return;
    }
    canvas->Brush()->SetColor(selected ? clHighlight : clMenu);
    canvas->FillRect(rect);
    if (IsLine()) {
        const int y = rect.Top + rect.Height() / 2;
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(rect.Left + 1, y - 1);
        canvas->LineTo(rect.Right - 1, y - 1);
        canvas->Pen()->SetColor(clBtnHighlight);
        canvas->MoveTo(rect.Left + 1, y);
        canvas->LineTo(rect.Right - 1, y);
        return;
    }
    const TColor textColor = !enabled_ ? clGrayText : selected ? clHighlightText : clMenuText;
    if (checked_) {
        const int midY = rect.Top + rect.Height() / 2;
        canvas->Pen()->SetColor(textColor);
        if (radioItem_) {
            canvas->Brush()->SetColor(textColor);
            canvas->Ellipse(rect.Left + 6, midY - 3, rect.Left + 12, midY + 3);
        } else {
            canvas->Polyline({{rect.Left + 5, midY}, {rect.Left + 8, midY + 3}, {rect.Left + 14, midY - 3}});
        }
    }
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(textColor);
    const AnsiString text = StripHotkey(caption_);
    // Centres the text vertically: a 19-pixel row and 13-pixel text put the top 3 pixels down.
    const int textTop = rect.Top + (rect.Height() - canvas->TextHeight(text)) / 2;
    canvas->TextOut(rect.Left + 20, textTop, text);
    if (shortCut_ != scNone) {
        const AnsiString keys = ShortCutToText(shortCut_);
        canvas->TextOut(rect.Right - 10 - canvas->TextWidth(keys), textTop, keys);
    }
}

// Without a canvas the given sizes stay. Otherwise the width is 20, plus the caption, plus 10,
// plus the shortcut text and a 20-pixel gap. A 40-pixel caption with no shortcut gives 70. Lines
// are 8 high and other items at least 19. OnMeasureItem runs last and may change both.
void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height) {
    if (canvas) {
        const AnsiString text = StripHotkey(caption_);
        width = 20 + canvas->TextWidth(text) + 10;
        if (shortCut_ != scNone) width += canvas->TextWidth(ShortCutToText(shortCut_)) + 20;
        height = IsLine() ? 8 : std::max(canvas->TextHeight(text) + 4, 19);
    }
    if (OnMeasureItem) OnMeasureItem(this, canvas, width, height);
}

} // namespace qmx
