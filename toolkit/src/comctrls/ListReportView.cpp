/*
 * Aims every edit at the caption cell, asks CanEdit only when an editor would open now, and calls
 * Resized after each resize.
 */
#include "comctrls/ListReportView.h"

#include "comctrls/ListEditRequest.h"

namespace qmx::detail {

bool ListReportView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const QModelIndex target = CaptionIndex(index);
    if (OpensEditor(*this, Editing(), target, trigger) && CanEdit && !CanEdit(target.row())) return false;
    return QTreeView::edit(target, trigger, event);
}

void ListReportView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    if (Resized) Resized();
}

} // namespace qmx::detail
