/*
 * Draws the classic bevelled button frames in the system button colours by filling one-pixel-wide
 * rectangles for each edge. A rect narrower or lower than two pixels gets nothing. The raised look
 * puts light colours on the top and left edges and dark ones on the bottom and right. The pressed
 * look rings the face with a dark outline and a shadow line instead.
 */
#include "buttons/ButtonFace.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

#include "qmx/toolkit/Color.h"

namespace qmx::detail {

namespace {

// Draws a horizontal or vertical line as a filled rectangle between two inclusive corners. Both
// end pixels are covered exactly, with no pen width involved.
void Line(QPainter& painter, int x1, int y1, int x2, int y2, TColor color) {
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), ColorToQColor(color));
}

} // namespace

void DrawButtonFrame(QPainter& painter, const QRect& rect, bool pressed) {
    if (rect.width() < 2 || rect.height() < 2) return;
    painter.fillRect(rect, ColorToQColor(clBtnFace));
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    if (pressed) {
        // Outer dark frame, inner shadow frame.
        Line(painter, l, t, r, t, cl3DDkShadow);
        Line(painter, l, t, l, b, cl3DDkShadow);
        Line(painter, l, b, r, b, cl3DDkShadow);
        Line(painter, r, t, r, b, cl3DDkShadow);
        Line(painter, l + 1, t + 1, r - 1, t + 1, clBtnShadow);
        Line(painter, l + 1, t + 1, l + 1, b - 1, clBtnShadow);
        Line(painter, l + 1, b - 1, r - 1, b - 1, clBtnShadow);
        Line(painter, r - 1, t + 1, r - 1, b - 1, clBtnShadow);
        return;
    }
    // The top and left highlight lines stop one pixel short, so the dark bottom and right edges
    // own the corners.
    Line(painter, l, t, r - 1, t, clBtnHighlight);
    Line(painter, l, t, l, b - 1, clBtnHighlight);
    Line(painter, l, b, r, b, cl3DDkShadow);
    Line(painter, r, t, r, b, cl3DDkShadow);
    // The inner ring repeats the same pattern one pixel further in: light lines end at r-2 and
    // b-2, before the shadow column and row.
    Line(painter, l + 1, t + 1, r - 2, t + 1, cl3DLight);
    Line(painter, l + 1, t + 1, l + 1, b - 2, cl3DLight);
    Line(painter, l + 1, b - 1, r - 1, b - 1, clBtnShadow);
    Line(painter, r - 1, t + 1, r - 1, b - 1, clBtnShadow);
}

void DrawThinEdge(QPainter& painter, const QRect& rect, bool sunken, const QColor& fill) {
    if (rect.width() < 2 || rect.height() < 2) return;
    // An invalid colour, such as a default-constructed QColor, leaves the inside as it was.
    if (fill.isValid()) painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
    const TColor topLeft = sunken ? clBtnShadow : clBtnHighlight;
    const TColor bottomRight = sunken ? clBtnHighlight : clBtnShadow;
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    Line(painter, l, t, r - 1, t, topLeft);
    Line(painter, l, t, l, b - 1, topLeft);
    Line(painter, l, b, r, b, bottomRight);
    Line(painter, r, t, r, b, bottomRight);
}

// A 2×2 tile with the face colour on one diagonal and the highlight on the other. The brush
// repeats it into a one-pixel checkerboard over the rect.
void FillExclusivePattern(QPainter& painter, const QRect& rect) {
    QImage pattern(2, 2, QImage::Format_RGB32);
    const QRgb face = ColorToQColor(clBtnFace).rgb();
    const QRgb light = ColorToQColor(clBtnHighlight).rgb();
    pattern.setPixel(0, 0, face);
    pattern.setPixel(1, 1, face);
    pattern.setPixel(1, 0, light);
    pattern.setPixel(0, 1, light);
    painter.fillRect(rect, QBrush(pattern));
}

} // namespace qmx::detail
