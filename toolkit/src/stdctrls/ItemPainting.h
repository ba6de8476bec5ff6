#pragma once
// Private: painting one item of an owner-drawn list control as the original toolkit prepared
// it: the control's canvas draws on the item's widget, its brush and font in the highlight
// colours for a selected item and otherwise in the control's colour and font; the default
// drawing fills the rectangle and writes the text two pixels in; a focused item gets its focus
// rectangle after the drawing.
#include <QRect>

#include <functional>

#include "qmx/toolkit/StdCtrlsTypes.h"

class QPainter;

namespace qmx {
class TCanvas;
class TControl;
}

namespace qmx::detail {

// Runs draw (the handler or DefaultDrawItem) with the canvas on the painter; errors of the
// handler go to the application. The canvas reaches no surface afterwards.
void PaintListItem(TControl& control, TCanvas& canvas, QPainter& painter, const QRect& rect,
                   TOwnerDrawState state, const std::function<void()>& draw);
void DefaultDrawItem(TCanvas& canvas, const TRect& rect, const AnsiString& text);

} // namespace qmx::detail
