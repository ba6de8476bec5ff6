// List view: report columns, in-place caption editing with OnEditing / OnEdited, sorting with a
// compare event, selection events, deletion events, view styles.
#include "qmx/toolkit/ListView.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStackedLayout>
#include <QTest>
#include <QTreeView>

#include "ComCtrlsFixture.h"
#include "qmx/toolkit/Button.h"

namespace qmx::test {
namespace {

// The fixture builds a report-style list view with two columns: column 0 sizes itself and column 1
// is 80 pixels wide. It adds three items in the order plan B, plan A, plan C, so Item(0) is plan B
// until something sorts the list. Each item carries its creation date as sub-item 0, which is what
// column 1 shows.
class ListViewTest : public ComCtrlsFixture {
protected:
    void SetUp() override {
        ComCtrlsFixture::SetUp();
        lv = Make<TListView>("lstCondition");
        lv->SetBounds(0, 0, 300, 200);
        // vsReport puts the QTreeView in front inside the control's stacked layout, so Tree() and
        // Editor() refer to the widget that is actually showing.
        lv->SetViewStyle(vsReport);
        TListColumn* name = lv->Columns()->Add();
        name->SetCaption(UiText("方案名称"));
        // Because column 0 has AutoSize, its width is the viewport width minus the 80 pixels of
        // column 1, as the first test checks.
        name->SetAutoSize(true);
        TListColumn* date = lv->Columns()->Add();
        date->SetCaption(UiText("创建时间"));
        date->SetWidth(80);
        // The captions are added out of alphabetical order so that any sort visibly moves items.
        // The dates put plan C newest and plan A oldest.
        for (auto [caption, created] : {std::pair{"plan B", "2024/01/03"}, std::pair{"plan A", "2023/12/31"},
                                     std::pair{"plan C", "2024/02/01"}}) {
            TListItem* item = lv->Items()->Add();
            item->SetCaption(caption);
            item->SubItems()->Add(created);
        }
    }

    // Tree looks up the first QTreeView child again on every call instead of caching it.
    QTreeView* Tree() const { return lv->Widget()->findChild<QTreeView*>(); }
    // The in-place editor is installed as the index widget on column 0 of the row being edited.
    // This returns null when no edit is open there or when that widget is not a QLineEdit.
    QLineEdit* Editor(int row) const {
        return qobject_cast<QLineEdit*>(Tree()->indexWidget(Tree()->model()->index(row, 0)));
    }
    // Captions gives the item order as the toolkit keeps it, and Shown gives column 0 of the Qt
    // model. Comparing the two shows whether the display followed a sort.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < lv->Items()->Count(); ++i) captions.push_back(lv->Items()->Item(i)->Caption());
        return captions;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (int i = 0; i < Tree()->model()->rowCount(); ++i)
            texts.push_back(Tree()->model()->index(i, 0).data().toString().toStdString());
        return texts;
    }
    // Every selection change logs two entries: "change <caption> <enum name>" (the name comes from
    // EnumTypeInfo, e.g. "ctState"), then "select <caption> on|off". The tests compare these logs
    // entry by entry, so both their order and their count matter.
    void LogSelection() {
        lv->OnChange = TLVChangeEvent(nullptr, [this](TObject*, TListItem* item, TItemChange change) {
            log.push_back("change " + item->Caption() + " " + std::string(EnumTypeInfo(change).NameOf(change)));
        });
        lv->OnSelectItem = TLVSelectItemEvent(nullptr, [this](TObject*, TListItem* item, bool selected) {
            log.push_back("select " + item->Caption() + (selected ? " on" : " off"));
        });
    }

