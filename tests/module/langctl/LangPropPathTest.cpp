// Setting published properties from texts by dotted paths.
#include <gtest/gtest.h>

#include "language/LangPropPath.h"
#include "qmx/toolkit/Form.h"
#include "qmx/toolkit/Label.h"

namespace qmx {
namespace {

// TearDown deletes only the form, which owns the label.
class LangPropPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = New<TForm>(nullptr);
        label = new TLabel(form);
        label->SetName("lblName");
        label->SetParent(form);
    }
    void TearDown() override { delete form; }

    TForm* form = nullptr;
    TLabel* label = nullptr;
};

// Each step writes one text and reads the typed property back. Strings are taken as given.
// Integers and colours are accepted by number or by identifier. Enumerations are accepted by
// trimmed name or by ordinal. Booleans and bracketed sets are also parsed. The lowercase "visible"
// shows that property names match regardless of case.
TEST_F(LangPropPathTest, TextsBecomeValuesOfThePropertysType) {
    SetPropByPath(label, "Caption", "Name:");
    EXPECT_EQ(label->Caption(), "Name:");
    SetPropByPath(label, "Font.Name", "SimSun");
    EXPECT_EQ(label->Font()->Name(), "SimSun");
    SetPropByPath(label, "Font.Charset", "CHINESEBIG5_CHARSET"); // identifier of the integer type
    // 136 is the value of CHINESEBIG5_CHARSET.
    EXPECT_EQ(label->Font()->Charset(), 136);
    SetPropByPath(label, "Font.Size", "12");
    EXPECT_EQ(label->Font()->Size(), 12);
    SetPropByPath(label, "Color", "clRed");
    EXPECT_EQ(label->Color(), clRed);
    SetPropByPath(label, "Color", "255");
    EXPECT_EQ(label->Color(), 255);
    SetPropByPath(label, "Align", " alClient "); // enumeration by trimmed name
    EXPECT_EQ(label->Align(), alClient);
    SetPropByPath(label, "Align", "1"); // or by number
    // Ordinal 1 of the alignment enumeration is alTop.
    EXPECT_EQ(label->Align(), alTop);
    SetPropByPath(label, "visible", "False");
    EXPECT_FALSE(label->Visible());
    SetPropByPath(label, "Anchors", "[akRight,akBottom]");
    EXPECT_EQ(label->Anchors(), (TAnchors{akRight, akBottom}));
}

// Every case must raise through SetPropByPath and return false through TrySetPropByPath. After all
// of them, the label's earlier values must be unchanged.
TEST_F(LangPropPathTest, RefusedValuesRaiseAndChangeNothing) {
    label->SetCaption("kept");
    label->SetAlign(alLeft);
    const TColor colour = label->Color();
    const int width = label->Width();
    struct Case {
        const char* path;
        const char* value;
    };
    // The cases cover unknown names at each level of the path, a path that runs through a
    // non-object property, and values outside the enumeration or integer range. They also cover a
    // text given to an object property, an event, an empty class property and an empty path.
    const Case cases[] = {
        {"Nope", "x"},           {"Font.Nope", "x"},      {"Nope.Caption", "x"},
        {"Caption.Length", "1"}, {"Align", "alNowhere"},  {"Align", "99"},
        {"Align", "-1"},         {"Width", "wide"},       {"Width", "99999999999"},
        {"Color", "clNoSuch"},   {"Font", "SimSun"},      {"OnClick", "btnOkClick"},
        {"FocusControl.Caption", "x"}, // a class property that holds nothing
        {"", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + "=" + c.value);
        EXPECT_ANY_THROW(SetPropByPath(label, c.path, c.value));
        EXPECT_FALSE(TrySetPropByPath(label, c.path, c.value));
    }
    // A null instance is refused rather than raising.
    EXPECT_FALSE(TrySetPropByPath(nullptr, "Caption", "x"));
    EXPECT_EQ(label->Caption(), "kept");
    EXPECT_EQ(label->Align(), alLeft);
    EXPECT_EQ(label->Color(), colour);
    EXPECT_EQ(label->Width(), width);
}

// Only object properties that currently hold an object are answered, and names match regardless of
// case. Text properties, empty object properties, unknown names, an empty name and a null instance
// all give nullptr.
TEST_F(LangPropPathTest, GetClassPropAnswersHeldObjectsOnly) {
    EXPECT_EQ(GetClassProp(label, "Font"), label->Font());
    EXPECT_EQ(GetClassProp(label, "font"), label->Font());
    EXPECT_EQ(GetClassProp(label, "Caption"), nullptr);
    EXPECT_EQ(GetClassProp(label, "FocusControl"), nullptr);
    EXPECT_EQ(GetClassProp(label, "Nope"), nullptr);
    EXPECT_EQ(GetClassProp(label, ""), nullptr);
    EXPECT_EQ(GetClassProp(nullptr, "Font"), nullptr);
}

} // namespace
} // namespace qmx
