/*
 * Stores the lines and their objects in items_ and mirrors every change into a Qt model. Each
 * mutating method follows the same order: owner_.ItemsChanging, the model's begin call, the vector
 * change, the model's end call, then owner_.ItemsChanged. Views and the owner therefore always see
 * a count that matches the vector. PutObject changes nothing that is shown, so it sends no
 * notices. A call that changes nothing, such as clearing an empty list or exchanging an index with
 * itself, sends none either.
 */
#include "stdctrls/ListItems.h"

#include <algorithm>

#include "stdctrls/ListItemsModel.h"

namespace qmx::detail {

ListItems::ListItems(ListItemsOwner& owner)
    : owner_(owner), model_(std::make_unique<ListItemsModel>(*this, owner)) {}

ListItems::~ListItems() = default;

// Valid indexes run from 0 to Count()-1.
void ListItems::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

AnsiString ListItems::Get(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].String;
}

// Only this row is marked as changed, and the count stays the same.
void ListItems::Put(int index, const AnsiString& s) {
    CheckIndex(index);
    owner_.ItemsChanging();
    items_[static_cast<std::size_t>(index)].String = s;
    model_->RowChanged(index);
    owner_.ItemsChanged(ListChange::Changed, index);
}

TObject* ListItems::GetObject(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].Object;
}

void ListItems::PutObject(int index, TObject* object) {
    CheckIndex(index);
    // Objects are not displayed, so neither the owner nor the model is told.
    items_[static_cast<std::size_t>(index)].Object = object;
}

void ListItems::Clear() {
    // An empty list returns here, so the owner sees no changing/changed pair.
    if (items_.empty()) return;
    owner_.ItemsChanging();
    model_->BeginReset();
    items_.clear();
    model_->EndReset();
    owner_.ItemsChanged(ListChange::Cleared, -1);
}

void ListItems::Delete(int index) {
    CheckIndex(index);
    owner_.ItemsChanging();
    model_->BeginRemove(index);
    items_.erase(items_.begin() + index);
    model_->EndRemove();
    owner_.ItemsChanged(ListChange::Deleted, index);
}

void ListItems::Insert(int index, const AnsiString& s) { InsertObject(index, s, nullptr); }

void ListItems::InsertObject(int index, const AnsiString& s, TObject* object) {
    // Index == Count() is allowed, which appends the item.
    if (index < 0 || index > Count()) IndexError(index);
    owner_.ItemsChanging();
    model_->BeginInsert(index);
    items_.insert(items_.begin() + index, Item{s, object});
    model_->EndInsert();
    owner_.ItemsChanged(ListChange::Inserted, index);
}

int ListItems::Add(const AnsiString& s) { return AddObject(s, nullptr); }

int ListItems::AddObject(const AnsiString& s, TObject* object) {
    int index = Count();
    // upper_bound with a case-insensitive compare places the new line after every equal one. For
    // example, adding "b" to "a","B","c" lands at index 2. Insert never sorts.
    if (owner_.ItemsSorted()) {
        const CodePage page = owner_.ItemsCodePage();
        const auto at = std::upper_bound(items_.begin(), items_.end(), s, [page](const AnsiString& a, const Item& b) {
            return AnsiCompareText(a, b.String, page) < 0;
        });
        index = static_cast<int>(at - items_.begin());
    }
    InsertObject(index, s, object);
    return index;
}

void ListItems::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    if (index1 == index2) return;
    owner_.ItemsChanging();
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
    model_->RowChanged(index1);
    model_->RowChanged(index2);
    // Two row updates cover the swap, and the owner is told the order changed.
    owner_.ItemsChanged(ListChange::Reordered, -1);
}

void ListItems::Move(int currentIndex, int newIndex) {
    CheckIndex(currentIndex);
    CheckIndex(newIndex);
    if (currentIndex == newIndex) return;
    // The item is copied before erase, because erase would invalidate a reference to it.
    const Item item = items_[static_cast<std::size_t>(currentIndex)];
    owner_.ItemsChanging();
    model_->BeginReset();
    // newIndex counts in the list after removal. For example, ["a","b","c"] with Move(0,2) gives
    // ["b","c","a"]. A reset is used instead of a row move.
    items_.erase(items_.begin() + currentIndex);
    items_.insert(items_.begin() + newIndex, item);
    model_->EndReset();
    owner_.ItemsChanged(ListChange::Reordered, -1);
}

int ListItems::Sort(int follow) {
    const CodePage page = owner_.ItemsCodePage();
    std::vector<std::size_t> order(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting indexes instead of items keeps the sort stable and lets the item at follow be
    // tracked. For example, "b","a" with follow 0 gives 1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return AnsiCompareText(items_[a].String, items_[b].String, page) < 0;
    });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    int followed = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(items_[order[i]]);
        if (static_cast<int>(order[i]) == follow) followed = static_cast<int>(i);
    }
    // The reset and notices are sent even when the order did not change, including on an empty
    // list.
    owner_.ItemsChanging();
    model_->BeginReset();
    items_ = std::move(sorted);
    model_->EndReset();
    owner_.ItemsChanged(ListChange::Reordered, -1);
    return followed;
}

void ListItems::Refresh() { model_->AllChanged(); }

} // namespace qmx::detail