    TListView* lv = nullptr;
};

TEST_F(ListViewTest, ReportColumnsAreShownWithTheirWidthsAndCaptions) {
    ShowForm();
    QHeaderView* header = Tree()->header();
    EXPECT_EQ(header->count(), 2);
    EXPECT_EQ(Tree()->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("创建时间"));
    EXPECT_EQ(header->sectionSize(1), 80);
    // The AutoSize column takes what the fixed one leaves.
    EXPECT_EQ(header->sectionSize(0), Tree()->viewport()->width() - 80);
    // Width of the AutoSize column reports the size Qt actually gave the section.
    EXPECT_EQ(lv->Column(0)->Width(), header->sectionSize(0));
    EXPECT_EQ(Tree()->model()->index(2, 1).data().toString(), QStringLiteral("2024/02/01"));

    lv->Column(1)->SetAlignment(taRightJustify);
    // Alignment reaches the model through TextAlignmentRole. Masking with AlignHorizontal_Mask
    // ignores whatever vertical flag comes with it.
    EXPECT_EQ(Tree()->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // Changing sub-item 0 of item 0 updates cell (0, 1) of the Qt model at once.
    lv->Items()->Item(0)->SubItems()->SetStrings(0, "2024/01/04");
    EXPECT_EQ(Tree()->model()->index(0, 1).data().toString(), QStringLiteral("2024/01/04"));

    // Hiding the column headers hides the same QHeaderView object, so the header pointer taken
    // earlier stays usable.
    lv->SetShowColumnHeaders(false);
    EXPECT_TRUE(header->isHidden());
    // Deleting column 1 removes its model column, leaving only the caption column.
    lv->Columns()->Delete(1);
    EXPECT_EQ(Tree()->model()->columnCount(), 1);
}

TEST_F(ListViewTest, AnInPlaceEditRevertedByOnEditedKeepsTheCaption) {
    // The OK button is the form's default, so a Return that escaped the editor would log "ok". The
    // expected log proves that it does not.
    auto* ok = Make<TButton>("btnOk");
    ok->SetTop(250);
    ok->SetDefault(true);
    ok->OnClick = TNotifyEvent(nullptr, [this](TObject*) { log.push_back("ok"); });
    // OnEditing only logs here and leaves allow as it is, so the edit is permitted.
    lv->OnEditing = TLVEditingEvent(nullptr, [this](TObject*, TListItem* item, bool&) {
        log.push_back("editing " + item->Caption());
    });
    // The typed text arrives by reference. Writing the old caption back into it turns the rename
    // into no change.
    lv->OnEdited = TLVEditedEvent(nullptr, [this](TObject*, TListItem* item, AnsiString& text) {
        log.push_back("edited " + item->Caption() + " -> " + text);
        text = item->Caption(); // the name is refused: back to the old one
    });
    ShowForm();
    TListItem* item = lv->Items()->Item(1);
    // EditCaption returns true once an editor is open on the item. Item(1) is plan A, because no
    // sort has run.
    ASSERT_TRUE(item->EditCaption());
    ASSERT_TRUE(lv->IsEditing());
    QLineEdit* editor = Editor(1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("plan A"));
    // Selecting all first makes the typed keys replace "plan A" instead of being appended to it.
    editor->selectAll();
    QTest::keyClicks(editor, "new name");
    QTest::keyClick(editor, Qt::Key_Return);
    Application->ProcessMessages(); // the editor commits through the event queue

    EXPECT_FALSE(lv->IsEditing());
    EXPECT_EQ(log, (std::vector<std::string>{"editing plan A", "edited plan A -> new name"}))
        << "Return ends the edit and does not reach the default button";
    EXPECT_EQ(item->Caption(), "plan A");
    // The Qt model keeps the old text as well, not only the TListItem.
    EXPECT_EQ(Tree()->model()->index(1, 0).data().toString(), QStringLiteral("plan A"));
}

TEST_F(ListViewTest, AnAcceptedEditRenamesAndASortedListSortsAgain) {
    // Setting stText sorts at once: B, A, C becomes A, B, C.
    lv->SetSortType(stText);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"plan A", "plan B", "plan C"}));
    AnsiString seen;
    lv->OnEdited = TLVEditedEvent(nullptr, [&](TObject*, TListItem*, AnsiString& text) { seen = text; });
    ShowForm();
    // After the sort, Item(2) is plan C.
    TListItem* item = lv->Items()->Item(2);
    item->SetSelected(true);
    ASSERT_TRUE(item->EditCaption());
    Editor(2)->selectAll();
    QTest::keyClicks(Editor(2), "alpha");
    QTest::keyClick(Editor(2), Qt::Key_Return);
    Application->ProcessMessages();
    EXPECT_EQ(seen, "alpha");
    EXPECT_EQ(item->Caption(), "alpha");
    // Because the list stays sorted by text, the rename re-sorts it. "alpha" compares below "plan
    // A", so the item moves from index 2 to index 0.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"alpha", "plan A", "plan B"}));
    EXPECT_EQ(Shown(), Captions());
    EXPECT_EQ(item->Index(), 0);
    EXPECT_TRUE(item->Selected()) << "the selection moves with the item";
    EXPECT_EQ(lv->Selected(), item);
}

