/*
 * Passes Qt's paint, hover, size-hint and left-release events to the callbacks a control sets,
 * running each through Guarded. An unset callback leaves the event to Qt's default or ignores it.
 */
#include "buttons/PaintWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ToolkitHook.h"

namespace qmx::detail {

PaintWidget::PaintWidget(QWidget* parent) : QWidget(parent) {}

QSize PaintWidget::sizeHint() const {
    return OnSizeHint ? OnSizeHint() : QWidget::sizeHint();
}

void PaintWidget::paintEvent(QPaintEvent*) {
    if (!OnPaint) return;
    QPainter painter(this);
    // Nothing a paint handler raises may cross into Qt.
    Guarded(nullptr, [&] { OnPaint(painter); });
}

void PaintWidget::enterEvent(QEnterEvent*) {
    if (OnHover) Guarded(nullptr, [&] { OnHover(true); });
}

void PaintWidget::leaveEvent(QEvent*) {
    if (OnHover) Guarded(nullptr, [&] { OnHover(false); });
}

void PaintWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Counts only when the release ends inside the widget, so dragging off before letting go does
    // nothing.
    if (OnRelease && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Guarded(nullptr, [&] { OnRelease(); });
}

} // namespace qmx::detail
