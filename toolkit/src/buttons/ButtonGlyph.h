#pragma once
// Private: the glyph of a button (TBitBtn, TSpeedButton, the navigator's buttons): the strip
// bitmap with its number of images, the image shown in each state, and the layout and painting
// of glyph and caption.
//
// - Loading a glyph whose width is a multiple of its height (at most four times) sets the
//   number of images; NumGlyphs is clamped to 1..4.
// - The strip's transparent colour (its bottom-left pixel unless fixed) is left out; a 32-bit
//   glyph keeps its alpha.
// - A state without an image of its own: disabled is made from the up image in the engraved
//   look, down falls back to up, exclusive to down.
#include <functional>
#include <memory>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "qmx/toolkit/ButtonTypes.h"
#include "qmx/toolkit/Events.h"

class QPainter;

namespace qmx {
class TBitmap;
}

namespace qmx::detail {

class ButtonGlyph : public TObject {
public:
    explicit ButtonGlyph(std::function<void()> changed);
    ~ButtonGlyph() override;

    TBitmap* Glyph() const { return glyph_.get(); }
    TNumGlyphs NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(TNumGlyphs count);
    // Width of one image and the strip's height; empty without a glyph.
    QSize ImageSize() const;
    // The image of a state, transparent where the glyph is; null without a glyph.
    QImage StateImage(TButtonState state) const;

    struct Placement {
        QPoint GlyphPos;
        QRect TextRect;
    };
    // Where glyph and caption go in `client` (moved by `offset`): Margin -1 centres the pair,
    // Spacing -1 spreads them evenly; without a caption or a glyph the spacing is 0.
    static Placement CalcLayout(const QRect& client, QPoint offset, QSize glyphSize, QSize textSize,
                                TButtonLayout layout, int margin, int spacing);
    // The size the caption takes (ampersands mark accelerators; lines stack).
    static QSize TextSize(const QString& caption, const QFont& font, int width);

    // Paints glyph and caption; a disabled caption is engraved.
    Placement Draw(QPainter& painter, const QRect& client, QPoint offset, const QString& caption,
                   TButtonLayout layout, int margin, int spacing, TButtonState state, const QFont& font,
                   const QColor& textColor) const;

private:
    void GlyphChanged(TObject* sender);

    std::unique_ptr<TBitmap> glyph_;
    TNumGlyphs numGlyphs_ = 1;
    std::function<void()> changed_;
};

} // namespace qmx::detail
