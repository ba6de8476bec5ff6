/*
 * Presents ListItems as a flat Qt list model. Row count and data are read live from the items,
 * display text and heights come from the owner, and the items call the wrappers around each
 * change.
 */
#include "stdctrls/ListItemsModel.h"

#include <QSize>

#include "stdctrls/ListItems.h"

namespace qmx::detail {

int ListItemsModel::rowCount(const QModelIndex& parent) const {
    // Valid parents have no rows, which keeps the model flat.
    return parent.isValid() ? 0 : items_.Count();
}

QVariant ListItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= items_.Count()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return owner_.ItemDisplay(index.row());
    case Qt::SizeHintRole:
        // A height of zero or less gives no size hint, leaving the widget's own height.
        if (const int height = owner_.ItemHeightOf(index.row()); height > 0) return QSize(-1, height);
        return {};
    default:
        return {};
    }
}

void ListItemsModel::RowChanged(int row) {
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
}

void ListItemsModel::AllChanged() {
    // With no rows, index(0) would be invalid, so nothing is emitted.
    if (items_.Count() == 0) return;
    emit dataChanged(index(0), index(items_.Count() - 1));
    // layoutChanged makes views lay the rows out again, since heights may have changed.
    emit layoutChanged();
}

} // namespace qmx::detail
