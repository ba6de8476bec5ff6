#pragma once
// Private: paints and edits the cells of a list view. A committed caption edit goes to the list
// view (which runs OnEdited) instead of into the model; without RowSelect only the first column
// of a selected item is highlighted.
#include <QStyledItemDelegate>

#include <functional>

namespace qmx::detail {

class ListViewDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<void(int row, const QString& text)> Commit;
    std::function<bool()> RowSelect;

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace qmx::detail
