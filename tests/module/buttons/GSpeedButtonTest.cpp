// TGSpeedButton: the picture by number, the number as caption when there is no picture, the
// error box, and the two looks of a strip.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "ButtonTestKit.h"
#include "controls/GSpeedButton.h"

namespace qmx::test {
namespace {

// Answers with a picture of the size the test asks for, says no, or raises.
struct FakeStore {
    // Picture paints a strip, No answers false, Raise throws.
    enum Answer { Picture, No, Raise };
    int maxId = 50;
    int calls = 0;
    Answer answer = Picture;
    int width = 16;
    int height = 16;

    // The first function reports maxId as the highest number; the loader ignores the number it is
    // given and counts every call.
    TGlyphStore Store() {
        return {[this] { return maxId; },
                [this](TBitmap* bitmap, int) {
                    ++calls;
                    if (answer == Raise) throw std::runtime_error("damaged picture");
                    if (answer == No) return false;
                    // A strip of width by height holds width / height whole squares, rounded down.
                    PaintStrip(bitmap, width, height);
                    return true;
                }};
    }
};

struct GlyphCase {
    const char* what;
    int index;
    FakeStore::Answer answer;
    int width, height;
    const char* caption;
    int glyphWidth; // 0: no picture
    int numGlyphs;
    bool asksStore;
    bool errorBox;
};

class GlyphIndex : public ButtonsFixture {};

TEST_F(GlyphIndex, ShowsThePictureOrElseTheNumber) {
    // Numbers above maxId, zero and negatives never ask the store and show the number as caption;
    // a 47-by-23 strip still counts as two images.
    const GlyphCase cases[] = {
        {"a square picture", 12, FakeStore::Picture, 16, 16, "", 16, 1, true, false},
        {"a strip of two 23-pixel images", 12, FakeStore::Picture, 46, 23, "", 46, 2, true, false},
        {"a strip not a multiple of its height", 12, FakeStore::Picture, 47, 23, "", 47, 2, true, false},
        {"the highest number", 50, FakeStore::Picture, 16, 16, "", 16, 1, true, false},
        {"above the highest number", 51, FakeStore::Picture, 16, 16, "51", 0, 1, false, false},
        {"zero", 0, FakeStore::Picture, 16, 16, "0", 0, 1, false, false},
        {"a negative number", -3, FakeStore::Picture, 16, 16, "-3", 0, 1, false, false},
        {"the store has no such picture", 12, FakeStore::No, 16, 16, "12", 0, 1, true, false},
        {"the store raises", 12, FakeStore::Raise, 16, 16, "12", 0, 1, true, true},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStore fake;
        ScopedGlyphStore scope(fake.Store());
        DialogRecorder recorder;
        auto* button = Make<TGSpeedButton>("btnGlyph");
        // A picture of another number is there before: it must not survive a failed load.
        fake.width = 32;
        button->SetGlyphIndex(7);
        ASSERT_EQ(button->Glyph()->Width(), 32);
        ASSERT_EQ(button->NumGlyphs(), 2);
        // Reset so that only the load of c.index is counted.
        fake.calls = 0;
        fake.answer = c.answer;
        fake.width = c.width;
        fake.height = c.height;

        button->SetGlyphIndex(c.index);

        EXPECT_EQ(button->GlyphIndex(), c.index);
        EXPECT_EQ(button->Caption(), c.caption);
        EXPECT_EQ(button->Glyph()->Width(), c.glyphWidth);
        EXPECT_EQ(button->Glyph()->Empty(), c.glyphWidth == 0);
        EXPECT_EQ(button->NumGlyphs(), c.numGlyphs);
        EXPECT_EQ(fake.calls, c.asksStore ? 1 : 0);
        // Only a raising store brings up the error box; a store answering No fails silently.
        if (c.errorBox) {
            ASSERT_EQ(recorder.dialogs.size(), 1u);
            EXPECT_EQ(recorder.dialogs[0].Text, Gb("读取 BMP 发生错误"));
            EXPECT_EQ(recorder.dialogs[0].Caption, "Error");
            EXPECT_EQ(recorder.dialogs[0].Buttons, std::vector<std::string>{"OK"});
        } else {
            EXPECT_TRUE(recorder.dialogs.empty());
        }
        // Freed before scope and recorder end, so the store and the modal handler are restored
        // with no button left over.
        delete button;
    }
}

TEST_F(GlyphIndex, TheSameNumberAgainChangesNothing) {
    FakeStore fake;
    ScopedGlyphStore scope(fake.Store());
    auto* button = Make<TGSpeedButton>("btnSame");
    // The default number 0 shows neither a picture nor a "0" caption.
    EXPECT_EQ(button->GlyphIndex(), 0);
    EXPECT_EQ(button->Caption(), "");
    button->SetGlyphIndex(12);
    button->SetCaption("kept");
    // The same number again does not ask the store, and the caption set in between survives.
    button->SetGlyphIndex(12);
    EXPECT_EQ(fake.calls, 1);
    EXPECT_EQ(button->Caption(), "kept");
}

// The pixels of a button's widget as shown.
QImage ShownImage(TControl* control) {
    // Grabs the control's rectangle from its top-level window, mapped into window coordinates, so
    // what is painted over the widget is included.
    QWidget* window = control->Widget()->window();
    return window->grab(QRect(control->Widget()->mapTo(window, QPoint(0, 0)), control->Widget()->size())).toImage();
}

int CountColour(const QImage& image, QRgb rgb) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFFu) == (rgb & 0xFFFFFFu);
    return count;
}

TEST_F(GlyphIndex, TheClearListStripShowsItsOwnDisabledLook) {
    // Uses the library's own store: number 4 is its two-image strip, 32 pixels wide.
    auto* clear = Make<TGSpeedButton>("ClearButton");
    clear->SetFlat(true);
    clear->SetBounds(10, 10, 23, 23);
    clear->SetGlyphIndex(4);
    ASSERT_EQ(clear->NumGlyphs(), 2);
    EXPECT_EQ(clear->Glyph()->Width(), 32);
    EXPECT_EQ(clear->Caption(), "");
    EXPECT_GT(CountColour(ShownImage(clear), qRgb(0xE0, 0x20, 0x20)), 10);

    // Disabled, the button shows the strip's second half: grey, and no red.
    clear->SetEnabled(false);
    const QImage disabled = ShownImage(clear);
    EXPECT_EQ(CountColour(disabled, qRgb(0xE0, 0x20, 0x20)), 0);
    EXPECT_GT(CountColour(disabled, qRgb(0x80, 0x80, 0x80)), 10);
}

// The library's store is in place here, with no fake.
TEST_F(GlyphIndex, TheLibrarysNumbersLoadAndOthersShowTheirNumber) {
    auto* button = Make<TGSpeedButton>("btnLibrary");
    for (int number : {1, 8, 9, 10, 39, 47, 60}) {
        SCOPED_TRACE(number);
        button->SetGlyphIndex(number);
        EXPECT_EQ(button->Caption(), "");
        EXPECT_EQ(button->Glyph()->Width(), 16);
        EXPECT_EQ(button->NumGlyphs(), 1);
    }
    button->SetGlyphIndex(5); // no picture of that number
    EXPECT_EQ(button->Caption(), "5");
    EXPECT_TRUE(button->Glyph()->Empty());
    // One past the library's highest number shows that number as its caption.
    button->SetGlyphIndex(GlyphStore().GetMaxBmpID() + 1);
    EXPECT_EQ(button->Caption(), std::to_string(GlyphStore().GetMaxBmpID() + 1));
}

} // namespace
} // namespace qmx::test
