// TBitCheckBox: its own pictures, the state cycle (click, space, accelerator), glyph counts
// taken from picture widths, and where the picture and the text are painted.
#include "controls/BitCheckBox.h"

#include <memory>

#include "ControlsFixture.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ImageResources.h"

namespace qmx::test {
namespace {

// Tests TBitCheckBox on the ControlsFixture form. Each test starts from one box, chkLog at left
// 10, whose OnClick appends the State current when it fires to clicks; a test can then tell
// changes that went through Click from ones the program set. Strip builds a picture of equal 14 x
// 14 cells, so paint tests can find each cell by its colour and see the transparent pixel dropped.
// The tests cover the default size and resource pictures, the unchecked, grayed, checked cycle,
// the accelerator, how setting a picture derives its glyph count, where picture and caption are
// painted for each alignment, and the published property table.
class BitCheckBoxTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        box = Make<TBitCheckBox>("chkLog");
        box->SetLeft(10);
        box->OnClick = TNotifyEvent(nullptr, [this](TObject*) { clicks.push_back(box->State()); });
    }

    // A picture of `count` images of 14 x 14: image i filled with colours[i], the bottom-left
    // pixel fuchsia (the transparent colour).
    static std::unique_ptr<TBitmap> Strip(std::initializer_list<TColor> colours) {
        // Each colour gets one 14-pixel cell side by side, so two colours make a 28 x 14 picture.
        auto strip = std::make_unique<TBitmap>(14 * static_cast<int>(colours.size()), 14);
        int i = 0;
        for (TColor colour : colours) {
            strip->Canvas()->Brush()->SetColor(colour);
            strip->Canvas()->FillRect(Bounds(14 * i++, 0, 14, 14));
        }
        // Only the first cell's corner is set; the paint test reads that spot as background white,
        // not red.
        strip->SetPixels(0, 13, clFuchsia);
        return strip;
    }

    TBitCheckBox* box = nullptr;
    std::vector<TCheckBoxState> clicks;
};

TEST_F(BitCheckBoxTest, ANewBoxHasTheModulesOwnPictures) {
    // A new box is 97 x 17, takes focus by tab, and draws its picture at the left under
    // taRightJustify.
    EXPECT_EQ(box->Width(), 97);
    EXPECT_EQ(box->Height(), 17);
    EXPECT_TRUE(box->TabStop());
    EXPECT_EQ(box->Alignment(), taRightJustify);
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_FALSE(box->AllowGrayed());
    for (const char* name : {"CHECKED", "UNCHECKED", "GRAYED"}) {
        ASSERT_TRUE(ImageResourceExists(name)) << name;
        TBitmap resource;
        resource.LoadFromResourceName(name);
        // Each of the three resource pictures is 19 x 14 in 4-bit format, one glyph wide.
        EXPECT_EQ(resource.Width(), 19) << name;
        EXPECT_EQ(resource.Height(), 14) << name;
        EXPECT_EQ(resource.PixelFormat(), pf4bit) << name;
    }
    for (TCheckBoxState state : {cbUnchecked, cbChecked, cbGrayed}) {
        EXPECT_EQ(box->Glyph(state)->Width(), 19);
        EXPECT_EQ(box->NumGlyphs(state), 1) << "19 is no multiple of 14";
    }
    // The three pictures differ.
    EXPECT_NE(box->CheckedGlyph()->SaveToBytes(), box->UncheckedGlyph()->SaveToBytes());
    EXPECT_NE(box->CheckedGlyph()->SaveToBytes(), box->GrayedGlyph()->SaveToBytes());
}

