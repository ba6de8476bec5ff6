/*
 * Answers Qt's model queries straight from the list view's items and columns, keeping no copy of
 * them. rowCount reads the item count; data and headerData read captions, sub-items and column
 * alignment; flags reads ReadOnly. The list view drives every change notice: Begin/End pairs
 * around inserts, removals and resets, RowChanged and AllChanged for edits, ColumnsChanged for the
 * column count, and Reorder for sorting, so persistent indexes and the selection move with the
 * items. After Detach every query comes back empty.
 */
#include "comctrls/ListViewModel.h"

#include <algorithm>

#include "qmx/toolkit/CustomListView.h"

namespace qmx::detail {

namespace {

// Any alignment other than right or center, left included, gives left; every case centers
// vertically.
Qt::Alignment ToQtAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

ListViewModel::ListViewModel(TCustomListView* listView, QObject* parent)
    : QAbstractTableModel(parent), listView_(listView) {}

// The pointer is cleared inside a reset, so attached views drop their rows and indexes before
// rowCount starts answering zero.
void ListViewModel::Detach() {
    beginResetModel();
    listView_ = nullptr;
    endResetModel();
}

int ListViewModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children, so any valid parent gets zero rows; a missing item
    // list also gives zero.
    if (parent.isValid() || !listView_ || !listView_->items_) return 0;
    return listView_->items_->Count();
}

// columns_ is the model's own count and changes only inside ColumnsChanged's insert/remove
// brackets, so it can briefly differ from the list view's column count.
int ListViewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the live item count, so an index kept past a removal gets an
    // empty value instead of reading past the list.
    if (!listView_ || !index.isValid() || index.row() >= rowCount()) return {};
    const TListItem* item = listView_->items_->Item(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (column == 0) return listView_->ToDisplay(item->Caption());
        const TStrings* subItems = item->SubItems();
        // Column n shows sub-item n-1; an item with fewer sub-items shows empty strings in the
        // remaining columns.
        if (column - 1 < subItems->Count()) return listView_->ToDisplay(subItems->Get(column - 1));
        return QString();
    }
    case Qt::TextAlignmentRole:
        // Column alignment applies only in report style. In other styles, or in the single column
        // kept when there are no list columns, the view's default is used.
        if (column < listView_->columns_->Count() && listView_->viewStyle_ == vsReport)
            return QVariant::fromValue(ToQtAlignment(listView_->columns_->Items(column)->Alignment()));
        return {};
    default: return {};
    }
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!listView_ || orientation != Qt::Horizontal || section < 0 || section >= listView_->columns_->Count())
        return {};
    const TListColumn* column = listView_->columns_->Items(section);
    switch (role) {
    case Qt::DisplayRole: return listView_->ToDisplay(column->Caption());
    case Qt::TextAlignmentRole: return QVariant::fromValue(ToQtAlignment(column->Alignment()));
    default: return {};
    }
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const {
    if (!listView_ || !index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the caption in column 0 can be edited, and only while ReadOnly is off.
    if (index.column() == 0 && !listView_->readOnly_) result |= Qt::ItemIsEditable;
    return result;
}

void ListViewModel::RowChanged(int row) {
    if (row < 0 || row >= rowCount()) return;
    // Covers every model column of the row; rows out of range are ignored.
    emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

void ListViewModel::AllChanged() {
    // With no rows only the header signal goes out, since index(0, 0) would be invalid.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void ListViewModel::ColumnsChanged() {
    // At least one column is kept even with no list columns, so captions still have a column to
    // show in. Example: with 3 model columns and the list view down to 0, wanted is 1 and columns
    // 1 to 2 are removed.
    const int wanted = listView_ ? std::max(1, listView_->columns_->Count()) : 1;
    if (wanted > columns_) {
        beginInsertColumns(QModelIndex(), columns_, wanted - 1);
        columns_ = wanted;
        endInsertColumns();
    } else if (wanted < columns_) {
        beginRemoveColumns(QModelIndex(), wanted, columns_ - 1);
        columns_ = wanted;
        endRemoveColumns();
    }
    // Captions and alignments may have changed as well as the count, so every cell and header is
    // refreshed.
    AllChanged();
}

void ListViewModel::Reorder(const std::vector<int>& newRowOfOldRow, const std::function<void()>& apply) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The persistent indexes, which hold the selection and the current item, are read before
    // apply() while they still name the old rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& old : from) {
        const int oldRow = old.row();
        // Rows outside the map keep their number. Example: with newRowOfOldRow {2, 0, 1}, a
        // selection on row 0 moves to row 2.
        const int newRow = oldRow >= 0 && oldRow < static_cast<int>(newRowOfOldRow.size())
                               ? newRowOfOldRow[static_cast<std::size_t>(oldRow)] : oldRow;
        to.append(index(newRow, old.column()));
    }
    // A reorder keeps the row count, so the target indexes built above stay valid after apply()
    // has moved the items.
    apply();
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace qmx::detail
