/*
 * Paints the window color when auto-fill is on, then a raised two-pixel shaded panel in the Frame
 * rectangle, skipped when Frame is empty.
 */
#include "comctrls/TabControlWidget.h"

#include <QPainter>
#include <qdrawutil.h>

namespace qmx::detail {

void TabControlWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (autoFillBackground()) painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!Frame.isEmpty()) qDrawShadePanel(&painter, Frame, palette(), false, 2);
}

} // namespace qmx::detail
