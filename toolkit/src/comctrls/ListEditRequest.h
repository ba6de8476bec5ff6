#pragma once
// Private: when an edit request of a list view's Qt view opens a caption editor. Both views edit
// only captions (the first column of the item's row).
#include <QAbstractItemView>

namespace qmx::detail {

// The caption cell of the index's row.
inline QModelIndex CaptionIndex(const QModelIndex& index) {
    return index.isValid() ? index.sibling(index.row(), 0) : index;
}

// Whether the request opens an editor now (so the list view asks OnEditing first). A click on
// the selected item only starts Qt's timer; the edit comes later with AllEditTriggers.
inline bool OpensEditor(const QAbstractItemView& view, bool editing, const QModelIndex& target,
                        QAbstractItemView::EditTrigger trigger) {
    if (!target.isValid() || !(target.flags() & Qt::ItemIsEditable) || editing) return false;
    if (trigger == QAbstractItemView::AllEditTriggers) return true;
    if (trigger == QAbstractItemView::SelectedClicked) return false;
    return (view.editTriggers() & trigger) != 0;
}

} // namespace qmx::detail
