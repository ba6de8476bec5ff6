/*
 * Owns an ordered list of heap-allocated items, each made by a factory and checked against the
 * item class given at construction. Items join through InsertItem, which gives each a fresh id and
 * sends cnAdded. They leave through RemoveItem, which an item also calls while it is destroyed, so
 * deleting an item is enough to take it out of the list. BeginUpdate and EndUpdate nest a counter,
 * and Changed and ItemChanged call Update only when that counter is zero and the collection is not
 * being destroyed. Assign builds every copy before it touches the current contents.
 */
#include "qmx/toolkit/Collection.h"

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Component.h"

namespace qmx {

const TClassInfo& TCollection::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCollection>("TCollection", &inherited::StaticClassInfo()).Build();
    return info;
}

// The checks run before the collection is used, so a constructed collection always has a factory
// and an item class derived from TCollectionItem.
TCollection::TCollection(TPersistent* owner, const TClassInfo& itemClass, TCollectionItemFactory factory)
    : owner_(owner), itemClass_(itemClass), factory_(factory) {
    if (!itemClass_.InheritsFrom(TCollectionItem::StaticClassInfo()))
        throw EInvalidOperation(itemClass_.Name + " is not a collection item class");
    if (!factory_) throw EInvalidOperation("a collection of " + itemClass_.Name + " needs a factory for its items");
}

TCollection::~TCollection() {
    // No notifications to an owner that is being destroyed.
    destroying_ = true;
    // Each delete makes the item call RemoveItem, which erases it from items_, so the loop ends
    // once the last item has removed itself.
    updateCount_ = 1;
    while (!items_.empty()) delete items_.back();
}

void TCollection::IndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return items_[static_cast<std::size_t>(index)];
}

void TCollection::SetItems(int index, const TCollectionItem* source) { Items(index)->Assign(source); }

// If InsertItem throws, for example because the factory made an item of the wrong class, the item
// is freed here, so no item is left without a collection.
TCollectionItem* TCollection::Add() {
    TCollectionItem* item = factory_();
    if (!item) throw EInvalidOperation("the factory of " + itemClass_.Name + " made no item");
    try {
        InsertItem(item);
    } catch (...) {
        delete item;
        throw;
    }
    return item;
}

TCollectionItem* TCollection::Insert(int index) {
    // An index equal to Count is accepted and means append.
    if (index < 0 || index > Count()) IndexError(index);
    // The item is appended and then moved. For example, with 3 items, Insert(1) appends at 3 and
    // SetIndex moves it to 1.
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index) {
    TCollectionItem* item = Items(index);
    Notify(item, cnDeleting);
    // The notification may have freed the item itself; free it only when it is still ours.
    if (std::find(items_.begin(), items_.end(), item) != items_.end()) delete item;
}

void TCollection::Clear() {
    if (items_.empty()) return;
    // Bracketing the loop makes the whole clear end in a single Update from EndUpdate, not one
    // Update per item, and EndUpdate runs even when a delete throws.
    BeginUpdate();
    try {
        while (!items_.empty()) delete items_.back();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// A linear search by id, which stays valid after moves; returns nullptr when no item has that id.
TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate() {
    // An EndUpdate with no matching BeginUpdate is ignored, so the counter never goes below zero.
    if (updateCount_ == 0) return;
    --updateCount_;
    // Called on each decrement, but Changed acts only at zero. With two nested updates, the first
    // EndUpdate leaves 1 and does nothing; the second reaches 0 and calls Update(nullptr).
    Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0 && !destroying_) Update(nullptr);
}

void TCollection::ItemChanged(TCollectionItem* item) {
    if (updateCount_ == 0 && !destroying_) Update(item);
}

void TCollection::InsertItem(TCollectionItem* item) {
    // The class is checked before the list changes, so a rejected item never appears in items_.
    if (!item->InheritsFrom(itemClass_))
        throw EInvalidOperation("a " + item->ClassName() + " cannot be an item of a collection of " + itemClass_.Name);
    items_.push_back(item);
    item->collection_ = this;
    // nextId_ only grows, so ids are not reused within one collection, even after deletes.
    item->id_ = nextId_++;
    Notify(item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    // While the collection is being destroyed, no cnExtracting is sent.
    if (!destroying_) Notify(item, cnExtracting);
    // The notification may have changed the list: look again.
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    item->collection_ = nullptr;
    Changed();
}

// There are no bounds checks here; SetIndex, the caller shown, passes indices it has already
// clamped to the list.
void TCollection::MoveItem(int from, int to) {
    TCollectionItem* item = items_[static_cast<std::size_t>(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
}

void TCollection::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TCollection*>(source)) {
        if (other == this) return;
        // The copies are made first: an item that cannot be copied leaves this collection as it was.
        std::vector<TCollectionItem*> copies;
        try {
            for (TCollectionItem* item : other->items_) {
                TCollectionItem* copy = factory_();
                if (!copy) throw EInvalidOperation("the factory of " + itemClass_.Name + " made no item");
                copies.push_back(copy);
                copy->Assign(item);
            }
        } catch (...) {
            for (TCollectionItem* copy : copies) delete copy;
            throw;
        }
        BeginUpdate();
        // Clear nests inside this update, so the clear and the inserts end in one Update at the
        // EndUpdate below.
        Clear();
        for (TCollectionItem* copy : copies) InsertItem(copy);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

std::string TCollection::GetNamePath() const {
    if (!owner_) return ClassName();
    const auto* component = dynamic_cast<const TComponent*>(owner_);
    // A named owner component supplies its own name; otherwise the owner's own name path is used.
    const std::string ownerPath = component && !component->Name().empty() ? component->Name() : owner_->GetNamePath();
    if (ownerPath.empty()) return ClassName();
    // Finds the owner's class-typed property whose value is this collection. For example, an owner
    // named ListView1 with a Columns property returning this gives "ListView1.Columns".
    for (const TPropInfo* prop : GetPropList(owner_)) {
        if (prop->Kind != tkClass || !prop->Get) continue;
        const TPropValue value = prop->Get(*owner_);
        if (const auto* object = std::get_if<TObject*>(&value); object && *object == this)
            return ownerPath + "." + prop->Name;
    }
    return ClassName();
}

} // namespace qmx
