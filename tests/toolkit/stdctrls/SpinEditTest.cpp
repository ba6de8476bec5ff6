// The spin edit: Value read from freely typed text, the range, the buttons and arrow keys.
#include <QToolButton>

#include "ControlFixture.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/SpinEdit.h"

namespace qmx::test {
namespace {

// Fixture with a spin edit and a second edit, `other`, that takes focus when a test needs the spin
// edit to lose it.
class SpinEditTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        spin = Make<TSpinEdit>("meDay");
        other = Make<TEdit>("edOther");
        other->SetTop(40);
    }
    TSpinEdit* spin = nullptr;
    TEdit* other = nullptr;
};

struct ValueCase {
    const char* text;
    int value;
};

// Lets GoogleTest label each case by its quoted text instead of raw bytes.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class SpinValue : public SpinEditTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SpinValue, ValueIsTheTextReadAsAnIntegerOrMinValue) {
    spin->SetMinValue(-5);
    spin->SetMaxValue(100);
    spin->SetText(GetParam().text);
    EXPECT_EQ(spin->Value(), GetParam().value);
}

// Leading blanks and a sign are accepted and "$1F" reads as hex 31. A trailing sign or space, a
// decimal, empty text or a number beyond int all give MinValue -5. The lowest int is written as
// -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Texts, SpinValue, ::testing::Values(
    ValueCase{"12", 12}, ValueCase{"  7", 7}, ValueCase{"-3", -3}, ValueCase{"+4", 4},
    ValueCase{"$1F", 31}, ValueCase{"12+", -5}, ValueCase{"", -5}, ValueCase{"1.5", -5},
    ValueCase{"7 ", -5}, ValueCase{"99999999999", -5}, ValueCase{"-2147483648", -2147483647 - 1}));

TEST_F(SpinEditTest, TypingTakesDigitsSignsAndTheDecimalSeparatorOnly) {
    spin->SetText("");
    int changes = 0;
    spin->OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    // 'a' and 'x' are refused; each of the five accepted characters fires OnChange once.
    Type(spin, "1a2+-.x");
    EXPECT_EQ(spin->Text(), "12+-.");
    EXPECT_EQ(changes, 5);
}

TEST_F(SpinEditTest, ValueKeepsToTheRangeUnlessBothBoundsAreEqual) {
    spin->SetMinValue(1);
    spin->SetMaxValue(10);
    spin->SetValue(50);
    EXPECT_EQ(spin->Text(), "10");
    spin->SetValue(-3);
    EXPECT_EQ(spin->Text(), "1");
    // MinValue and MaxValue are now both 1, so SetValue stops clamping and 50 stays.
    spin->SetMaxValue(1);
    spin->SetValue(50);
    EXPECT_EQ(spin->Text(), "50");
}

TEST_F(SpinEditTest, ButtonsAndArrowKeysStepByIncrement) {
    spin->SetMinValue(0);
    spin->SetMaxValue(20);
    spin->SetIncrement(5);
    spin->SetValue(8);
    // The steps are 8+5=13, then 18, then 23 clamped to 20. Two steps down give 10, and read-only
    // stops the button.
    spin->UpButton()->click();
    EXPECT_EQ(spin->Value(), 13);
    Key(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 18);
    Key(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 20);
    spin->DownButton()->click();
    Key(spin, Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 10);
    spin->SetReadOnly(true);
    spin->UpButton()->click();
    EXPECT_EQ(spin->Value(), 10);
}

TEST_F(SpinEditTest, LeavingBringsAnOutOfRangeTextIntoTheRange) {
    spin->SetMinValue(1);
    spin->SetMaxValue(31);
    spin->SetFocus();
    spin->SetText("");
    // While focused, typed text is not clamped; clamping waits until focus moves to `other`.
    Type(spin, "45");
    EXPECT_EQ(spin->Text(), "45");
    other->SetFocus();
    EXPECT_EQ(spin->Text(), "31");
    // Text that is no number stays; it reads as MinValue.
    spin->SetFocus();
    spin->SetText("-");
    other->SetFocus();
    EXPECT_EQ(spin->Text(), "-");
    EXPECT_EQ(spin->Value(), 1);
}

TEST_F(SpinEditTest, WithoutTheEditorOnlyTheButtonsChangeTheText) {
    // With the editor off, typing and Backspace are refused, but Up still steps 3 to 4.
    spin->SetEditorEnabled(false);
    spin->SetValue(3);
    Type(spin, "9");
    Key(spin, Qt::Key_Backspace);
    EXPECT_EQ(spin->Text(), "3");
    Key(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Text(), "4");
}

} // namespace
} // namespace qmx::test
