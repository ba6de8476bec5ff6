// Bitmaps: pixels, transparent colour, pixel formats, BMP bytes and files, empty bitmaps,
// copies, image resources and the canvas operations a glyph needs.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <sstream>

#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/Exceptions.h"
#include "qmx/toolkit/GraphicsErrors.h"
#include "qmx/toolkit/ImageResources.h"
#include "qmx/toolkit/Strings.h"

namespace qmx::test {
namespace {

// A bitmap filled with one colour.
std::unique_ptr<TBitmap> Filled(int width, int height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>(width, height);
    // FillRect covers 0..width-1 and 0..height-1, since rectangles leave out their right and
    // bottom edges, as the canvas test below checks.
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

TEST(Bitmap, PixelsReadAndWriteAsColorsAndIgnoreOutsidePoints) {
    TBitmap bitmap(4, 3);
    EXPECT_EQ(bitmap.Pixels(0, 0), clWhite); // a new bitmap is white
    bitmap.SetPixels(1, 2, RGB(10, 20, 30));
    EXPECT_EQ(bitmap.Pixels(1, 2), RGB(10, 20, 30));
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 2), RGB(10, 20, 30));
    bitmap.SetPixels(4, 0, clRed);
    bitmap.SetPixels(-1, 0, clRed);
    // Reading outside the bitmap gives -1 rather than a colour, and the writes at x 4 and x -1
    // above changed nothing.
    EXPECT_EQ(bitmap.Pixels(4, 0), -1);
    EXPECT_EQ(bitmap.Pixels(0, -1), -1);
    // A system colour is stored as the colour it stands for.
    bitmap.SetPixels(0, 0, clBtnFace);
    EXPECT_EQ(bitmap.Pixels(0, 0), ColorToRGB(clBtnFace));
}

TEST(Bitmap, TransparentColorFollowsTheBottomLeftPixelUntilFixed) {
    TBitmap bitmap(3, 3);
    // (0, 2) is the bottom-left pixel of a 3 x 3 bitmap, the pixel tmAuto takes as the transparent
    // colour.
    bitmap.SetPixels(0, 2, clOlive);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clOlive);
    bitmap.SetPixels(0, 2, clFuchsia);
    EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);

    bitmap.SetTransparentMode(tmFixed); // keeps the colour it had
    bitmap.SetPixels(0, 2, clLime);
    EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);

    bitmap.SetTransparentColor(clBlue);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap.TransparentColor(), clBlue);
    // clDefault switches back to automatic mode. Automatic mode reads the corner again and now
    // sees the lime written while the colour was fixed.
    bitmap.SetTransparentColor(clDefault);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clLime);

    bitmap.SetMonochrome(true);
    // A monochrome bitmap reports white as its transparent colour even though the corner was lime.
    // An empty bitmap has no corner and reports clDefault.
    EXPECT_EQ(bitmap.TransparentColor(), clWhite);
    EXPECT_EQ(TBitmap().TransparentColor(), clDefault);
}

struct FormatCase {
    TPixelFormat format;
    TColor in;
    TColor out;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << EnumTypeInfo(TPixelFormat{}).NameOf(c.format); }

class BitmapFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BitmapFormats, PixelsKeepToTheColoursOfTheFormat) {
    const FormatCase& c = GetParam();
    TBitmap bitmap(2, 2);
    bitmap.SetPixelFormat(c.format);
    bitmap.SetPixels(1, 1, c.in);
    EXPECT_EQ(bitmap.Pixels(1, 1), c.out);
    // Converting a bitmap with the colour already in it gives the same.
    TBitmap converted(2, 2);
    converted.SetPixels(0, 0, c.in);
    // Setting the format after the pixel is written must quantize the same way as writing into a
    // bitmap already in that format.
    converted.SetPixelFormat(c.format);
    EXPECT_EQ(converted.Pixels(0, 0), c.out);
}

