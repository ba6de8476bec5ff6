/*
 * Watches the widget children of the content: an added child gets this object as its event filter
 * and a removed one loses it. Each such change, and each move, resize, show or hide of a child,
 * calls OnChildrenChanged when it is set.
 */
#include "stdctrls/ScrollBoxContent.h"

#include <QChildEvent>

namespace qmx::detail {

void ScrollBoxContent::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->child()->isWidgetType()) {
        if (event->added()) event->child()->installEventFilter(this);
        else if (event->removed()) event->child()->removeEventFilter(this);
        Changed();
    }
}

bool ScrollBoxContent::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Changed();
        break;
    default: break;
    }
    // The filter never swallows an event, so the children behave as before.
    return QWidget::eventFilter(watched, event);
}

void ScrollBoxContent::Changed() {
    if (OnChildrenChanged) OnChildrenChanged();
}

} // namespace qmx::detail
