// Status bar: panels as Qt shows them, widths, the simple panel.
#include "qmx/toolkit/StatusBar.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "ComCtrlsFixture.h"

namespace qmx::test {
namespace {

// The fixture places a bare status bar on the fixture's form.
class StatusBarTest : public ComCtrlsFixture {
protected:
    void SetUp() override {
        ComCtrlsFixture::SetUp();
        bar = Make<TStatusBar>("sbMain");
    }
    TStatusBar* bar = nullptr;
};

TEST_F(StatusBarTest, StandsAtTheBottomOfTheForm) {
    // The bar is bottom-aligned, so its bottom edge meets the form's client height and it spans
    // the client width.
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Top() + bar->Height(), form->ClientHeight());
    EXPECT_EQ(bar->Width(), form->ClientWidth());
}

TEST_F(StatusBarTest, PanelsAreShownSideBySideAndTheLastReachesTheRightEdge) {
    TStatusPanel* first = bar->Panels()->Add();
    first->SetText(UiText("就绪"));
    first->SetWidth(100);
    TStatusPanel* second = bar->Panels()->Add();
    second->SetText("F2");
    second->SetAlignment(taRightJustify);
    second->SetWidth(30);
    ASSERT_NE(bar->PanelLabel(1), nullptr);
    EXPECT_EQ(bar->PanelLabel(0)->text(), QString::fromUtf8("就绪"));
    EXPECT_EQ(bar->PanelLabel(0)->geometry().left(), 0);
    EXPECT_EQ(bar->PanelLabel(1)->geometry().left(), 100);
    // Although its width is set to 30, the last panel's label stretches to the bar's right edge.
    EXPECT_EQ(bar->PanelLabel(1)->geometry().right(), bar->Width() - 1);
    EXPECT_TRUE(bar->PanelLabel(1)->alignment() & Qt::AlignRight);

    first->SetWidth(150); // the next panel moves
    EXPECT_EQ(bar->PanelLabel(1)->geometry().left(), 150);
    bar->Panels()->Delete(0);
    // PanelLabel returns null for an index that has no panel, which shows only one label remains.
    EXPECT_EQ(bar->PanelLabel(1), nullptr);
    EXPECT_EQ(bar->PanelLabel(0)->text(), QStringLiteral("F2"));
}

TEST_F(StatusBarTest, TheSimplePanelShowsSimpleTextInsteadOfThePanels) {
    bar->Panels()->Add()->SetText("a");
    bar->Panels()->Add()->SetText("b");
    bar->SetSimpleText(UiText("正在处理"));
    bar->SetSimplePanel(true);
    // In simple mode a single label carries SimpleText and the panel labels are gone. Turning it
    // off brings them back.
    EXPECT_EQ(bar->PanelLabel(1), nullptr);
    EXPECT_EQ(bar->PanelLabel(0)->text(), QString::fromUtf8("正在处理"));
    bar->SetSimplePanel(false);
    EXPECT_EQ(bar->PanelLabel(1)->text(), QStringLiteral("b"));
}

} // namespace
} // namespace qmx::test
