// TF2Button: its place beside the edit, one button per edit, and the lookup request that a click
// sends to the edit's form.
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "ButtonTestKit.h"
#include "controls/F2Button.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/Panel.h"

namespace qmx::test {
namespace {

class F2Button : public ButtonsFixture {
protected:
    // Makes an edit on the form, or on parent when given, at the given bounds.
    TEdit* MakeEdit(const char* name, int left, int top, int width, int height, TWinControl* parent = nullptr) {
        auto* edit = Make<TEdit>(name, parent);
        edit->SetBounds(left, top, width, height);
        return edit;
    }
};

TEST_F(F2Button, ANewButtonIsAFlatMagnifierWaitingForItsEdit) {
    auto* button = Make<TF2Button>("btnNew");
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(button->GlyphIndex(), 8);
    EXPECT_EQ(button->Caption(), "");
    EXPECT_FALSE(button->Glyph()->Empty());
    EXPECT_TRUE(button->AutoAlign());
    EXPECT_EQ(button->Gap(), 2);
    EXPECT_EQ(button->F2Control(), nullptr);
}

TEST_F(F2Button, StandsBesideItsEditAsASquareOfTheEditsHeight) {
    auto* edit = MakeEdit("edCust", 84, 37, 80, 21);
    auto* button = Make<TF2Button>("btnCust");
    button->SetBounds(5, 5, 23, 22);
    button->SetF2Control(edit);
    // The edit's right edge 84 + 80 = 164 plus the default Gap of 2 gives left 166, and the top 37
    // and the 21-pixel side follow the edit, whatever bounds the button had before.
    EXPECT_EQ(button->BoundsRect(), Bounds(166, 37, 21, 21));

    button->SetGap(6);
    // Gap 6: 164 + 6 = 170.
    EXPECT_EQ(button->BoundsRect(), Bounds(170, 37, 21, 21));

    // Without AutoAlign the button keeps its place whatever changes.
    button->SetAutoAlign(false);
    button->SetBounds(300, 5, 23, 23);
    button->SetGap(1);
    EXPECT_EQ(button->BoundsRect(), Bounds(300, 5, 23, 23));
    button->SetAutoAlign(true);
    // Turning AutoAlign back on realigns with the Gap of 1 set meanwhile: 164 + 1 = 165.
    EXPECT_EQ(button->BoundsRect(), Bounds(165, 37, 21, 21));

    // At run time nothing follows the edit; setting the same Gap is no change either.
    edit->SetBounds(20, 100, 60, 24);
    // Gap is already 1, so nothing is realigned even though the edit has moved.
    button->SetGap(1);
    EXPECT_EQ(button->BoundsRect(), Bounds(165, 37, 21, 21));
    button->SetGap(2);
    // A changed Gap realigns to the edit's new place: 20 + 60 + 2 = 82, top 100, a square of the
    // edit's height 24.
    EXPECT_EQ(button->BoundsRect(), Bounds(82, 100, 24, 24));
}

TEST_F(F2Button, FollowsItsEditWhileTheFormIsDesigned) {
    auto* edit = MakeEdit("edDate", 84, 37, 80, 21);
    auto* button = Make<TF2Button>("btnDate");
    // Only in design state does moving or resizing the edit move the button.
    button->SetDesigning(true);
    button->SetF2Control(edit);
    edit->SetBounds(10, 60, 100, 21);
    // 10 + 100 + 2 = 112, with the edit's top and height.
    EXPECT_EQ(button->BoundsRect(), Bounds(112, 60, 21, 21));
    edit->SetHeight(25);
    EXPECT_EQ(button->BoundsRect(), Bounds(112, 60, 25, 25));
    // An edit that goes stops being followed and is forgotten.
    delete edit;
    EXPECT_EQ(button->F2Control(), nullptr);
}

TEST_F(F2Button, AnEditOnAnotherParentIsMeasuredInTheButtonsParent) {
    auto* panel = Make<TPanel>("pnlEdits");
    panel->SetBounds(40, 30, 200, 80);
    auto* edit = MakeEdit("edOnPanel", 10, 20, 80, 21, panel);
    auto* button = Make<TF2Button>("btnBeside");
    button->SetF2Control(edit);
    // Compared in screen coordinates because the edit sits on the panel while the button sits on
    // the form.
    const TPoint editRight = edit->ClientToScreen({edit->Width(), 0});
    const TPoint buttonLeft = button->ClientToScreen({0, 0});
    EXPECT_EQ(buttonLeft.X, editRight.X + 2);
    EXPECT_EQ(buttonLeft.Y, editRight.Y);
    EXPECT_EQ(button->Width(), 21);
}

TEST_F(F2Button, ASecondButtonForOneEditIsRefused) {
    auto* panel = Make<TPanel>("pnlOther");
    panel->SetBounds(200, 120, 150, 60);
    auto* edit = MakeEdit("edNo", 84, 37, 80, 21);
    auto* first = Make<TF2Button>("btnFirst");
    auto* onForm = Make<TF2Button>("btnSecond");
    auto* onPanel = Make<TF2Button>("btnThird", panel);
    // The recorder exists before any binding, so every message box from here on is caught.
    DialogRecorder recorder;
    first->SetF2Control(edit);
    ASSERT_TRUE(recorder.dialogs.empty());

    // A button on the same form and one on another parent are both refused: the limit is one
    // button per edit, whatever its parent.
    for (TF2Button* second : {onForm, onPanel}) {
        SCOPED_TRACE(second->Name());
        recorder.dialogs.clear();
        second->SetBounds(3, 4, 23, 23);
        second->SetF2Control(edit);
        // A refused binding leaves no link and does not move the button.
        EXPECT_EQ(second->F2Control(), nullptr);
        EXPECT_EQ(second->BoundsRect(), Bounds(3, 4, 23, 23));
        ASSERT_EQ(recorder.dialogs.size(), 1u);
        EXPECT_EQ(recorder.dialogs[0].Text, Gb("不能同时有两个 F2Button 指到同一个 Edit."));
        EXPECT_EQ(recorder.dialogs[0].Caption, "Error");
        EXPECT_EQ(recorder.dialogs[0].Buttons, std::vector<std::string>{"OK"});
    }

    // The same edit again on its own button is no change and no message.
    recorder.dialogs.clear();
    // Binding the owning button to its own edit again is treated as no change.
    first->SetF2Control(edit);
    EXPECT_TRUE(recorder.dialogs.empty());
    EXPECT_EQ(first->F2Control(), edit);

    // Once the first lets go, another may take the edit.
    first->SetF2Control(nullptr);
    onForm->SetF2Control(edit);
    EXPECT_EQ(onForm->F2Control(), edit);
    EXPECT_TRUE(recorder.dialogs.empty());
}

TEST_F(F2Button, AMouseClickFocusesTheEditAndAsksItsFormForTheLookup) {
    auto* other = MakeEdit("edOther", 10, 100, 80, 21);
    auto* edit = MakeEdit("edCust", 84, 37, 80, 21);
    auto* button = Make<TF2Button>("btnCust");
    button->SetF2Control(edit);
    // OnClick writes to the same log as the lookup request, so the order of the two can be
    // checked.
    button->OnClick = TNotifyEvent(nullptr, [this](TObject*) { form->log.push_back("OnClick"); });
    other->SetFocus();
    ASSERT_TRUE(other->Focused());

    // A real mouse click on the widget, not a Click() call.
    QTest::mouseClick(button->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));

