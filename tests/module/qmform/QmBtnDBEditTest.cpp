// The data-aware edit with a lookup button: the button's place and how it follows the edit, its
// published settings, and what a click does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMFormTestKit.h"
#include "controls/GSpeedButton.h"
#include "controls/LookupRequest.h"
#include "controls/QmBtnDBEdit.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/Form.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/Rtti.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx::test {
namespace {

// A shown form that records the lookup requests it receives.
class TRequestForm : public TForm {
public:
    using TForm::TForm;
    std::vector<TControl*> requests;

    // Lookup requests stop here and never reach TForm::WndProc; every other message goes on to the
    // base form, so the form still paints, focuses and closes as usual.
    void WndProc(TMessage& message) override {
        if (message.Msg == LookupRequestMessage) {
            requests.push_back(reinterpret_cast<TControl*>(message.LParam));
            return;
        }
        TForm::WndProc(message);
    }
};

class QmBtnDBEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form is shown before the edit is made so that its controls can really take the
        // focus, which the click tests check through Focused().
        form = New<TRequestForm>(nullptr);
        form->SetName("frmEdit");
        form->SetBounds(10, 10, 420, 240);
        form->Show();
        // The form owns the edit and the edit owns its button, so deleting the form in TearDown
        // frees all three.
        edit = new TQmBtnDBEdit(form);
        edit->SetName("edCustomer");
        edit->SetParent(form);
        edit->SetBounds(84, 8, 121, 21);
    }
    void TearDown() override {
        delete form;
        // Messages posted while the form was torn down are handled now, before the next test
        // builds its form.
        Application->ProcessMessages();
    }

    static TRect BoundsOf(const TControl* control) {
        // Right and bottom lie one past the last pixel, so a control at 84 that is 121 wide ends
        // at 205.
        return Rect(control->Left(), control->Top(), control->Left() + control->Width(), control->Top() + control->Height());
    }

    // Declared first, the store is made before the form and freed after it, so the button can ask
    // it for glyph 8 or 12 at any time and always gets the one 16 x 16 image.
    OneImageStore store;
    TRequestForm* form = nullptr;
    TQmBtnDBEdit* edit = nullptr;
};

TEST_F(QmBtnDBEditTest, ButtonIsAFlatNumberedSpeedButtonOwnedByTheEdit) {
    TGSpeedButton* button = edit->F2Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), "F2Button");
    EXPECT_EQ(button->Owner(), edit);
    EXPECT_TRUE(button->Flat());
    // The default glyph is 8, held by the edit and the button alike.
    EXPECT_EQ(button->GlyphIndex(), 8);
    EXPECT_EQ(edit->GlyphIndex(), 8);
    edit->SetGlyphIndex(12);
    edit->SetButtonHint("pick a customer");
    EXPECT_EQ(button->GlyphIndex(), 12);
    EXPECT_EQ(button->Hint(), "pick a customer");

    std::vector<std::string> names;
    // Only the class's own published properties, in the order they are declared.
    for (const TPropInfo& info : TQmBtnDBEdit::StaticClassInfo().Properties) names.push_back(info.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"ButtonSpacing", "GlyphIndex", "ButtonHint", "OnDialog"}));
    EXPECT_EQ(GetOrdProp(edit, "ButtonSpacing"), 2);
    EXPECT_EQ(GetStrProp(edit, "ButtonHint"), "pick a customer");

    // A freed button is forgotten; the settings keep their last values.
    delete button;
    EXPECT_EQ(edit->F2Button(), nullptr);
    EXPECT_EQ(edit->GlyphIndex(), 12);
    EXPECT_EQ(edit->ButtonHint(), "pick a customer");
    // These calls would reach the button if the edit still held the freed pointer; the test passes
    // only if they run without it.
    edit->SetBounds(0, 0, 50, 21);
    edit->SetEnabled(false);
}

TEST_F(QmBtnDBEditTest, ButtonStandsBesideTheEditAndFollowsIt) {
    TGSpeedButton* button = edit->F2Button();
    EXPECT_EQ(button->Parent(), form);
    EXPECT_EQ(BoundsOf(button), Rect(207, 8, 228, 29)); // 84 + 121 + 2, a square of the edit's height

    edit->SetButtonSpacing(6);
    // 84 + 121 + 6 = 211: the spacing is the gap between the edit's right edge and the button.
    EXPECT_EQ(button->Left(), 211);
    edit->SetBounds(20, 40, 100, 25);
    // 20 + 100 + 6 = 126, and the square follows the new height of 25: 126 + 25 = 151, 40 + 25 =
    // 65.
    EXPECT_EQ(BoundsOf(button), Rect(126, 40, 151, 65));

    auto* panel = new TPanel(form);
    panel->SetParent(form);
    edit->SetParent(panel);
    // The button is reparented along with the edit, so it stays beside it inside the panel.
    EXPECT_EQ(button->Parent(), panel);

    edit->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(button->Enabled());
    edit->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    edit->SetVisible(true);
    EXPECT_TRUE(button->Visible());
}

TEST_F(QmBtnDBEditTest, ClickFocusesTheEditAndAsksTheFormForTheLookup) {
    auto* other = new TQmBtnDBEdit(form);
    other->SetParent(form);
    other->SetBounds(84, 60, 121, 21);
    other->SetFocus();
    // Another edit has the focus first, so the click must move it to this edit before it sends
    // exactly one request naming this edit.
    edit->F2Button()->Click();
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(form->requests, (std::vector<TControl*>{edit}));
}

TEST_F(QmBtnDBEditTest, OnDialogReplacesTheLookup) {
    auto* other = new TQmBtnDBEdit(form);
    other->SetParent(form);
    other->SetBounds(84, 60, 121, 21);
    other->SetFocus();
    std::vector<TObject*> senders;
    // With OnDialog set, the handler gets the edit as sender in place of the request, and the
    // focus is not moved.
    edit->OnDialog = TNotifyEvent(nullptr, [&](TObject* sender) { senders.push_back(sender); });
    edit->F2Button()->Click();
    EXPECT_EQ(senders, (std::vector<TObject*>{edit}));
    EXPECT_TRUE(form->requests.empty());
    EXPECT_TRUE(other->Focused()) << "the focus stays where it was";
}

TEST_F(QmBtnDBEditTest, AnEditThatCannotTakeTheFocusSendsNoRequest) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    edit->SetParent(panel);
    // A hidden parent leaves the edit unable to take the focus, so the click stops before any
    // request is sent.
    panel->SetVisible(false);
    edit->F2Button()->Click();
    EXPECT_TRUE(form->requests.empty());
}

} // namespace
} // namespace qmx::test
