/*
 * Sets up the frame's sunken look and its margin-free stacked layout, and forwards each resize to
 * Resized.
 */
#include "comctrls/ListViewFrame.h"

#include <QResizeEvent>
#include <QStackedLayout>

namespace qmx::detail {

ListViewFrame::ListViewFrame() {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
}

void ListViewFrame::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, so the new geometry is in place when Resized is called.
    QFrame::resizeEvent(event);
    if (Resized) Resized();
}

} // namespace qmx::detail
