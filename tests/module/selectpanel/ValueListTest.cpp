// The list of discrete values: rows added for the form, columns, repeats, sorting.
#include "SelectPanelFixture.h"

#include <QFontMetrics>

namespace qmx::test {
namespace {

// Captions of all rows in list order, for comparing the list against an expected vector.
std::vector<AnsiString> Captions(TSelectPanel* panel) {
    std::vector<AnsiString> captions;
    for (int i = 0; i < panel->Items()->Count(); ++i) captions.push_back(panel->Items()->Item(i)->Caption());
    return captions;
}

// Every test here starts from one discrete-style panel named spList; the base SetUp runs first
// because MakePanel needs the form.
class ValueListFixture : public SelectPanelFixture {
protected:
    void SetUp() override {
        SelectPanelFixture::SetUp();
        panel = MakePanel("spList");
        panel->SetStyle(sp_Discrete);
    }
    TSelectPanel* panel = nullptr;
};

// A row's first value becomes the caption and the rest sub-items; columns named Data1, Data2 and
// so on are added to fit the widest row, and every row is padded with empty sub-items so each has
// one fewer than there are columns.
TEST_F(ValueListFixture, AddValueRowMakesColumnsAndPadsRows) {
    panel->AddValueRow({"C001", "Acme", "Shanghai"});
    ASSERT_EQ(panel->Columns()->Count(), 3);
    EXPECT_EQ(panel->Columns()->Items(0)->Caption(), "Data1");
    EXPECT_EQ(panel->Columns()->Items(1)->Caption(), "Data2");
    EXPECT_EQ(panel->Columns()->Items(2)->Caption(), "Data3");
    panel->AddValueRow({"C002"});
    ASSERT_EQ(panel->Items()->Count(), 2);
    TListItem* second = panel->Items()->Item(1);
    EXPECT_EQ(second->Caption(), "C002");
    ASSERT_EQ(second->SubItems()->Count(), 2);
    EXPECT_EQ(second->SubItems()->Strings(0), "");
    // A wider row later pads the earlier ones and adds its column.
    panel->AddValueRow({"C003", "a", "b", "c"});
    EXPECT_EQ(panel->Columns()->Count(), 4);
    EXPECT_EQ(panel->Columns()->Items(3)->Caption(), "Data4");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->Items()->Item(i)->SubItems()->Count(), 3) << i;
    EXPECT_EQ(panel->Items()->Item(0)->SubItems()->Strings(1), "Shanghai");
    // Nothing to add, nothing added.
    panel->AddValueRow({});
    EXPECT_EQ(panel->Items()->Count(), 3);
}

TEST_F(ValueListFixture, RowsFromALookupAnswer) {
    // A one-dimensional array with bounds 1 to 3, shaped like a lookup answer; Null comes out as
    // an empty sub-item and the 32-bit 42 as "42".
    VariantArray values(std::vector<ArrayBound>{{1, 3}});
    values[1] = "C001";
    values[2] = Variant::Null();
    values[3] = std::int32_t{42};
    panel->AddVariantRow(Variant(values));
    // A single non-array value gives a row with only a caption, still padded to the two sub-items
    // of the three existing columns.
    panel->AddVariantRow(Variant("C002"));
    ASSERT_EQ(panel->Items()->Count(), 2);
    TListItem* first = panel->Items()->Item(0);
    EXPECT_EQ(first->Caption(), "C001");
    ASSERT_EQ(first->SubItems()->Count(), 2);
    EXPECT_EQ(first->SubItems()->Strings(0), "");
    EXPECT_EQ(first->SubItems()->Strings(1), "42");
    EXPECT_EQ(panel->Items()->Item(1)->SubItems()->Count(), 2);
}

TEST_F(ValueListFixture, ColumnsFitTheirLongestText) {
    // Width of 'W' in the list's font; a column is expected to be that many units per character of
    // its longest text, so "Customer0001" gives 12 units and "a much longer name" 18.
    const int unit = QFontMetrics(panel->ValueList()->Font()->ToQFont()).horizontalAdvance(QLatin1Char('W'));
    panel->AddValueRow({"C1", "a much longer name"});
    panel->AddValueRow({"Customer0001", "b"});
    EXPECT_EQ(panel->Columns()->Items(0)->Width(), unit * 12);
    EXPECT_EQ(panel->Columns()->Items(1)->Width(), unit * 18);
    // Off: the widths stay as they are.
    panel->SetColumnsAutoSize(false);
    panel->AddValueRow({"a very very long caption indeed", "b"});
    EXPECT_EQ(panel->Columns()->Items(0)->Width(), unit * 12);
}

// Any mode but cd_None also turns sorting on. cd_CheckCase drops only exact repeats and sorts by
// bytes, giving "ABC", "abc", "b"; cd_CaseInsensitive keeps the first spelling seen and sorts
// without case, so "a" comes before "ABC".
TEST_F(ValueListFixture, DuplicatesByEachMode) {
    struct Case {
        TCheckDuplicate mode;
        std::vector<AnsiString> added;
        std::vector<AnsiString> want;
    };
    const Case cases[] = {
        {cd_None, {"b", "ABC", "abc", "b"}, {"b", "ABC", "abc", "b"}},
        {cd_CheckCase, {"b", "ABC", "abc", "b"}, {"ABC", "abc", "b"}},
        {cd_CaseInsensitive, {"ABC", "abc"}, {"ABC"}},
        {cd_CaseInsensitive, {"b", "ABC", "abc", "b", "a"}, {"a", "ABC", "b"}},
    };
    for (const Case& c : cases) {
        // Clearing and turning sorting off before each case keeps the previous case's rows and
        // sort setting from carrying over.
        panel->ClearValues();
        panel->SetSortListBox(false);
        panel->SetCheckDuplicate(c.mode);
        EXPECT_EQ(panel->SortListBox(), c.mode != cd_None);
        for (const AnsiString& value : c.added) panel->AddValueRow({value});
        EXPECT_EQ(Captions(panel), c.want) << "mode " << c.mode;
    }
}

// Switching the mode on a filled discrete list removes repeats straight away, keeping the first
// spelling added: "x", "X", "y", "x" become "x", "y".
TEST_F(ValueListFixture, SettingCheckDuplicateOnAFilledListRemovesAtOnce) {
    for (const char* value : {"x", "X", "y", "x"}) panel->AddValueRow({value});
    panel->SetCheckDuplicate(cd_CaseInsensitive);
    EXPECT_EQ(Captions(panel), (std::vector<AnsiString>{"x", "y"}));
    // In force only for the list: a range panel keeps its rows until they are added to.
    TSelectPanel* range = MakePanel("spRangeRows", 8, 200);
    range->AddValueRow({"q"});
    range->AddValueRow({"Q"});
    range->SetCheckDuplicate(cd_CaseInsensitive);
    EXPECT_EQ(range->Items()->Count(), 2);
}

// Sorting by the same column again flips the direction, and ties are broken by the caption, so "A"
// and "c" with sub-item "1" come before "b" with "2". After the flip, "d" with "3" lands first,
// and choosing column 0 sorts ascending again.
TEST_F(ValueListFixture, SortingByColumnAndDirection) {
    panel->SetSortListBox(true);
    panel->AddValueRow({"b", "2", "x"});
    panel->AddValueRow({"A", "1", "y"});
    panel->AddValueRow({"c", "1", "x"});
    EXPECT_EQ(Captions(panel), (std::vector<AnsiString>{"A", "b", "c"}));
    TVaskListView* list = panel->ValueList();
    // By the first sub-item; equal ones by the caption.
    list->SortBy(1);
    EXPECT_EQ(Captions(panel), (std::vector<AnsiString>{"A", "c", "b"}));
    list->SortBy(1);
    EXPECT_FALSE(list->SortAscending());
    EXPECT_EQ(Captions(panel), (std::vector<AnsiString>{"b", "c", "A"}));
    // Kept sorted by the chosen column as rows come.
    panel->AddValueRow({"d", "3", "z"});
    EXPECT_EQ(Captions(panel).front(), "d");
    // A header click sorts as well.
    panel->SetShowColumnHeader(true);
    EXPECT_TRUE(list->ShowColumnHeaders());
    list->SortBy(0);
    EXPECT_EQ(Captions(panel), (std::vector<AnsiString>{"A", "b", "c", "d"}));
}

TEST_F(ValueListFixture, UnsortedListKeepsInsertionOrder) {
    for (const char* value : {"c", "a", "b"}) panel->AddValueRow({value});
    EXPECT_EQ(Captions(panel), (std::vector<AnsiString>{"c", "a", "b"}));
}

// ColumnCaptions gives a live list: setting it rebuilds the columns to its length, and adding to
// the list it returns rebuilds them again; the row added before is kept through both.
TEST_F(ValueListFixture, ColumnCaptionsReadAndRebuild) {
    panel->AddValueRow({"a", "b"});
    TStrings* captions = panel->ColumnCaptions();
    ASSERT_EQ(captions->Count(), 2);
    EXPECT_EQ(captions->Strings(0), "Data1");
    TStringList wanted;
    wanted.Add(Gb("客户"));
    wanted.Add(Gb("名称"));
    wanted.Add(Gb("地址"));
    panel->SetColumnCaptions(&wanted);
    ASSERT_EQ(panel->Columns()->Count(), 3);
    EXPECT_EQ(panel->Columns()->Items(2)->Caption(), Gb("地址"));
    // Changing the list read rebuilds too (as a form resource does).
    panel->ColumnCaptions()->Add("Extra");
    EXPECT_EQ(panel->Columns()->Count(), 4);
    EXPECT_EQ(panel->Items()->Count(), 1);
}

// The handler is called with accept already true and may set it false; only when it stays true
// does the focused row, here "b", go.
TEST_F(ValueListFixture, DeleteTakesTheCurrentRowUnlessRefused) {
    for (const char* value : {"a", "b", "c"}) panel->AddValueRow({value});
    panel->Items()->Item(1)->SetFocused(true);
    bool refuse = true;
    int asked = 0;
    panel->OnDeleteClick = TDeleteClickEvent(nullptr, [&](TObject* sender, bool& accept) {
        EXPECT_EQ(sender, panel);
        EXPECT_TRUE(accept);
        ++asked;
        accept = !refuse;
    });
    panel->DeleteButton()->Click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(panel->Items()->Count(), 3);
    refuse = false;
    panel->DeleteButton()->Click();
    EXPECT_EQ(Captions(panel), (std::vector<AnsiString>{"a", "c"}));
}

// The handler runs after the rows are gone and after focus has moved to the value list, which it
// checks from inside.
TEST_F(ValueListFixture, ClearEmptiesFocusesThenTells) {
    for (const char* value : {"a", "b"}) panel->AddValueRow({value});
    bool focusedWhenTold = false;
    panel->OnClearClick = TNotifyEvent(nullptr, [&](TObject* sender) {
        EXPECT_EQ(sender, panel);
        EXPECT_EQ(panel->Items()->Count(), 0);
        focusedWhenTold = panel->ValueList()->Focused();
    });
    panel->ClearButton()->Click();
    EXPECT_TRUE(focusedWhenTold);
}

// Both events name the panel as sender, not the list; selecting and then unselecting row 2 gives
// one select event each, with its index and state, and two ctState changes.
TEST_F(ValueListFixture, ItemEventsCarryThePanelAndIndex) {
    for (const char* value : {"a", "b", "c"}) panel->AddValueRow({value});
    std::vector<std::string> seen;
    panel->OnItemSelect = TItemSelectEvent(nullptr, [&](TObject* sender, TListItem* item, int index, bool selected) {
        EXPECT_EQ(sender, panel);
        seen.push_back(item->Caption() + "@" + std::to_string(index) + (selected ? "+" : "-"));
    });
    int changes = 0;
    panel->OnItemChange = TLVChangeEvent(nullptr, [&](TObject* sender, TListItem*, TItemChange change) {
        EXPECT_EQ(sender, panel);
        if (change == ctState) ++changes;
    });
    panel->Items()->Item(2)->SetSelected(true);
    panel->Items()->Item(2)->SetSelected(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"c@2+", "c@2-"}));
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace qmx::test
