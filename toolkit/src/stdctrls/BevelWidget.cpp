/*
 * The lowered style draws the top and left edges in button shadow and the bottom and right edges
 * in highlight; the raised style swaps the two colours.
 */
#include "stdctrls/BevelWidget.h"

#include <QPainter>

#include "qmx/toolkit/Color.h"

namespace qmx::detail {

void BevelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor color1 = ColorToQColor(Style == bsLowered ? clBtnShadow : clBtnHighlight);
    QColor color2 = ColorToQColor(Style == bsLowered ? clBtnHighlight : clBtnShadow);
    const int w = width();
    const int h = height();
    // The top and left edges in the first colour, the bottom and right ones in the second.
    auto bevelRect = [&](int left, int top, int right, int bottom) {
        painter.setPen(color1);
        painter.drawLine(left, bottom, left, top);
        painter.drawLine(left, top, right, top);
        painter.setPen(color2);
        painter.drawLine(right, top, right, bottom);
        painter.drawLine(right, bottom, left, bottom);
    };
    auto line = [&](const QColor& color, int x1, int y1, int x2, int y2) {
        painter.setPen(color);
        painter.drawLine(x1, y1, x2, y2);
    };
    switch (Shape) {
    // Coordinates are inclusive, so on a 50 by 50 widget the box runs from 0 to 49.
    case bsBox: bevelRect(0, 0, w - 1, h - 1); break;
    // Draws two single-coloured boxes: first one shifted a pixel right and down in the second
    // colour, then one at the origin in the first colour, giving two nested outlines.
    case bsFrame: {
        const QColor first = color1;
        color1 = color2;
        bevelRect(1, 1, w - 1, h - 1);
        color1 = first;
        color2 = first;
        bevelRect(0, 0, w - 2, h - 2);
        break;
    }
    case bsTopLine:
        // Each line shape draws two one-pixel lines side by side, with the first colour on the top
        // or left one. The line ends use w or h, one past the last pixel.
        line(color1, 0, 0, w, 0);
        line(color2, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(color1, 0, h - 2, w, h - 2);
        line(color2, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(color1, 0, 0, 0, h);
        line(color2, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(color1, w - 2, 0, w - 2, h);
        line(color2, w - 1, 0, w - 1, h);
        break;
    // A spacer paints nothing and only takes up space.
    case bsSpacer: break;
    }
}

} // namespace qmx::detail
