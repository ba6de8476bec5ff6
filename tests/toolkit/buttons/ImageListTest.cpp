// Image lists: strips split into images, masks, drawing (also disabled) and sizes.
#include "ButtonsFixture.h"
#include "qmx/toolkit/Exceptions.h"
#include "qmx/toolkit/ImageList.h"

namespace qmx::test {
namespace {

// The strip from Strip holds one 8-pixel-wide image per colour, so a three-colour strip is 24 wide
// and splits into three images at the list's 8 x 8 size.
TEST(ImageList, AStripAddsOneImagePerWidthWithItsColourTransparent) {
    TImageList list(nullptr);
    list.SetWidth(8);
    list.SetHeight(8);
    int changes = 0;
    // The counter shows how many change notifications an add raises: one for the whole strip, not
    // one per image.
    list.OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    auto strip = Strip({clRed, clBlue, clLime});
    // With clDefault the transparent colour is taken from the strip's bottom-left pixel. The
    // return value is the index of the first image added, which is 0 in an empty list.
    EXPECT_EQ(list.AddMasked(strip.get(), clDefault), 0); // bottom-left: olive
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(changes, 1);
    auto one = Strip({clYellow});
    // New images go after the three already held, so the yellow image gets index 3.
    EXPECT_EQ(list.AddMasked(one.get(), clOlive), 3);

    auto target = std::make_unique<TBitmap>(8, 8);
    target->Canvas()->Brush()->SetColor(clWhite);
    target->Canvas()->FillRect(Rect(0, 0, 8, 8));
    // This draws image 1, the blue one, over the white target. The transparent border is skipped,
    // so the target's white shows through there.
    list.Draw(target->Canvas(), 0, 0, 1);
    EXPECT_EQ(target->Pixels(4, 4), clBlue);
    EXPECT_EQ(target->Pixels(0, 7), clWhite); // the olive border is left out
    list.Draw(target->Canvas(), 0, 0, 99); // nothing for an index out of range

    TBitmap copy;
    // GetBitmap copies one image out at the list's width. Transparent pixels come out white, as
    // the corner pixel shows.
    list.GetBitmap(3, &copy);
    EXPECT_EQ(copy.Width(), 8);
    EXPECT_EQ(copy.Pixels(4, 4), clYellow);
    EXPECT_EQ(copy.Pixels(0, 0), clWhite);
}

TEST(ImageList, AMaskBitmapMarksTheTransparentPixelsWhite) {
    TImageList list(nullptr);
    list.SetWidth(2);
    list.SetHeight(1);
    TBitmap image(2, 1);
    image.SetPixels(0, 0, clRed);
    image.SetPixels(1, 0, clRed);
    TBitmap mask(2, 1);
    mask.SetPixels(0, 0, clBlack);
    mask.SetPixels(1, 0, clWhite);
    // A black pixel in the mask keeps the image pixel opaque (alpha 255), and a white one makes it
    // fully transparent (alpha 0).
    ASSERT_EQ(list.Add(&image, &mask), 0);
    EXPECT_EQ(qAlpha(list.Image(0).pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(list.Image(0).pixel(1, 0)), 0);
    // With no image there is nothing to add, so Add returns -1 and the count stays the same.
    EXPECT_EQ(list.Add(nullptr, nullptr), -1);
}

TEST(ImageList, DisabledImagesAreDrawnEngraved) {
    TImageList list(nullptr);
    list.SetWidth(8);
    list.SetHeight(8);
    auto strip = Strip({clRed});
    list.AddMasked(strip.get(), clOlive);
    TBitmap target(8, 8);
    // Passing false draws image 0 disabled. The body is drawn in the shadow colour and the offset
    // copy in the highlight colour, while the masked border leaves the target's own pixel at (0,
    // 0) white.
    list.Draw(target.Canvas(), 0, 0, 0, false);
    EXPECT_EQ(target.Pixels(3, 3), ColorToRGB(clBtnShadow));
    EXPECT_EQ(target.Pixels(6, 6), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(target.Pixels(0, 0), clWhite);
}

TEST(ImageList, SizeChangesClearAndIndexesAreChecked) {
    TImageList list(nullptr);
    auto strip = Strip({clRed, clBlue}, 16);
    // No size is set, so the list keeps its own default size, and the two-image strip of 16-pixel
    // images splits into two entries.
    list.AddMasked(strip.get(), clDefault);
    ASSERT_EQ(list.Count(), 2);
    // Moving image 1 to index 0 brings the blue image to the front, so its centre pixel at (8, 8)
    // is full blue.
    list.Move(1, 0);
    EXPECT_EQ(qBlue(list.Image(0).pixel(8, 8)), 255);
    // With only indexes 0 and 1 present, deleting index 2 throws EListError rather than doing
    // nothing.
    EXPECT_THROW(list.Delete(2), EListError);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    // Changing the image width drops every image held, since they no longer fit the new size.
    list.SetWidth(24);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace qmx::test
