// The rules of the base form that need no form: program code from the file name, help topics,
// the fixed category labels, message codes and the placeholders of message texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "forms/BaseGeneU.h"
#include "qmx/CodePage.h"

using namespace qmx;

namespace {

// A library drops its trailing C. A program drops two characters but never goes below six: KLNB07C
// (7) keeps six, giving KLNB07, while KLNB07XYZ (9) loses two, giving KLNB07X.
TEST(ProgramCodeFromFile, LibraryLosesItsCAndStemsStayAtLeastSixLong) {
    struct Case {
        const char* path;
        bool library;
        const char* code;
    } const cases[] = {
        {"/opt/qmx/KLNB07C.so", true, "KLNB07"},
        {"C:\\ERP\\KLNB07C.dll", true, "KLNB07"},
        {"/opt/qmx/KLNB07C", false, "KLNB07"},     // a program loses two, but keeps six
        {"/opt/qmx/KLNB07XYZ", false, "KLNB07X"},
        {"/opt/qmx/ABC.so", true, "ABC"},            // shorter than six: the whole stem
        {"/opt/qmx/KLNB0C.so", true, "KLNB0C"},      // six: nothing is cut
        {"/opt/qmx/klnr123C.so", true, "klnr123"},   // case is the caller's business
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramCodeFromFile(c.path, c.library), c.code) << c.path;
}

// The cases show the pattern: the subsystem is the first three characters, and the topic is built
// from the letters that follow. For KLNAB5, A gives 6, the B after it gives 3, then characters
// five and six "B5" and "0000" make 63B50000; B or R in fourth place gives 1, then 3 or 2.
TEST(HelpRequest, SubsystemAndTopicFollowTheProgramCode) {
    using Request = std::optional<std::pair<AnsiString, AnsiString>>;
    struct Case {
        const char* code;
        Request expected;
    } const cases[] = {
        {"KLNB07", std::make_pair(AnsiString("KLN"), AnsiString("13070000"))},
        {"KLNR12", std::make_pair(AnsiString("KLN"), AnsiString("12120000"))},
        {"KLNAB5", std::make_pair(AnsiString("KLN"), AnsiString("63B50000"))},
        {"KLNMR9", std::make_pair(AnsiString("KLN"), AnsiString("82R90000"))},
        {"klnb07", std::make_pair(AnsiString("kln"), AnsiString("13070000"))},
        {"KLNX07", std::nullopt}, // neither A, M, B nor R
        {"KLNAX7", std::nullopt}, // A not followed by B or R
        {"KLNA", std::nullopt},   // no fifth character
        {"KLN", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpRequest(c.code), c.expected) << c.code;
}

// Only SYS007 to SYS010 have fixed labels: English under 437, and GB2312 Chinese under both 936
// and 950. Any other name gives an empty text.
TEST(FixedSysParamLabel, CategoryLabelsByInterfaceLanguage) {
    EXPECT_EQ(FixedSysParamLabel("SYS007", "437"), "Inv.Cate.1");
    EXPECT_EQ(FixedSysParamLabel("SYS009", "437"), "Inv.Cate.3");
    EXPECT_EQ(FixedSysParamLabel("SYS010", "437"), "Inv.Cate.4");
    EXPECT_EQ(FixedSysParamLabel("SYS007", "936"), Utf8ToAnsi("商品分类方式一", CP_GB2312));
    EXPECT_EQ(FixedSysParamLabel("SYS010", "950"), Utf8ToAnsi("商品分类方式四", CP_GB2312));
    EXPECT_EQ(FixedSysParamLabel("SYS011", "936"), "");
    EXPECT_EQ(FixedSysParamLabel("QMX002", "437"), "");
}

// Number keeps its sign. Show is false for a negative, non-numeric or missing number. Args always
// has ten entries, with missing ones empty, and a trailing semicolon after the tenth is accepted.
TEST(ParseMessageCode, FieldsArgumentsAndShowing) {
    TMessageCode code = ParseMessageCode("I;-000004;done");
    EXPECT_EQ(code.Type, "I");
    EXPECT_EQ(code.Number, "-000004");
    EXPECT_FALSE(code.Show);
    ASSERT_EQ(code.Args.size(), 10u);
    EXPECT_EQ(code.Args[0], "done");
    EXPECT_EQ(code.Args[1], "");

    code = ParseMessageCode("E;000013;");
    EXPECT_TRUE(code.Show);
    EXPECT_EQ(code.Args[0], "");

    code = ParseMessageCode("W;000002;label;3;;5");
    EXPECT_EQ(code.Args[0], "label");
    EXPECT_EQ(code.Args[1], "3");
    EXPECT_EQ(code.Args[2], "");
    EXPECT_EQ(code.Args[3], "5");

    EXPECT_FALSE(ParseMessageCode("E;abc").Show);
    EXPECT_FALSE(ParseMessageCode("E").Show);
    EXPECT_NO_THROW(ParseMessageCode("E;000001;1;2;3;4;5;6;7;8;9;10"));
    EXPECT_NO_THROW(ParseMessageCode("E;000001;1;2;3;4;5;6;7;8;9;10;"));
    EXPECT_THROW(ParseMessageCode("E;000001;1;2;3;4;5;6;7;8;9;10;11"), EMessageCodeError);
}

// Placeholders take an optional argument index ("%1:d"), width with "-" for left alignment, and
// precision. The cases show %f defaulting to two decimals (3.5 gives 3.50), %.4d padding with
// zeros (0042) and %x giving upper-case hex (42 gives 2A).
TEST(FormatMessageText, PlaceholdersFillFromTheArguments) {
    const std::vector<Variant> args{Variant("abc"), Variant(42), Variant(3.5)};
    struct Case {
        const char* text;
        const char* expected;
    } const cases[] = {
        {"plain", "plain"},
        {"%s!", "abc!"},
        {"%s %d %f", "abc 42 3.50"},
        {"%1:d %0:s", "42 abc"},
        {"[%5s][%-5s]", "[  abc][42   ]"},
        {"[%0:5s][%0:-5s]", "[  abc][abc  ]"},
        {"%.2s", "ab"},
        {"%s %.4d", "abc 0042"},
        {"100%%", "100%"},
        {"%s %x", "abc 2A"},
        {"%2:.1f", "3.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMessageText(c.text, args), c.expected) << c.text;
}

// Each text fails differently: %d given a string, three %s for two arguments, a lone %, a width
// with no type, a precision with no digits, an unknown type, and an index past the arguments.
TEST(FormatMessageText, MismatchesRaise) {
    const std::vector<Variant> texts{Variant("abc"), Variant("")};
    for (const char* text : {"%d", "%s %s %s", "%", "%5", "%.s", "%q", "%9:s"})
        EXPECT_THROW(FormatMessageText(text, texts), EMessageFormatError) << text;
}

// C and D show as warnings like W. D and W bring their own button sets; E and R give OK alone.
TEST(MessageLetters, DialogTypesAndButtons) {
    EXPECT_EQ(DialogTypeOfLetter("E"), mtError);
    EXPECT_EQ(DialogTypeOfLetter("I"), mtInformation);
    EXPECT_EQ(DialogTypeOfLetter("Q"), mtConfirmation);
    EXPECT_EQ(DialogTypeOfLetter("W"), mtWarning);
    EXPECT_EQ(DialogTypeOfLetter("C"), mtWarning);
    EXPECT_EQ(DialogTypeOfLetter("D"), mtWarning);
    EXPECT_EQ(DialogTypeOfLetter("R"), mtCustom);
    EXPECT_EQ(ButtonsOfLetter("D"), mbYesNoCancel);
    EXPECT_EQ(ButtonsOfLetter("W"), mbOKCancel);
    EXPECT_EQ(ButtonsOfLetter("E"), TMsgDlgButtons{mbOK});
    EXPECT_EQ(ButtonsOfLetter("R"), TMsgDlgButtons{mbOK});
}

} // namespace
