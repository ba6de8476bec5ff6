// The glyph buttons in the class registry and the published-property table, and read from a form
// resource as a form stores them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ButtonTestKit.h"
#include "controls/F2Button.h"
#include "controls/GSpeedButton.h"
#include "controls/GlyphButtons.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/FormResourceParser.h"
#include "qmx/toolkit/FormResourceReader.h"

namespace qmx::test {
namespace {

// Checks that RegisterGlyphButtonClasses makes TGSpeedButton and TF2Button findable by class name.
// It also checks that their published-property tables extend their ancestors' tables in a fixed
// order, with fixed stored flags, defaults and type names. A third check is that a form resource
// text read through TFormResourceReader builds both buttons on a TForm. PropertyNames flattens a
// class's PropertyList into plain names so whole tables can be compared with std::equal. The
// reading test needs Finish after Read, so a button's reference to a component written later in
// the resource is resolved and the button is placed beside it.
std::vector<std::string> PropertyNames(const TClassInfo& info) {
    std::vector<std::string> names;
    for (const TPropInfo* p : info.PropertyList()) names.push_back(p->Name);
    return names;
}

TEST(GlyphButtonClasses, ArePublishedInTheirDeclaredOrderWithTheirStoredDefaults) {
    // Registration is called in each test so neither depends on the other having run; the lookup
    // below uses a lower-case name and must still find the class.
    RegisterGlyphButtonClasses();
    ASSERT_EQ(GetClass("tgspeedbutton"), &TGSpeedButton::StaticClassInfo());
    ASSERT_EQ(GetClass("TF2Button"), &TF2Button::StaticClassInfo());

    // The speed button's own properties come first; then the glyph number, then the hint number.
    const std::vector<std::string> speed = PropertyNames(TGSpeedButton::StaticClassInfo());
    const std::vector<std::string> inherited = PropertyNames(TSpeedButton::StaticClassInfo());
    // The speed button adds exactly two properties, and std::equal then proves the inherited ones
    // are an unchanged prefix of its table.
    ASSERT_EQ(speed.size(), inherited.size() + 2);
    EXPECT_TRUE(std::equal(inherited.begin(), inherited.end(), speed.begin()));
    EXPECT_EQ(speed[inherited.size()], "GlyphIndex");
    EXPECT_EQ(speed[inherited.size() + 1], "HintIndex");
    const std::vector<std::string> f2 = PropertyNames(TF2Button::StaticClassInfo());
    // TF2Button appends three more after the whole TGSpeedButton table, so its order is inherited
    // names, GlyphIndex, HintIndex, then AutoAlign, F2Control and Gap.
    ASSERT_EQ(f2.size(), speed.size() + 3);
    EXPECT_TRUE(std::equal(speed.begin(), speed.end(), f2.begin()));
    EXPECT_EQ(std::vector<std::string>(f2.end() - 3, f2.end()),
              (std::vector<std::string>{"AutoAlign", "F2Control", "Gap"}));

    const TClassInfo& g = TGSpeedButton::StaticClassInfo();
    // Glyph is not stored for the glyph button, though TSpeedButton stores it; the reading test
    // still finds a picture without any Glyph in the resource.
    EXPECT_FALSE(g.FindProperty("Glyph")->Stored);
    EXPECT_TRUE(TSpeedButton::StaticClassInfo().FindProperty("Glyph")->Stored);
    EXPECT_EQ(g.FindProperty("GlyphIndex")->Default, 0);
    EXPECT_EQ(g.FindProperty("HintIndex")->Default, 0);
    const TClassInfo& f = TF2Button::StaticClassInfo();
    // TF2Button changes the GlyphIndex default to 8, while its three own properties have no
    // default at all, an empty optional rather than zero.
    EXPECT_EQ(f.FindProperty("GlyphIndex")->Default, 8);
    for (const char* name : {"AutoAlign", "F2Control", "Gap"}) EXPECT_FALSE(f.FindProperty(name)->Default.has_value()) << name;
    EXPECT_EQ(f.FindProperty("AutoAlign")->TypeName, "Boolean");
    EXPECT_EQ(f.FindProperty("F2Control")->Kind, tkClass);
    EXPECT_EQ(f.FindProperty("F2Control")->TypeName, "TWinControl");
    EXPECT_EQ(f.FindProperty("Gap")->TypeName, "Byte");
}

// The button is written before the edit its F2Control names, with bounds that alignment later
// replaces; neither button carries a Glyph or Caption entry.
constexpr const char* kForm = R"(object frmRead: TForm
  Left = 0
  Top = 0
  ClientHeight = 120
  ClientWidth = 300
  object btnPrintDate: TF2Button
    Left = 0
    Top = 0
    Width = 23
    Height = 22
    Hint = '日期快手'
    AutoAlign = True
    F2Control = edPrintDate
    Gap = 2
    GlyphIndex = 9
    HintIndex = 3
  end
  object edPrintDate: TEdit
    Left = 84
    Top = 10
    Width = 80
    Height = 21
  end
  object DeleteButton: TGSpeedButton
    Left = 10
    Top = 60
    Width = 23
    Height = 23
    Flat = True
    GlyphIndex = 47
  end
end
)";

TEST(GlyphButtonClasses, AFormResourceCreatesThemBoundAndAlignedByName) {
    RegisterGlyphButtonClasses();
    TForm* target = New<TForm>(nullptr);
    {
        // The reader lives in its own block, so it is destroyed after Finish and before any
        // component is inspected.
        TFormResourceReader reader(target);
        reader.Read(ParseFormResource(kForm, "frmRead.qfm"));
        reader.Finish();
    }
    auto* button = dynamic_cast<TF2Button*>(target->FindComponent("btnPrintDate"));
    auto* edit = dynamic_cast<TEdit*>(target->FindComponent("edPrintDate"));
    auto* del = dynamic_cast<TGSpeedButton*>(target->FindComponent("DeleteButton"));
    ASSERT_TRUE(button && edit && del);
    // The edit is written after the button: the reference is set once it exists, and aligns.
    EXPECT_EQ(button->F2Control(), edit);
    // Worked: the edit ends at 84 + 80 = 164, plus Gap 2 gives Left 166; Top 10 and Height 21
    // follow the edit, replacing the stored 0, 0, 23, 22.
    EXPECT_EQ(button->BoundsRect(), Bounds(166, 10, 21, 21));
    EXPECT_EQ(button->GlyphIndex(), 9);
    EXPECT_EQ(button->HintIndex(), 3);
    // The Unicode hint in the resource text arrives as the same GB2312 bytes that Gb produces.
    EXPECT_EQ(button->Hint(), Gb("日期快手"));
    EXPECT_EQ(button->Caption(), "");
    EXPECT_FALSE(button->Glyph()->Empty());
    EXPECT_EQ(del->GlyphIndex(), 47);
    // DeleteButton's picture comes from GlyphIndex 47 alone and counts as one glyph.
    EXPECT_EQ(del->NumGlyphs(), 1);
    EXPECT_TRUE(del->Flat());
    delete target;
}

} // namespace
} // namespace qmx::test
