#pragma once
// TCollection: an ordered list of TCollectionItem descendants of one item class, owning its
// items. Changes are reported through the virtual Update (the item changed, or null for the whole
// collection), held back between BeginUpdate and EndUpdate; Notify tells about each item added,
// taken out or deleted. The form reader fills a collection property written as
// `Columns = < item ... end >` through IFormResourceCollection.
//
// Descendants for a control's collections (TListColumns, TStatusPanels) create their own item
// class and answer the control as Owner.
#include <string>
#include <vector>

#include "qmx/toolkit/CollectionItem.h"
#include "qmx/toolkit/FormResourceTargets.h"

namespace qmx {

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };
QMX_ENUM(TCollectionNotification, "cnAdded", "cnExtracting", "cnDeleting")

// Creates an item of the collection's item class.
using TCollectionItemFactory = TCollectionItem* (*)();

class TCollection : public TPersistent, public IFormResourceCollection {
    QMX_CLASS(TCollection, TPersistent)

public:
    // owner: the object the collection belongs to (for Owner and GetNamePath), may be null.
    TCollection(TPersistent* owner, const TClassInfo& itemClass, TCollectionItemFactory factory);
    // For an item class T with a default constructor.
    template <class T>
    static TCollectionItemFactory FactoryOf() {
        return []() -> TCollectionItem* { return new T(); };
    }
    ~TCollection() override;

    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError "List index out of bounds (n)".
    TCollectionItem* Items(int index) const;
    // Copies source into the item at index (its state, not the object).
    void SetItems(int index, const TCollectionItem* source);
    TCollectionItem* Add();
    // index may be Count (append); raises EListError outside 0..Count.
    TCollectionItem* Insert(int index);
    // Frees the item at index; raises EListError outside the range.
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;

    // Nested; Update runs once when the last EndUpdate ends.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    const TClassInfo& ItemClass() const { return itemClass_; }
    TPersistent* Owner() const { return owner_; }

    // From another collection: its items are copied one by one into new items of this one.
    void Assign(const TPersistent* source) override;
    // "Owner.Property": the owner's published property that holds this collection.
    std::string GetNamePath() const override;

    // IFormResourceCollection
    void ClearForReading() override { Clear(); }
    TPersistent* AddForReading() override { return Add(); }

protected:
    // A change: of item, or of the whole collection (null). Called when not updating.
    virtual void Update(TCollectionItem* item) { (void)item; }
    virtual void Notify(TCollectionItem* item, TCollectionNotification action) {
        (void)item;
        (void)action;
    }
    // Update(null) unless updating.
    void Changed();
    TPersistent* GetOwner() const override { return owner_; }

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void MoveItem(int from, int to);
    void ItemChanged(TCollectionItem* item);
    [[noreturn]] static void IndexError(int index);

    TPersistent* owner_;
    const TClassInfo& itemClass_;
    TCollectionItemFactory factory_;
    std::vector<TCollectionItem*> items_;
    int updateCount_ = 0;
    int nextId_ = 0;
    bool destroying_ = false;
};

} // namespace qmx
