#include "grids/GridWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "controls/ToolkitHook.h"
#include "grids/InplaceEditor.h"
#include "qmx/toolkit/CustomGrid.h"

#include <QLineEdit>

namespace qmx::detail {

GridWidget::GridWidget(TCustomGrid* grid) : grid_(grid) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
}

void GridWidget::paintEvent(QPaintEvent* event) {
    if (!grid_) return;
    QPainter painter(viewport());
    Guarded(grid_, [&] { grid_->Paint(painter, event->rect()); });
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (!grid_) return;
    Guarded(grid_, [&] {
        grid_->UpdateScrollBars();
        grid_->PlaceEditor();
    });
}

void GridWidget::scrollContentsBy(int, int) {
    // The bars count cells: the grid scrolls by setting its first shown row and column.
    if (!grid_ || grid_->updatingScrollBars_) return;
    Guarded(grid_, [&] { grid_->SetTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value()); });
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
    // Navigation keys were handled by the grid control; a character starts an edit and goes on
    // to the editor as typed.
    event->accept();
    if (!grid_) return;
    const QString text = event->text();
    if (text.isEmpty() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return;
    const bool backspace = text == QStringLiteral("\b");
    if (!backspace && text.at(0) < QChar(' ')) return;
    bool started = false;
    Guarded(grid_, [&] { started = grid_->BeginTyping(); });
    if (!started || !grid_->Editor()) return;
    ForwardGuard guard;
    QCoreApplication::sendEvent(grid_->Editor()->Line(), event);
}

// The grid control has the mouse input through the toolkit's hook.
void GridWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void GridWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void GridWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void GridWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void GridWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace qmx::detail
