/*
 * Paints the toolkit's stock glyphs in code. BitBtnKindGlyph and NavigatorGlyph each pick a small
 * drawing by number and pass it to Strip. Strip paints the drawing once on a transparent square,
 * gets its disabled look from DisabledImage, and lays the two side by side on an olive ground.
 * Numbers with no drawing yield a null QImage. Antialiasing is turned off for shapes and text, so
 * each pixel is either picture or background colour.
 */
#include "buttons/StockGlyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <functional>

#include "graphics/DisabledImage.h"

namespace qmx::detail {

namespace {

const QColor kBackground(128, 128, 0); // olive: never part of a picture

// Draws one image with `paint` and puts it beside its disabled look.
QImage Strip(int size, const std::function<void(QPainter&)>& paint) {
    QImage up(size, size, QImage::Format_ARGB32);
    up.fill(Qt::transparent);
    {
        // The painter lives only in this block, so it has finished painting on up before
        // DisabledImage reads it.
        QPainter painter(&up);
        // With antialiasing off, pen edges never leave partly transparent pixels, which would turn
        // olive-tinted once drawn onto the strip.
        painter.setRenderHint(QPainter::Antialiasing, false);
        paint(painter);
    }
    const QImage disabled = DisabledImage(up);
    // RGB32 has no alpha, so the transparent pixels of both halves become kBackground. A 16-pixel
    // glyph gives a 32 x 16 strip whose disabled copy starts at x = 16.
    QImage strip(2 * size, size, QImage::Format_RGB32);
    strip.fill(kBackground);
    QPainter painter(&strip);
    painter.drawImage(0, 0, up);
    painter.drawImage(size, 0, disabled);
    return strip;
}

// Square caps and mitred joins keep the ends and corners of thick strokes sharp rather than
// rounded.
QPen Thick(const QColor& color, int width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// dx shifts the whole mark sideways. The All glyph draws it at -2 and +2, so the two marks overlap
// and their points run from x 1 to x 16.
void Check(QPainter& p, const QColor& color, int dx = 0) {
    p.setPen(Thick(color, 3));
    p.drawPolyline(QPolygon({QPoint(3 + dx, 9), QPoint(7 + dx, 13), QPoint(14 + dx, 4)}));
}

void Cross(QPainter& p, const QColor& color) {
    p.setPen(Thick(color, 3));
    p.drawLine(4, 4, 13, 13);
    p.drawLine(13, 4, 4, 13);
}

void Letter(QPainter& p, const QColor& color, const QString& text) {
    QFont font;
    font.setPixelSize(16);
    font.setBold(true);
    // Hard edges: a blended pixel would be neither the picture nor its transparent colour.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, text);
}

// left picks which way the point faces. x is always the triangle's left edge and the triangle is 4
// pixels wide, e.g. x = 7 pointing left has its point at 7 and its base at 11.
void Triangle(QPainter& p, bool left, int x) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (left) p.drawPolygon(QPolygon({QPoint(x + 4, 3), QPoint(x + 4, 12), QPoint(x, 8)}));
    else p.drawPolygon(QPolygon({QPoint(x, 3), QPoint(x, 12), QPoint(x + 4, 8)}));
}

} // namespace

// Kinds 1 and 4 share the check mark. Any number outside 1..10 falls to the default and returns a
// null image.
QImage BitBtnKindGlyph(int kind) {
    const QColor green(0, 128, 0), red(192, 0, 0), blue(0, 0, 160);
    switch (kind) {
    case 1: // OK
    case 4: // Yes
        return Strip(18, [&](QPainter& p) { Check(p, green); });
    case 2: // Cancel
        return Strip(18, [&](QPainter& p) { Cross(p, red); });
    case 3: // Help
        return Strip(18, [&](QPainter& p) { Letter(p, blue, QStringLiteral("?")); });
    case 5: // No
        return Strip(18, [&](QPainter& p) {
            p.setPen(Thick(red, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRect(3, 3, 11, 11));
            p.drawLine(5, 12, 12, 5);
        });
    case 6: // Close: a door
        return Strip(18, [&](QPainter& p) {
            p.fillRect(QRect(5, 2, 8, 14), QColor(128, 64, 0));
            p.fillRect(QRect(10, 9, 2, 2), QColor(255, 255, 0));
        });
    case 7: // Abort
        return Strip(18, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(red);
            p.drawEllipse(QRect(2, 2, 14, 14));
            p.setPen(Thick(Qt::white, 2));
            p.drawLine(6, 6, 11, 11);
            p.drawLine(11, 6, 6, 11);
        });
    case 8: // Retry: a turning arrow
        return Strip(18, [&](QPainter& p) {
            p.setPen(Thick(green, 2));
            p.setBrush(Qt::NoBrush);
            // Qt angles are in sixteenths of a degree. The arc starts at the top (90°) and sweeps
            // 270° anticlockwise, leaving the upper-right quarter open for the arrowhead.
            p.drawArc(QRect(3, 3, 11, 11), 90 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(green);
            p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(12, 3), QPoint(8, 6)}));
        });
    case 9: // Ignore
        return Strip(18, [&](QPainter& p) { Letter(p, blue, QStringLiteral("!")); });
    case 10: // All: two check marks
        return Strip(18, [&](QPainter& p) {
            Check(p, green, -2);
            Check(p, green, 2);
        });
    default: return {};
    }
}

// Each drawing is 16 pixels square before Strip doubles the width. Numbers outside 0..9 return a
// null image.
QImage NavigatorGlyph(int button) {
    switch (button) {
    case 0: // first
        return Strip(16, [](QPainter& p) {
            // The bar fills x 4..5, then the left-pointing triangle spans 7..11.
            p.fillRect(QRect(4, 3, 2, 10), Qt::black);
            Triangle(p, true, 7);
        });
    case 1: return Strip(16, [](QPainter& p) { Triangle(p, true, 6); });  // prior
    case 2: return Strip(16, [](QPainter& p) { Triangle(p, false, 6); }); // next
    case 3: // last
        return Strip(16, [](QPainter& p) {
            // Mirror of first: the triangle spans 5..9, then the bar fills 10..11.
            Triangle(p, false, 5);
            p.fillRect(QRect(10, 3, 2, 10), Qt::black);
        });
    case 4: // insert
        return Strip(16, [](QPainter& p) {
            p.fillRect(QRect(3, 7, 10, 2), Qt::black);
            p.fillRect(QRect(7, 3, 2, 10), Qt::black);
        });
    case 5: return Strip(16, [](QPainter& p) { p.fillRect(QRect(3, 7, 10, 2), Qt::black); }); // delete
    case 6: // edit
        return Strip(16, [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygon({QPoint(3, 11), QPoint(13, 11), QPoint(8, 5)}));
        });
    case 7: // post
        return Strip(16, [](QPainter& p) {
            p.setPen(Thick(Qt::black, 2));
            p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(6, 11), QPoint(12, 4)}));
        });
    case 8: // cancel
        return Strip(16, [](QPainter& p) {
            p.setPen(Thick(Qt::black, 2));
            p.drawLine(4, 4, 11, 11);
            p.drawLine(11, 4, 4, 11);
        });
    case 9: // refresh
        return Strip(16, [](QPainter& p) {
            p.setPen(Thick(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRect(3, 3, 10, 10), 90 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygon({QPoint(7, 0), QPoint(11, 3), QPoint(7, 6)}));
        });
    default: return {};
    }
}

} // namespace qmx::detail
