// The begin/end check that runs when the focus leaves a range panel.
#include "SelectPanelFixture.h"

#include "controls/SelectPanelChecks.h"
#include "qmx/Calendar.h"

#include <cctype>

namespace qmx::test {
namespace {

// One row of the table: how the panel is set up, the two texts typed into its begin and end edits,
// and the texts each edit must hold after CheckRange.
struct RangeCase {
    const char* name;
    TValueType valueType;
    TDateType dateType;
    bool autoChange;
    bool useDiscard;
    const char* begin;
    const char* end;
    const char* wantBegin;
    const char* wantEnd;
};

// Unreadable or impossible dates read as 0, so they sort before any real date: "abc" as end swaps
// with "2004/03/10", while "2004/02/30" as begin stays. Without a date type the texts compare as
// text, so "2004/10/01" stays before "2004/9/30" because '1' is below '9'. With the discard marker
// on, a bound equal to "*" after trimming is never swapped. Float bounds are written back in a
// fixed form even without a swap: "2" becomes "2.0" and "x.y" becomes "0.0".
const RangeCase kRangeCases[] = {
    {"date later begin", vt_Date, dt_YYYYMMDD, true, false, "2004/03/10", "2004/03/01", "2004/03/01", "2004/03/10"},
    {"year-month reads as first day", vt_Date, dt_YYYYMMDD, true, false, "2004/03", "2004/02/15", "2004/02/15", "2004/03"},
    {"unreadable end moves first", vt_Date, dt_YYYYMMDD, true, false, "2004/03/10", "abc", "abc", "2004/03/10"},
    {"impossible end moves first", vt_Date, dt_YYYYMMDD, true, false, "2004/01/01", "2004/02/30", "2004/02/30", "2004/01/01"},
    {"impossible begin stays", vt_Date, dt_YYYYMMDD, true, false, "2004/02/30", "2004/01/01", "2004/02/30", "2004/01/01"},
    {"auto change off", vt_Date, dt_YYYYMMDD, false, false, "2004/03/10", "2004/03/01", "2004/03/10", "2004/03/01"},
    {"no date type: text order", vt_Date, dt_NoneCare, true, false, "2004/10/01", "2004/9/30", "2004/10/01", "2004/9/30"},
    {"day first", vt_Date, dt_DDMMYYYY, true, false, "10/03/2004", "01/04/2003", "01/04/2003", "10/03/2004"},
    {"month first, month only", vt_Date, dt_MMDDYYYY, true, false, "03/2004", "02/15/2004", "02/15/2004", "03/2004"},
    {"two-digit era year", vt_Date, dt_YYMMDD, true, false, "93/03/10", "93/03/01", "93/03/01", "93/03/10"},
    {"three-digit era year", vt_Date, dt_YYYMMDD, true, false, "093/03/10", "100/01/01", "093/03/10", "100/01/01"},
    {"discard marker end", vt_Date, dt_YYYYMMDD, true, true, "2004/03/10", "*", "2004/03/10", "*"},
    {"string order", vt_String, dt_NoneCare, true, false, "zz", "*", "*", "zz"},
    {"string discard marker", vt_String, dt_NoneCare, true, true, "zz", " * ", "zz", "*"},
    {"string bytes, not case", vt_String, dt_NoneCare, true, false, "a", "B", "B", "a"},
    {"time", vt_Time, dt_NoneCare, true, false, "12:00", "08:30", "08:30", "12:00"},
    {"number", vt_Number, dt_NoneCare, true, false, "100", "20", "20", "100"},
    {"number not a number counts 0", vt_Number, dt_NoneCare, true, false, "abc", "5", "abc", "5"},
    {"number discard marker", vt_Number, dt_NoneCare, true, true, "100", "*", "100", "*"},
    {"other mask never", vt_OtherMask, dt_NoneCare, true, false, "z", "a", "z", "a"},
    {"float exchange", vt_Float, dt_NoneCare, true, false, "3.5", "1.25", "1.25", "3.5"},
    {"float leading zero of fraction", vt_Float, dt_NoneCare, true, false, "1.5", "1.05", "1.05", "1.5"},
    {"float without dot", vt_Float, dt_NoneCare, true, false, "2", "10.5", "2.0", "10.5"},
    {"float negative below one", vt_Float, dt_NoneCare, true, false, "-0.5", "-1", "-1.0", "-0.5"},
    {"float not a number", vt_Float, dt_NoneCare, true, false, "x.y", "1.5", "0.0", "1.5"},
    {"one bound empty, still trimmed", vt_String, dt_NoneCare, true, false, "  z ", "", "z", ""},
    {"both trimmed before comparing", vt_String, dt_NoneCare, true, false, " b", "a  ", "a", "b"},
};

class RangeCheck : public SelectPanelFixture, public ::testing::WithParamInterface<RangeCase> {};

// Calls CheckRange directly rather than through a focus change; "*" is the discard text in every
// row, so only useDiscard decides whether it counts.
TEST_P(RangeCheck, PutsBoundsInOrder) {
    const RangeCase& c = GetParam();
    TSelectPanel* panel = MakePanel("spRange");
    panel->SetValueType(c.valueType);
    panel->SetDateType(c.dateType);
    panel->SetAutoChangeDateSite(c.autoChange);
    panel->SetUseDiscard(c.useDiscard);
    panel->SetDiscard("*");
    panel->BeginEdit()->SetText(c.begin);
    panel->EndEdit()->SetText(c.end);
    panel->CheckRange();
    EXPECT_EQ(panel->BeginEdit()->Text(), c.wantBegin);
    EXPECT_EQ(panel->EndEdit()->Text(), c.wantEnd);
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// of a row's name becomes '_', e.g. "no date type: text order" becomes "no_date_type__text_order";
// the cast keeps std::isalnum away from negative char values.
INSTANTIATE_TEST_SUITE_P(Cases, RangeCheck, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The OnExit handler records both texts as it runs, so seeing them already swapped shows the range
// check happens before OnExit; errors stays empty, so nothing reached the application's exception
// handler.
TEST_F(SelectPanelFixture, LeavingThePanelChecksBeforeOnExit) {
    TSelectPanel* panel = MakePanel("spDate");
    panel->SetValueType(vt_Date);
    panel->SetDateType(dt_YYYYMMDD);
    std::vector<AnsiString> seenAtExit;
    panel->OnExit = TNotifyEvent(nullptr, [&](TObject* sender) {
        EXPECT_EQ(sender, panel);
        seenAtExit.push_back(panel->BeginEdit()->Text() + "|" + panel->EndEdit()->Text());
    });
    panel->BeginEdit()->SetText("2004/03/10");
    panel->EndEdit()->SetText("2004/03/01");
    panel->BeginEdit()->SetFocus();
    // Moving inside the panel is no exit.
    panel->EndEdit()->SetFocus();
    EXPECT_TRUE(seenAtExit.empty());
    other->SetFocus();
    ASSERT_EQ(seenAtExit.size(), 1u);
    EXPECT_EQ(seenAtExit[0], "2004/03/01|2004/03/10");
    EXPECT_TRUE(errors.empty());
}

// Text typed before SetEditMask is laid into the mask's picture, and an edit showing only the
// blank picture counts as empty, so CheckRange leaves a filled begin before a blank end; once the
// end holds an earlier date the two swap.
TEST_F(SelectPanelFixture, MaskedBoundsCompareUnlessBlank) {
    TSelectPanel* panel = MakePanel("spMasked");
    panel->SetValueType(vt_Date);
    panel->SetDateType(dt_YYYYMMDD);
    panel->BeginEdit()->SetText("20040310");
    panel->SetEditMask("9999/99/99;1;_");
    // The text typed before the mask came is kept under it.
    EXPECT_EQ(panel->BlankText(), "____/__/__");
    EXPECT_EQ(panel->BeginEdit()->Text(), "2004/03/10");
    EXPECT_TRUE(panel->BoundIsEmpty(panel->EndEdit()));
    panel->CheckRange();
    EXPECT_EQ(panel->BeginEdit()->Text(), "2004/03/10");
    EXPECT_EQ(panel->EndEdit()->Text(), "____/__/__");
    panel->EndEdit()->SetText("2004/03/01");
    panel->CheckRange();
    EXPECT_EQ(panel->BeginEdit()->Text(), "2004/03/01");
    EXPECT_EQ(panel->EndEdit()->Text(), "2004/03/10");
}

// Applying a mask reformats "12" to "12:__" but must not fire the edit's OnChange a second time.
TEST_F(SelectPanelFixture, MaskSwapIsNotAChange) {
    TSelectPanel* panel = MakePanel("spQuiet");
    int changes = 0;
    panel->BeginEdit()->OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    panel->BeginEdit()->SetText("12");
    ASSERT_EQ(changes, 1);
    panel->SetEditMask("99:99;1;_");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(panel->BeginEdit()->Text(), "12:__");
}

// Expected result of ReadBoundDate for one text; sign is the separator passed in, and a year of 0
// means the text must read as 0.0, no date.
struct DateCase {
    const char* text;
    TDateType type;
    const char* sign;
    int year, month, day; // 0: no date
};

// Expected values come from DayNumberOf, so this checks which dates are read, not the day
// numbering. The given separator is needed, spaces around parts are allowed and a missing day
// means the first; extra parts, no separator, month 13, a non-digit, dt_NoneCare or an empty text
// give 0. In the short-year types "93/3/1" reads as 2004 and "113/02" as 2024.
TEST(ReadBoundDate, ReadsEachDateTypeExactly) {
    const DateCase cases[] = {
        {"2004/02/29", dt_YYYYMMDD, "/", 2004, 2, 29},
        {"2003/02/29", dt_YYYYMMDD, "/", 0, 0, 0},
        {" 2004 / 3 / 1 ", dt_YYYYMMDD, "/", 2004, 3, 1},
        {"2004/03/10/1", dt_YYYYMMDD, "/", 0, 0, 0},
        {"20040310", dt_YYYYMMDD, "/", 0, 0, 0},
        {"2004-03", dt_YYYYMMDD, "-", 2004, 3, 1},
        {"03-2004", dt_MMDDYYYY, "-", 2004, 3, 1},
        {"03.2004", dt_DDMMYYYY, ".", 2004, 3, 1},
        {"31/12/1999", dt_DDMMYYYY, "/", 1999, 12, 31},
        {"12/31/1999", dt_MMDDYYYY, "/", 1999, 12, 31},
        {"93/3/1", dt_YYMMDD, "/", 2004, 3, 1},
        {"113/02", dt_YYYMMDD, "/", 2024, 2, 1},
        {"2004/13/01", dt_YYYYMMDD, "/", 0, 0, 0},
        {"2004/0x/01", dt_YYYYMMDD, "/", 0, 0, 0},
        {"2004/03/10", dt_NoneCare, "/", 0, 0, 0},
        {"", dt_YYYYMMDD, "/", 0, 0, 0},
    };
    for (const DateCase& c : cases) {
        const double want = c.year ? static_cast<double>(DayNumberOf(c.year, c.month, c.day)) : 0.0;
        EXPECT_EQ(ReadBoundDate(c.text, c.type, c.sign, ""), want) << c.text;
    }
    // The mask's empty picture is no date.
    EXPECT_EQ(ReadBoundDate("  /  /  ", dt_YYYYMMDD, "/", "  /  /  "), 0.0);
}

} // namespace
} // namespace qmx::test
