// A small form of lookup and glyph buttons rendered to PNG (glyphButtons.png and a four-times
// enlargement, glyphButtons-x4.png, in the test's binary folder): each button shows its picture,
// the disabled strip its grey half, a number without picture its number.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

#include "ButtonTestKit.h"
#include "controls/F2Button.h"
#include "controls/GSpeedButton.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/Label.h"

namespace qmx::test {
namespace {

// Counts the pixels of r whose RGB equals rgb, with the right and bottom edges excluded; the alpha
// byte is masked off on both sides so an opaque pixel matches an RGB-only colour.
int CountIn(const QImage& image, const TRect& r, QRgb rgb) {
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) count += (image.pixel(x, y) & 0xFFFFFFu) == (rgb & 0xFFFFFFu);
    return count;
}

// Counts the pixels of r with a grey level below 64, for pictures judged by dark strokes rather
// than by one exact colour.
int CountDarkIn(const QImage& image, const TRect& r) {
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) count += qGray(image.pixel(x, y)) < 64;
    return count;
}

class ButtonsPicture : public ButtonsFixture {};

TEST_F(ButtonsPicture, TheFormShowsEveryButtonLegibly) {
    form->SetColor(clBtnFace);
    const char* labels[] = {"打印日期", "买方编号", "来源单号"};
    const int glyphs[] = {9, 60, 8};
    TF2Button* lookups[3] = {};
    // Three rows 30 pixels apart, each with a label, an edit and a lookup button bound to that
    // edit, which places itself beside it.
    for (int i = 0; i < 3; ++i) {
        const std::string suffix = std::to_string(i);
        auto* label = Make<TLabel>(("lbl" + suffix).c_str());
        label->SetCaption(Gb(labels[i]));
        label->SetBounds(12, 16 + 30 * i, 64, 16);
        auto* edit = Make<TEdit>(("ed" + suffix).c_str());
        edit->SetBounds(84, 12 + 30 * i, 80, 21);
        lookups[i] = Make<TF2Button>(("btn" + suffix).c_str());
        lookups[i]->SetGlyphIndex(glyphs[i]);
        lookups[i]->SetF2Control(edit);
    }
    const int row[] = {47, 4, 4, 39, 1, 10, 61};
    TGSpeedButton* buttons[7] = {};
    // Seven speed buttons 28 pixels apart: the first at 12, the last at 12 + 28 * 6 = 180, which
    // ends at 203, inside the 220-wide client.
    for (int i = 0; i < 7; ++i) {
        buttons[i] = Make<TGSpeedButton>(("spd" + std::to_string(i)).c_str());
        buttons[i]->SetBounds(12 + 28 * i, 110, 23, 23);
        buttons[i]->SetGlyphIndex(row[i]);
    }
    // The third button shows its disabled look, so the checks below expect grey and no red there.
    buttons[2]->SetEnabled(false);
    form->SetClientWidth(220);
    form->SetClientHeight(150);
    // Lets layout and painting settle before the form is saved.
    Application->ProcessMessages();

    const std::string path = std::string(QMX_BUTTONS_TEST_ARTEFACTS) + "/glyphButtons.png";
    // Removed first so that the load below cannot read a picture left by an earlier run.
    std::filesystem::remove(path);
    ASSERT_TRUE(form->SaveToPng(path));
    const QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    // Nearest-neighbour enlargement kept only for viewing; its save result is not checked.
    image.scaled(image.width() * 4, image.height() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString(std::string(QMX_BUTTONS_TEST_ARTEFACTS) + "/glyphButtons-x4.png"));

    // Each check counts one colour inside one button's own rectangle, so a picture drawn on the
    // wrong button fails the check.
    const QRgb red = qRgb(0xE0, 0x20, 0x20);
    EXPECT_GT(CountIn(image, lookups[0]->BoundsRect(), red), 20);                       // calendar
    EXPECT_GT(CountIn(image, lookups[1]->BoundsRect(), qRgb(0x20, 0x60, 0xE0)), 10);    // card
    EXPECT_GT(CountIn(image, lookups[2]->BoundsRect(), qRgb(0xA0, 0xD8, 0xFF)), 40);    // glass
    EXPECT_GT(CountIn(image, buttons[0]->BoundsRect(), red), 40);                       // cross
    EXPECT_GT(CountIn(image, buttons[1]->BoundsRect(), red), 10);                       // clear list
    EXPECT_EQ(CountIn(image, buttons[2]->BoundsRect(), red), 0);                        // ... disabled
    EXPECT_GT(CountIn(image, buttons[2]->BoundsRect(), qRgb(0x80, 0x80, 0x80)), 20);
    EXPECT_GT(CountIn(image, buttons[3]->BoundsRect(), qRgb(0x00, 0x80, 0x00)), 10);    // users
    EXPECT_GT(CountIn(image, buttons[4]->BoundsRect(), qRgb(0x00, 0x80, 0x00)), 20);    // check
    EXPECT_GT(CountDarkIn(image, buttons[5]->BoundsRect()), 30);                        // clock
    // Number 61 has no picture, so the button's caption is the number and the dark pixels counted
    // are its digits.
    EXPECT_EQ(buttons[6]->Caption(), "61");
    EXPECT_GT(CountDarkIn(image, buttons[6]->BoundsRect()), 5);                         // the number
}

} // namespace
} // namespace qmx::test
