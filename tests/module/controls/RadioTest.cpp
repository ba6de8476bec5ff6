// TQmRadioButton and TQmRadioGroup: the caption offset by font size (in the rendered button),
// the toolkit radio behaviour they keep, and the group's buttons, layout and clamping.
#include "controls/QmGroupButton.h"
#include "controls/QmRadioButton.h"
#include "controls/QmRadioGroup.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRadioButton>

#include "ControlsFixture.h"
#include "qmx/toolkit/Panel.h"

namespace qmx::test {
namespace {

using RadioTest = ControlsFixture;

// CaptionOffset maps point sizes to offsets in steps: 8 and below give 17, 9 to 15 give 19, 61 to
// 80 give 39 and 81 up give 44; 0 falls in the top step, not the bottom one.
TEST_F(RadioTest, CaptionOffsetFollowsTheFontSize) {
    const std::pair<int, int> cases[] = {
        {1, 17},  {8, 17},  {9, 19},  {15, 19}, {16, 20}, {17, 20}, {18, 21}, {23, 21}, {24, 23}, {29, 23},
        {30, 25}, {35, 25}, {36, 27}, {41, 27}, {42, 29}, {43, 29}, {44, 31}, {60, 31}, {61, 39}, {80, 39},
        {81, 44}, {100, 44}, {0, 44},
    };
    for (const auto& [points, offset] : cases) EXPECT_EQ(TQmRadioButton::CaptionOffset(points), offset) << points;
}

// The first column holding a dark pixel at or right of `from`; -1 when none.
int FirstDarkColumn(const QImage& image, int from) {
    // Works column by column, so the result is the leftmost column holding any pixel with a grey
    // level below 96; a negative from is clamped to 0.
    for (int x = std::max(0, from); x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 96) return x;
    return -1;
}

TEST_F(RadioTest, TheRenderedCaptionStartsAtTheOffset) {
    // Sizes from three different steps of the table, the top one included.
    for (const auto& [points, offset] : {std::pair{9, 19}, std::pair{80, 39}, std::pair{100, 44}}) {
        auto* button = Make<TQmRadioButton>("rdoQueue");
        button->SetParentColor(false);
        button->SetColor(clWhite);
        button->Font()->SetColor(clBlack);
        button->Font()->SetSize(points);
        // The code negates the font's Height, so for a negative Height the button is twice the
        // font's pixel height tall and 420 wide.
        button->SetBounds(0, 0, 420, -button->Font()->Height() * 2);
        button->SetCaption("HH");
        const QImage shown = Grab(button);

        // Where the same text starts when drawn at the offset on white.
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setFont(button->Font()->ToQFont());
            painter.setPen(Qt::black);
            painter.drawText(QRect(offset, 0, shown.width() - offset, shown.height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, "HH");
        }
        const int textStart = FirstDarkColumn(expected, 0);
        // The glyph's own side bearing can put ink right of the offset, never left of it.
        ASSERT_GE(textStart, offset);
        // Starting the search 4 columns left of the offset catches ink drawn too early.
        EXPECT_EQ(FirstDarkColumn(shown, offset - 4), textStart) << points << " pt";
        // The strip left of the caption is painted over in the button's colour.
        for (int x = offset - 4; x < offset; ++x)
            for (int y = 0; y < shown.height(); ++y)
                ASSERT_EQ(shown.pixel(x, y), qRgb(255, 255, 255)) << points << " pt at " << x << "," << y;
        // A fresh button is made for each size; this one is deleted before the next is made under
        // the same name.
        delete button;
    }
}

TEST_F(RadioTest, BehavesAsTheToolkitsRadioButton) {
    auto* panel = Make<TPanel>("pnlMode");
    panel->SetBounds(0, 0, 300, 100);
    auto* queue = Make<TQmRadioButton>("rdoQueue", panel);
    auto* realTime = Make<TQmRadioButton>("rdoRealTime", panel);
    // This button's parent is the form, not the panel, so it belongs to another radio set.
    auto* elsewhere = Make<TQmRadioButton>("rdoEveryday");
    queue->SetBounds(8, 8, 120, 17);
    realTime->SetBounds(8, 30, 120, 17);
    std::vector<std::string> log;
    realTime->OnClick = TNotifyEvent(nullptr, [&](TObject*) { log.push_back("click"); });
    realTime->OnDblClick = TNotifyEvent(nullptr, [&](TObject*) { log.push_back("dblclick"); });

    elsewhere->SetChecked(true);
    queue->SetChecked(true);
    EXPECT_TRUE(queue->TabStop());
    // Clicking realTime moves both the check and the tab stop away from queue; the button on the
    // other parent is left as it was.
    QTest::mouseClick(realTime->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_TRUE(realTime->Checked());
    EXPECT_TRUE(realTime->TabStop());
    EXPECT_FALSE(queue->Checked());
    EXPECT_FALSE(queue->TabStop());
    EXPECT_TRUE(elsewhere->Checked()) << "another parent's button keeps its state";
    // The double-click message must reach OnDblClick; the log expects exactly one click, from the
    // mouse click before it.
    realTime->Perform(WM_LBUTTONDBLCLK);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "dblclick"}));
}

TEST_F(RadioTest, RadioGroupUsesItsOwnButtonsLaidOutInColumns) {
    auto* group = Make<TQmRadioGroup>("rg06");
    group->SetBounds(10, 10, 200, 100);
    for (const char* item : {"A", "B", "C"}) group->Items()->Add(item);
    group->SetColumns(2);
    ASSERT_EQ(group->ButtonCount(), 3);
    // The group's height less its caption height and 5 more pixels is split over two rows, since
    // three items in two columns take two rows.
    const int rowHeight = (100 - group->CaptionHeight() - 5) / 2;
    for (int i = 0; i < 3; ++i) {
        TRadioButton* button = group->Buttons(i);
        EXPECT_NE(dynamic_cast<TQmGroupButton*>(button), nullptr);
        // Items fill columns top to bottom: item i sits in column i / 2, so items 0 and 1 start at
        // 8 and item 2 at 103, each column 95 wide.
        EXPECT_EQ(button->Left(), (i / 2) * 95 + 8) << i;
        EXPECT_EQ(button->Width(), 95);
        EXPECT_EQ(button->Height(), rowHeight);
        EXPECT_EQ(button->Caption(), std::string(1, char('A' + i)));
    }
    EXPECT_EQ(group->Buttons(1)->Top() - group->Buttons(0)->Top(), rowHeight);
    EXPECT_EQ(group->Buttons(2)->Top(), group->Buttons(0)->Top());

    // Columns is clamped to 1 through 16: 0 becomes 1 and 40 becomes 16.
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 1);
    group->SetColumns(40);
    EXPECT_EQ(group->Columns(), 16);
    // ItemIndex is clamped to -1 through the last item: 7 becomes 2 with three items, and -5
    // becomes -1.
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), 2);
    group->SetItemIndex(-5);
    EXPECT_EQ(group->ItemIndex(), -1);

    int clicks = 0;
    group->OnClick = TNotifyEvent(nullptr, [&](TObject*) { ++clicks; });
    // With one column, button 1 has its own row; clicking it selects item 1 and fires the group's
    // OnClick once.
    group->SetColumns(1);
    QTest::mouseClick(group->Buttons(1)->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    group->SetEnabled(false);
    // Disabling the group disables its buttons too.
    EXPECT_FALSE(group->Buttons(0)->Enabled());
    EXPECT_TRUE(InOrder(PublishedNames(TQmRadioGroup::StaticClassInfo()), {"Columns", "ItemIndex", "Items"}));
}

} // namespace
} // namespace qmx::test