// In pf15bit each channel keeps its top five bits (green keeps six in pf16bit), and those bits are
// repeated into the low bits. 0x87 keeps 16, widened as 16 << 3 | 16 >> 2 = 0x84. In pf16bit green
// 0x45 keeps 17, and 17 << 2 | 17 >> 4 = 0x45 again.
INSTANTIATE_TEST_SUITE_P(Cases, BitmapFormats, ::testing::Values(
    FormatCase{pf1bit, RGB(200, 200, 200), clWhite},
    FormatCase{pf1bit, RGB(128, 128, 127), clBlack}, // red + green + blue 383: dark
    FormatCase{pf1bit, RGB(128, 128, 128), clWhite}, // 384: light
    FormatCase{pf4bit, RGB(250, 10, 5), clRed},
    FormatCase{pf4bit, RGB(190, 190, 195), clSilver},
    FormatCase{pf8bit, RGB(0, 102, 204), RGB(0, 102, 204)}, // on the colour cube
    FormatCase{pf15bit, RGB(0x87, 0x45, 0x23), RGB(0x84, 0x42, 0x21)},
    FormatCase{pf16bit, RGB(0x87, 0x45, 0x23), RGB(0x84, 0x45, 0x21)},
    FormatCase{pf24bit, RGB(1, 2, 3), RGB(1, 2, 3)}));