    EXPECT_EQ(form->log, (std::vector<std::string>{"OnClick", "lookup"}));
    ASSERT_EQ(form->requests.size(), 1u);
    // The request carries 0 in WParam and the edit in LParam.
    EXPECT_EQ(form->requests[0].WParam, 0u);
    EXPECT_EQ(form->requests[0].Control, edit);
    EXPECT_TRUE(edit->Focused());
}

TEST_F(F2Button, NoLookupForAnEditThatCannotTakeTheFocus) {
    struct Case {
        const char* what;
        bool bound, enabled, visible;
    };
    const Case cases[] = {
        {"disabled edit", true, false, true},
        {"hidden edit", true, true, false},
        {"no edit", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->log.clear();
        form->requests.clear();
        auto* edit = MakeEdit("edCase", 84, 37, 80, 21);
        auto* button = Make<TF2Button>("btnCase");
        if (c.bound) button->SetF2Control(edit);
        edit->SetEnabled(c.enabled);
        edit->SetVisible(c.visible);
        button->OnClick = TNotifyEvent(nullptr, [this](TObject*) { form->log.push_back("OnClick"); });
        // A direct Click() still runs OnClick but sends no request and does not focus the edit.
        button->Click();
        EXPECT_EQ(form->log, std::vector<std::string>{"OnClick"});
        EXPECT_TRUE(form->requests.empty());
        EXPECT_FALSE(edit->Focused());
        // Both are freed every round, so each case starts with a fresh pair under the same names.
        delete button;
        delete edit;
    }
}

TEST_F(F2Button, TheRequestGoesToTheFormAboveAnEditOwnedByAControl) {
    auto* panel = Make<TPanel>("pnlOwner");
    panel->SetBounds(10, 10, 300, 100);
    // Made inside the panel, as a compound control makes its parts.
    auto* edit = Make<TEdit>("BeginEdit", panel, panel);
    edit->SetBounds(10, 10, 80, 21);
    auto* button = Make<TF2Button>("BeginButton", panel, panel);
    button->SetF2Control(edit);
    button->Click();
    ASSERT_EQ(form->requests.size(), 1u);
    EXPECT_EQ(form->requests[0].Control, edit);

    delete edit;
    // Deleting the edit clears the link, so the next click sends nothing.
    EXPECT_EQ(button->F2Control(), nullptr);
    button->Click();
    EXPECT_EQ(form->requests.size(), 1u);
}

} // namespace
} // namespace qmx::test
