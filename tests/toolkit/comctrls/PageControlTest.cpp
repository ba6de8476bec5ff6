// Page control: pages and tabs with hidden tabs, next/previous with wrap-around, OnChanging
// refusing, clicks and keys, owner-drawn tabs, OnShow of pages.
#include "qmx/toolkit/PageControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "ComCtrlsFixture.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/Panel.h"

namespace qmx::test {
namespace {

// The control is made focusable through TabStop and StrongFocus so that SetFocus and the key tests
// can place the focus inside a page.
class TEditBox : public TWinControl {
public:
    explicit TEditBox(TComponent* owner) : TWinControl(owner) {
        SetTabStop(true);
        SetBounds(8, 8, 100, 21);
        Widget()->setFocusPolicy(Qt::StrongFocus);
    }
};

// The fixture builds four sheets named ts1 to ts4, each owned by the form and attached through
// SetPageControl. OnChanging logs the page that is still active and answers with allowChange.
// OnChange logs the page that is active after the switch.
class PageControlTest : public ComCtrlsFixture {
protected:
    void SetUp() override {
        ComCtrlsFixture::SetUp();
        pages = Make<TPageControl>("pgOption");
        pages->SetBounds(0, 0, 400, 300);
        for (const char* caption : {"基本选项", "系统选项", "其它", "说明"}) {
            auto* sheet = new TTabSheet(form);
            // sheets.size() + 1 is read before push_back, which gives the names ts1 to ts4.
            sheet->SetName("ts" + std::to_string(sheets.size() + 1));
            sheet->SetPageControl(pages);
            sheet->SetCaption(UiText(caption));
            sheets.push_back(sheet);
        }
        pages->OnChange = TNotifyEvent(nullptr, [this](TObject*) {
            // OnChange reads ActivePage after the switch. OnChanging reads it before, so a move
            // from ts1 to ts3 logs "changing ts1" then "change ts3".
            log.push_back("change " + pages->ActivePage()->Name());
        });
        pages->OnChanging = TTabChangingEvent(nullptr, [this](TObject*, bool& allow) {
            log.push_back("changing " + pages->ActivePage()->Name());
            allow = allowChange;
        });
    }

    QTabBar* Bar() const { return pages->Widget()->findChild<QTabBar*>(); }
    // Only tabs that are shown appear in the QTabBar, so this lists visible tab captions only.
    std::vector<std::string> BarTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < Bar()->count(); ++i) texts.push_back(Bar()->tabText(i).toStdString());
        return texts;
    }

    TPageControl* pages = nullptr;
    std::vector<TTabSheet*> sheets;
    bool allowChange = true;
};

TEST_F(PageControlTest, TheFirstPageBecomesActiveAndOnlyTheActivePageIsVisible) {
    EXPECT_EQ(pages->PageCount(), 4);
    // The first sheet added becomes active without any SetActivePage call.
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(pages->TabIndex(), 0);
    ShowForm();
    EXPECT_TRUE(sheets[0]->Widget()->isVisible());
    EXPECT_FALSE(sheets[1]->Widget()->isVisible());
    // The page fills the display area inside the frame below the tabs.
    const TRect display = pages->DisplayRect();
    EXPECT_EQ(sheets[0]->BoundsRect(), display);
    EXPECT_EQ(display.Left, 4);
    EXPECT_GT(display.Top, Bar()->geometry().bottom());

    // Switching in code swaps which sheet widget is visible and moves the tab bar's current index.
    pages->SetActivePageIndex(2);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_TRUE(sheets[2]->Widget()->isVisible());
    EXPECT_FALSE(sheets[0]->Widget()->isVisible());
    EXPECT_EQ(Bar()->currentIndex(), 2);
    EXPECT_TRUE(log.empty()) << "setting the page in code runs no events";
    // An index past the last page gives no active page and TabIndex -1 rather than an error.
    pages->SetActivePageIndex(9);
    EXPECT_EQ(pages->ActivePage(), nullptr);
    EXPECT_EQ(pages->TabIndex(), -1);
}

