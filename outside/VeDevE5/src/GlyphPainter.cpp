#include "GlyphPainter.h"

#include <vector>

namespace vedeve5 {

namespace {

constexpr std::uint32_t kHighlight = 0xFFFFFFFFu;
constexpr std::uint32_t kShadow = 0xFF808080u;

bool Opaque(std::uint32_t pixel) { return (pixel >> 24) != 0; }

bool Dark(std::uint32_t pixel) {
    const unsigned red = (pixel >> 16) & 0xFFu;
    const unsigned green = (pixel >> 8) & 0xFFu;
    const unsigned blue = pixel & 0xFFu;
    return red + green + blue < 384;
}

// The disabled look of the image at `source` into `target` (both kImageSize square, rows
// `stride` pixels apart): the outline and the dark parts survive as a grey shape with a white
// copy one pixel below and to the right; light inner parts vanish.
void PaintDisabledLook(const std::uint32_t* source, std::uint32_t* target, int stride) {
    auto at = [stride](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x); };
    auto opaqueAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kImageSize || y >= kImageSize) return false;
        return Opaque(source[at(x, y)]);
    };
    std::vector<bool> keep(static_cast<std::size_t>(kImageSize * kImageSize));
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            const std::uint32_t pixel = source[at(x, y)];
            if (!Opaque(pixel)) continue;
            const bool edge = !opaqueAt(x - 1, y) || !opaqueAt(x + 1, y) || !opaqueAt(x, y - 1) || !opaqueAt(x, y + 1);
            keep[static_cast<std::size_t>(y * kImageSize + x)] = edge || Dark(pixel);
        }
    for (int y = 0; y + 1 < kImageSize; ++y)
        for (int x = 0; x + 1 < kImageSize; ++x)
            if (keep[static_cast<std::size_t>(y * kImageSize + x)]) target[at(x + 1, y + 1)] = kHighlight;
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x)
            if (keep[static_cast<std::size_t>(y * kImageSize + x)]) target[at(x, y)] = kShadow;
}

} // namespace

int PictureWidth(const GlyphArt& art) { return art.WithDisabledLook ? 2 * kImageSize : kImageSize; }

void PaintPicture(const GlyphArt& art, std::uint32_t* pixels) {
    const int stride = PictureWidth(art);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x)
            pixels[y * stride + x] = ArtColor(art.Rows[y][x]).value_or(0u);
    if (!art.WithDisabledLook) return;
    for (int y = 0; y < kImageSize; ++y)
        for (int x = kImageSize; x < stride; ++x) pixels[y * stride + x] = 0u;
    PaintDisabledLook(pixels, pixels + kImageSize, stride);
}

} // namespace vedeve5
