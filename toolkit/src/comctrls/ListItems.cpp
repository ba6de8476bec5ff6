/*
 * Owns the items of a list view in order, keeping each item's index_ equal to its position so
 * IndexOf can check an item in constant time. Every change to the structure is bracketed by calls
 * to the owning view (Inserting/Inserted, Removing/Removed, Resetting/Reset, Reordering), so the
 * view's model can follow. OnDeletion fires through ItemDeleting before an item leaves, while the
 * list is still whole.
 */
#include "qmx/toolkit/ListItems.h"

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/CustomListView.h"

namespace qmx {

const TClassInfo& TListItems::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TListItems>("TListItems", &inherited::StaticClassInfo()).Build();
    return info;
}

TListItems::TListItems(TCustomListView* owner) : owner_(owner) {}

TListItems::~TListItems() {
    // clearing_ makes each item's own Remove return at once, and clearing owner_ and index_
    // detaches the item before it is deleted.
    clearing_ = true;
    for (TListItem* item : items_) {
        item->owner_ = nullptr;
        item->index_ = -1;
        delete item;
    }
    items_.clear();
}

TPersistent* TListItems::GetOwner() const { return owner_; }

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    auto* item = new TListItem(this);
    // The view is told before the item enters the vector and again after the indexes are fixed up.
    if (owner_) owner_->ItemsInserting(index);
    items_.insert(items_.begin() + index, item);
    // Only items from the insertion point onward move: inserting at 1 into a, b, c makes b and c 2
    // and 3.
    Renumber(index);
    if (owner_) owner_->ItemsInserted(item);
    return item;
}

void TListItems::Delete(int index) { delete Item(index); }

void TListItems::Remove(TListItem* item) {
    if (clearing_ || item->index_ < 0) return;
    if (owner_) owner_->ItemDeleting(item);
    // OnDeletion may have changed the list.
    const int index = IndexOf(item);
    // OnDeletion may already have removed this item, so the index is looked up again after it
    // runs.
    if (index < 0) return;
    if (owner_) owner_->ItemsRemoving(index);
    items_.erase(items_.begin() + index);
    item->index_ = -1;
    item->owner_ = nullptr;
    Renumber(index);
    if (owner_) owner_->ItemsRemoved();
}

void TListItems::Clear() {
    if (items_.empty()) return;
    // OnDeletion for every item while the list is still whole.
    const std::vector<TListItem*> doomed = items_;
    for (TListItem* item : doomed)
        if (owner_ && IndexOf(item) >= 0) owner_->ItemDeleting(item);
    if (owner_) owner_->ItemsResetting();
    clearing_ = true;
    std::vector<TListItem*> items;
    items.swap(items_);
    for (TListItem* item : items) {
        item->index_ = -1;
        item->owner_ = nullptr;
        delete item;
    }
    clearing_ = false;
    if (owner_) owner_->ItemsReset();
}

int TListItems::IndexOf(const TListItem* item) const {
    // Trusts the cached index only if the slot at that position holds this very item; otherwise
    // returns -1.
    if (!item || item->owner_ != this) return -1;
    const int index = item->index_;
    if (index >= 0 && index < Count() && items_[static_cast<std::size_t>(index)] == item) return index;
    return -1;
}

void TListItems::Renumber(int from) {
    for (std::size_t i = static_cast<std::size_t>(std::max(0, from)); i < items_.size(); ++i)
        items_[i]->index_ = static_cast<int>(i);
}

void TListItems::Reorder(const std::vector<TListItem*>& order) {
    std::vector<int> newRowOfOldRow(items_.size());
    // Maps each old row to its new one: reordering a, b, c to c, a, b gives 1, 2, 0. order is
    // expected to hold exactly the current items.
    for (std::size_t i = 0; i < order.size(); ++i)
        newRowOfOldRow[static_cast<std::size_t>(order[i]->index_)] = static_cast<int>(i);
    auto apply = [&] {
        items_ = order;
        Renumber();
    };
    // The view receives the change as a callback, so it can apply the swap at the point in its
    // model update where it needs to.
    if (owner_) owner_->ItemsReordering(newRowOfOldRow, apply);
    else apply();
}

void TListItems::BeginUpdate() {
    if (updateCount_++ == 0 && owner_) owner_->ItemsUpdating(true);
}

void TListItems::EndUpdate() {
    // A surplus EndUpdate is ignored, so the counter never goes below zero.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0 && owner_) owner_->ItemsUpdating(false);
}

void TListItems::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TListItems*>(source)) {
        if (other == this) return;
        BeginUpdate();
        try {
            Clear();
            for (const TListItem* item : other->items_) Add()->Assign(item);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

} // namespace qmx