class BitmapBmpRoundTrip : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(BitmapBmpRoundTrip, SavedBytesLoadAsTheSamePixelsAndFormat) {
    TBitmap bitmap(7, 5); // odd width: rows are padded
    bitmap.SetPixelFormat(GetParam());
    // The index (x + 2y) mod 6 spreads the six colours over every row and column. For example,
    // pixel (3, 1) takes colors[5], gray.
    const TColor colors[] = {clBlack, clWhite, clRed, clNavy, RGB(0, 204, 102), clGray};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) bitmap.SetPixels(x, y, colors[(x + 2 * y) % 6]);
    const std::string bytes = bitmap.SaveToBytes();
    ASSERT_EQ(bytes.substr(0, 2), "BM");

    TBitmap loaded;
    loaded.LoadFromBytes(bytes);
    EXPECT_EQ(loaded.PixelFormat(), GetParam());
    ASSERT_EQ(loaded.Width(), 7);
    ASSERT_EQ(loaded.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(loaded.Pixels(x, y), bitmap.Pixels(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Formats, BitmapBmpRoundTrip,
                         ::testing::Values(pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit));

TEST(Bitmap, ReadsFormDataWithALengthBeforeTheBmpAndPng) {
    auto source = Filled(3, 2, clTeal);
    const std::string bmp = source->SaveToBytes();
    std::string prefixed(4, '\0');
    const auto size = static_cast<std::uint32_t>(bmp.size());
    // Writes the BMP length as four little-endian bytes in front of it, as form data carries it. A
    // size of 0x0146 gives the bytes 46 01 00 00.
    for (int i = 0; i < 4; ++i) prefixed[static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    prefixed += bmp;
    TBitmap fromForm;
    fromForm.LoadFromBytes(prefixed);
    EXPECT_EQ(fromForm.Width(), 3);
    EXPECT_EQ(fromForm.Pixels(2, 1), clTeal);

    QImage image(2, 2, QImage::Format_ARGB32);
    // Half-transparent blue needs an alpha channel, and such a PNG loads as pf32bit.
    image.fill(QColor(0, 0, 255, 128));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    TBitmap fromPng;
    fromPng.LoadFromBytes(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    EXPECT_EQ(fromPng.PixelFormat(), pf32bit);
    EXPECT_EQ(fromPng.Width(), 2);
}

TEST(Bitmap, BadBytesRaiseAndLeaveTheBitmapAsItWas) {
    auto bitmap = Filled(2, 2, clRed);
    for (const std::string& bad : {std::string("not an image"), std::string("BM\x10\0\0\0", 6),
                                   std::string("BM") + std::string(60, '\xFF')}) {
        EXPECT_THROW(bitmap->LoadFromBytes(bad), EInvalidGraphic);
        // A failed load keeps the old picture: the pixel is still red after each throw.
        EXPECT_EQ(bitmap->Pixels(1, 1), clRed);
    }
}

TEST(Bitmap, EmptyBitmapsDrawNothingAndSaveAsNoBytes) {
    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Pixels(0, 0), -1);
    EXPECT_EQ(empty.SaveToBytes(), "");
    // A zero height keeps the bitmap empty even with a width of 16, and that width is still
    // reported.
    empty.SetSize(16, 0);
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Width(), 16);

    auto target = Filled(4, 4, clWhite);
    // Drawing an empty bitmap leaves the target unchanged.
    target->Canvas()->Draw(0, 0, &empty);
    EXPECT_EQ(target->Pixels(0, 0), clWhite);

    // Zero bytes load as an empty bitmap, also from a stream.
    auto bitmap = Filled(2, 2, clRed);
    std::istringstream none("");
    bitmap->LoadFromStream(none);
    EXPECT_TRUE(bitmap->Empty());
    EXPECT_EQ(bitmap->Width(), 0);
}

TEST(Bitmap, StreamsHoldSeveralBitmapsOneAfterTheOther) {
    auto red = Filled(2, 2, clRed);
    auto blue = Filled(3, 1, clBlue);
    std::stringstream stream;
    red->SaveToStream(stream);
    blue->SaveToStream(stream);
    TBitmap first, second;
    // Each load consumes only its own bitmap's bytes, so the second load starts where the first
    // stopped.
    first.LoadFromStream(stream);
    second.LoadFromStream(stream);
    EXPECT_EQ(first.Width(), 2);
    EXPECT_EQ(first.Pixels(1, 1), clRed);
    EXPECT_EQ(second.Width(), 3);
    EXPECT_EQ(second.Pixels(2, 0), clBlue);
}

TEST(Bitmap, FilesRoundTripAndMissingFilesRaise) {
    const auto dir = std::filesystem::temp_directory_path() / "qmx_bitmap_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "glyph.bmp").string();
    auto bitmap = Filled(5, 4, clMaroon);
    bitmap->SetPixelFormat(pf4bit);
    bitmap->SaveToFile(path);
    TBitmap loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.PixelFormat(), pf4bit);
    EXPECT_EQ(loaded.Pixels(4, 3), clMaroon);
    EXPECT_THROW(loaded.LoadFromFile((dir / "missing.bmp").string()), EFOpenError);
    EXPECT_THROW(bitmap->SaveToFile((dir / "no" / "such" / "x.bmp").string()), EFCreateError);
    std::filesystem::remove_all(dir);
}

TEST(Bitmap, GrowingFillsWithTheBrushAndShrinkingKeepsPixels) {
    auto bitmap = Filled(2, 2, clRed);
    bitmap->Canvas()->Brush()->SetColor(clYellow);
    // Growing from 2 x 2 to 3 x 3 keeps the old pixels and fills the new row and column with the
    // brush's yellow, which was set after the red fill.
    bitmap->SetSize(3, 3);
    EXPECT_EQ(bitmap->Pixels(1, 1), clRed);
    EXPECT_EQ(bitmap->Pixels(2, 2), clYellow);
    bitmap->SetWidth(1);
    EXPECT_EQ(bitmap->Width(), 1);
    // SetWidth changes only the width: the height stays 3, so (0, 2) from the grown row is still
    // yellow.
    EXPECT_EQ(bitmap->Pixels(0, 2), clYellow);
    EXPECT_EQ(bitmap->Pixels(0, 0), clRed);
}

TEST(Bitmap, AssignCopiesPixelsAndSettingsIndependently) {
    auto source = Filled(2, 2, clGreen);
    source->SetPixelFormat(pf8bit);
    source->SetTransparent(true);
    source->SetTransparentColor(clGreen);
    TBitmap copy;
    int changes = 0;
    copy.OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    copy.Assign(source.get());
    // Assign fires OnChange once for the whole copy, not once per setting.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copy.PixelFormat(), pf8bit);
    EXPECT_TRUE(copy.Transparent());
    // SetTransparentColor fixed the source's mode, and the copy takes that mode too.
    EXPECT_EQ(copy.TransparentMode(), tmFixed);
    copy.SetPixels(0, 0, clWhite);
    EXPECT_EQ(source->Pixels(0, 0), clGreen); // the source is untouched

    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    TFont font;
    // Assigning something that is not a bitmap raises EConvertError, whereas nullptr simply
    // empties the copy.
    EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(Bitmap, MaskMakesOneColourWhiteAndTheRestBlack) {
    TBitmap bitmap(3, 1);
    bitmap.SetPixels(0, 0, clOlive);
    bitmap.SetPixels(1, 0, clRed);
    bitmap.SetPixels(2, 0, clWhite);
    // Mask makes the bitmap monochrome: pixels equal to the given colour become white, and every
    // other colour, white included, becomes black.
    bitmap.Mask(clOlive);
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(bitmap.Pixels(0, 0), clWhite);
    EXPECT_EQ(bitmap.Pixels(1, 0), clBlack);
    EXPECT_EQ(bitmap.Pixels(2, 0), clBlack);
}

TEST(Bitmap, ImageResourcesByNameTheLatestRegistrationFirst) {
    auto red = Filled(1, 1, clRed);
    auto blue = Filled(1, 1, clBlue);
    // Only the addresses of first and second are passed, as keys that tell the two registrations
    // apart when unregistering.
    const int first = 0, second = 0;
    RegisterImageResource("TEST_DOT", red->SaveToBytes(), &first);
    RegisterImageResource("TEST_DOT", blue->SaveToBytes(), &second);
    TBitmap bitmap;
    // Names match regardless of case, so test_dot finds TEST_DOT, and the later blue registration
    // wins.
    bitmap.LoadFromResourceName("test_dot");
    EXPECT_EQ(bitmap.Pixels(0, 0), clBlue);
    UnregisterImageResource("TEST_DOT", &second);
    bitmap.LoadFromResourceName("TEST_DOT");
    EXPECT_EQ(bitmap.Pixels(0, 0), clRed);
    UnregisterImageResource("TEST_DOT", &first);
    try {
        bitmap.LoadFromResourceName("TEST_DOT");
        FAIL();
    } catch (const EResNotFound& error) {
        EXPECT_STREQ(error.what(), "Resource TEST_DOT not found");
    }
    // The failed load leaves the red pixel from the previous successful load.
    EXPECT_EQ(bitmap.Pixels(0, 0), clRed);
}

// --- canvas ---------------------------------------------------------------------------------

TEST(BitmapCanvas, RectanglesAndLinesLeaveOutTheirRightAndBottomEdges) {
    auto bitmap = Filled(6, 6, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(Rect(1, 1, 3, 3));
    // Rect(1, 1, 3, 3) fills x and y 1..2 only.
    EXPECT_EQ(bitmap->Pixels(2, 2), clRed);
    EXPECT_EQ(bitmap->Pixels(3, 2), clWhite);
    EXPECT_EQ(bitmap->Pixels(2, 3), clWhite);

    canvas->Pen()->SetColor(clBlue);
    canvas->MoveTo(0, 5);
    // LineTo(4, 5) paints x 0..3 and leaves the end point unpainted, but moves the pen there.
    canvas->LineTo(4, 5);
    EXPECT_EQ(bitmap->Pixels(0, 5), clBlue);
    EXPECT_EQ(bitmap->Pixels(3, 5), clBlue);
    EXPECT_EQ(bitmap->Pixels(4, 5), clWhite);
    EXPECT_EQ(canvas->PenPos(), (TPoint{4, 5}));

    auto framed = Filled(5, 5, clWhite);
    framed->Canvas()->Brush()->SetColor(clYellow);
    framed->Canvas()->Pen()->SetColor(clBlack);
    // Rectangle(0, 0, 4, 4) outlines 0..3 with the pen and fills the inside 1..2 with the brush,
    // so (4, 4) lies outside it.
    framed->Canvas()->Rectangle(0, 0, 4, 4);
    EXPECT_EQ(framed->Pixels(0, 0), clBlack);
    EXPECT_EQ(framed->Pixels(3, 3), clBlack);
    EXPECT_EQ(framed->Pixels(1, 1), clYellow);
    EXPECT_EQ(framed->Pixels(4, 4), clWhite);
}

TEST(BitmapCanvas, DrawingATransparentBitmapWithAnOffsetLeavesItsColourOut) {
    TBitmap glyph(2, 2);
    glyph.SetPixels(0, 0, clRed);
    glyph.SetPixels(1, 0, clOlive);
    glyph.SetPixels(0, 1, clOlive); // bottom-left: the transparent colour
    glyph.SetPixels(1, 1, clRed);
    auto target = Filled(4, 4, clWhite);
    target->Canvas()->Draw(1, 1, &glyph);
    EXPECT_EQ(target->Pixels(2, 1), clOlive); // opaque drawing copies everything
    glyph.SetTransparent(true);
    auto second = Filled(4, 4, clWhite);
    second->Canvas()->Draw(1, 1, &glyph);
    // With the offset (1, 1), glyph pixel (0, 0) lands at (1, 1), and the olive pixels land at (2,
    // 1) and (1, 2), where they are skipped.
    EXPECT_EQ(second->Pixels(1, 1), clRed);
    EXPECT_EQ(second->Pixels(2, 1), clWhite);
    EXPECT_EQ(second->Pixels(1, 2), clWhite);
    EXPECT_EQ(second->Pixels(2, 2), clRed);
    EXPECT_EQ(second->Pixels(0, 0), clWhite);
}

TEST(BitmapCanvas, AMonochromeMaskDrawsInTheCanvasColours) {
    // The engraved look of a disabled glyph: the mask's black pixels in the highlight colour
    // one pixel down and right, then in the shadow colour in place.
    TBitmap mask(2, 1);
    mask.SetPixels(0, 0, clBlack);
    mask.SetPixels(1, 0, clWhite);
    mask.SetMonochrome(true);
    mask.SetTransparent(true);
    auto target = Filled(3, 2, clSilver);
    TCanvas* canvas = target->Canvas();
    canvas->Font()->SetColor(clWhite);
    // A transparent monochrome bitmap is drawn with its black pixels in the canvas font colour,
    // and its white pixels are left out.
    canvas->Draw(1, 1, &mask);
    canvas->Font()->SetColor(clGray);
    canvas->Draw(0, 0, &mask);
    EXPECT_EQ(target->Pixels(0, 0), clGray);
    EXPECT_EQ(target->Pixels(1, 0), clSilver);
    EXPECT_EQ(target->Pixels(1, 1), clWhite);
    // (2, 1) is where the mask's white pixel fell in the offset draw, so it keeps the background.
    EXPECT_EQ(target->Pixels(2, 1), clSilver);
}

TEST(BitmapCanvas, CopyRectAndTextReachThePixels) {
    auto source = Filled(4, 4, clNavy);
    auto target = Filled(8, 8, clWhite);
    // CopyRect copies source 0..1 into target 4..5, which leaves (6, 6) outside the destination.
    target->Canvas()->CopyRect(Rect(4, 4, 6, 6), source->Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(target->Pixels(5, 5), clNavy);
    EXPECT_EQ(target->Pixels(6, 6), clWhite);
    TCanvas nowhere;
    // A canvas constructed on its own, with nothing to draw on, cannot be copied from and raises
    // EInvalidGraphicOperation.
    EXPECT_THROW(target->Canvas()->CopyRect(Rect(0, 0, 1, 1), &nowhere, Rect(0, 0, 1, 1)), EInvalidGraphicOperation);

    auto text = Filled(60, 20, clWhite);
    TCanvas* canvas = text->Canvas();
    // The GB2312 charset tells the canvas to read the caption's bytes in that code page.
    canvas->Font()->SetCharset(GB2312_CHARSET);
    canvas->Font()->SetHeight(-14);
    const AnsiString caption = UiText("确定");
    EXPECT_GT(canvas->TextWidth(caption), 20);
    canvas->TextOut(2, 2, caption);
    int dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            if (text->Pixels(x, y) != clWhite) ++dark;
    // More than 20 non-white pixels shows the text was actually painted, not only measured.
    EXPECT_GT(dark, 20);
}

// The engraved disabled look on a 5 x 4 picture with the transparent colour (fuchsia) at the
// bottom-left: dark pixels and light ones beside a transparent pixel form the mask; a light
// pixel on the right or bottom edge has no transparent neighbour (the edge is itself).
TEST(Bitmap, CreateDisabledBitmapEngravesDarkAndOutlinePixels) {
    const char* picture[] = {"FFFFF",
                             "FLLLF",
                             "FDLLL",
                             "FFLLL"};
    const char* expected[] = {"fffff",  // f face, s shadow, h highlight
                              "fsssf",
                              "fshhs",
                              "ffsff"};
    TBitmap source(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const char c = picture[y][x];
            // F becomes fuchsia, which is the corner colour and therefore the transparent one. D
            // becomes dark gray and L near-white.
            source.SetPixels(x, y, c == 'F' ? clFuchsia : c == 'D' ? RGB(100, 100, 100) : RGB(250, 250, 240));
        }
    const TColor face = clYellow, highlight = clLime, shadow = clNavy;
    TBitmap result;
    // The result starts as face. The mask is drawn in highlight one pixel down and right, then in
    // shadow in place. Here the mask is (1..3, 1), (1, 2), (4, 2) and (2, 3), so highlight
    // survives only at (2, 2) and (3, 2), the shifted pixels no shadow covers.
    CreateDisabledBitmap(source, result, face, highlight, shadow);
    ASSERT_EQ(result.Width(), 5);
    ASSERT_EQ(result.Height(), 4);
    EXPECT_EQ(result.PixelFormat(), pf24bit);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const char c = expected[y][x];
            EXPECT_EQ(result.Pixels(x, y), c == 'f' ? face : c == 's' ? shadow : highlight) << x << "," << y;
        }

    // A fixed transparent colour counts instead of the corner; the result may be the source.
    // (With the white corner as transparent colour every blue pixel would be dark and engraved.)
    auto fixed = Filled(3, 3, clBlue);
    fixed->SetPixels(1, 1, clBlack);
    fixed->SetPixels(0, 2, clWhite);
    fixed->SetTransparentColor(clBlue);
    // The same bitmap serves as source and result. Its mask is (1, 1) and (0, 2), so the shifted
    // highlight of (1, 1) lands on the blue (2, 2).
    CreateDisabledBitmap(*fixed, *fixed, face, highlight, shadow);
    EXPECT_EQ(fixed->Pixels(0, 0), face);
    EXPECT_EQ(fixed->Pixels(1, 1), shadow);
    EXPECT_EQ(fixed->Pixels(2, 2), highlight);
    EXPECT_EQ(fixed->Pixels(0, 2), shadow); // light beside a transparent pixel

    // Nothing to engrave: the result is emptied.
    CreateDisabledBitmap(TBitmap(), result);
    EXPECT_TRUE(result.Empty());
}

} // namespace
} // namespace qmx::test