TEST_F(BitCheckBoxTest, ClicksCycleTheStatesAndThenFireOnClick) {
    box->SetAllowGrayed(true);
    // With AllowGrayed, three clicks run unchecked to grayed to checked to unchecked, and OnClick
    // sees each new state.
    for (int i = 0; i < 3; ++i) box->Click();
    EXPECT_EQ(clicks, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(box->State(), cbUnchecked);

    clicks.clear();
    // Without AllowGrayed a mouse click and then the space key only toggle, firing OnClick once
    // each.
    box->SetAllowGrayed(false);
    QTest::mouseClick(box->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_TRUE(box->Checked());
    box->SetFocus();
    QTest::keyClick(box->Widget(), Qt::Key_Space);
    EXPECT_EQ(clicks, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked}));

    // The program's settings fire nothing.
    clicks.clear();
    box->SetChecked(true);
    EXPECT_EQ(box->State(), cbChecked);
    // SetState(cbGrayed) is accepted with AllowGrayed off, and a grayed box reads as not Checked.
    box->SetState(cbGrayed);
    EXPECT_FALSE(box->Checked());
    box->SetChecked(false);
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(BitCheckBoxTest, TheAcceleratorFocusesAndTogglesWithoutOnClick) {
    // Focus is put on another box first, so the accelerator has to move focus to chkLog.
    auto* other = Make<TBitCheckBox>("chkNotify");
    other->SetTop(30);
    other->SetFocus();
    box->SetCaption("&Log");
    QApplication::setActiveWindow(form->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    // Alt+L matches the ampersand in "&Log" and both focuses the box and checks it.
    QTest::keyClick(form->Widget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->Focused());
    // Calling AcceleratorPressed directly toggles back; neither accelerator path fires OnClick.
    box->AcceleratorPressed();
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(BitCheckBoxTest, GlyphCountsComeFromPictureWidthsAndStayWithinOneAndTwo) {
    struct Case {
        int Width, Height, CountBefore, CountAfter;
    };
    // Worked: 28 is two cells, so 2; 14 is one, so 1; 42 would be three and is kept at 2; 19 and
    // an empty picture leave the count set before.
    const Case cases[] = {{28, 14, 1, 2}, {14, 14, 2, 1}, {42, 14, 1, 2}, {19, 14, 2, 2}, {0, 0, 2, 2}};
    for (const Case& c : cases) {
        box->SetCheckedNumGlyphs(c.CountBefore);
        TBitmap picture(c.Width, c.Height);
        box->SetCheckedGlyph(&picture);
        EXPECT_EQ(box->CheckedNumGlyphs(), c.CountAfter) << c.Width << "x" << c.Height;
        // Widening the caller's bitmap afterwards leaves the box's picture at the old width.
        picture.SetWidth(100);
        EXPECT_EQ(box->CheckedGlyph()->Width(), c.Width) << "the box keeps a copy";
    }
    // The glyph count setter clamps too: 0 becomes 1 and 5 becomes 2.
    box->SetGrayedNumGlyphs(0);
    EXPECT_EQ(box->GrayedNumGlyphs(), 1);
    box->SetGrayedNumGlyphs(5);
    EXPECT_EQ(box->GrayedNumGlyphs(), 2);

    // Nothing brings the module's own picture back.
    TBitmap own;
    own.LoadFromResourceName("CHECKED");
    // Passing nullptr leaves the checked picture equal to the CHECKED resource, and its 19-pixel
    // width keeps the count at 2.
    box->SetCheckedGlyph(nullptr);
    EXPECT_EQ(box->CheckedGlyph()->SaveToBytes(), own.SaveToBytes());
    EXPECT_EQ(box->CheckedNumGlyphs(), 2) << "19 x 14 leaves the count as it was";
}

TEST_F(BitCheckBoxTest, PaintsThePictureOfTheStateWhereAlignmentSays) {
    box->SetParentColor(false);
    box->SetColor(clWhite);
    box->SetCaption("Log");
    const auto strip = Strip({clRed, clBlue});
    box->SetCheckedGlyph(strip.get());
    box->SetChecked(true);
    ASSERT_EQ(box->CheckedNumGlyphs(), 2);
    // Worked: the 14-pixel picture is centred in the 17-pixel height, so top is 1.
    const int top = (17 - 14) / 2;

    QImage image = Grab(box);
    EXPECT_EQ(image.pixel(5, top + 5), qRgb(255, 0, 0)) << "first image at the left";
    EXPECT_EQ(image.pixel(0, top + 13), qRgb(255, 255, 255)) << "the transparent colour is left out";
    EXPECT_EQ(image.pixel(15, top + 5), qRgb(255, 255, 255)) << "one image wide";
    // The caption starts 4 pixels after one 14-pixel cell, at 18.
    EXPECT_EQ(box->TextLeft(), 14 + 4);

    box->SetEnabled(false);
    image = Grab(box);
    // Only the image changes; the red cell becomes the blue second cell.
    EXPECT_EQ(image.pixel(5, top + 5), qRgb(0, 0, 255)) << "a disabled box shows the second image";

    box->SetEnabled(true);
    box->SetAlignment(taLeftJustify);
    image = Grab(box);
    // Left-justified, the picture moves to 97 - 14 = 83, so the sample at 88 is red, and the text
    // starts at 1.
    EXPECT_EQ(image.pixel(97 - 14 + 5, top + 5), qRgb(255, 0, 0)) << "the picture at the right";
    EXPECT_EQ(image.pixel(5, top + 5), qRgb(255, 255, 255));
    EXPECT_EQ(box->TextLeft(), 1);
    // Worked: TextTop(13) is (17 - 13) / 2 - 2 = 0.
    EXPECT_EQ(box->TextTop(13), (17 - 13) / 2 - 2);

    // The state chooses the picture: unchecked shows the module's own, whose frame is grey.
    box->SetAlignment(taRightJustify);
    box->SetChecked(false);
    image = Grab(box);
    EXPECT_EQ(image.pixel(3, top + 5), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(1, top + 5), qRgb(255, 255, 255)) << "the pictures' fuchsia is left out";
    // taCenter lies outside TLeftRight and throws EPropertyError directly, never reaching the
    // application's exception handler.
    EXPECT_THROW(box->SetAlignment(taCenter), EPropertyError);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BitCheckBoxTest, PublishesItsPropertiesInOrder) {
    const TClassInfo& info = TBitCheckBox::StaticClassInfo();
    // InOrder lets inherited names stand between these.
    EXPECT_TRUE(InOrder(PublishedNames(info),
                        {"Alignment", "AllowGrayed", "Checked", "State", "CheckedGlyph", "UncheckedGlyph",
                         "GrayedGlyph", "CheckedNumGlyphs", "UncheckedNumGlyphs", "GrayedNumGlyphs"}));
    // The pictures are not stored and are typed TBitmap; Alignment uses TLeftRight, and State
    // defaults to cbUnchecked.
    EXPECT_FALSE(info.FindProperty("CheckedGlyph")->Stored);
    EXPECT_EQ(info.FindProperty("CheckedGlyph")->TypeName, "TBitmap");
    EXPECT_EQ(info.FindProperty("Alignment")->TypeName, "TLeftRight");
    EXPECT_EQ(info.FindProperty("State")->Default, cbUnchecked);
    // Setting State by enum name through the property table checks the box.
    SetEnumProp(box, "State", "cbChecked");
    EXPECT_TRUE(box->Checked());
}

} // namespace
} // namespace qmx::test
