#pragma once
// Private: the frames of the classic desktop's buttons, drawn in the system colours.
#include <QColor>
#include <QRect>

class QPainter;

namespace qmx::detail {

// A push button's two-pixel frame and face (clBtnFace): raised, or pressed (flat and dark).
void DrawButtonFrame(QPainter& painter, const QRect& rect, bool pressed);
// A one-pixel edge (flat buttons under the mouse or down): raised or sunken; `fill` fills the
// inside when valid.
void DrawThinEdge(QPainter& painter, const QRect& rect, bool sunken, const QColor& fill);
// The checked pattern of a button held down in its group (button face and highlight).
void FillExclusivePattern(QPainter& painter, const QRect& rect);

} // namespace qmx::detail
