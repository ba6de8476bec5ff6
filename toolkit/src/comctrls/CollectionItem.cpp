/*
 * An item reaches its collection through collection_, which is set only by TCollection's
 * InsertItem and RemoveItem. Moving between collections, destruction and reordering therefore all
 * go through the collection. Index is found by a linear search on every call, and change notices
 * go to the collection either as a whole-collection change or as a change of this item alone.
 */
#include "qmx/toolkit/CollectionItem.h"

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Collection.h"

namespace qmx {

const TClassInfo& TCollectionItem::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCollectionItem>("TCollectionItem", &inherited::StaticClassInfo()).Build();
    return info;
}

TCollectionItem::~TCollectionItem() {
    // Normally gone in BeforeDestruction already.
    if (collection_) collection_->RemoveItem(this);
}

// Leaving the collection here, before the destructor runs, means the cnExtracting notification
// still sees a whole object.
void TCollectionItem::BeforeDestruction() {
    if (collection_) collection_->RemoveItem(this);
    TPersistent::BeforeDestruction();
}

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == collection_) return;
    if (collection_) collection_->RemoveItem(this);
    // RemoveItem runs first, so the item is never in two collections at once.
    if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
    // Gives -1 when the item has no collection, and also when the search does not find it.
    if (!collection_) return -1;
    const auto& items = collection_->items_;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == this) return static_cast<int>(i);
    return -1;
}

// Out-of-range targets are clamped rather than rejected. For example, with 4 items SetIndex(9)
// moves to 3 and SetIndex(-2) moves to 0; an item with no collection is left alone.
void TCollectionItem::SetIndex(int index) {
    const int current = Index();
    if (current < 0) return;
    const int last = collection_->Count() - 1;
    if (index < 0) index = 0;
    if (index > last) index = last;
    if (index == current) return;
    collection_->MoveItem(current, index);
    Changed(true);
}

AnsiString TCollectionItem::GetDisplayName() const { return ClassName(); }

void TCollectionItem::SetDisplayNameValue(const AnsiString&) { Changed(false); }

// allItems true ends in Update(nullptr) on the collection; false ends in Update(this). Both are
// suppressed while an update is open.
void TCollectionItem::Changed(bool allItems) {
    if (!collection_) return;
    if (allItems) collection_->Changed();
    else collection_->ItemChanged(this);
}

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

std::string TCollectionItem::GetNamePath() const {
    if (!collection_) return ClassName();
    // Appends the current position, for example "ListView1.Columns[2]".
    return collection_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

} // namespace qmx
