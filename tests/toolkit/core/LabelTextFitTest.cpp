// A Chinese label keeps the cell height of its character set (-Font.Height a line) although the
// CJK font's own line is taller, and still shows its whole text: the ideographs are placed in the
// cell by their em box. Checked by pixels against the same text drawn with room to spare.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "TestControls.h"
#include "qmx/toolkit/Label.h"

namespace qmx::test {
namespace {

// Inked pixels (clearly darker than the background) of each row.
std::vector<int> InkProfile(const QImage& image, const QColor& backgroundColor) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int background = qGray(backgroundColor.rgb());
    std::vector<int> rows(static_cast<std::size_t>(rgb.height()), 0);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) < background - 40) ++rows[static_cast<std::size_t>(y)];
    return rows;
}

struct Band {
    int first = -1;
    int last = -1;
    int Rows() const { return first < 0 ? 0 : last - first + 1; }
};
Band InkBand(const std::vector<int>& profile, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    Band band;
    for (std::size_t y = from; y < std::min(to, profile.size()); ++y)
        if (profile[y] > 0) {
            if (band.first < 0) band.first = static_cast<int>(y);
            band.last = static_cast<int>(y);
        }
    return band;
}

// The rows of ink of a band, from its first inked row.
std::vector<int> Rows(const std::vector<int>& profile, const Band& band) {
    if (band.first < 0) return {};
    return {profile.begin() + band.first, profile.begin() + band.last + 1};
}

// The same inked rows as the unclipped text: a row cut off at the top or the bottom shortens
// the band.
void ExpectWhole(const std::vector<int>& shown, const std::vector<int>& whole) {
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(shown, whole);
}

class LabelTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        form = New<TForm>(nullptr);
        form->SetBounds(10, 10, 300, 200);
        form->Font()->SetCharset(GB2312_CHARSET);
        form->Show();
    }
    void TearDown() override {
        delete form;
        Application->ProcessMessages();
    }

    TLabel* MakeLabel(const char* utf8, int fontHeight) {
        auto* label = Make<TLabel>(form, form, "lblText");
        label->SetLeft(10);
        label->SetTop(10);
        label->Font()->SetHeight(fontHeight);
        label->SetCaption(UiText(utf8));
        return label;
    }

    static QColor Background(const TLabel* label) {
        return label->Widget()->palette().color(label->Widget()->backgroundRole());
    }
    static std::vector<int> Shown(const TLabel* label) {
        return InkProfile(label->Widget()->grab().toImage(), Background(label));
    }

    // The same line drawn on the label's background, with room above and below, at a whole-pixel
    // baseline as the label draws it.
    static std::vector<int> Unclipped(const TLabel* label, const QString& line) {
        const QWidget* widget = label->Widget();
        const int room = label->Height() * 4;
        QImage image(label->Width() + 20, room, QImage::Format_ARGB32_Premultiplied);
        image.fill(widget->palette().color(widget->backgroundRole()));
        QPainter painter(&image);
        painter.setFont(widget->font());
        painter.setPen(widget->palette().color(widget->foregroundRole()));
        painter.drawText(QPoint(0, room / 2), line);
        painter.end();
        return InkProfile(image, Background(label));
    }

    TForm* form = nullptr;
};

TEST_F(LabelTextFit, ChineseTextFitsTheCellWithNothingCut) {
    for (int fontHeight : {-11, -12, -13, -16}) {
        for (const char* text : {"起", "止", "丁", "制表日期", "购方编号"}) {
            SCOPED_TRACE(std::string(text) + " " + std::to_string(fontHeight));
            TLabel* label = MakeLabel(text, fontHeight);
            EXPECT_EQ(label->Height(), -fontHeight); // the cell height stays
            const std::vector<int> shown = Shown(label);
            const std::vector<int> whole = Unclipped(label, QString::fromUtf8(text));
            const Band shownBand = InkBand(shown);
            ASSERT_GT(shownBand.Rows(), 0);
            ExpectWhole(Rows(shown, shownBand), Rows(whole, InkBand(whole)));
            delete label;
        }
    }
}

// Each line of a multi-line label has its own cell, and each shows whole.
TEST_F(LabelTextFit, EveryLineOfAMultiLineLabelShowsWhole) {
    TLabel* label = MakeLabel("区间选择\r\n截止日期", -12);
    ASSERT_EQ(label->Height(), 24);
    const std::vector<int> shown = Shown(label);
    const std::vector<int> first = Unclipped(label, QString::fromUtf8("区间选择"));
    const std::vector<int> second = Unclipped(label, QString::fromUtf8("截止日期"));
    ExpectWhole(Rows(shown, InkBand(shown, 0, 12)), Rows(first, InkBand(first)));
    ExpectWhole(Rows(shown, InkBand(shown, 12, 24)), Rows(second, InkBand(second)));
}

} // namespace
} // namespace qmx::test
