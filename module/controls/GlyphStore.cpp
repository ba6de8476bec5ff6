/*
 * Keeps one store of numbered pictures for the whole process. GlyphStore fills any empty function
 * of the store with the library's own before answering, and SetGlyphStore puts a filled-in store
 * in place. LibraryLoadBmp lets the library draw into a QImage through ResizeImage, then turns
 * weakly opaque pixels into the transparent key colour.
 */
#include "controls/GlyphStore.h"

#include <QImage>

#include <cstdint>

#include "VeDevE5.h"
#include "qmx/toolkit/Bitmap.h"

namespace qmx {

namespace {

// Not a colour of any picture of the library.
constexpr TColor kTransparentKey = clFuchsia;

TGlyphStore& Current() {
    // The store is built empty on first use and filled in by GlyphStore.
    static TGlyphStore store;
    return store;
}

TGlyphStore Completed(TGlyphStore store) {
    // Only empty functions are filled, so a store that supplies only LoadBmp keeps it and takes
    // the library's highest number.
    if (!store.GetMaxBmpID) store.GetMaxBmpID = &LibraryMaxBmpID;
    if (!store.LoadBmp) store.LoadBmp = &LibraryLoadBmp;
    return store;
}

std::uint32_t* ResizeImage(void* target, int width, int height) {
    auto* image = static_cast<QImage*>(target);
    // A non-positive size gets no buffer; the answer is null.
    if (width <= 0 || height <= 0) return nullptr;
    *image = QImage(width, height, QImage::Format_ARGB32);
    if (image->isNull()) return nullptr;
    image->fill(0u);
    // 32-bit rows need no padding: the library's layout is Qt's.
    return reinterpret_cast<std::uint32_t*>(image->bits());
}

} // namespace

const TGlyphStore& GlyphStore() {
    TGlyphStore& store = Current();
    if (!store.GetMaxBmpID || !store.LoadBmp) store = Completed(std::move(store));
    return store;
}

TGlyphStore SetGlyphStore(TGlyphStore store) {
    // The store answered is the filled-in one, so handing it back to SetGlyphStore restores the
    // same behaviour.
    TGlyphStore previous = GlyphStore();
    Current() = Completed(std::move(store));
    return previous;
}

int LibraryMaxBmpID() { return ::GetMaxBmpID(); }

bool LibraryLoadBmp(TBitmap* bitmap, int number) {
    if (!bitmap) return false;
    QImage image;
    VeDevBitmap target{&image, &ResizeImage};
    if (!::LoadBmp(&target, number) || image.isNull()) return false;
    // The key is made fully opaque, the same as every pixel written below.
    const QRgb key = ColorToQColor(kTransparentKey).rgb() | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Alpha below 128 becomes the key, and anything else becomes opaque: 0x40112233 turns into
        // the key, and 0x80112233 turns into 0xFF112233.
        for (int x = 0; x < image.width(); ++x) line[x] = qAlpha(line[x]) < 128 ? key : (line[x] | 0xFF000000u);
    }
    // In RGB32 the alpha is gone, so transparency rests on the key colour alone.
    bitmap->SetImage(image.convertToFormat(QImage::Format_RGB32), pf24bit);
    bitmap->SetTransparentColor(kTransparentKey);
    return true;
}

} // namespace qmx
