/*
 * Forwards non-spontaneous show and hide events of the sheet widget to its ShownChanged callback,
 * when one is set.
 */
#include "comctrls/TabSheetWidget.h"

#include <QHideEvent>
#include <QShowEvent>

namespace qmx::detail {

void TabSheetWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system rather than from a show or hide call, so they
    // are not forwarded.
    if (!event->spontaneous() && ShownChanged) ShownChanged(true);
}

void TabSheetWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && ShownChanged) ShownChanged(false);
}

} // namespace qmx::detail