TEST_F(PageControlTest, HiddenTabsKeepTheirPagesButTabIndexesSkipThem) {
    // Hiding ts2's tab keeps the page, so PageCount stays 4 while TabCount drops to 3.
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pages->PageCount(), 4);
    EXPECT_EQ(pages->TabCount(), 3);
    EXPECT_EQ(BarTexts(), (std::vector<std::string>{"基本选项", "其它", "说明"}));
    struct Case {
        int Page;
        int TabIndex;
    };
    // The hidden page has tab index -1 and the later pages shift down by one, while page indexes
    // stay 0 to 3.
    for (const Case& c : {Case{0, 0}, Case{1, -1}, Case{2, 1}, Case{3, 2}}) {
        EXPECT_EQ(sheets[static_cast<std::size_t>(c.Page)]->TabIndex(), c.TabIndex) << "page " << c.Page;
        EXPECT_EQ(sheets[static_cast<std::size_t>(c.Page)]->PageIndex(), c.Page);
    }
    EXPECT_EQ(pages->PageOfTab(1), sheets[2]);
    EXPECT_EQ(pages->TabCaption(1), UiText("其它"));

    // A hidden page can still be shown in code; no tab is selected then.
    pages->SetActivePage(sheets[1]);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(pages->TabIndex(), -1);
    // Its tab coming back selects it.
    sheets[1]->SetTabVisible(true);
    EXPECT_EQ(pages->TabIndex(), 1);
    EXPECT_EQ(BarTexts().size(), 4u);
    EXPECT_EQ(Bar()->currentIndex(), 1);

    // Hiding the active page's tab moves to the page that takes its place.
    sheets[1]->SetTabVisible(false);
    // sheets[2] now holds tab index 1, the slot the hidden tab had.
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(pages->TabIndex(), 1);
}

TEST_F(PageControlTest, NextAndPreviousWrapAroundAndSkipHiddenTabs) {
    sheets[1]->SetTabVisible(false);
    struct Case {
        int From;
        bool Forward;
        int To;
    };
    // With ts2 hidden, the visible cycle is 0, 2, 3, 0. Starting on the hidden page 1, forward
    // reaches 2 and backward reaches 0.
    for (const Case& c : {Case{0, true, 2}, Case{2, true, 3}, Case{3, true, 0}, Case{0, false, 3},
                          Case{2, false, 0}, Case{1, true, 2}, Case{1, false, 0}}) {
        pages->SetActivePage(sheets[static_cast<std::size_t>(c.From)]);
        log.clear();
        pages->SelectNextPage(c.Forward);
        EXPECT_EQ(pages->ActivePage(), sheets[static_cast<std::size_t>(c.To)])
            << "from " << c.From << (c.Forward ? " forward" : " backward");
        const std::string from = sheets[static_cast<std::size_t>(c.From)]->Name();
        const std::string to = sheets[static_cast<std::size_t>(c.To)]->Name();
        // Each move made through SelectNextPage asks OnChanging with the old page and then runs
        // OnChange with the new one.
        EXPECT_EQ(log, (std::vector<std::string>{"changing " + from, "change " + to}));
    }
    // FindNextPage itself can include hidden tabs.
    EXPECT_EQ(pages->FindNextPage(sheets[0], true, false), sheets[1]);
    EXPECT_EQ(pages->FindNextPage(nullptr, true, true), sheets[0]);
    EXPECT_EQ(pages->FindNextPage(nullptr, false, true), sheets[3]);
}

TEST_F(PageControlTest, OnChangingCanRefuseAChange) {
    allowChange = false;
    // A refused change logs only the question; OnChange does not run.
    pages->SelectNextPage(true);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(log, (std::vector<std::string>{"changing ts1"}));

    // A click on a tab asks as well; the tab bar keeps showing the page that stays.
    ShowForm();
    log.clear();
    // TabRect is in the page control's coordinates. Subtracting the bar's position turns its
    // centre into QTabBar coordinates for the click.
    const TRect tab = pages->TabRect(2);
    QTest::mouseClick(Bar(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(tab.Left + tab.Width() / 2, tab.Top + tab.Height() / 2) - Bar()->pos());
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    // The bar snaps back to tab 0 instead of showing the refused tab.
    EXPECT_EQ(Bar()->currentIndex(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"changing ts1"}));

    allowChange = true;
    log.clear();
    QTest::mouseClick(Bar(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(tab.Left + tab.Width() / 2, tab.Top + tab.Height() / 2) - Bar()->pos());
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(Bar()->currentIndex(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"changing ts1", "change ts3"}));
}

TEST_F(PageControlTest, CtrlTabInsideThePageControlSelectsTheNextPage) {
    // edFirst sits on the first page. edOutside is on the form at top 320, below the 300-pixel
    // page control.
    auto* edit = Make<TEditBox>("edFirst", sheets[0]);
    auto* outside = Make<TEditBox>("edOutside");
    outside->SetTop(320);
    // With ts3 hidden, Ctrl+Tab cycles 0, 1, 3, 0 and Ctrl+Shift+Tab steps back from 0 to 3.
    sheets[2]->SetTabVisible(false);
    ShowForm();
    edit->SetFocus();
    ASSERT_TRUE(edit->Focused());

    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePage(), sheets[3]) << "the hidden tab is skipped";
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePage(), sheets[0]) << "wraps to the first page";
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->ActivePage(), sheets[3]) << "and back to the last";

    outside->SetFocus();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab only turns pages while the focus is inside the page control.
    EXPECT_EQ(pages->ActivePage(), sheets[3]) << "not while the focus is outside";
}