TEST_F(ListViewTest, EscapeRefusalAndReadOnlyOpenOrCloseNoEdit) {
    // The cancel button would catch an Escape that leaves the editor. The empty log shows that the
    // editor consumes it.
    auto* cancel = Make<TButton>("btnCancel");
    cancel->SetTop(250);
    cancel->SetCancel(true);
    cancel->OnClick = TNotifyEvent(nullptr, [this](TObject*) { log.push_back("cancel"); });
    lv->OnEdited = TLVEditedEvent(nullptr, [this](TObject*, TListItem*, AnsiString&) { log.push_back("edited"); });
    ShowForm();
    ASSERT_TRUE(lv->Items()->Item(0)->EditCaption());
    QTest::keyClicks(Editor(0), "x");
    // Escape ends the edit without OnEdited, so the typed "x" is dropped and Item(0) keeps "plan
    // B".
    QTest::keyClick(Editor(0), Qt::Key_Escape);
    EXPECT_FALSE(lv->IsEditing());
    EXPECT_TRUE(log.empty()) << "Escape runs neither OnEdited nor the cancel button";
    EXPECT_EQ(lv->Items()->Item(0)->Caption(), "plan B");

    // OnEditing refuses plan C only. EditCaption then returns false and no editor stays open.
    lv->OnEditing = TLVEditingEvent(nullptr, [](TObject*, TListItem* item, bool& allow) {
        allow = item->Caption() != "plan C";
    });
    EXPECT_FALSE(lv->Items()->Item(2)->EditCaption());
    EXPECT_FALSE(lv->IsEditing());
    // ReadOnly refuses even plan B, which OnEditing would allow.
    lv->SetReadOnly(true);
    EXPECT_FALSE(lv->Items()->Item(0)->EditCaption());
}

TEST_F(ListViewTest, F2EditsTheFocusedItemsCaption) {
    std::vector<std::string> editing;
    lv->OnEditing = TLVEditingEvent(nullptr, [&](TObject*, TListItem* item, bool&) { editing.push_back(item->Caption()); });
    ShowForm();
    // The list view needs the focus so that the F2 key from Key() reaches it.
    lv->SetFocus();
    lv->Items()->Item(2)->SetSelected(true);
    lv->Items()->Item(2)->SetFocused(true);
    Key(Qt::Key_F2);
    EXPECT_TRUE(lv->IsEditing());
    EXPECT_EQ(editing, (std::vector<std::string>{"plan C"}));
    // CancelEdit closes the editor directly on the item.
    lv->Items()->Item(2)->CancelEdit();
    EXPECT_FALSE(lv->IsEditing());
}

