// TExtPageControl: owner-drawn tabs in the caption colours, and the caption of tab k taken from
// the k-th page whose tab is visible.
#include "controls/ExtPageControl.h"

#include <QFontMetrics>

#include "ControlsFixture.h"
#include "qmx/toolkit/Canvas.h"

namespace qmx::test {
namespace {

// The fixture holds sheets A, B and C with B's tab hidden, so three pages give two tabs; A is
// active, so tab 0 is drawn active and tab 1 inactive.
class ExtPageControlTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        pages = Make<TExtPageControl>("pgOption");
        pages->SetBounds(0, 0, 400, 200);
        for (const char* caption : {"A", "B", "C"}) {
            auto* sheet = new TTabSheet(form);
            sheet->SetName(std::string("ts") + caption);
            sheet->SetPageControl(pages);
            sheet->SetCaption(caption);
            sheets.push_back(sheet);
        }
        // With the middle tab hidden, tab index 1 maps to page index 2, which every test below
        // relies on.
        sheets[1]->SetTabVisible(false);
        pages->SetActivePage(sheets[0]);
    }

    // Columns and rows of the tab's rectangle (inside its 2-pixel rim) that differ from `face`.
    struct Extent {
        int Left = -1, Right = -1, Top = -1;
    };
    // Scans only the tab's interior, 2 pixels in from each edge so the rim is skipped; Left and
    // Top stay -1 when every pixel equals face, which callers check before using the extent.
    static Extent TextExtent(const QImage& image, const TRect& tab, QRgb face) {
        Extent e;
        for (int y = tab.Top + 2; y < tab.Bottom - 2; ++y)
            for (int x = tab.Left + 2; x < tab.Right - 2; ++x) {
                if (image.pixel(x, y) == face) continue;
                if (e.Left < 0 || x < e.Left) e.Left = x;
                // Right needs no -1 test, because any x scanned here is at least 0 and so beats
                // the initial -1.
                if (x > e.Right) e.Right = x;
                if (e.Top < 0 || y < e.Top) e.Top = y;
            }
        return e;
    }
    // Turns a system colour into the raw pixel value that QImage::pixel returns, so grabbed pixels
    // compare directly.
    static QRgb Rgb(TColor color) { return ColorToQColor(ColorToRGB(color)).rgb(); }

    TExtPageControl* pages = nullptr;
    std::vector<TTabSheet*> sheets;
};

TEST_F(ExtPageControlTest, TabOneShowsTheCaptionOfTheThirdPageWhenTheSecondTabIsHidden) {
    EXPECT_TRUE(pages->OwnerDraw());
    ASSERT_EQ(pages->TabCount(), 2);
    EXPECT_EQ(pages->VisibleTabCaption(0), "A");
    EXPECT_EQ(pages->VisibleTabCaption(1), "C");
    // An index past the last visible tab gives an empty caption.
    EXPECT_EQ(pages->VisibleTabCaption(2), "");

    // Drawn: B's caption would be one letter wide, C's is made eight letters wide.
    sheets[1]->SetCaption("B");
    // An eight-letter caption for C makes the measured ink width show which page tab 1 drew; B's
    // one letter would give a far narrower extent.
    sheets[2]->SetCaption("CCCCCCCC");
    // A fixed width of 150 leaves the eight letters room inside the tab.
    pages->SetTabWidth(150);
    const QImage image = Grab(pages);
    const TRect tab = pages->TabRect(1);
    // If the face and text colours matched, the extent scan would find no text at all.
    ASSERT_NE(Rgb(clInactiveCaption), Rgb(clInactiveCaptionText));
    EXPECT_EQ(image.pixel(tab.Left + 3, tab.Top + 3), Rgb(clInactiveCaption));
    const Extent text = TextExtent(image, tab, Rgb(clInactiveCaption));
    const int wide = QFontMetrics(pages->Font()->ToQFont()).horizontalAdvance("CCCCCCCC");
    ASSERT_GE(text.Left, 0);
    // The ink must span the font's advance for the eight letters, to within 3 pixels.
    EXPECT_NEAR(text.Right - text.Left + 1, wide, 3);
    EXPECT_NEAR((text.Left + text.Right) / 2, (tab.Left + tab.Right) / 2, 2) << "centred";
}

TEST_F(ExtPageControlTest, ActiveTabIsShrunkAndBoldInTheActiveCaptionColours) {
    // Both tabs get the same caption, so any difference in ink width comes from the bold font
    // alone.
    sheets[0]->SetCaption("CCC");
    sheets[2]->SetCaption("CCC");
    const QImage image = Grab(pages);
    const TRect active = pages->TabRect(0);
    const TRect inactive = pages->TabRect(1);
    ASSERT_NE(Rgb(clActiveCaption), Rgb(clCaptionText));
    EXPECT_EQ(image.pixel(active.Left + 2, active.Top + 2), Rgb(clActiveCaption));
    // The active fill starts 2 pixels in: the pixel at 2 has the active colour, the one at 1 does
    // not.
    EXPECT_NE(image.pixel(active.Left + 1, active.Top + 1), Rgb(clActiveCaption)) << "shrunk by 2";
    const Extent bold = TextExtent(image, active, Rgb(clActiveCaption));
    const Extent plain = TextExtent(image, inactive, Rgb(clInactiveCaption));
    ASSERT_GE(bold.Left, 0);
    ASSERT_GE(plain.Left, 0);
    EXPECT_GT(bold.Right - bold.Left, plain.Right - plain.Left) << "bold is wider";
    // Measured from each tab's top, the inactive text starts 2 pixels further down than the active
    // text.
    EXPECT_EQ(plain.Top - inactive.Top, bold.Top - active.Top + 2) << "inactive text 2 pixels lower";
}

TEST_F(ExtPageControlTest, AnOnDrawTabHandlerDrawsInstead) {
    std::vector<int> drawn;
    // The handler records each tab index and fills its rectangle lime; it must be called for tabs
    // 0 and 1 only, in that order, and nothing may be drawn over its fill.
    pages->OnDrawTab = TDrawTabEvent(nullptr, [&](TCustomTabControl* control, int tab, const TRect& rect, bool) {
        drawn.push_back(tab);
        control->Canvas()->Brush()->SetColor(clLime);
        control->Canvas()->FillRect(rect);
    });
    const QImage image = Grab(pages);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
    const TRect tab = pages->TabRect(1);
    EXPECT_EQ(image.pixel(tab.Left + tab.Width() / 2, tab.Top + tab.Height() / 2), qRgb(0, 255, 0));
    // The handler must also be published as a property.
    EXPECT_NE(TExtPageControl::StaticClassInfo().FindProperty("OnDrawTab"), nullptr);
}

} // namespace
} // namespace qmx::test
