// The list box: items, the selected item, several selected items, OnClick for the user's
// changes only, owner drawing.
#include <QImage>
#include <QListView>

#include "ControlFixture.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ListBox.h"

namespace qmx::test {
namespace {

// Each test starts from a 150 by 120 list box holding the four items "one" to "four", with nothing
// selected. It also counts OnClick calls, so a test can check that selection made by the program
// fires none.
class ListBoxTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        list = Make<TListBox>("lbItems");
        list->SetBounds(10, 10, 150, 120);
        list->Items()->SetText("one\r\ntwo\r\nthree\r\nfour");
        list->OnClick = TNotifyEvent(nullptr, [this](TObject*) { ++clicks; });
    }
    // The control's widget is a QListView. Through it the tests read Qt's own current row and item
    // geometry, so they check that the control and the widget agree.
    QListView* View() const { return static_cast<QListView*>(list->Widget()); }
    TListBox* list = nullptr;
    int clicks = 0;
};

// The program selects through SetItemIndex and SetSelected without firing OnClick. Deselecting the
// only selected item puts ItemIndex back to -1. Index 4 is one past the last of the four items, so
// Selected raises EListError.
TEST_F(ListBoxTest, TheProgramSelectsWithoutClicks) {
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(2);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_EQ(View()->currentIndex().row(), 2);
    list->SetSelected(2, false);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);
    EXPECT_THROW(list->Selected(4), EListError);
}

// The Down key from item 0 lands on item 1 and counts one click. A mouse click on row 3 counts the
// second.
TEST_F(ListBoxTest, KeysAndClicksOfTheUserFireOnClick) {
    list->SetItemIndex(0);
    Key(list, Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // The click point comes from Qt's own rectangle for row 3, so it lands on that row whatever
    // item height the style gives.
    const QRect second = View()->visualRect(View()->model()->index(3, 0));
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(clicks, 2);
}

// Inserting "zero" at 0 shifts the selected "two" from 1 to 2. Deleting index 2 removes the
// selected item, so ItemIndex becomes -1. Item 1 is then "one"; after sorting, "one" is again at
// index 1, and Get confirms that the selection follows the item.
TEST_F(ListBoxTest, ItemChangesKeepTheSelectedItem) {
    list->SetItemIndex(1);
    list->Items()->Insert(0, "zero");
    EXPECT_EQ(list->ItemIndex(), 2);
    list->Items()->Delete(2);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(1);
    list->SetSorted(true);
    EXPECT_EQ(list->Items()->CommaText(), "four,one,three,zero");
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Items()->Get(list->ItemIndex()), "one");
    EXPECT_EQ(clicks, 0);
}

// With MultiSelect on, each SetSelected adds an item to the selection on its own. SetItemIndex
// then moves the focus without dropping the two selected items, and ClearSelection empties the
// selection.
TEST_F(ListBoxTest, MultiSelect) {
    list->SetMultiSelect(true);
    list->SetSelected(0, true);
    list->SetSelected(3, true);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(3));
    EXPECT_FALSE(list->Selected(1));
    list->SetItemIndex(2); // moves the focus only
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(list->SelCount(), 2);
    list->ClearSelection();
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(clicks, 0);
}

// At 22 pixels an item, y = 30 falls in the second row (22 to 43), giving index 1. y = 115 lies
// past the four rows (4 * 22 = 88), so it gives -1 when the point must be on an item and 4 (the
// item count) otherwise. Grabbing the form calls OnDrawItem per item, and only item 0 carries
// odSelected.
TEST_F(ListBoxTest, OwnerDrawnItemsGetTheirHeightAndPainter) {
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(22);
    list->SetItemIndex(0);
    std::vector<std::pair<int, bool>> drawn;
    list->OnDrawItem = TDrawItemEvent(nullptr, [&](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
        drawn.emplace_back(index, state.Contains(odSelected));
        list->Canvas()->Brush()->SetColor(clLime);
        list->Canvas()->FillRect(rect);
    });
    EXPECT_EQ(list->ItemRect(1).Height(), 22);
    EXPECT_EQ(list->ItemAtPos({5, 30}, true), 1);
    EXPECT_EQ(list->ItemAtPos({5, 115}, true), -1);
    EXPECT_EQ(list->ItemAtPos({5, 115}, false), 4);
    const QImage image = form->Grab();
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], std::make_pair(0, true));
    EXPECT_EQ(drawn[1], std::make_pair(1, false));
    const TRect r = list->ItemRect(2);
    const QPoint inside = View()->mapTo(form->Widget(), QPoint(r.Left + 5, r.Top + 5));
    // Item 2 was filled by the handler, so a pixel five pixels inside its rectangle, mapped to
    // form coordinates, must have the handler's fill colour.
    EXPECT_EQ(QColor(image.pixel(inside)), QColor(Qt::green));
    EXPECT_FALSE(list->Canvas()->HandleAllocated());
}

// The items are stored as Big5 bytes before the charset is set. The model must still show the
// Unicode text, so setting the charset to 136 decodes items already held.
TEST_F(ListBoxTest, Big5ItemsAreShownOnceTheCharsetIs136) {
    list->Items()->SetText(Utf8ToAnsi("條件", CP_BIG5));
    list->Font()->SetCharset(CHINESEBIG5_CHARSET);
    EXPECT_EQ(View()->model()->index(0, 0).data().toString(), QString::fromUtf8("條件"));
}

} // namespace
} // namespace qmx::test