TEST_F(ListViewTest, SortingUsesTheCompareEvent) {
    // By the creation date in the first sub-item, newest first.
    lv->OnCompare = TLVCompareEvent(nullptr, [](TObject*, TListItem* a, TListItem* b, int, int& compare) {
        // The dates are zero-padded as yyyy/mm/dd, so string order is date order. Negating the
        // result gives plan C (2024/02/01), then plan B (2024/01/03), then plan A (2023/12/31).
        compare = -a->SubItems()->Get(0).compare(b->SubItems()->Get(0));
    });
    // Plan B starts at index 0, selected and focused. After the sort it sits at index 1, and the
    // Qt selection model must follow it there.
    TListItem* selected = lv->Items()->Item(0);
    selected->SetSelected(true);
    selected->SetFocused(true);
    EXPECT_TRUE(lv->AlphaSort());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"plan C", "plan B", "plan A"}));
    EXPECT_EQ(Shown(), Captions());
    EXPECT_EQ(lv->Selected(), selected);
    EXPECT_EQ(lv->ItemFocused(), selected);
    EXPECT_TRUE(Tree()->selectionModel()->isSelected(Tree()->model()->index(1, 0)));

    // CustomSort with its own order and data.
    lv->CustomSort([](TListItem* a, TListItem* b, LPARAM data) {
        return static_cast<int>(data) * a->Caption().compare(b->Caption());
    }, 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"plan A", "plan B", "plan C"}));

    // SortType stData sorts with OnCompare when set, and again when an item's data changes.
    static int order[] = {2, 0, 1};
    lv->OnCompare = TLVCompareEvent(nullptr, [](TObject*, TListItem* a, TListItem* b, int, int& compare) {
        compare = *static_cast<int*>(a->Data()) - *static_cast<int*>(b->Data());
    });
    // The list is A, B, C at this point, so plan A weighs 2, plan B 0 and plan C 1. Sorting by
    // data ascending gives B, C, A.
    for (int i = 0; i < 3; ++i) lv->Items()->Item(i)->SetData(&order[i]);
    lv->SetSortType(stData);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"plan B", "plan C", "plan A"}));
    // SetData re-sorts under stData. Plan B now points to the same element as plan A, so both
    // weigh 2 and plan C (1) comes first. The expected order keeps B ahead of A, as they were
    // before.
    lv->Items()->Item(0)->SetData(&order[0]); // plan B now weighs 2
    EXPECT_EQ(Captions(), (std::vector<std::string>{"plan C", "plan B", "plan A"}));
}

TEST_F(ListViewTest, AFailingCompareLeavesTheOrderAndAnInconsistentOneIsHarmless) {
    lv->OnCompare = TLVCompareEvent(nullptr, [](TObject*, TListItem* a, TListItem* b, int, int& compare) {
        // Any comparison that involves plan C throws, so AlphaSort cannot finish.
        if (a->Caption() == "plan C" || b->Caption() == "plan C") throw Exception("no order");
        compare = -a->Caption().compare(b->Caption());
    });
    EXPECT_THROW(lv->AlphaSort(), Exception);
    // The exception reaches the caller and the items keep their insertion order B, A, C.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"plan B", "plan A", "plan C"}));

    // Forty extra items make the sort run many comparisons against the inconsistent answers below.
    for (int i = 0; i < 40; ++i) lv->Items()->Add()->SetCaption("x" + std::to_string(i));
    int calls = 0;
    lv->OnCompare = TLVCompareEvent(nullptr, [&](TObject*, TListItem*, TListItem*, int, int& compare) {
        // The answers cycle 0, 1, -1 for calls 1, 2, 3 and so on, whatever the items are.
        compare = (++calls % 3) - 1; // answers anything
    });
    EXPECT_TRUE(lv->AlphaSort());
    // 3 original items plus 40 added: none is lost or doubled by the sort.
    EXPECT_EQ(lv->Items()->Count(), 43);
}

TEST_F(ListViewTest, SelectionEventsDeselectedFirstThenSelected) {
    LogSelection();
    // In insertion order, Item(0) is plan B and Item(2) is plan C.
    TListItem* a = lv->Items()->Item(0);
    TListItem* c = lv->Items()->Item(2);
    a->SetSelected(true);
    c->SetSelected(true);
    // In single-select mode, selecting plan C first logs plan B's deselection, then plan C's
    // selection.
    EXPECT_EQ(log, (std::vector<std::string>{"change plan B ctState", "select plan B on", "change plan B ctState",
                                             "select plan B off", "change plan C ctState", "select plan C on"}));
    EXPECT_FALSE(a->Selected());
    EXPECT_EQ(lv->Selected(), c);
    EXPECT_EQ(lv->SelCount(), 1);

    // With MultiSelect on, selecting plan B again keeps plan C selected.
    lv->SetMultiSelect(true);
    a->SetSelected(true);
    EXPECT_TRUE(c->Selected());
    EXPECT_EQ(lv->SelCount(), 2);
    EXPECT_EQ(lv->Selected(), a) << "the first selected by position";
    log.clear();
    lv->SetSelected(nullptr);
    EXPECT_EQ(lv->SelCount(), 0);
    // Clearing two selected items logs a change and a select-off entry for each: 4 entries.
    EXPECT_EQ(log.size(), 4u);

    // A click selects as the user sees it.
    ShowForm();
    log.clear();
    // Single selection again, with nothing selected, so the click's log holds only plan A's
    // entries.
    lv->SetMultiSelect(false);
    // Row 1 is plan A. The click goes to the centre of its rectangle, in viewport coordinates.
    const QRect row = Tree()->visualRect(Tree()->model()->index(1, 0));
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(lv->Selected(), lv->Items()->Item(1));
    EXPECT_EQ(lv->ItemFocused(), lv->Items()->Item(1));
    EXPECT_EQ(log, (std::vector<std::string>{"change plan A ctState", "select plan A on"}));
}

