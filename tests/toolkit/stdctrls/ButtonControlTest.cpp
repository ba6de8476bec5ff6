// Check boxes and radio buttons: the toggle cycle, OnClick, exclusivity among siblings, and
// captions shown through the font's character set.
#include <QCheckBox>
#include <QRadioButton>

#include "ControlFixture.h"
#include "qmx/toolkit/CheckBox.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/RadioButton.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx::test {
namespace {

class CheckBoxTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        box = Make<TCheckBox>("chkLog");
        box->OnClick = TNotifyEvent(nullptr, [this](TObject*) { states.push_back(box->State()); });
    }
    QCheckBox* Widget() const { return static_cast<QCheckBox*>(box->Widget()); }
    TCheckBox* box = nullptr;
    std::vector<TCheckBoxState> states;
};

// With AllowGrayed the user's cycle runs unchecked, grayed, checked, unchecked. After three clicks
// the box is back where it started, so the space key starts the cycle again at grayed. Checked()
// is false while grayed, so grey never counts as checked.
TEST_F(CheckBoxTest, ClicksCycleThroughGreyWhenAllowed) {
    box->SetAllowGrayed(true);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(Widget()->checkState(), Qt::Unchecked);
    Key(box, Qt::Key_Space);
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_EQ(Widget()->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(box->Checked());
}

// Without AllowGrayed there are only two states, so each click flips the box and fires OnClick
// once.
TEST_F(CheckBoxTest, WithoutGreyAClickChecksAndUnchecks) {
    QTest::mouseClick(Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    QTest::mouseClick(Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked}));
}

// A change made by the program fires OnClick only when the state really changes. The repeated
// SetChecked(true) adds nothing, so two entries are expected.
TEST_F(CheckBoxTest, TheProgramsChangesFireOnClickToo) {
    box->SetChecked(true);
    EXPECT_EQ(Widget()->checkState(), Qt::Checked);
    box->SetChecked(true); // no change, no click
    // The state is set through the published property by its enum name, so that path must fire
    // OnClick just as the direct setter does.
    SetEnumProp(box, "State", "cbUnchecked");
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked}));
    // Grey without AllowGrayed is allowed for the program; taking AllowGrayed away clears it.
    box->SetState(cbGrayed);
    box->SetAllowGrayed(false);
    EXPECT_EQ(box->State(), cbUnchecked);
}

// The caption is kept as bytes and decoded for the widget with the font's charset. Under the
// fixture's GB2312 font the Big5 bytes come out as other characters. Changing only the charset
// re-decodes the same bytes, and Caption() still returns them unchanged.
TEST_F(CheckBoxTest, Big5CaptionIsShownOnceTheCharsetIs136) {
    const AnsiString big5 = Utf8ToAnsi("通知收件人", CP_BIG5);
    box->SetCaption(big5);
    EXPECT_NE(Widget()->text(), QString::fromUtf8("通知收件人"));
    SetOrdProp(box, "Font.Charset", CHINESEBIG5_CHARSET);
    EXPECT_EQ(Widget()->text(), QString::fromUtf8("通知收件人"));
    EXPECT_EQ(box->Caption(), big5);
    // Once the charset is set, a new caption is decoded with it straight away.
    box->SetCaption(Utf8ToAnsi("記錄", CP_BIG5));
    EXPECT_EQ(Widget()->text(), QString::fromUtf8("記錄"));
}

// taLeftJustify is shown by giving the Qt widget a right-to-left layout. taCenter is rejected with
// EPropertyError, and the earlier value stays.
TEST_F(CheckBoxTest, AlignmentIsLeftOrRight) {
    SetEnumProp(box, "Alignment", "taLeftJustify");
    EXPECT_EQ(Widget()->layoutDirection(), Qt::RightToLeft);
    EXPECT_THROW(box->SetAlignment(taCenter), EPropertyError);
    EXPECT_EQ(box->Alignment(), taLeftJustify);
}

// Three buttons share the panel as their parent. A fourth sits directly on the form and starts
// checked. Only the three on the panel record their clicks, by component name.
class RadioButtonTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        panel = Make<TPanel>("pnlMode");
        panel->SetBounds(0, 100, 300, 100);
        queue = Make<TRadioButton>("rdoQueue", panel);
        now = Make<TRadioButton>("rdoRealTime", panel);
        // The tops 0, 20 and 40 keep the buttons from overlapping, so a click at (5,8) lands on
        // one button only.
        now->SetTop(20);
        daily = Make<TRadioButton>("rdoEveryday", panel);
        daily->SetTop(40);
        elsewhere = Make<TRadioButton>("rdoElsewhere");
        elsewhere->SetChecked(true);
        for (TRadioButton* b : {queue, now, daily})
            b->OnClick = TNotifyEvent(nullptr, [this](TObject* s) { clicked.push_back(static_cast<TComponent*>(s)->Name()); });
    }
    static QRadioButton* W(TRadioButton* b) { return static_cast<QRadioButton*>(b->Widget()); }

    TPanel* panel = nullptr;
    TRadioButton *queue = nullptr, *now = nullptr, *daily = nullptr, *elsewhere = nullptr;
    std::vector<std::string> clicked;
};

// Exclusivity holds only among buttons with the same parent. Clicking daily unchecks queue in both
// the toolkit and the widget, but elsewhere on the form stays checked.
TEST_F(RadioButtonTest, CheckingOneUnchecksItsSiblingsOnly) {
    queue->SetChecked(true);
    QTest::mouseClick(W(daily), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_FALSE(queue->Checked());
    EXPECT_FALSE(W(queue)->isChecked());
    EXPECT_TRUE(daily->Checked());
    EXPECT_TRUE(W(daily)->isChecked());
    EXPECT_TRUE(elsewhere->Checked()); // another parent
    // The first entry comes from the program's SetChecked(true) on queue. Unchecking queue as a
    // side effect of the click fires nothing.
    EXPECT_EQ(clicked, (std::vector<std::string>{"rdoQueue", "rdoEveryday"}));
    // The checked button is the tab stop of the group.
    EXPECT_TRUE(daily->TabStop());
    EXPECT_FALSE(queue->TabStop());
}

// The entry from the program's SetChecked is cleared first, so any click event would come from the
// mouse alone.
TEST_F(RadioButtonTest, ClickingTheCheckedButtonChangesNothing) {
    now->SetChecked(true);
    clicked.clear();
    QTest::mouseClick(W(now), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_TRUE(now->Checked());
    EXPECT_TRUE(W(now)->isChecked());
    EXPECT_TRUE(clicked.empty());
}

// A user click cannot uncheck a radio button, but the program can, which leaves no button in the
// group checked. The boolean is set by its enum name "False".
TEST_F(RadioButtonTest, UncheckingByTheProgramLeavesNoneChecked) {
    now->SetChecked(true);
    SetEnumProp(now, "Checked", "False");
    EXPECT_FALSE(W(now)->isChecked());
    EXPECT_FALSE(queue->Checked() || now->Checked() || daily->Checked());
}

} // namespace
} // namespace qmx::test
