#pragma once
// TListColumns: the columns of a list view; every change is shown by the list view.
#include "qmx/toolkit/Collection.h"
#include "qmx/toolkit/ListColumn.h"

namespace qmx {

class TCustomListView;

class TListColumns : public TCollection {
    QMX_CLASS(TListColumns, TCollection)

public:
    explicit TListColumns(TCustomListView* listView);

    TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Insert(int index) { return static_cast<TListColumn*>(TCollection::Insert(index)); }
    TCustomListView* ListView() const { return listView_; }

protected:
    void Update(TCollectionItem* item) override;

private:
    TCustomListView* listView_;
};

} // namespace qmx
