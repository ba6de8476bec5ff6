// TQmSpinEdit: a sign after the first character costs the text its last character, once, and the
// change is handled with the shortened text; a blank text fires no change.
#include "controls/QmSpinEdit.h"

#include "ControlsFixture.h"

namespace qmx::test {
namespace {

// The fixture records the text that each OnChange sees, so tests check both how many changes fire
// and with what text.
class QmSpinEditTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        spin = Make<TQmSpinEdit>("meDay");
        spin->SetBounds(10, 10, 80, 21);
        spin->OnChange = TNotifyEvent(nullptr, [this](TObject*) { changes.push_back(spin->Text()); });
    }

    TQmSpinEdit* spin = nullptr;
    std::vector<AnsiString> changes;
};

TEST_F(QmSpinEditTest, ASignAfterTheFirstCharacterCutsTheLastCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"12+", "12"}, {"1+2", "1+"}, {"5-", "5"}, {"12-3", "12-"}, {"1+-", "1+"},
        {"-5", "-5"}, {"+5", "+5"}, {"7", "7"},
    };
    for (const auto& [text, shown] : cases) {
        changes.clear();
        spin->SetText(text);
        EXPECT_EQ(spin->Text(), shown) << text;
        EXPECT_EQ(changes, std::vector<AnsiString>{shown}) << text << ": one change, with the text that stays";
    }
}

TEST_F(QmSpinEditTest, TypedSignsAreDroppedAndABlankTextFiresNoChange) {
    // Neither an empty nor an all-blank text fires a change.
    spin->SetText("");
    spin->SetText("   ");
    EXPECT_TRUE(changes.empty());

    spin->SetText("");
    spin->SetFocus();
    QTest::keyClicks(FocusWidgetOf(spin), "12+");
    EXPECT_EQ(spin->Text(), "12");
    // Each keystroke fires a change; the typed sign fires one more with "12", never one with
    // "12+".
    EXPECT_EQ(changes, (std::vector<AnsiString>{"1", "12", "12"}));
    EXPECT_TRUE(spin->Modified()) << "still the user's edit";
    // The caret stays at the end of the shortened text.
    EXPECT_EQ(spin->SelStart(), 2);

    changes.clear();
    QTest::keyClick(FocusWidgetOf(spin), Qt::Key_Backspace);
    // The first backspace leaves "1" and fires a change; the second empties the text and fires
    // none.
    QTest::keyClick(FocusWidgetOf(spin), Qt::Key_Backspace);
    EXPECT_EQ(spin->Text(), "");
    EXPECT_EQ(changes, std::vector<AnsiString>{"1"}) << "emptying fires no change";
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace qmx::test
