#pragma once
// TCollectionItem: one element of a TCollection (a status panel, a list-view column). An item is
// created by its collection (Add, Insert) and belongs to exactly one collection at a time; freeing
// it takes it out of the collection. A change of its state is reported with Changed, which the
// collection passes on to its owner (Update) unless the collection is updating.
#include <string>

#include "qmx/toolkit/Persistent.h"

namespace qmx {

class TCollection;

class TCollectionItem : public TPersistent {
    QMX_CLASS(TCollectionItem, TPersistent)

public:
    TCollectionItem() = default;
    ~TCollectionItem() override;
    // Leaves the collection while the item is still whole, so the collection's notification sees it.
    void BeforeDestruction() override;

    TCollection* Collection() const { return collection_; }
    // Moves the item to another collection (at its end), or out of any with null.
    void SetCollection(TCollection* collection);
    // Unique within the collection for its lifetime; never reused.
    int ID() const { return id_; }
    // Position in the collection; -1 outside one.
    int Index() const;
    // Moves the item; the value is clamped to the collection's range.
    void SetIndex(int index);

    // The name an item is listed under: a descendant's caption, else the class name.
    AnsiString DisplayName() const { return GetDisplayName(); }
    void SetDisplayName(const AnsiString& name) { SetDisplayNameValue(name); }

    // "Owner.Property[index]".
    std::string GetNamePath() const override;

protected:
    virtual AnsiString GetDisplayName() const;
    virtual void SetDisplayNameValue(const AnsiString& name);
    // Reports a change: of this item only, or (allItems) of the whole collection.
    void Changed(bool allItems);
    TPersistent* GetOwner() const override;

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

} // namespace qmx
