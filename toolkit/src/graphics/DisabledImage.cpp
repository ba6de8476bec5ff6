/*
 * Builds the engraved disabled look from a picture's opaque pixels. A first pass marks the mask in
 * a flat row-major vector. Two later passes paint the mask into a transparent ARGB32 image,
 * highlight first and shadow last, so the shadow covers the highlight wherever the shifted copy
 * overlaps the mask.
 */
#include "graphics/DisabledImage.h"

#include <algorithm>
#include <vector>

namespace qmx::detail {

QImage DisabledImage(const QImage& picture, TColor highlight, TColor shadow) {
    if (picture.isNull()) return {};
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    const int height = source.height();
    auto opaque = [&](int x, int y) {
        // Clamping makes a neighbour outside the picture read as the border pixel itself, so the
        // picture's border does not count as a shape edge.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return qAlpha(source.pixel(x, y)) != 0;
    };
    std::vector<bool> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = source.pixel(x, y);
            if (qAlpha(c) == 0) continue;
            const bool dark = qRed(c) + qGreen(c) + qBlue(c) < 384;
            const bool edge = !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
            mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = dark || edge;
        }
    QImage result(width, height, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const QRgb light = ColorToQColor(highlight).rgb() | 0xFF000000u;
    const QRgb dark = ColorToQColor(shadow).rgb() | 0xFF000000u;
    // The shifted highlight is dropped for mask pixels in the last column or row, since it would
    // fall outside the image.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] &&
                x + 1 < width && y + 1 < height)
                result.setPixel(x + 1, y + 1, light);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)])
                result.setPixel(x, y, dark);
    return result;
}

} // namespace qmx::detail
