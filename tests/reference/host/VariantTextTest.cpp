/*
 * Checks the text form of Variant values. A parameterized table pairs each text with the Variant
 * it must parse to. Each case parses the text and formats the result back, so it passes only when
 * ParseVariant and FormatVariant agree in both directions. Separate tests cover input that parses
 * but formats differently (spacing, a plus sign, an exponent), and malformed input that must throw
 * VariantSyntaxError with the place of the fault in its message. A last test covers the fixed text
 * written for a dispatch object inside an array.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "VariantText.h"
#include "qmx/Dispatch.h"

using namespace qmx;
using namespace qmx::host;

namespace {

struct TextCase {
    const char* text;
    Variant value;
};

// Lets gtest name each parameterized case by its text rather than printing the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.text; }

class VariantTextRoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(VariantTextRoundTrip, ParsesAndFormatsTheSameText) {
    const Variant parsed = ParseVariant(GetParam().text);
    EXPECT_EQ(parsed, GetParam().value) << GetParam().text;
    EXPECT_EQ(FormatVariant(parsed), GetParam().text);
}

// Builds an array with explicit bounds and then overwrites its whole element list, so expected
// values for bounded texts can be written directly. The element counts in the table match the
// bound sizes: two for 1..2, and four for 0..1, 0..1.
Variant Bounded(std::vector<ArrayBound> bounds, std::vector<Variant> elements) {
    Variant array{VariantArray(std::move(bounds))};
    array.AsArray().Elements() = std::move(elements);
    return array;
}

INSTANTIATE_TEST_SUITE_P(
    Values, VariantTextRoundTrip,
    ::testing::Values(
        TextCase{"empty", Variant()}, TextCase{"null", Variant::Null()}, TextCase{"true", Variant(true)},
        TextCase{"false", Variant(false)}, TextCase{"-7", Variant(-7)},
        TextCase{"4294967296", Variant(std::int64_t{4294967296})}, TextCase{"2.5", Variant(2.5)},
        TextCase{"3.0", Variant(3.0)}, TextCase{"date(45000.5)", Variant::FromDate(45000.5)},
        TextCase{"\"a \\\"b\\\" \\\\ \\r\\n\"", Variant("a \"b\" \\ \r\n")},
        // UTF-8 in the text, code page 936 in the Variant.
        TextCase{"\"\xE7\xA1\xAE\xE5\xAE\x9A\"", Variant("\xC8\xB7\xB6\xA8")},
        TextCase{"u\"\xE7\xA1\xAE\"", Variant(WideString(u"\u786E"))},
        TextCase{"[]", VarArrayOf(std::vector<Variant>{})},
        TextCase{"[false, [7, \"x\"], null]",
                 VarArrayOf({Variant(false), VarArrayOf({Variant(7), Variant("x")}), Variant::Null()})},
        TextCase{"[1..2: \"a\", \"b\"]", Bounded({{1, 2}}, {Variant("a"), Variant("b")})},
        TextCase{"[0..1, 0..1: 1, 2, 3, 4]", Bounded({{0, 1}, {0, 1}}, {Variant(1), Variant(2), Variant(3), Variant(4)})},
        TextCase{"[-1..-2:]", Bounded({{-1, -2}}, {})}));

TEST(VariantText, AcceptsSpacingAndSigns) {
    EXPECT_EQ(ParseVariant("  [ 1 ,+2,-3 ]  "), VarArrayOf({Variant(1), Variant(2), Variant(-3)}));
    EXPECT_EQ(ParseVariant("[1.5, 2]"), VarArrayOf({Variant(1.5), Variant(2)}));
    EXPECT_EQ(ParseVariant("1e3"), Variant(1000.0));
}

TEST(VariantText, RefusesBadTextNamingThePlace) {
    for (const char* bad : {"", "[1, 2", "[1 2]", "\"open", "nul", "truex", "1..2", "[0..1: 1]", "[0..1: 1, 2, 3]",
                            "\"\\q\"", "--1", "99999999999999999999", "date(x)", "[2..0:]"}) {
        EXPECT_THROW(ParseVariant(bad), VariantSyntaxError) << bad;
    }
    try {
        ParseVariant("[1, ?]");
        FAIL();
    } catch (const VariantSyntaxError& e) {
        // The '?' is the fifth character of "[1, ?]", so the message must point at it by that
        // count.
        EXPECT_NE(std::string(e.what()).find("position 5"), std::string::npos) << e.what();
    }
}

TEST(VariantText, FormatsObjects) {
    class Object : public DispatchObject {};
    EXPECT_EQ(FormatVariant(VarArrayOf({Variant(DispatchPtr(std::make_shared<Object>()))})), "[(object)]");
}

} // namespace