TEST_F(PageControlTest, TheFocusLeavesThePageFirstAndAnExitThatKeepsItKeepsThePage) {
    auto* edit = Make<TEditBox>("edDate", sheets[0]);
    auto* second = Make<TEditBox>("edSecond", sheets[1]);
    bool keep = true;
    // While keep is true, the exit handler pulls the focus back. The change then does not happen
    // and the first page stays.
    edit->OnExit = TNotifyEvent(nullptr, [&](TObject*) {
        log.push_back("exit edDate");
        if (keep) edit->SetFocus();
    });
    ShowForm();
    edit->SetFocus();
    log.clear();

    pages->SelectNextPage(true);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(pages->TabIndex(), 0);
    EXPECT_TRUE(edit->Focused());

    keep = false;
    log.clear();
    pages->SelectNextPage(true);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(form->ActiveControl(), second) << "the first control of the new page";
    // The order shows that OnChanging runs before the focus leaves the old page and OnChange runs
    // after the exit.
    EXPECT_EQ(log, (std::vector<std::string>{"changing ts1", "exit edDate", "change ts2"}));
}

TEST_F(PageControlTest, PagesAreToldWhenTheyComeIntoViewAndLeaveIt) {
    for (TTabSheet* sheet : sheets) {
        sheet->OnShow = TNotifyEvent(nullptr, [this](TObject* s) { log.push_back("show " + static_cast<TTabSheet*>(s)->Name()); });
        sheet->OnHide = TNotifyEvent(nullptr, [this](TObject* s) { log.push_back("hide " + static_cast<TTabSheet*>(s)->Name()); });
    }
    ShowForm();
    // Showing the form fires OnShow for the active page only.
    EXPECT_EQ(log, (std::vector<std::string>{"show ts1"}));
    log.clear();
    pages->SetActivePage(sheets[1]);
    // The new page is shown before the old one is hidden.
    EXPECT_EQ(log, (std::vector<std::string>{"show ts2", "hide ts1"}));
}

TEST_F(PageControlTest, OwnerDrawnTabsArePaintedByOnDrawTab) {
    struct Drawn {
        int Tab;
        TRect Rect;
        bool Active;
    };
    std::vector<Drawn> drawn;
    // With ts2's tab hidden there are three visible tabs, and the active sheets[2] is visible tab
    // 1.
    sheets[1]->SetTabVisible(false);
    pages->SetOwnerDraw(true);
    pages->OnDrawTab = TDrawTabEvent(nullptr, [&](TCustomTabControl* control, int tab, const TRect& rect, bool active) {
        drawn.push_back({tab, rect, active});
        // Paint the tab red on the canvas, in the control's coordinates.
        control->Canvas()->Brush()->SetColor(clRed);
        control->Canvas()->FillRect(rect);
    });
    pages->SetActivePage(sheets[2]);
    ShowForm();
    // Only the paints made by the grab below are counted; earlier paints are cleared away.
    drawn.clear();
    // The grab paints the control, calling OnDrawTab once per visible tab with its visible tab
    // index.
    const QImage image = pages->Widget()->grab().toImage();
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].Tab, i);
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].Rect, pages->TabRect(i));
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].Active, i == 1) << "the active tab is the second visible one";
    }
    const TRect r = pages->TabRect(2);
    // A red pixel in the middle of tab 2 shows that the handler's canvas drawing reached the
    // widget.
    EXPECT_EQ(image.pixelColor(r.Left + r.Width() / 2, r.Top + r.Height() / 2), QColor(Qt::red));
}

TEST_F(PageControlTest, RemovingPagesAndMovingThem) {
    pages->SetActivePage(sheets[1]);
    // Moving ts4 to index 0 gives the page order ts4, ts1, ts2, ts3. The tabs follow, which puts
    // the active ts2 on tab 2.
    sheets[3]->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0), sheets[3]);
    EXPECT_EQ(BarTexts().front(), "说明");
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(pages->TabIndex(), 2) << "the selection stays on the active page's tab";

    delete sheets[1]; // the active page goes: the next one takes over
    // The vector is kept in step: it is now ts1, ts3, ts4. In page order ts3 followed ts2, so it
    // becomes the active page.
    sheets.erase(sheets.begin() + 1);
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(pages->TabIndex(), sheets[1]->TabIndex());

    // Detaching removes the page from the control, drops its tab index to -1 and clears its
    // parent.
    sheets[0]->SetPageControl(nullptr);
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(sheets[0]->TabIndex(), -1);
    EXPECT_EQ(sheets[0]->Parent(), nullptr);
    delete sheets[0];
    // Two pages remain, so index 2 is out of range.
    EXPECT_THROW(pages->Pages(2), EListError);
}

} // namespace
} // namespace qmx::test
