/*
 * Aims every edit at the caption cell and asks CanEdit only when an editor would open now,
 * returning false on a veto.
 */
#include "comctrls/ListIconView.h"

#include "comctrls/ListEditRequest.h"

namespace qmx::detail {

bool ListIconView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const QModelIndex target = CaptionIndex(index);
    if (OpensEditor(*this, Editing(), target, trigger) && CanEdit && !CanEdit(target.row())) return false;
    return QListView::edit(target, trigger, event);
}

} // namespace qmx::detail
