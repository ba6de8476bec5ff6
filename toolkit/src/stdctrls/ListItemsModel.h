#pragma once
// Private: the Qt model over a list control's items; the items tell it of every change.
#include <QAbstractListModel>

#include "stdctrls/ListItemsOwner.h"

namespace qmx::detail {

class ListItems;

class ListItemsModel : public QAbstractListModel {
public:
    ListItemsModel(const ListItems& items, ListItemsOwner& owner) : items_(items), owner_(owner) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Wrappers the items call around their changes.
    void BeginInsert(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemove() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void RowChanged(int row);
    void AllChanged();

private:
    const ListItems& items_;
    ListItemsOwner& owner_;
};

} // namespace qmx::detail
