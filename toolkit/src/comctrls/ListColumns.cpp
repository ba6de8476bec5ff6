/*
 * Holds a list view's columns as a collection of TListColumn and forwards every change to the
 * owning list view's ColumnsChanged, whichever item changed.
 */
#include "qmx/toolkit/ListColumns.h"

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/CustomListView.h"

namespace qmx {

const TClassInfo& TListColumns::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TListColumns>("TListColumns", &inherited::StaticClassInfo()).Build();
    return info;
}

TListColumns::TListColumns(TCustomListView* listView)
    : TCollection(listView, TListColumn::StaticClassInfo(), FactoryOf<TListColumn>()), listView_(listView) {}

void TListColumns::Update(TCollectionItem*) {
    if (listView_) listView_->ColumnsChanged();
}

} // namespace qmx
