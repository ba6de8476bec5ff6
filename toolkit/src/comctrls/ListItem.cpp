/*
 * Holds one list view row: caption, image index, data pointer and sub-item strings. An item knows
 * its TListItems owner and its position, with index_ set to -1 while it is detached. Changes are
 * reported to the list view only while the item is attached. Selection, focus, editing and
 * scrolling are all delegated to the view by row index.
 */
#include "qmx/toolkit/ListItem.h"

#include "comctrls/NotifyingStringList.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/CustomListView.h"

namespace qmx {

const TClassInfo& TListItem::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TListItem>("TListItem", &inherited::StaticClassInfo())
            // Published for form resources that list items.
            .Property("Caption", &TListItem::Caption, &TListItem::SetCaption)
            .Property("ImageIndex", &TListItem::ImageIndex, &TListItem::SetImageIndex).Type("TImageIndex").Default(-1)
            .Property("SubItems", &TListItem::SubItems, &TListItem::SetSubItems)
            .Build();
    return info;
}

TListItem::TListItem(TListItems* owner) : owner_(owner) {
    // Any edit to the sub-items is reported as a text change.
    subItems_ = new detail::NotifyingStringList([this] { Changed(ctText); });
}

TListItem::~TListItem() {
    // Does nothing if BeforeDestruction has already removed the item, because Remove returns early
    // once index_ is -1.
    if (owner_) owner_->Remove(this);
    delete subItems_;
}

void TListItem::BeforeDestruction() {
    // Leave the list while whole, so OnDeletion sees the item as it was.
    if (owner_) owner_->Remove(this);
    TPersistent::BeforeDestruction();
}

TCustomListView* TListItem::ListView() const { return owner_ ? owner_->Owner() : nullptr; }

TPersistent* TListItem::GetOwner() const { return owner_; }

void TListItem::Changed(int change) {
    // A detached item reports nothing.
    if (index_ < 0) return;
    if (TCustomListView* view = ListView()) view->ItemChanged(this, static_cast<TItemChange>(change));
}

void TListItem::SetCaption(const AnsiString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed(ctText);
    // A caption change passes true as the first argument to SortIfNeeded, and a data change in
    // SetData passes true as the second.
    if (TCustomListView* view = ListView(); view && index_ >= 0) view->SortIfNeeded(true, false);
}

TStrings* TListItem::SubItems() const { return subItems_; }

void TListItem::SetSubItems(TStrings* subItems) { subItems_->Assign(subItems); }

void TListItem::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Changed(ctImage);
}

void TListItem::SetData(void* data) {
    if (data == data_) return;
    data_ = data;
    if (TCustomListView* view = ListView(); view && index_ >= 0) view->SortIfNeeded(false, true);
}

bool TListItem::Selected() const {
    const TCustomListView* view = ListView();
    return view && index_ >= 0 && view->RowSelected(index_);
}

void TListItem::SetSelected(bool selected) {
    if (TCustomListView* view = ListView(); view && index_ >= 0) view->SetRowSelected(index_, selected);
}

bool TListItem::Focused() const {
    const TCustomListView* view = ListView();
    return view && index_ >= 0 && view->RowFocused(index_);
}

void TListItem::SetFocused(bool focused) {
    if (TCustomListView* view = ListView(); view && index_ >= 0) view->SetRowFocused(index_, focused);
}

// Deletes the item itself, which removes it from its list through the destruction path; items must
// come from TListItems::Insert, which allocates them with new.
void TListItem::Delete() { delete this; }

bool TListItem::EditCaption() {
    TCustomListView* view = ListView();
    return view && index_ >= 0 && view->EditRow(index_);
}

void TListItem::CancelEdit() {
    if (TCustomListView* view = ListView(); view && index_ >= 0) view->CancelEditRow(index_);
}

void TListItem::MakeVisible(bool) {
    if (TCustomListView* view = ListView(); view && index_ >= 0) view->ScrollToRow(index_);
}

void TListItem::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TListItem*>(source)) {
        if (other == this) return;
        caption_ = other->caption_;
        imageIndex_ = other->imageIndex_;
        data_ = other->data_;
        subItems_->Assign(other->subItems_); // reports the text change
        // The caption and image index changed without calling their setters, so a text change is
        // reported here as well as the one from the sub-items.
        Changed(ctText);
        return;
    }
    TPersistent::Assign(source);
}

} // namespace qmx
