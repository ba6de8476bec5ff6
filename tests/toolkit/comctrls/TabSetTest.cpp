// Tab set: tabs from a string list, TabIndex with OnChange that may refuse, what Qt shows.
#include "qmx/toolkit/TabSet.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include "ComCtrlsFixture.h"

namespace qmx::test {
namespace {

// Fixture: three tabs, an OnChange that logs each request and refuses the index held in refused,
// and an OnClick that logs the index it reads at that moment.
class TabSetTest : public ComCtrlsFixture {
protected:
    void SetUp() override {
        ComCtrlsFixture::SetUp();
        tabs = Make<TTabSet>("tsView");
        tabs->SetBounds(0, 0, 300, 21);
        // The closing CRLF ends the third line and adds no empty fourth tab, so the bar holds 3
        // tabs.
        tabs->Tabs()->SetText(UiText("明细\r\n汇总\r\n图表\r\n"));
        tabs->OnChange = TTabChangeEvent(nullptr, [this](TObject*, int newTab, bool& allow) {
            log.push_back("change " + std::to_string(newTab));
            // allow is combined with the incoming value, so a refusal already set before the
            // handler stays; refused starts at -2, which no tab has, so nothing is refused until a
            // test sets it.
            allow = allow && newTab != refused;
        });
        tabs->OnClick = TNotifyEvent(nullptr, [this](TObject*) { log.push_back("click " + std::to_string(tabs->TabIndex())); });
    }
    // The tests read Qt's own count, texts and current index through this cast, to check that the
    // bar follows the tab set.
    QTabBar* Bar() const { return static_cast<QTabBar*>(tabs->Widget()); }

    TTabSet* tabs = nullptr;
    int refused = -2;
};

TEST_F(TabSetTest, TheTabsAreTheLinesOfTabs) {
    ASSERT_EQ(Bar()->count(), 3);
    EXPECT_EQ(Bar()->tabText(1), QString::fromUtf8("汇总"));
    // Setting the lines selects no tab, so TabIndex reads -1.
    EXPECT_EQ(tabs->TabIndex(), -1);
    tabs->Tabs()->Add(UiText("备注"));
    EXPECT_EQ(Bar()->count(), 4);
    EXPECT_EQ(Bar()->tabText(3), QString::fromUtf8("备注"));
}

TEST_F(TabSetTest, SettingTabIndexAsksOnChangeAndClicks) {
    tabs->SetTabIndex(1);
    // OnChange is asked first; OnClick fires only after the change is accepted, and it already
    // reads the new index.
    EXPECT_EQ(log, (std::vector<std::string>{"change 1", "click 1"}));
    EXPECT_EQ(Bar()->currentIndex(), 1);

    refused = 2;
    log.clear();
    tabs->SetTabIndex(2);
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(Bar()->currentIndex(), 1);
    // A refused change leaves both TabIndex and the Qt bar at 1 and fires no OnClick.
    EXPECT_EQ(log, (std::vector<std::string>{"change 2"}));

    // With three tabs, 3 is past the end and -2 is below -1, so both raise and leave the index at
    // 1.
    EXPECT_THROW(tabs->SetTabIndex(3), EListError);
    EXPECT_THROW(tabs->SetTabIndex(-2), EListError);
    EXPECT_EQ(tabs->TabIndex(), 1);
}

TEST_F(TabSetTest, AClickSelectsTheTabUnlessRefused) {
    ShowForm();
    refused = 0;
    // A real mouse click goes through OnChange as well; the refusal keeps the index at -1 and no
    // click is logged.
    QTest::mouseClick(Bar(), Qt::LeftButton, Qt::NoModifier, Bar()->tabRect(0).center());
    EXPECT_EQ(tabs->TabIndex(), -1);
    QTest::mouseClick(Bar(), Qt::LeftButton, Qt::NoModifier, Bar()->tabRect(2).center());
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"change 0", "change 2", "click 2"}));
}

TEST_F(TabSetTest, ChangingTheLinesKeepsAValidIndexWithoutEvents) {
    tabs->SetTabIndex(2);
    log.clear();
    // Deleting the selected last tab moves the index to the new last tab (2 becomes 1), with no
    // OnChange or OnClick.
    tabs->Tabs()->Delete(2);
    EXPECT_EQ(tabs->TabIndex(), 1) << "the last tab now";
    tabs->Tabs()->Add("x");
    // The lines go from two to three to two, and the index number stays 1; after the first line
    // goes it names the added line.
    tabs->Tabs()->Delete(0);
    EXPECT_EQ(tabs->TabIndex(), 1) << "still a tab";
    EXPECT_EQ(Bar()->currentIndex(), 1);
    tabs->Tabs()->Clear();
    EXPECT_EQ(tabs->TabIndex(), -1);
    EXPECT_TRUE(log.empty());
}

TEST_F(TabSetTest, ACharsetChangeShowsTheTabsAgain) {
    // The lines are Big5 bytes while the font still has the fixture's charset, so Qt shows them
    // decoded wrongly; setting the charset decodes them again and the bar is refilled.
    tabs->Tabs()->SetText(Utf8ToAnsi("明細\r\n彙總\r\n", CP_BIG5));
    EXPECT_NE(Bar()->tabText(1), QString::fromUtf8("彙總"));
    tabs->Font()->SetCharset(CHINESEBIG5_CHARSET);
    EXPECT_EQ(Bar()->tabText(1), QString::fromUtf8("彙總"));
}

} // namespace
} // namespace qmx::test
