// Speed buttons: exclusive groups, AllowAllUp, clicks through the mouse, and no focus.
#include "ButtonsFixture.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/Screen.h"
#include "qmx/toolkit/SpeedButton.h"

namespace qmx::test {
namespace {

// Three 25-pixel buttons stand 30 pixels apart on the form in group 1. They do not overlap, so a
// click on one reaches only that button, and OnClick logs names in order.
class SpeedButtons : public ButtonsFixture {
protected:
    void SetUp() override {
        ButtonsFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            group[i] = Make<TSpeedButton>(("btnGroup" + std::to_string(i)).c_str());
            group[i]->SetBounds(10 + 30 * i, 10, 25, 25);
            group[i]->SetGroupIndex(1);
            group[i]->OnClick = TNotifyEvent(nullptr, [this](TObject* sender) {
                clicks.push_back(static_cast<TComponent*>(sender)->Name());
            });
        }
    }

    // Down states in the order of group, for comparing with a whole expected vector.
    std::vector<bool> DownStates() const { return {group[0]->Down(), group[1]->Down(), group[2]->Down()}; }

    TSpeedButton* group[3] = {};
    std::vector<std::string> clicks;
};

TEST_F(SpeedButtons, PressingOneButtonOfAGroupLetsTheOthersUp) {
    Click(group[0]->Widget());
    EXPECT_EQ(DownStates(), (std::vector<bool>{true, false, false}));
    Click(group[2]->Widget());
    EXPECT_EQ(DownStates(), (std::vector<bool>{false, false, true}));
    // SetDown from code also lets the others up, but it runs no OnClick, so clicks holds only the
    // two mouse clicks.
    group[1]->SetDown(true);
    EXPECT_EQ(DownStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnGroup0", "btnGroup2"}));
}

TEST_F(SpeedButtons, TheDownButtonStaysDownUnlessTheGroupAllowsAllUp) {
    Click(group[1]->Widget());
    // A second click on the down button leaves it down, because the group does not allow all up.
    // SetDown(false) is ignored for the same reason.
    Click(group[1]->Widget());
    EXPECT_TRUE(group[1]->Down());
    group[1]->SetDown(false);
    EXPECT_TRUE(group[1]->Down());
    EXPECT_EQ(clicks.size(), 2u); // both clicks ran OnClick

    // One button's AllowAllUp is the whole group's.
    group[0]->SetAllowAllUp(true);
    EXPECT_TRUE(group[2]->AllowAllUp());
    Click(group[1]->Widget());
    EXPECT_EQ(DownStates(), (std::vector<bool>{false, false, false}));
}

TEST_F(SpeedButtons, OtherGroupsParentsAndUngroupedButtonsAreLeftAlone) {
    auto* other = Make<TSpeedButton>("btnOther");
    other->SetGroupIndex(2);
    other->SetDown(true);
    auto* panel = Make<TPanel>("pnlElsewhere");
    auto* elsewhere = Make<TSpeedButton>("btnElsewhere", panel);
    elsewhere->SetGroupIndex(1);
    elsewhere->SetDown(true);
    auto* plain = Make<TSpeedButton>("btnPlain");
    plain->SetBounds(200, 10, 25, 25);

    // The click changes only buttons of group 1 with the same parent. The group-2 button and the
    // group-1 button on the panel stay down.
    Click(group[0]->Widget());
    EXPECT_TRUE(other->Down());
    EXPECT_TRUE(elsewhere->Down());
    // Without a group a button never stays down.
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    Click(plain->Widget());
    EXPECT_FALSE(plain->Down());
}

TEST_F(SpeedButtons, ADisabledButtonIgnoresTheMouseAndNoButtonTakesTheFocus) {
    // A disabled button neither goes down nor runs OnClick when clicked.
    group[0]->SetEnabled(false);
    Click(group[0]->Widget());
    EXPECT_FALSE(group[0]->Down());
    EXPECT_TRUE(clicks.empty());

    // With NoFocus, clicking the button leaves the form's focused control as it was.
    EXPECT_EQ(group[1]->Widget()->focusPolicy(), Qt::NoFocus);
    TWinControl* before = form->FocusedControl();
    Click(group[1]->Widget());
    EXPECT_EQ(form->FocusedControl(), before);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnGroup1"}));
}

TEST_F(SpeedButtons, AReleaseOutsideTheButtonIsNoClick) {
    QWidget* widget = group[0]->Widget();
    // Pressing shows bsDown. Releasing at x 60, past the 25-pixel-wide button, returns it to bsUp
    // with no OnClick and without leaving it down.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(group[0]->State(), bsDown);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(60, 5));
    EXPECT_FALSE(group[0]->Down());
    EXPECT_EQ(group[0]->State(), bsUp);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(SpeedButtons, InAResourceTheLastButtonReadDownWins) {
    // The reader sets the parent first, then the properties in file order.
    auto* a = new TSpeedButton(form);
    auto* b = new TSpeedButton(form);
    for (TSpeedButton* button : {a, b}) {
        button->Loading();
        button->SetParent(form);
        button->SetGroupIndex(5);
        button->SetDown(true);
    }
    a->Loaded();
    b->Loaded();
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
}

} // namespace
} // namespace qmx::test
