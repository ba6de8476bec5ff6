/*
 * Holds a button's glyph strip, picks the image to show for each state, and lays out and paints
 * glyph and caption. The bitmap's OnChange is hooked in the constructor. The owner's callback runs
 * whenever the bitmap changes or the image count changes. Draw measures the caption, gets
 * positions from CalcLayout, cuts the state's image out of the strip with its transparent colour
 * removed, then paints the image and the text.
 */
#include "buttons/ButtonGlyph.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "graphics/DisabledImage.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/Color.h"

namespace qmx::detail {

namespace {

// Shows an ampersand's letter underlined. Measuring and drawing both use these flags so the
// measured size matches what is drawn.
constexpr int kTextFlags = Qt::TextShowMnemonic;

} // namespace

ButtonGlyph::ButtonGlyph(std::function<void()> changed)
    : glyph_(std::make_unique<TBitmap>()), changed_(std::move(changed)) {
    glyph_->OnChange = TNotifyEvent(this, &ButtonGlyph::GlyphChanged);
}

ButtonGlyph::~ButtonGlyph() = default;

// Example: a 64×16 strip gives 64/16 = 4 images. A 40×16 strip keeps its current count because 40
// is not a multiple of 16, and so does a 96×16 strip, whose count of 6 is out of range. The owner
// is notified in every case.
void ButtonGlyph::GlyphChanged(TObject*) {
    // A strip of square images tells how many it holds.
    const int width = glyph_->Width();
    const int height = glyph_->Height();
    if (height > 0 && width % height == 0) {
        const int count = width / height;
        if (count >= 1 && count <= 4) numGlyphs_ = count;
    }
    if (changed_) changed_();
}

void ButtonGlyph::SetNumGlyphs(TNumGlyphs count) {
    // Out-of-range counts are clamped, so 0 becomes 1 and 7 becomes 4. No notice is sent when the
    // clamped count equals the current one.
    count = std::clamp(count, 1, 4);
    if (count == numGlyphs_) return;
    numGlyphs_ = count;
    if (changed_) changed_();
}

QSize ButtonGlyph::ImageSize() const {
    if (glyph_->Empty()) return {};
    // Uses integer division: a 50-pixel strip with 4 images gives 12-pixel images, and the last
    // two columns are never shown.
    return {glyph_->Width() / numGlyphs_, glyph_->Height()};
}

// Falls back through the states: exclusive becomes down without a fourth image, down becomes up
// without a third, and disabled becomes up without a second. In that last case the disabled look
// is generated from the up image. The state's numeric value then selects the slot in the strip.
QImage ButtonGlyph::StateImage(TButtonState state) const {
    const QSize size = ImageSize();
    if (size.isEmpty()) return {};
    const bool generateDisabled = state == bsDisabled && numGlyphs_ < 2;
    if (state == bsExclusive && numGlyphs_ < 4) state = bsDown;
    if (state == bsDown && numGlyphs_ < 3) state = bsUp;
    if (generateDisabled) state = bsUp;
    // The strip's own transparent colour (always left out of a glyph) or its alpha.
    QImage strip;
    if (glyph_->PixelFormat() == pf32bit) {
        strip = glyph_->Image();
    } else {
        strip = glyph_->Image().convertToFormat(QImage::Format_ARGB32);
        const TColor transparent = glyph_->TransparentColor();
        // Only the RGB bits are compared, so alpha plays no part in the match. Each matching pixel
        // becomes 0, fully transparent.
        const QRgb key = ColorToQColor(transparent).rgb() & 0xFFFFFF;
        for (int y = 0; y < strip.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
        }
    }
    // Example: with 16-pixel images, a state whose value is 2 copies columns 32 to 47.
    const QImage image = strip.copy(static_cast<int>(state) * size.width(), 0, size.width(), size.height());
    return generateDisabled ? DisabledImage(image) : image;
}

QSize ButtonGlyph::TextSize(const QString& caption, const QFont& font, int width) {
    if (caption.isEmpty()) return QSize(0, 0);
    const QFontMetrics metrics(font);
    // The width is at least 1, so an empty client still gives a usable rectangle. The text can run
    // past the zero height, and the returned size covers all its lines.
    const QRect r = metrics.boundingRect(QRect(0, 0, std::max(1, width), 0), kTextFlags, caption);
    return r.size();
}

ButtonGlyph::Placement ButtonGlyph::CalcLayout(const QRect& client, QPoint offset, QSize glyphSize,
                                               QSize textSize, TButtonLayout layout, int margin,
                                               int spacing) {
    const int clientX = client.width();
    const int clientY = client.height();
    const int glyphX = glyphSize.isEmpty() ? 0 : glyphSize.width();
    const int glyphY = glyphSize.isEmpty() ? 0 : glyphSize.height();
    const int textX = std::max(0, textSize.width());
    const int textY = std::max(0, textSize.height());
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    QPoint glyphPos;
    QPoint textPos;
    if (horizontal) {
        // The cross axis is centred, rounding up. Example: a 19-pixel client with a 16-pixel glyph
        // gives (19-16+1)/2 = 2.
        glyphPos.setY((clientY - glyphY + 1) / 2);
        textPos.setY((clientY - textY + 1) / 2);
    } else {
        glyphPos.setX((clientX - glyphX + 1) / 2);
        textPos.setX((clientX - textX + 1) / 2);
    }
    // Without a caption or a glyph there is nothing to space.
    if (textX == 0 || glyphX == 0) spacing = 0;
    // Example: client 69×19, glyph 16×16, text 20×13, spacing 4. Then total = 40 and margin =
    // (69-40+1)/2 = 15, so the glyph sits at x 15 and the text at x 15+16+4 = 35.
    if (margin == -1) {
        // Margin and spacing split the free space three ways. Example: (69-36)/3 = 11, giving gaps
        // of 11 on the left, between the two, and on the right.
        if (spacing == -1) {
            const int total = horizontal ? glyphX + textX : glyphY + textY;
            margin = ((horizontal ? clientX : clientY) - total) / 3;
            spacing = margin;
        } else {
            const int total = horizontal ? glyphX + spacing + textX : glyphY + spacing + textY;
            margin = ((horizontal ? clientX : clientY) - total + 1) / 2;
        }
    } else if (spacing == -1) {
        const int rest = horizontal ? clientX - (margin + glyphX) : clientY - (margin + glyphY);
        spacing = (rest - (horizontal ? textX : textY)) / 2;
    }
    switch (layout) {
    case blGlyphLeft:
        glyphPos.setX(margin);
        textPos.setX(glyphPos.x() + glyphX + spacing);
        break;
    case blGlyphRight:
        glyphPos.setX(clientX - margin - glyphX);
        textPos.setX(glyphPos.x() - spacing - textX);
        break;
    case blGlyphTop:
        glyphPos.setY(margin);
        textPos.setY(glyphPos.y() + glyphY + spacing);
        break;
    case blGlyphBottom:
        glyphPos.setY(clientY - margin - glyphY);
        textPos.setY(glyphPos.y() - spacing - textY);
        break;
    }
    // Positions so far are relative to the client. The client's corner and the pressed offset are
    // added last, and the text rect keeps the measured size.
    const QPoint origin = client.topLeft() + offset;
    return {glyphPos + origin, QRect(textPos + origin, textSize)};
}

ButtonGlyph::Placement ButtonGlyph::Draw(QPainter& painter, const QRect& client, QPoint offset,
                                         const QString& caption, TButtonLayout layout, int margin,
                                         int spacing, TButtonState state, const QFont& font,
                                         const QColor& textColor) const {
    const QSize glyphSize = ImageSize();
    const QSize textSize = TextSize(caption, font, client.width());
    const Placement placement = CalcLayout(client, offset, glyphSize, textSize, layout, margin, spacing);
    const QImage image = StateImage(state);
    // A null image, meaning there is no glyph, is skipped, and the caption still keeps its
    // computed place.
    if (!image.isNull()) painter.drawImage(placement.GlyphPos, image);
    if (!caption.isEmpty()) {
        painter.setFont(font);
        const int flags = kTextFlags | Qt::AlignCenter;
        // A disabled caption is drawn twice: highlight one pixel down and right, then shadow on
        // top, which gives the engraved look.
        if (state == bsDisabled) {
            painter.setPen(ColorToQColor(clBtnHighlight));
            painter.drawText(placement.TextRect.translated(1, 1), flags, caption);
            painter.setPen(ColorToQColor(clBtnShadow));
        } else {
            painter.setPen(textColor);
        }
        painter.drawText(placement.TextRect, flags, caption);
    }
    return placement;
}

} // namespace qmx::detail
