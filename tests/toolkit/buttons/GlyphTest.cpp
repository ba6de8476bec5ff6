// Glyph strips of bitmap and speed buttons: how many images a strip holds, which image each
// state shows, the engraved disabled look, and where glyph and caption stand.
#include <QPushButton>

#include "ButtonsFixture.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/SpeedButton.h"

namespace qmx::test {
namespace {

class Glyphs : public ButtonsFixture {};

TEST_F(Glyphs, AStripOfSquareImagesSetsTheNumberOfImages) {
    auto* button = Make<TSpeedButton>("btnStrip");
    struct Case {
        int width, height, numGlyphs;
    };
    for (const Case& c : {Case{32, 8, 4}, Case{24, 8, 3}, Case{16, 16, 1}, Case{40, 8, 1}, Case{10, 8, 1}}) {
        TBitmap glyph(c.width, c.height);
        button->SetGlyph(&glyph);
        // A strip of five or an odd width leaves the count as it was.
        EXPECT_EQ(button->NumGlyphs(), c.numGlyphs) << c.width << "x" << c.height;
    }
    button->SetNumGlyphs(7);
    EXPECT_EQ(button->NumGlyphs(), 4);
    button->SetNumGlyphs(0);
    EXPECT_EQ(button->NumGlyphs(), 1);
}

struct StateCase {
    int numGlyphs;
    TButtonState state;
    TColor shown;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.numGlyphs << " images, " << EnumTypeInfo(TButtonState{}).NameOf(c.state);
}

class GlyphStates : public Glyphs, public ::testing::WithParamInterface<StateCase> {};

TEST_P(GlyphStates, EachStateShowsItsImageOrTheOneStandingInForIt) {
    const StateCase& c = GetParam();
    auto* panel = form; // buttons of one group stand on the form
    auto* button = Make<TSpeedButton>("btnState", panel);
    button->SetBounds(10, 10, 40, 30);
    auto strip = Strip({clRed, clLime, clBlue, clYellow});
    strip->SetWidth(8 * c.numGlyphs);
    button->SetGlyph(strip.get());
    ASSERT_EQ(button->NumGlyphs(), c.numGlyphs);

    QWidget* widget = button->Widget();
    switch (c.state) {
    case bsDisabled: button->SetEnabled(false); break;
    case bsExclusive:
        button->SetGroupIndex(1);
        button->SetDown(true);
        break;
    case bsDown: QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); break;
    default: break;
    }
    EXPECT_EQ(button->State(), c.state);
    // System colours stand for what they are now.
    EXPECT_EQ(ShownColor(widget, 20, 15), ColorToRGB(c.shown));
    if (c.state == bsDown) QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

INSTANTIATE_TEST_SUITE_P(Cases, GlyphStates, ::testing::Values(
    StateCase{4, bsUp, clRed},
    StateCase{4, bsDisabled, clLime},
    StateCase{4, bsDown, clBlue},
    StateCase{4, bsExclusive, clYellow},
    StateCase{3, bsExclusive, clBlue},    // exclusive falls back to down
    StateCase{2, bsDown, clRed},          // down falls back to up
    StateCase{2, bsExclusive, clRed},
    StateCase{2, bsDisabled, clLime},
    StateCase{1, bsDisabled, clBtnShadow})); // made from the up image

TEST_F(Glyphs, TheMadeDisabledImageIsEngravedAndLeavesTheTransparentPartsOut) {
    auto* button = Make<TSpeedButton>("btnEngraved");
    button->SetBounds(10, 10, 40, 30);
    button->SetFlat(true); // no frame: the parent shows where the glyph is transparent
    auto strip = Strip({clRed});
    button->SetGlyph(strip.get());
    button->SetEnabled(false);
    const QRect shadow = ShownArea(button->Widget(), ColorToRGB(clBtnShadow));
    const QRect light = ShownArea(button->Widget(), ColorToRGB(clBtnHighlight));
    ASSERT_FALSE(shadow.isEmpty());
    EXPECT_EQ(shadow.size(), QSize(4, 4));
    // The highlight copy lies one pixel right and down.
    EXPECT_EQ(light.bottomRight(), shadow.bottomRight() + QPoint(1, 1));
    EXPECT_TRUE(ShownArea(button->Widget(), clOlive).isEmpty());
    EXPECT_TRUE(ShownArea(button->Widget(), clRed).isEmpty());
}

struct LayoutCase {
    TButtonLayout layout;
    int margin;
    QPoint glyphTopLeft; // in the 60 x 30 speed button (a 2-pixel frame around its face)
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << EnumTypeInfo(TButtonLayout{}).NameOf(c.layout) << " margin " << c.margin;
}

class GlyphLayout : public Glyphs, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GlyphLayout, MarginPlacesTheGlyphFromItsEdgeOrCentresIt) {
    const LayoutCase& c = GetParam();
    auto* button = Make<TSpeedButton>("btnLayout");
    button->SetBounds(0, 0, 60, 30);
    auto strip = Strip({clRed}, 12); // the red square: 8 x 8 at (2, 2) of the image
    button->SetGlyph(strip.get());
    button->SetLayout(c.layout);
    button->SetMargin(c.margin);
    EXPECT_EQ(ShownArea(button->Widget(), clRed).topLeft(), c.glyphTopLeft + QPoint(2, 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, GlyphLayout, ::testing::Values(
    LayoutCase{blGlyphLeft, -1, QPoint(2 + 22, 2 + 7)},  // centred: (56 - 12 + 1) / 2, (26 - 12 + 1) / 2
    LayoutCase{blGlyphLeft, 4, QPoint(2 + 4, 2 + 7)},
    LayoutCase{blGlyphRight, 4, QPoint(2 + 56 - 4 - 12, 2 + 7)},
    LayoutCase{blGlyphTop, 3, QPoint(2 + 22, 2 + 3)},
    LayoutCase{blGlyphBottom, 3, QPoint(2 + 22, 2 + 26 - 3 - 12)}));

TEST_F(Glyphs, TheCaptionStandsBesideTheGlyphOnTheOtherSide) {
    auto* button = Make<TBitBtn>("btnCaption");
    button->SetBounds(0, 0, 120, 60);
    button->Font()->SetColor(clBlue);
    button->SetCaption("Find");
    auto strip = Strip({clRed}, 12);
    button->SetGlyph(strip.get());
    struct Case {
        TButtonLayout layout;
        bool (*order)(const QRect& glyph, const QRect& text);
    };
    const Case cases[] = {
        {blGlyphLeft, [](const QRect& g, const QRect& t) { return g.right() < t.left(); }},
        {blGlyphRight, [](const QRect& g, const QRect& t) { return t.right() < g.left(); }},
        {blGlyphTop, [](const QRect& g, const QRect& t) { return g.bottom() < t.top(); }},
        {blGlyphBottom, [](const QRect& g, const QRect& t) { return t.bottom() < g.top(); }},
    };
    for (const Case& c : cases) {
        button->SetLayout(c.layout);
        const QRect glyph = ShownArea(button->Widget(), clRed);
        // The caption's blue (its edges blend into the face).
        const QRect text = ShownAreaWhere(button->Widget(), [](const QColor& p) {
            return p.blue() > 160 && p.red() < 90 && p.green() < 90;
        });
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(c.order(glyph, text)) << EnumTypeInfo(TButtonLayout{}).NameOf(c.layout);
    }
}

TEST_F(Glyphs, ABitmapButtonShowsItsDisabledImageWhenDisabled) {
    auto* button = Make<TBitBtn>("btnDisabled");
    button->SetBounds(0, 0, 40, 30);
    auto strip = Strip({clRed, clLime});
    button->SetGlyph(strip.get());
    EXPECT_EQ(ShownColor(button->Widget(), 20, 15), clRed);
    button->SetEnabled(false);
    EXPECT_EQ(button->State(), bsDisabled);
    EXPECT_EQ(ShownColor(button->Widget(), 20, 15), clLime);
}

} // namespace
} // namespace qmx::test
