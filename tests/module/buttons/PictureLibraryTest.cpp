// The shared picture library: what it answers for each number, the layout of its pixels, and the
// bitmap the module makes of them.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <vector>

#include "VeDevE5.h"
#include "controls/GlyphStore.h"
#include "qmx/toolkit/Bitmap.h"

namespace qmx::test {
namespace {

// A caller's bitmap as plain memory, counting the library's calls.
struct Canvas {
    int width = 0;
    int height = 0;
    int resizes = 0;
    std::vector<std::uint32_t> pixels;
    bool refuse = false;

    // The resize callback handed to the library counts each call. Unless refuse is set, it
    // reallocates width * height zeroed, fully transparent pixels and returns them; a refusal
    // returns null.
    static std::uint32_t* Resize(void* target, int width, int height) {
        auto* canvas = static_cast<Canvas*>(target);
        ++canvas->resizes;
        if (canvas->refuse) return nullptr;
        canvas->width = width;
        canvas->height = height;
        // Multiplied as size_t so that the product cannot overflow int.
        canvas->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
        return canvas->pixels.data();
    }
    // Row-major storage: pixel (x, y) is at y * width + x.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int OpaqueCount(int fromX, int toX) const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = fromX; x < toX; ++x) count += (At(x, y) >> 24) != 0;
        return count;
    }
};

struct Expected {
    int number;
    int images;
};

TEST(PictureLibrary, EveryNumberTheFormsUseGivesSquareImagesOnATransparentGround) {
    // Number 4 is the one two-image strip; each other number gives one image.
    const std::vector<Expected> cases{{1, 1}, {4, 2}, {8, 1}, {9, 1}, {10, 1}, {39, 1}, {47, 1}, {60, 1}};
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.number);
        Canvas canvas;
        VeDevBitmap bitmap{&canvas, &Canvas::Resize};
        ASSERT_TRUE(LoadBmp(&bitmap, e.number));
        EXPECT_LE(e.number, GetMaxBmpID());
        // Exactly one resize per successful load.
        EXPECT_EQ(canvas.resizes, 1);
        EXPECT_EQ(canvas.height, VEDEVE5_IMAGE_SIZE);
        EXPECT_EQ(canvas.width, e.images * VEDEVE5_IMAGE_SIZE);
        for (int image = 0; image < e.images; ++image) {
            const int left = image * VEDEVE5_IMAGE_SIZE;
            // The bottom-left pixel is ground: callers may take it for the transparent colour.
            EXPECT_EQ(canvas.At(left, VEDEVE5_IMAGE_SIZE - 1), 0u);
            // A picture, not an empty or a filled square.
            const int opaque = canvas.OpaqueCount(left, left + VEDEVE5_IMAGE_SIZE);
            // More than 20 opaque pixels, and fewer than all but 20.
            EXPECT_GT(opaque, 20);
            EXPECT_LT(opaque, VEDEVE5_IMAGE_SIZE * VEDEVE5_IMAGE_SIZE - 20);
        }
        // Only fully transparent or fully opaque pixels.
        for (std::uint32_t pixel : canvas.pixels) EXPECT_TRUE((pixel >> 24) == 0 || (pixel >> 24) == 0xFF);
    }
}

// The second half of number 4 may hold only grey 0x808080 or white over the transparent ground and
// must hold some grey; the first half must hold the red 0xE02020.
TEST(PictureLibrary, TheDisabledHalfIsAGreyEngravingOfTheFirst) {
    Canvas canvas;
    VeDevBitmap bitmap{&canvas, &Canvas::Resize};
    ASSERT_TRUE(LoadBmp(&bitmap, 4));
    ASSERT_EQ(canvas.width, 2 * VEDEVE5_IMAGE_SIZE);
    bool grey = false;
    bool colourInFirst = false;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const std::uint32_t pixel = canvas.At(x, y);
            if ((pixel >> 24) == 0) continue;
            const std::uint32_t rgb = pixel & 0xFFFFFFu;
            if (x >= VEDEVE5_IMAGE_SIZE) {
                EXPECT_TRUE(rgb == 0x808080u || rgb == 0xFFFFFFu) << x << "," << y;
                grey = grey || rgb == 0x808080u;
            } else {
                colourInFirst = colourInFirst || rgb == 0xE02020u;
            }
        }
    EXPECT_TRUE(grey);
    EXPECT_TRUE(colourInFirst);
}

TEST(PictureLibrary, NumbersWithoutPictureAndUnusableBitmapsAnswerFalseWithoutTouchingTheBitmap) {
    // Covers zero, a negative, a number without a picture, one past the highest, and one far
    // beyond it.
    for (int number : {0, -1, 5, GetMaxBmpID() + 1, 1 << 30}) {
        SCOPED_TRACE(number);
        Canvas canvas;
        VeDevBitmap bitmap{&canvas, &Canvas::Resize};
        EXPECT_FALSE(LoadBmp(&bitmap, number));
        // No resize call means the caller's bitmap was never touched.
        EXPECT_EQ(canvas.resizes, 0);
    }
    EXPECT_FALSE(LoadBmp(nullptr, 8));
    // A bitmap without a resize function is refused as well.
    VeDevBitmap noResize{nullptr, nullptr};
    EXPECT_FALSE(LoadBmp(&noResize, 8));
    Canvas refusing;
    refusing.refuse = true;
    VeDevBitmap bitmap{&refusing, &Canvas::Resize};
    EXPECT_FALSE(LoadBmp(&bitmap, 8));
    // A refusing resize is asked once, and the load then answers false.
    EXPECT_EQ(refusing.resizes, 1);
}

TEST(PictureLibrary, TheModuleGetsAKeyedBitmapWhoseGroundIsLeftOut) {
    TBitmap bitmap;
    // LibraryLoadBmp fills a toolkit bitmap rather than a raw canvas.
    ASSERT_TRUE(LibraryLoadBmp(&bitmap, 8));
    EXPECT_EQ(bitmap.Width(), 16);
    EXPECT_EQ(bitmap.Height(), 16);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
    // The bottom-left ground pixel, transparent in the library, becomes fuchsia, the bitmap's
    // transparent colour.
    EXPECT_EQ(bitmap.Pixels(0, 15), clFuchsia);
    // The magnifier's black rim and its glass (0xA0D8FF as TColor is 0xFFD8A0).
    EXPECT_EQ(bitmap.Pixels(4, 1), clBlack);
    EXPECT_EQ(bitmap.Pixels(6, 7), static_cast<TColor>(0xFFD8A0));

    // A failed load keeps this bitmap's 3-by-3 size.
    TBitmap untouched(3, 3);
    EXPECT_FALSE(LibraryLoadBmp(&untouched, GetMaxBmpID() + 1));
    EXPECT_EQ(untouched.Width(), 3);
    EXPECT_FALSE(LibraryLoadBmp(nullptr, 8));
    // The module reports the same highest number as the library.
    EXPECT_EQ(LibraryMaxBmpID(), GetMaxBmpID());
}

} // namespace
} // namespace qmx::test
