#pragma once
// Private: the Qt model of a list view over its TListItems and TListColumns: one row per item,
// one column per list column (at least one). The list view tells it about every change, so the
// views and the selection follow the items.
#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace qmx {
class TCustomListView;
}

namespace qmx::detail {

class ListViewModel : public QAbstractTableModel {
public:
    explicit ListViewModel(TCustomListView* listView, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list view is going away: the model answers no rows from now on.
    void Detach();

    void BeginInsertRow(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndInsertRow() { endInsertRows(); }
    void BeginRemoveRow(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemoveRow() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void RowChanged(int row);
    void AllChanged();
    // The list view's columns changed: the model's columns follow.
    void ColumnsChanged();
    // Items change places: apply() reorders them; newRowOfOldRow maps each old row to its new one.
    void Reorder(const std::vector<int>& newRowOfOldRow, const std::function<void()>& apply);

private:
    TCustomListView* listView_;
    int columns_ = 1;
};

} // namespace qmx::detail
