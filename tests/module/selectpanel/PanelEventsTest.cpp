// The lookup request and the events the panel passes on from its parts.
#include "SelectPanelFixture.h"

#include <QAbstractItemView>
#include <QtTest/QTest>

namespace qmx::test {
namespace {

// Each lookup button focuses its control, sends the form a request naming it, and only then raises
// OnOpenWinClick with the panel and that control.
TEST_F(SelectPanelFixture, LookupButtonsAskTheOwnerFormForTheirControl) {
    TSelectPanel* panel = MakePanel("spLookup");
    panel->SetStyle(sp_UserChoice);
    std::vector<std::string> order;
    TWinControl* focusedAtRequest = nullptr;
    // The check on form->requests proves the request is delivered before this handler runs.
    panel->OnOpenWinClick = TOpenWinEvent(nullptr, [&](TSelectPanel* senderParent, TWinControl* sender) {
        EXPECT_EQ(senderParent, panel);
        // The form has had the request by now.
        EXPECT_EQ(form->requests.back(), sender);
        order.push_back(sender->Name());
    });
    panel->BeginButton()->Click();
    // Read right after the first click: the begin edit already has the focus.
    focusedAtRequest = form->ActiveControl();
    panel->EndButton()->Click();
    // Unchecking the user choice brings the list page forward, so the list button's control is the
    // value list.
    panel->SetUserChoice(false);
    panel->ListButton()->Click();
    ASSERT_EQ(form->requests.size(), 3u);
    EXPECT_EQ(form->requests[0], panel->BeginEdit());
    EXPECT_EQ(form->requests[1], panel->EndEdit());
    EXPECT_EQ(form->requests[2], panel->ValueList());
    // The request's WParam is 0.
    EXPECT_EQ(form->wParams[0], 0u);
    EXPECT_EQ(focusedAtRequest, panel->BeginEdit());
    EXPECT_EQ(form->ActiveControl(), panel->ValueList());
    EXPECT_EQ(order, (std::vector<std::string>{"BeginEdit", "EndEdit", "ValueList"}));
}

TEST_F(SelectPanelFixture, KeysComeFromTheInnerControl) {
    TSelectPanel* panel = MakePanel("spKeys");
    std::vector<TObject*> downs;
    std::string pressed;
    // The sender is the inner edit, not the panel, as the last check shows.
    panel->OnKeyDown = TKeyEvent(nullptr, [&](TObject* sender, Word&, TShiftState) { downs.push_back(sender); });
    panel->OnKeyPress = TKeyPressEvent(nullptr, [&](TObject*, char& key) {
        pressed += key;
        // Zeroing the key keeps the character out of the edit: all of "axb" reaches the handler,
        // but the text is "ab".
        if (key == 'x') key = 0; // swallowed
    });
    panel->EndEdit()->SetFocus();
    QTest::keyClicks(panel->EndEdit()->Widget(), "axb");
    EXPECT_EQ(pressed, "axb");
    EXPECT_EQ(panel->EndEdit()->Text(), "ab");
    ASSERT_FALSE(downs.empty());
    EXPECT_EQ(downs.front(), panel->EndEdit());
}

TEST_F(SelectPanelFixture, ClicksAndMouseKeepEditsAsSenderInPanelCoordinates) {
    TSelectPanel* panel = MakePanel("spMouse");
    std::vector<TObject*> clicks;
    std::vector<std::pair<int, int>> downs;
    std::vector<TObject*> downSenders;
    panel->OnClick = TNotifyEvent(nullptr, [&](TObject* sender) { clicks.push_back(sender); });
    panel->OnMouseDown = TMouseEvent(nullptr, [&](TObject* sender, TMouseButton, TShiftState, int x, int y) {
        downSenders.push_back(sender);
        downs.emplace_back(x, y);
    });
    // The edit's click comes through with the edit as sender, while a click on the range page
    // itself comes through with the panel as sender.
    panel->BeginEdit()->Click();
    panel->RangePage()->Click();
    EXPECT_EQ(clicks, (std::vector<TObject*>{panel->BeginEdit(), panel}));

    TVaskMaskEdit* edit = panel->BeginEdit();
    // The edit's handler is called directly. The panel adds the edit's offset in the page and the
    // page's offset in the panel, so (3, 4) arrives as edit.Left + page.Left + 3 and edit.Top +
    // page.Top + 4.
    edit->OnMouseDown(edit, mbLeft, TShiftState(), 3, 4);
    // A mouse event of the page is passed on with the panel as sender and only the page's offset
    // added.
    panel->RangePage()->OnMouseDown(panel->RangePage(), mbLeft, TShiftState(), 1, 1);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downSenders[0], edit);
    EXPECT_EQ(downs[0], std::make_pair(edit->Left() + panel->RangePage()->Left() + 3,
                                       edit->Top() + panel->RangePage()->Top() + 4));
    EXPECT_EQ(downSenders[1], panel);
    EXPECT_EQ(downs[1], std::make_pair(panel->RangePage()->Left() + 1, panel->RangePage()->Top() + 1));
}

TEST_F(SelectPanelFixture, ChoiceBoxClickIsThePanelsClick) {
    TSelectPanel* panel = MakePanel("spChoiceClick");
    panel->SetStyle(sp_UserChoice);
    std::vector<TObject*> clicks;
    panel->OnClick = TNotifyEvent(nullptr, [&](TObject* sender) { clicks.push_back(sender); });
    // The choice box starts checked in this style, so the click both raises the panel's OnClick
    // and turns the user choice off.
    panel->ChoiceBox()->Click();
    EXPECT_EQ(clicks, std::vector<TObject*>{panel});
    EXPECT_FALSE(panel->UserChoice());
}

TEST_F(SelectPanelFixture, SetFocusReachesTheListWhenItIsInForce) {
    TSelectPanel* panel = MakePanel("spFocus");
    // In sp_Range the focus goes elsewhere than the list; in sp_Discrete it goes to the list.
    panel->SetFocus();
    EXPECT_NE(form->ActiveControl(), panel->ValueList());
    panel->SetStyle(sp_Discrete);
    // Focus is moved away first, so the second SetFocus has to move it back.
    other->SetFocus();
    panel->SetFocus();
    EXPECT_EQ(form->ActiveControl(), panel->ValueList());
}

class ListClickFixture : public SelectPanelFixture {
protected:
    // Sets up a discrete panel with two rows, keeps the viewport of its visible item view for real
    // mouse clicks, and leaves the focus on another control so that a click has to take it.
    void SetUp() override {
        SelectPanelFixture::SetUp();
        panel = MakePanel("spClick");
        panel->SetBounds(8, 8, 300, 150);
        panel->SetStyle(sp_Discrete);
        for (const char* value : {"a", "b"}) panel->AddValueRow({value});
        // The list widget can hold several item views; the viewport of the last visible one is
        // kept, and it stays null if none is visible, which every test asserts first.
        for (QAbstractItemView* view : panel->ValueList()->Widget()->findChildren<QAbstractItemView*>())
            if (view->isVisible()) viewport = view->viewport();
        other->SetFocus();
    }
    TSelectPanel* panel = nullptr;
    QWidget* viewport = nullptr;
};

TEST_F(ListClickFixture, ClickTakesTheFocusFirst) {
    ASSERT_NE(viewport, nullptr);
    TListItem* changingFor = nullptr;
    bool focusedWhenAsked = false;
    // When the change is asked, the list already has the focus, and the change is reported as
    // ctState with the panel as sender.
    panel->OnItemChanging = TLVChangingEvent(nullptr, [&](TObject* sender, TListItem* item, TItemChange change, bool& allow) {
        EXPECT_EQ(sender, panel);
        EXPECT_EQ(change, ctState);
        changingFor = item;
        focusedWhenAsked = panel->ValueList()->Focused();
        allow = true;
    });
    // The point (5, 5) is expected to fall on the first row.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(form->ActiveControl(), panel->ValueList());
    EXPECT_TRUE(focusedWhenAsked);
    EXPECT_EQ(changingFor, panel->Items()->Item(0));
    EXPECT_TRUE(panel->Items()->Item(0)->Selected());
}

TEST_F(ListClickFixture, RefusedChangeLeavesTheRowAlone) {
    ASSERT_NE(viewport, nullptr);
    // Refusing the change keeps the clicked row unselected.
    panel->OnItemChanging = TLVChangingEvent(nullptr, [&](TObject*, TListItem*, TItemChange, bool& allow) { allow = false; });
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(panel->Items()->Item(0)->Selected());
}

TEST_F(ListClickFixture, NoFocusNoClick) {
    ASSERT_NE(viewport, nullptr);
    // Whoever is left keeps the focus: the list may not act on the click.
    other->OnExit = TNotifyEvent(nullptr, [&](TObject*) { other->SetFocus(); });
    int downs = 0;
    // Counting mouse-downs shows that the panel passes none on when the list could not get the
    // focus.
    panel->OnMouseDown = TMouseEvent(nullptr, [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; });
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(form->ActiveControl(), other);
    EXPECT_FALSE(panel->Items()->Item(0)->Selected());
    EXPECT_EQ(downs, 0);
}

} // namespace
} // namespace qmx::test
