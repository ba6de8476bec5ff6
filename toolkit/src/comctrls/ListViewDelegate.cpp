/*
 * Implements the delegate's two hooks: editing commits go out through Commit instead of into the
 * model, and painting drops the selection look from later columns when row select is off.
 */
#include "comctrls/ListViewDelegate.h"

#include <QLineEdit>

namespace qmx::detail {

void ListViewDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    const auto* line = qobject_cast<QLineEdit*>(editor);
    // An editor that is not a QLineEdit, or a missing Commit, drops the edit; the model argument
    // is never touched.
    if (line && Commit) Commit(index.row(), line->text());
}

void ListViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A missing RowSelect counts as on, so every column keeps its highlight.
    if (index.column() > 0 && RowSelect && !RowSelect()) {
        option->state &= ~QStyle::State_Selected;
        option->state &= ~QStyle::State_HasFocus;
    }
}

} // namespace qmx::detail
