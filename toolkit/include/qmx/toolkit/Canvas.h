#pragma once
// TCanvas: a drawing surface with the original toolkit's operations and its pixel rules
// (rectangles exclude their right and bottom edges, LineTo leaves out its end point, text is
// drawn on the brush unless the brush is clear). It draws either into an image (a bitmap's
// canvas: every operation is finished at once and readable through Pixels) or through a Qt
// painter that a paint event holds active (a control's or a menu item's canvas).
//
// Texts are code-page bytes shown with the code page of Font.Charset (DisplayText.h).
// Drawing a monochrome bitmap paints its black pixels in Font.Color and its white ones in
// Brush.Color, as a one-bit image was drawn with the text and background colours.
#include <vector>

#include "qmx/toolkit/Brush.h"
#include "qmx/toolkit/Font.h"
#include "qmx/toolkit/Pen.h"
#include "qmx/toolkit/Types.h"

class QImage;
class QPainter;

namespace qmx {

class TGraphic;

class TCanvas : public TPersistent {
    QMX_CLASS(TCanvas, TPersistent)

public:
    // A canvas that draws nowhere until it gets a surface.
    TCanvas();
    // Draws into the image (which must outlive the canvas or be detached with SetImage(nullptr)).
    explicit TCanvas(QImage* image);
    // Draws through a painter someone else keeps active while the canvas is used.
    explicit TCanvas(QPainter* painter);
    ~TCanvas() override;

    void SetImage(QImage* image);
    void SetPainter(QPainter* painter);
    // Whether operations reach a surface.
    bool HandleAllocated() const { return image_ || painter_; }

    TBrush* Brush() const { return brush_; }
    void SetBrush(TBrush* brush) { brush_->Assign(brush); }
    TPen* Pen() const { return pen_; }
    void SetPen(TPen* pen) { pen_->Assign(pen); }
    TFont* Font() const { return font_; }
    void SetFont(TFont* font) { font_->Assign(font); }

    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint position) { penPos_ = position; }
    // The area drawing reaches: the image, or the painter's device.
    TRect ClipRect() const;

    void FillRect(const TRect& rect);
    // A one-pixel frame inside rect in the brush colour.
    void FrameRect(const TRect& rect);
    // Outline with the pen, inside filled with the brush; right and bottom edges excluded.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    // A line from PenPos to (x, y) without its end point; PenPos becomes (x, y).
    void LineTo(int x, int y);
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);

    // The picture at (x, y) in its own size; a transparent picture leaves its transparent
    // colour out.
    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const TRect& rect, const TGraphic* graphic);
    // Copies source's sourceRect into dest (scaled when the sizes differ). The source must hold
    // pixels (a bitmap's canvas, or a painter over an image); otherwise EInvalidGraphicOperation.
    void CopyRect(const TRect& dest, const TCanvas* source, const TRect& sourceRect);
    // As CopyRect from the bitmap, every pixel of `color` painted with the brush instead.
    void BrushCopy(const TRect& dest, const TGraphic* bitmap, const TRect& sourceRect, TColor color);

    // The text with its top left corner at (x, y); PenPos moves to the text's end.
    void TextOut(int x, int y, const AnsiString& text);
    // The text at (x, y), clipped to rect; the brush fills rect first unless it is clear.
    void TextRect(const TRect& rect, int x, int y, const AnsiString& text);
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;
    TPoint TextExtent(const AnsiString& text) const;

    // -1 outside the surface or on a surface without readable pixels; setting outside is ignored.
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);

    // After every operation on an image surface (a bitmap listens to it).
    TNotifyEvent OnChange;

    // Runs fn(QPainter&) with the painter of the surface (the held one, or one opened on the
    // image and closed again), then reports the change; does nothing without a surface.
    template <class F>
    void Paint(F&& fn) {
        {
            TPaintScope scope(*this);
            if (!scope.Painter()) return;
            fn(*scope.Painter());
        }
        Changed();
    }

    // The painter an operation uses while the scope lives; null when the canvas has no surface.
    class TPaintScope {
    public:
        explicit TPaintScope(TCanvas& canvas);
        ~TPaintScope();
        TPaintScope(const TPaintScope&) = delete;
        TPaintScope& operator=(const TPaintScope&) = delete;
        QPainter* Painter() const { return painter_; }

    private:
        TCanvas& canvas_;
        QPainter* painter_ = nullptr;
        bool owns_ = false;
    };
    // Fires OnChange for an image surface.
    void Changed();

private:
    const QImage* ReadableImage() const;
    void SetupPen(QPainter& painter) const;
    void SetupBrush(QPainter& painter) const;

    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
    TBrush* brush_;
    TPen* pen_;
    TFont* font_;
    TPoint penPos_;
};

} // namespace qmx
