/*
 * Overrides QTabBar's input and painting so the bar only reports left presses on tabs, leaves keys
 * and the wheel to its parent, and paints owner-drawn tabs through callbacks.
 */
#include "comctrls/TabBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qmx::detail {

void TabBar::mousePressEvent(QMouseEvent* event) {
    // The press is accepted even when it is ignored, so it does not reach the parent. Only a left
    // press on a tab reaches TabPressed; the base handler, which would select the tab, never runs.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && TabPressed) TabPressed(index);
}

// Dragging must not move tabs and a release must not select one: the press decided.
void TabBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void TabBar::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
// Ignored events propagate to the parent, and the base handlers that would change the current tab
// never run.
void TabBar::keyPressEvent(QKeyEvent* event) { event->ignore(); }
void TabBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

void TabBar::paintEvent(QPaintEvent* event) {
    // Owner drawing needs OwnerDrawn to answer true and a PaintTab to be set; otherwise Qt draws
    // the tabs.
    if (!OwnerDrawn || !OwnerDrawn() || !PaintTab) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        const QRect rect = tabRect(i);
        if (!rect.intersects(event->rect())) continue;
        // save and restore keep one tab's painter changes from leaking into the next.
        painter.save();
        PaintTab(painter, i, rect, i == currentIndex());
        painter.restore();
    }
}

QSize TabBar::tabSizeHint(int index) const {
    // AdjustTabSize gets the natural size and may replace it; minimumTabSizeHint returns the same
    // value.
    const QSize natural = QTabBar::tabSizeHint(index);
    return AdjustTabSize ? AdjustTabSize(index, natural) : natural;
}

} // namespace qmx::detail
