#pragma once
// TListItems: the items of a list view, in display order. Deleting items (Delete, Clear, freeing
// an item) runs the list view's OnDeletion for each first. A form resource may give the items as
// a collection: `Items = < item Caption = 'a' SubItems.Strings = ('x') end >`.
#include <vector>

#include "qmx/toolkit/FormResourceTargets.h"
#include "qmx/toolkit/ListItem.h"

namespace qmx {

class TListItems : public TPersistent, public IFormResourceCollection {
    QMX_CLASS(TListItems, TPersistent)

public:
    explicit TListItems(TCustomListView* owner);
    ~TListItems() override;

    TCustomListView* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError "List index out of bounds (n)".
    TListItem* Item(int index) const;
    TListItem* operator[](int index) const { return Item(index); }
    TListItem* Add();
    // index may be Count (append).
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;

    // Nested; the list view is not repainted until the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // From other items: copies of each.
    void Assign(const TPersistent* source) override;

    // IFormResourceCollection
    void ClearForReading() override { Clear(); }
    TPersistent* AddForReading() override { return Add(); }

protected:
    TPersistent* GetOwner() const override;

private:
    friend class TListItem;
    friend class TCustomListView;
    void Remove(TListItem* item);
    void Renumber(int from = 0);
    // Replaces the order with `order` (a permutation of the items).
    void Reorder(const std::vector<TListItem*>& order);

    TCustomListView* owner_;
    std::vector<TListItem*> items_;
    int updateCount_ = 0;
    bool clearing_ = false;
};

} // namespace qmx