TEST_F(ListViewTest, TextChangesAreReportedAndDeletionsToo) {
    LogSelection();
    lv->OnDeletion = TLVDeletedEvent(nullptr, [this](TObject*, TListItem* item) { log.push_back("delete " + item->Caption()); });
    // The rename and the selection happen before log.clear, so any events they raise are dropped.
    lv->Items()->Item(0)->SetCaption("plan Z");
    lv->Items()->Item(0)->SetSelected(true);
    log.clear();
    lv->Items()->Delete(0);
    EXPECT_EQ(log, (std::vector<std::string>{"delete plan Z"})) << "no selection events for a deleted item";
    // After plan Z is gone, Item(0) is plan A. Deleting it leaves only plan C.
    lv->Items()->Item(0)->Delete();
    EXPECT_EQ(lv->Items()->Count(), 1);
    log.clear();
    // Clear runs OnDeletion for each remaining item, here only plan C.
    lv->Items()->Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"delete plan C"}));
    EXPECT_EQ(Tree()->model()->rowCount(), 0);
    EXPECT_EQ(lv->Selected(), nullptr);
    // Asking for an item of the empty list throws instead of returning null.
    EXPECT_THROW(lv->Items()->Item(0), EListError);
}

TEST_F(ListViewTest, ViewStylesSwitchBetweenTheReportAndTheIconView) {
    ShowForm();
    // Both views live in one stacked layout: the tree for vsReport and a single QListView for the
    // other styles.
    auto* stack = lv->Widget()->findChild<QStackedLayout*>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentWidget(), Tree());
    auto* list = lv->Widget()->findChild<QListView*>();
    struct Case {
        TViewStyle Style;
        QListView::ViewMode Mode;
        QListView::Flow Flow;
    };
    // Each style maps to a view mode and a flow of the shared QListView. Only vsList lays items
    // out top to bottom.
    for (const Case& c : {Case{vsIcon, QListView::IconMode, QListView::LeftToRight},
                          Case{vsSmallIcon, QListView::ListMode, QListView::LeftToRight},
                          Case{vsList, QListView::ListMode, QListView::TopToBottom}}) {
        lv->SetViewStyle(c.Style);
        EXPECT_EQ(stack->currentWidget(), list);
        EXPECT_EQ(list->viewMode(), c.Mode);
        EXPECT_EQ(list->flow(), c.Flow);
    }
    // The items and their selection are the same in every style.
    lv->Items()->Item(1)->SetSelected(true);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->model()->index(1, 0)));
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("plan A"));
    lv->SetViewStyle(vsReport);
    // The selection set while the list view was in front is still there after switching back to
    // the tree.
    EXPECT_EQ(lv->Selected(), lv->Items()->Item(1));
}

TEST_F(ListViewTest, ColumnClicksAreReportedWhenColumnClickIsOn) {
    std::vector<int> clicked;
    lv->OnColumnClick = TLVColumnClickEvent(nullptr, [&](TObject*, TListColumn* column) { clicked.push_back(column->Index()); });
    ShowForm();
    QHeaderView* header = Tree()->header();
    // The click lands 5 pixels into section 1, halfway down the header, in header-viewport
    // coordinates.
    const QPoint second(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    lv->SetColumnClick(false);
    // With ColumnClick off, the same click reports nothing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
}

} // namespace
} // namespace qmx::test
