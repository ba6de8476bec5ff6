#include "controls/TwoStateGlyph.h"

#include <QPainter>

namespace qmx {

void BuildTwoStateGlyph(const TBitmap& picture, TBitmap& strip) {
    if (picture.Empty()) {
        strip.Assign(nullptr);
        return;
    }
    TBitmap disabled;
    CreateDisabledBitmap(picture, disabled);
    const int width = picture.Width();
    const int height = picture.Height();
    QImage image(2 * width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, picture.Image().convertToFormat(QImage::Format_RGB32));
        painter.drawImage(width, 0, disabled.Image());
    }
    // Read before the strip is written: picture and strip may be one bitmap.
    const TColor transparent = picture.TransparentColor();
    strip.SetImage(image, pf24bit);
    // Fixed, so that the strip leaves out what the picture left out (a monochrome picture's white
    // is no longer its corner once it has 24 bits).
    strip.SetTransparentColor(transparent);
}

} // namespace qmx
