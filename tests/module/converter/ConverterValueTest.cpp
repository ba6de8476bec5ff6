// Values between the interface, the database and the screen: the modes the configuration gives,
// the array rule by dimensions, and the reverse direction that never fails.
#include <gtest/gtest.h>

#include "ConverterSetup.h"

namespace qmx::test {
namespace {

// Traced cases: 936/950/936 gives modes 2 and 2. 936/936/950 gives 0 and 0 although the database
// page differs. 950/936/950 gives 4 and 1. A translator exists exactly when the interface mode is
// non-zero.
TEST(ConverterConfigTest, ModesAndTranslatorFollowTheClientConfiguration) {
    struct Case {
        CodePages Pages;
        std::uint8_t UIMode;
        std::uint8_t DBMode;
    };
    const Case cases[] = {
        {{936, "936", "936"}, 0, 0},
        {{936, "950", "936"}, 2, 2}, // BIG5 interface over a GB2312 database
        {{936, "936", "950"}, 0, 1}, // no interface conversion: nothing is converted at all
        {{950, "936", "950"}, 4, 1}, // GB2312 interface on a BIG5 system
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Pages.UI) + "/" + c.Pages.DB + " on " + std::to_string(c.Pages.System));
        ConverterForm f(c.Pages);
        EXPECT_EQ(f.converter->UIConvertMode(), c.UIMode);
        EXPECT_EQ(f.converter->DBConvertMode(), c.DBMode);
        // The code page accessors return the configured texts as written. The system code page
        // comes back as its decimal text, for example "936".
        EXPECT_EQ(f.converter->UICodePage(), c.Pages.UI);
        EXPECT_EQ(f.converter->DBCodePage(), c.Pages.DB);
        EXPECT_EQ(f.converter->SystemCodePage(), std::to_string(c.Pages.System));
        EXPECT_EQ(f.converter->Translator() != nullptr, c.UIMode != 0);
    }
}

// With interface mode 0, a mixed array of BIG5 and GB2312 texts comes back equal in both
// directions. GBToBig5Text returns its input unchanged, and ConvertForm on a form without controls
// raises nothing.
TEST(ConverterConfigTest, WithoutInterfaceConversionDatabaseValuesPassUnchanged) {
    ConverterForm f({936, "936", "950"});
    const Variant value = VarArrayOf({Variant(Big5("發票")), Variant(Gb("发票"))});
    EXPECT_EQ(f.converter->ConvertDBValue(value), value);
    EXPECT_EQ(f.converter->RevertDBValue(value), value);
    EXPECT_EQ(f.converter->GBToBig5Text(Gb("发票")), Gb("发票"));
    f.converter->ConvertForm(f.form.get()); // nothing to do, nothing raised
}

TEST(ConverterConfigTest, IsAPublishedComponentOfForms) {
    // Registration has to run before GetClass can find TCodeConverter and its factory.
    RegisterCodeConverterClasses();
    const TClassInfo* info = GetClass("TCodeConverter");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->Factory, nullptr);
    ConverterForm f({936, "936", "936"});
    // DesignType is published as an enumeration that starts at dtClient. It can be read and
    // written through its text names.
    EXPECT_EQ(GetEnumProp(f.converter, "DesignType"), "dtClient");
    SetEnumProp(f.converter, "DesignType", "dtServer");
    EXPECT_EQ(f.converter->DesignType(), dtServer);
    // The converter is owned by the form, so the form finds it by its name.
    EXPECT_EQ(f.form->FindComponent("QmConverter"), f.converter);
}

class ConverterValueTest : public ::testing::Test {
protected:
    // UI 950 over DB 936 on a 936 system. The member order matters: f has to be built before c
    // binds to its converter.
    ConverterForm f{{936, "950", "936"}}; // both modes 2
    TCodeConverter& c = *f.converter;
};

// ConvertValue takes its mode explicitly. Mode 2 turns GB2312 into BIG5, mode 1 turns BIG5 into
// GB2312, and modes 0 and 4 leave the text as it is. A number becomes its text (5 becomes "5"),
// and empty and null values stay empty and null.
TEST_F(ConverterValueTest, SingleValuesBecomeTexts) {
    EXPECT_EQ(c.ConvertValue(2, Variant(5)), Variant("5"));
    EXPECT_EQ(c.ConvertValue(2, Variant(Gb("头发"))), Variant(Big5("頭髮")));
    EXPECT_EQ(c.ConvertValue(1, Variant(Big5("頭髮"))), Variant(Gb("头发")));
    EXPECT_TRUE(c.ConvertValue(2, Variant()).IsEmpty());
    EXPECT_TRUE(c.ConvertValue(2, Variant::Null()).IsNull());
    EXPECT_EQ(c.ConvertValue(0, Variant(Gb("头发"))), Variant(Gb("头发")));
    EXPECT_EQ(c.ConvertValue(4, Variant(Gb("头发"))), Variant(Gb("头发")));
}

