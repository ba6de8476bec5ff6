// The data navigator stand-in: button hints, visible buttons and their widths, clicks.
#include "ButtonsFixture.h"
#include "qmx/toolkit/DBNavigator.h"
#include "qmx/toolkit/SpeedButton.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx::test {
namespace {

class Navigator : public ButtonsFixture {};

TEST_F(Navigator, HintsReplaceTheDefaultsLineByLineAndEmptyLinesKeepThem) {
    auto* nav = Make<TDBNavigator>("navList");
    // Before any hints are set, each button has its default hint.
    EXPECT_EQ(nav->Buttons(nbFirst)->Hint(), "First record");
    TStringList hints;
    hints.SetText(UiText("第一笔\r\n\r\n下一笔"));
    SetObjectProp(nav, "Hints", &hints);
    struct Case {
        TNavigateBtn button;
        AnsiString hint;
    };
    for (const Case& c : {Case{nbFirst, UiText("第一笔")}, Case{nbPrior, "Prior record"},
                          Case{nbNext, UiText("下一笔")}, Case{nbLast, "Last record"},
                          Case{nbRefresh, "Refresh data"}})
        EXPECT_EQ(nav->Buttons(c.button)->Hint(), c.hint) << EnumTypeInfo(TNavigateBtn{}).NameOf(c.button);
    // A change of the list reaches the buttons.
    nav->Hints()->SetStrings(1, "Back");
    // Editing the list the navigator already holds updates the button at once.
    EXPECT_EQ(nav->Buttons(nbPrior)->Hint(), "Back");
    nav->Hints()->Clear();
    // Clearing the list brings back every default hint.
    EXPECT_EQ(nav->Buttons(nbNext)->Hint(), "Next record");
}

TEST_F(Navigator, VisibleButtonsShareTheWidth) {
    auto* nav = Make<TDBNavigator>("navList");
    EXPECT_EQ(nav->Width(), 240);
    // Each default button is 24 wide, so nbPrior, the second button, starts at x 24.
    EXPECT_EQ(nav->Buttons(nbPrior)->BoundsRect(), Bounds(24, 0, 24, 25));
    SetSetProp(nav, "VisibleButtons", "[nbFirst,nbPrior,nbNext]");
    EXPECT_EQ(nav->VisibleButtons(), (TButtonSet{nbFirst, nbPrior, nbNext}));
    EXPECT_FALSE(nav->Buttons(nbLast)->Visible());
    EXPECT_EQ(nav->Width(), 240);
    // With three buttons visible, the unchanged width of 240 splits into 80 each, so nbNext, the
    // third, starts at 160.
    EXPECT_EQ(nav->Buttons(nbNext)->BoundsRect(), Bounds(160, 0, 80, 25));
    // Not aligned, a navigator is a whole number of buttons wide.
    nav->SetWidth(100);
    // A width of 100 gives 100 / 3 = 33 per button, so the navigator shrinks to 3 * 33 = 99.
    EXPECT_EQ(nav->Width(), 99);
    nav->SetAlign(alTop);
    nav->SetHeight(25);
    // Aligned, the pixels over go one each to buttons spread over the row.
    const int width = nav->Width();
    int total = 0;
    for (TNavigateBtn b : {nbFirst, nbPrior, nbNext}) total += nav->Buttons(b)->Width();
    EXPECT_EQ(total, width);
    EXPECT_EQ(nav->Buttons(nbNext)->Left() + nav->Buttons(nbNext)->Width(), width);
}

TEST_F(Navigator, AClickOnAButtonRunsOnClickWithThatButton) {
    auto* nav = Make<TDBNavigator>("navList");
    std::vector<std::string> events;
    nav->OnClick = ENavClick(nullptr, [&](TObject*, TNavigateBtn button) {
        events.push_back("click " + std::string(EnumTypeInfo(TNavigateBtn{}).NameOf(button)));
    });
    nav->BeforeAction = ENavClick(nullptr, [&](TObject*, TNavigateBtn button) {
        events.push_back("before " + std::string(EnumTypeInfo(TNavigateBtn{}).NameOf(button)));
    });
    Click(nav->Buttons(nbNext)->Widget());
    // Without a data source, only OnClick runs, and BeforeAction is skipped.
    EXPECT_EQ(events, (std::vector<std::string>{"click nbNext"}));
    // With a data source named, BeforeAction comes first.
    auto* source = new TComponent(form);
    nav->SetDataSource(source);
    events.clear();
    Click(nav->Buttons(nbPost)->Widget());
    EXPECT_EQ(events, (std::vector<std::string>{"before nbPost", "click nbPost"}));
    // Deleting the source clears the navigator's reference to it instead of leaving it dangling.
    delete source;
    EXPECT_EQ(nav->DataSource(), nullptr);

    // A disabled navigator disables its buttons, so a click runs no event and the button shows
    // bsDisabled.
    nav->SetEnabled(false);
    events.clear();
    Click(nav->Buttons(nbFirst)->Widget());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(nav->Buttons(nbFirst)->State(), bsDisabled);
}

} // namespace
} // namespace qmx::test
