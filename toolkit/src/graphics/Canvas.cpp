/*
 * TCanvas draws onto one target at a time, using a brush, pen and font that it owns. The target is
 * either a QImage it does not own or an external QPainter, chosen by the constructors or by
 * SetImage and SetPainter, where setting one clears the other. Drawing methods hand a lambda to
 * Paint. TPaintScope either saves and restores the external painter's state or opens a painter on
 * the image and ends it, with antialiasing off in both cases. Brush, pen and font settings are
 * read at draw time, and pixel reads go through ReadableImage.
 */
#include "qmx/toolkit/Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/GraphicsErrors.h"

namespace qmx {

const TClassInfo& TCanvas::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCanvas>("TCanvas", &inherited::StaticClassInfo())
            .Property("Brush", &TCanvas::Brush, &TCanvas::SetBrush)
            .Property("Font", &TCanvas::Font, &TCanvas::SetFont)
            .Property("Pen", &TCanvas::Pen, &TCanvas::SetPen)
            .Build();
    return info;
}

namespace {

// Builds a QRect from the TRect's left, top, width and height.
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

Qt::PenStyle QtPenStyle(TPenStyle style) {
    switch (style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle QtBrushStyle(TBrushStyle style) {
    switch (style) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

} // namespace

// The three objects are created here and deleted in the destructor. The constructors that take a
// target delegate to this one, so they get the objects too.
TCanvas::TCanvas() : brush_(new TBrush), pen_(new TPen), font_(new TFont) {}

TCanvas::TCanvas(QImage* image) : TCanvas() { image_ = image; }

TCanvas::TCanvas(QPainter* painter) : TCanvas() { painter_ = painter; }

TCanvas::~TCanvas() {
    delete brush_;
    delete pen_;
    delete font_;
}

void TCanvas::SetImage(QImage* image) {
    image_ = image;
    // A non-null image replaces any painter; setting null leaves the painter as it was.
    if (image) painter_ = nullptr;
}

void TCanvas::SetPainter(QPainter* painter) {
    painter_ = painter;
    if (painter) image_ = nullptr;
}

void TCanvas::Changed() {
    // Only image targets notify; drawing through an external painter never fires OnChange.
    if (image_ && OnChange) OnChange(this);
}

TCanvas::TPaintScope::TPaintScope(TCanvas& canvas) : canvas_(canvas) {
    // An external painter takes precedence and is only saved, so the restore in the destructor
    // undoes the pen, brush, font and clip changes the drawing code makes.
    if (canvas.painter_) {
        painter_ = canvas.painter_;
        painter_->save();
    } else if (canvas.image_ && !canvas.image_->isNull()) {
        painter_ = new QPainter(canvas.image_);
        owns_ = true;
    }
    if (painter_) painter_->setRenderHint(QPainter::Antialiasing, false);
}

TCanvas::TPaintScope::~TPaintScope() {
    if (!painter_) return;
    if (owns_) {
        painter_->end();
        delete painter_;
    } else {
        painter_->restore();
    }
}

const QImage* TCanvas::ReadableImage() const {
    if (image_) return image_;
    if (painter_ && painter_->device() && painter_->device()->devType() == QInternal::Image)
        return static_cast<const QImage*>(painter_->device());
    return nullptr;
}

TRect TCanvas::ClipRect() const {
    if (image_) return Rect(0, 0, image_->width(), image_->height());
    if (painter_ && painter_->device()) {
        if (painter_->hasClipping()) {
            const QRect r = painter_->clipBoundingRect().toAlignedRect();
            // Converted to the right and bottom edges Rect takes: left 10 with width 5 gives right
            // 15.
            return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        }
        return Rect(0, 0, painter_->device()->width(), painter_->device()->height());
    }
    // With no target the result is a default TRect.
    return {};
}

void TCanvas::SetupPen(QPainter& painter) const {
    QPen pen(ColorToQColor(pen_->Color()));
    pen.setStyle(QtPenStyle(pen_->Style()));
    pen.setWidth(pen_->Width() > 1 ? pen_->Width() : 0); // 0: a cosmetic one-pixel pen
    // Flat caps and miter joins keep strokes from reaching past their end points.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
}

void TCanvas::SetupBrush(QPainter& painter) const {
    painter.setBrush(QBrush(ColorToQColor(brush_->Color()), QtBrushStyle(brush_->Style())));
}

void TCanvas::FillRect(const TRect& rect) {
    // A clear brush, or a rectangle of zero or negative width or height, draws nothing.
    if (brush_->Style() == bsClear || rect.Width() <= 0 || rect.Height() <= 0) return;
    Paint([&](QPainter& p) {
        p.fillRect(ToQRect(rect), QBrush(ColorToQColor(brush_->Color()), QtBrushStyle(brush_->Style())));
    });
}

void TCanvas::FrameRect(const TRect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    Paint([&](QPainter& p) {
        // Frames use the brush colour, not the pen.
        const QColor color = ColorToQColor(brush_->Color());
        const QRect r = ToQRect(rect);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
        // QRect::bottom() and right() are the last row and column inside the rectangle, so all
        // four one-pixel strips lie within it.
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
    });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // Corners may come in either order; once they are normalised, a zero width or height draws
    // nothing.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
    Paint([&](QPainter& p) {
        const int penWidth = pen_->Style() == psClear ? 0 : pen_->Width();
        // The fill is inset by the pen width on every side: (0, 0, 10, 10) with a 1-pixel pen
        // fills 8x8 at (1, 1).
        if (brush_->Style() != bsClear)
            p.fillRect(QRect(x1 + penWidth, y1 + penWidth, x2 - x1 - 2 * penWidth, y2 - y1 - 2 * penWidth),
                       QBrush(ColorToQColor(brush_->Color()), QtBrushStyle(brush_->Style())));
        if (penWidth == 0) return;
        // The outline lies inside the rectangle: columns [x1, x2), rows [y1, y2).
        if (pen_->Style() == psSolid || pen_->Style() == psInsideFrame) {
            const QColor color = ColorToQColor(pen_->Color());
            p.fillRect(QRect(x1, y1, x2 - x1, penWidth), color);
            p.fillRect(QRect(x1, y2 - penWidth, x2 - x1, penWidth), color);
            p.fillRect(QRect(x1, y1, penWidth, y2 - y1), color);
            p.fillRect(QRect(x2 - penWidth, y1, penWidth, y2 - y1), color);
        } else {
            SetupPen(p);
            p.setBrush(Qt::NoBrush);
            // Other styles are stroked. Subtracting one from the size makes the cosmetic pen end
            // on column x2 - 1 and row y2 - 1.
            p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        }
    });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
    Paint([&](QPainter& p) {
        SetupPen(p);
        SetupBrush(p);
        // Uses the same minus-one bounds as Rectangle, so the ellipse covers columns x1 to x2 - 1.
        p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    });
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = penPos_;
    // The pen position moves even when nothing is drawn; a clear pen or a zero-length line only
    // updates it.
    penPos_ = {x, y};
    if (pen_->Style() == psClear || (from.X == x && from.Y == y)) return;
    // A cosmetic pen with flat caps leaves the end point out, as the original's lines did.
    Paint([&](QPainter& p) {
        SetupPen(p);
        p.drawLine(QPoint(from.X, from.Y), QPoint(x, y));
    });
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    // The pen position is restored afterwards, so Polyline leaves it where it was; a single point
    // draws nothing.
    const TPoint saved = penPos_;
    MoveTo(points.front().X, points.front().Y);
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
    penPos_ = saved;
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    // Fewer than two points draws nothing; drawPolygon closes the outline.
    if (points.size() < 2) return;
    QPolygon polygon;
    for (const TPoint& pt : points) polygon << QPoint(pt.X, pt.Y);
    Paint([&](QPainter& p) {
        SetupPen(p);
        SetupBrush(p);
        p.drawPolygon(polygon);
    });
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    // Draws at the graphic's own size with its top-left corner at (x, y).
    graphic->Draw(*this, Rect(x, y, x + graphic->Width(), y + graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    // Scales the graphic into rect; a null or empty graphic draws nothing.
    graphic->Draw(*this, rect);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas* source, const TRect& sourceRect) {
    if (!source) throw EInvalidGraphicOperation("CopyRect needs a source canvas");
    const QImage* image = source->ReadableImage();
    // Only a canvas backed by an image, directly or through a painter on an image, can serve as
    // the source.
    if (!image) throw EInvalidGraphicOperation("the source canvas has no pixels to copy");
    if (dest.Width() == 0 || dest.Height() == 0 || sourceRect.Width() == 0 || sourceRect.Height() == 0) return;
    // Copy first: source and destination may be the same image.
    const QImage part = image->copy(ToQRect(sourceRect));
    // The copied part is scaled to dest when the sizes differ.
    Paint([&](QPainter& p) { p.drawImage(ToQRect(dest), part); });
}

void TCanvas::BrushCopy(const TRect& dest, const TGraphic* bitmap, const TRect& sourceRect, TColor color) {
    // Only TBitmap sources are used; any other graphic draws nothing.
    const auto* source = dynamic_cast<const TBitmap*>(bitmap);
    if (!source || source->Empty()) return;
    QImage part = source->Image().copy(ToQRect(sourceRect)).convertToFormat(QImage::Format_RGB32);
    // The comparison ignores alpha: pixels whose RGB equals the key take the brush colour before
    // the part is drawn.
    const QRgb key = ColorToQColor(ColorToRGB(color)).rgb() & 0xFFFFFF;
    const QRgb fill = ColorToQColor(brush_->Color()).rgb();
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = fill;
    }
    Paint([&](QPainter& p) { p.drawImage(ToQRect(dest), part); });
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    const QString shown = AnsiToQString(text, CharsetToCodePage(font_->Charset()));
    const QFont qfont = font_->ToQFont();
    const QFontMetrics metrics(qfont);
    const int width = metrics.horizontalAdvance(shown);
    // The pen position moves to the end of the text; empty text has width 0 and leaves it at (x,
    // y).
    penPos_ = {x + width, y};
    if (shown.isEmpty()) return;
    Paint([&](QPainter& p) {
        // The background box is as wide as the text's advance and one font height tall, painted in
        // the brush colour unless the brush is clear.
        if (brush_->Style() != bsClear)
            p.fillRect(QRect(x, y, width, metrics.height()), ColorToQColor(brush_->Color()));
        p.setFont(qfont);
        p.setPen(ColorToQColor(font_->Color()));
        // y is the top of the text; the baseline is placed ascent pixels below it.
        p.drawText(QPoint(x, y + metrics.ascent()), shown);
    });
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const AnsiString& text) {
    const QString shown = AnsiToQString(text, CharsetToCodePage(font_->Charset()));
    const QFont qfont = font_->ToQFont();
    Paint([&](QPainter& p) {
        const QRect clip = ToQRect(rect);
        // The whole rect is filled before clipping, and the text is then clipped to rect
        // intersected with any existing clip.
        if (brush_->Style() != bsClear) p.fillRect(clip, ColorToQColor(brush_->Color()));
        p.setClipRect(clip, Qt::IntersectClip);
        p.setFont(qfont);
        p.setPen(ColorToQColor(font_->Color()));
        p.drawText(QPoint(x, y + QFontMetrics(qfont).ascent()), shown);
    });
}

TPoint TCanvas::TextExtent(const AnsiString& text) const {
    const QFontMetrics metrics(font_->ToQFont());
    const QString shown = AnsiToQString(text, CharsetToCodePage(font_->Charset()));
    // Width is the horizontal advance; height is the font's line height, whatever the text.
    return {metrics.horizontalAdvance(shown), metrics.height()};
}

int TCanvas::TextWidth(const AnsiString& text) const { return TextExtent(text).X; }

int TCanvas::TextHeight(const AnsiString& text) const { return TextExtent(text).Y; }

TColor TCanvas::Pixels(int x, int y) const {
    const QImage* image = ReadableImage();
    // Returns -1 when there are no readable pixels or the point lies outside the image.
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height()) return -1;
    const QRgb rgb = image->pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    if (image_) {
        if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
        // The colour is forced opaque. This path writes directly without Paint, so it calls
        // Changed itself.
        const QColor c = ColorToQColor(ColorToRGB(color));
        image_->setPixel(x, y, qRgb(c.red(), c.green(), c.blue()));
        Changed();
        return;
    }
    // A painter target gets no bounds check; a pixel outside the device is simply not painted.
    Paint([&](QPainter& p) { p.fillRect(QRect(x, y, 1, 1), ColorToQColor(color)); });
}

} // namespace qmx