TEST_F(ConverterValueTest, ArraysFollowTheirDimensionsAndRoundTrip) {
    // Bounds {0, 1} and {1, 2} give two rows (0..1) by two columns (1..2), four elements in all.
    Variant grid = VarArrayCreate({{0, 1}, {1, 2}});
    grid.AsArray().At({0, 1}) = Variant(Gb("后来"));
    grid.AsArray().At({0, 2}) = Variant::Null(); // two dimensions: each element as a single value
    grid.AsArray().At({1, 1}) = Variant(Gb("面条"));
    grid.AsArray().At({1, 2}) = Variant(7);
    // A one-element array with three dimensions, used to show that such arrays pass through
    // unchanged.
    Variant cube = VarArrayCreate({{0, 0}, {0, 0}, {0, 0}});
    cube.AsArray().At({0, 0, 0}) = Variant(Gb("发票"));
    // The top level is a one-dimensional array holding a text, a number, an unassigned value, a
    // nested one-dimensional array, the grid and the cube.
    const Variant value = VarArrayOf({Variant(Gb("发票")), Variant(5), Variant(),
                                      VarArrayOf({Variant(Gb("干部")), Variant(Gb("皇后"))}), grid, cube});

    const Variant shown = c.ConvertUIValue(value);
    const VariantArray& a = shown.AsArray();
    EXPECT_EQ(a[0], Variant(Big5("發票")));
    EXPECT_EQ(a[1], Variant("5"));
    EXPECT_EQ(a[2], Variant("")); // an unassigned element becomes an empty text
    // The nested one-dimensional array is converted element by element, like the top level.
    EXPECT_EQ(a[3].AsArray()[0], Variant(Big5("幹部")));
    EXPECT_EQ(a[3].AsArray()[1], Variant(Big5("皇后")));
    EXPECT_EQ(a[4].AsArray().At({0, 1}), Variant(Big5("後來")));
    // Inside two dimensions a null stays null, unlike the top-level unassigned element, which
    // became an empty text.
    EXPECT_TRUE(a[4].AsArray().At({0, 2}).IsNull());
    EXPECT_EQ(a[4].AsArray().At({1, 1}), Variant(Big5("麵條")));
    EXPECT_EQ(a[4].AsArray().At({1, 2}), Variant("7"));
    EXPECT_EQ(a[5], cube); // three dimensions stay as they are
    EXPECT_EQ(value.AsArray()[0], Variant(Gb("发票"))); // the caller's value is untouched

    // Only text elements are compared with the originals. Element 1 had already become the text
    // "5" on the way in.
    const Variant back = c.RevertUIValue(shown);
    EXPECT_EQ(back.AsArray()[0], value.AsArray()[0]);
    EXPECT_EQ(back.AsArray()[3], value.AsArray()[3]);
    EXPECT_EQ(back.AsArray()[4].AsArray().At({0, 1}), Variant(Gb("后来")));
    EXPECT_EQ(back.AsArray()[4].AsArray().At({1, 1}), Variant(Gb("面条")));
    // The database direction also gives a single GB2312 text back after a round trip in mode 2.
    EXPECT_EQ(c.RevertDBValue(c.ConvertDBValue(Variant(Gb("头发")))), Variant(Gb("头发")));
}

// A null inside a nested one-dimensional array makes both forward conversions raise
// EVariantTypeCastError. Both reverse conversions instead return a value equal to their input.
TEST_F(ConverterValueTest, NullElementFailsDirectConversionAndIsAbsorbedByRevert) {
    const Variant value = VarArrayOf({Variant(Gb("发票")), VarArrayOf({Variant::Null()})});
    EXPECT_THROW(c.ConvertUIValue(value), EVariantTypeCastError);
    EXPECT_THROW(c.ConvertDBValue(value), EVariantTypeCastError);
    EXPECT_EQ(c.RevertUIValue(value), value);
    EXPECT_EQ(c.RevertDBValue(value), value);
}

TEST(ConverterRevertTest, DatabaseModeOneRevertsGbToBig5) {
    ConverterForm f({950, "936", "950"}); // interface mode 4 loads the library; database mode 1
    // In database mode 1 the revert goes from GB2312 to BIG5 and the forward conversion from BIG5
    // to GB2312.
    EXPECT_EQ(f.converter->RevertDBValue(Variant(Gb("发票"))), Variant(Big5("發票")));
    EXPECT_EQ(f.converter->ConvertDBValue(Variant(Big5("發票"))), Variant(Gb("发票")));
    // Interface mode 4 converts no value either way.
    EXPECT_EQ(f.converter->ConvertUIValue(Variant(Gb("发票"))), Variant(Gb("发票")));
    EXPECT_EQ(f.converter->RevertUIValue(Variant(Gb("发票"))), Variant(Gb("发票")));
}

} // namespace
} // namespace qmx::test
