// The published properties the framework reads and writes by name, the class registry, and a
// form resource that creates every control by class name.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "ControlFixture.h"
#include "qmx/toolkit/CheckBox.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/FormResourceParser.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/MaskEdit.h"
#include "qmx/toolkit/Memo.h"
#include "qmx/toolkit/RadioGroup.h"
#include "qmx/toolkit/SpinEdit.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx::test {
namespace {

using PublishedTest = ControlFixture;

// One case names a class as registered and a property spelled as the framework may spell it, in
// any case. It also gives the type kind and type name that property must report.
struct PropCase {
    const char* className;
    const char* property; // spelled as the framework may spell it
    TTypeKind kind;
    const char* typeName;
};

// Failing cases are named Class.Property in the test output.
void PrintTo(const PropCase& c, std::ostream* out) { *out << c.className << '.' << c.property; }

class FrameworkProperties : public PublishedTest, public ::testing::WithParamInterface<PropCase> {};

// The class is found in the registry by name, and its Factory creates an instance owned by the
// form. The property is then looked up by a name whose case may differ ("text", "VALUE",
// "editmask"); it must have the expected kind and type name and be writable.
TEST_P(FrameworkProperties, AreFoundWithoutRegardToCase) {
    const PropCase& c = GetParam();
    const TClassInfo* classInfo = GetClass(c.className);
    ASSERT_NE(classInfo, nullptr) << c.className << " is not registered";
    TComponent* control = classInfo->Factory(form);
    const TPropInfo* info = GetPropInfo(control, c.property);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Kind, c.kind);
    EXPECT_EQ(info->TypeName, c.typeName);
    EXPECT_FALSE(info->ReadOnly());
}

// Boolean properties such as Checked report tkEnumeration, TColor reports tkInteger, and events
// report tkMethod with the event type's name.
INSTANTIATE_TEST_SUITE_P(ByName, FrameworkProperties, ::testing::Values(
    PropCase{"TEdit", "text", tkString, "TCaption"},
    PropCase{"TMaskEdit", "Text", tkString, "TCaption"},
    PropCase{"TMaskEdit", "editmask", tkString, "TEditMask"},
    PropCase{"TSpinEdit", "Text", tkString, "TCaption"},
    PropCase{"TSpinEdit", "VALUE", tkInteger, "LongInt"},
    PropCase{"TComboBox", "itemindex", tkInteger, "Integer"},
    PropCase{"TComboBox", "Items", tkClass, "TStrings"},
    PropCase{"TComboBox", "Style", tkEnumeration, "TComboBoxStyle"},
    PropCase{"TListBox", "Style", tkEnumeration, "TListBoxStyle"},
    PropCase{"TRadioGroup", "ItemIndex", tkInteger, "Integer"},
    PropCase{"TCheckBox", "checked", tkEnumeration, "Boolean"},
    PropCase{"TCheckBox", "State", tkEnumeration, "TCheckBoxState"},
    PropCase{"TRadioButton", "Checked", tkEnumeration, "Boolean"},
    PropCase{"TMemo", "Lines", tkClass, "TStrings"},
    PropCase{"TEdit", "Color", tkInteger, "TColor"},
    PropCase{"TMaskEdit", "OnExit", tkMethod, "TNotifyEvent"},
    PropCase{"TComboBox", "OnDrawItem", tkMethod, "TDrawItemEvent"},
    PropCase{"TwwDBComboBox", "MapList", tkEnumeration, "Boolean"},
    PropCase{"TGroupBox", "Caption", tkString, "TCaption"}));

// Each write goes through the by-name helpers and must reach the Qt widget. The mask is set before
// the text, so "20240105" comes back as "2024/01/05". The colour 0xAFFFFF carries red in its low
// byte and blue in its high byte, which gives the base colour (FF, FF, AF).
TEST_F(PublishedTest, WritingByNameReachesTheWidget) {
    auto* mask = Make<TMaskEdit>("edPrintDate");
    SetStrProp(mask, "EditMask", "9999/99/99;1; ");
    SetStrProp(mask, "Text", "20240105");
    EXPECT_EQ(GetStrProp(mask, "text"), "2024/01/05");
    EXPECT_EQ(static_cast<QLineEdit*>(mask->Widget())->text(), "2024/01/05");
    SetOrdProp(mask, "Color", 0xAFFFFF);
    EXPECT_EQ(mask->Widget()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xAF));

    auto* combo = Make<TComboBox>("cbKind");
    // GetObjectProp hands back the combo's own item list, so setting its text fills the combo.
    auto* items = static_cast<TStrings*>(GetObjectProp(combo, "Items"));
    items->SetText("a\r\nb");
    SetOrdProp(combo, "ItemIndex", 1);
    // The combo's widget holds the QComboBox as a child, so the test finds it with findChild.
    EXPECT_EQ(static_cast<QComboBox*>(combo->Widget()->findChild<QComboBox*>())->currentText(), "b");
    SetOrdProp(combo, "ItemIndex", -1);
    EXPECT_EQ(GetOrdProp(combo, "ItemIndex"), -1);

    auto* check = Make<TCheckBox>("chkAlarm");
    // Writing Checked as "True" reads back as State cbChecked. An enumeration name the type lacks
    // raises EPropertyError.
    SetEnumProp(check, "Checked", "True");
    EXPECT_EQ(GetEnumProp(check, "State"), "cbChecked");
    EXPECT_TRUE(static_cast<QCheckBox*>(check->Widget())->isChecked());
    EXPECT_THROW(SetEnumProp(check, "State", "cbMaybe"), EPropertyError);

    // MaxValue is set before MinValue. Value 40 is then clamped to 31, which both Text and Value
    // report.
    auto* spin = Make<TSpinEdit>("meDay");
    SetOrdProp(spin, "MaxValue", 31);
    SetOrdProp(spin, "MinValue", 1);
    SetOrdProp(spin, "Value", 40);
    EXPECT_EQ(GetStrProp(spin, "Text"), "31");
    EXPECT_EQ(GetOrdProp(spin, "Value"), 31);
}

// A property equal to its default is not stored. ItemIndex becomes stored once set to 0, and the
// edit's TabStop and ParentColor stay unstored at their defaults.
TEST_F(PublishedTest, DefaultsAreNotStored) {
    auto* combo = Make<TComboBox>("cbKind");
    const TPropInfo* itemIndex = GetPropInfo(combo, "ItemIndex");
    EXPECT_FALSE(IsStoredProp(combo, *itemIndex));
    combo->Items()->Add("x");
    combo->SetItemIndex(0);
    EXPECT_TRUE(IsStoredProp(combo, *itemIndex));
    auto* edit = Make<TEdit>("edName");
    EXPECT_FALSE(IsStoredProp(edit, *GetPropInfo(edit, "TabStop")));
    EXPECT_FALSE(IsStoredProp(edit, *GetPropInfo(edit, "ParentColor")));
    auto* spin = Make<TSpinEdit>("meWeek");
    EXPECT_TRUE(IsStoredProp(spin, *GetPropInfo(spin, "Value"))); // always stored, as the original
}

// In the order PropertyList gives, Style precedes ItemIndex, and Items is the very last entry.
TEST_F(PublishedTest, ComboStyleComesFirstAndItemsLast) {
    const std::vector<const TPropInfo*> props = TComboBox::StaticClassInfo().PropertyList();
    std::vector<std::string> names;
    for (const TPropInfo* p : props) names.push_back(p->Name);
    // An absent name gives names.size(), so it sorts after every name that is present.
    const auto position = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(position("Style"), position("ItemIndex"));
    EXPECT_LT(position("ItemIndex"), position("Items"));
    EXPECT_EQ(names.back(), "Items");
}

// On a fresh instance of each class, every published property must read without raising. Every
// ordinal property that declares a Default must hold that value; class-kind properties are left
// out of the default check.
TEST_F(PublishedTest, EveryPublishedPropertyOfEveryControlReads) {
    for (const char* name : {"TEdit", "TMaskEdit", "TMemo", "TSpinEdit", "TComboBox", "TListBox", "TCheckBox",
                             "TRadioButton", "TGroupBox", "TRadioGroup", "TBevel", "TSplitter", "TScrollBox",
                             "TwwDBComboBox"}) {
        const TClassInfo& info = FindClass(name);
        TComponent* control = info.Factory(form);
        for (const TPropInfo* p : info.PropertyList()) {
            EXPECT_NO_THROW(GetPropValue(control, p->Name)) << name << '.' << p->Name;
            if (p->Default && p->Kind != tkClass) {
                EXPECT_EQ(GetOrdProp(control, *p), *p->Default) << name << '.' << p->Name << " differs from its default";
            }
        }
    }
}

TEST_F(PublishedTest, AFormResourceCreatesTheControlsByClassName) {
    // Each component created while reading gets the component it is nested in as its parent, so
    // the controls land on the loaded form.
    RegisterParentComponentProc([](TComponent* component, TComponent* container) {
        component->SetParentComponent(container);
    });
    auto* loaded = New<TForm>(nullptr);
    TFormResourceReader reader(loaded);
    // In this resource, ItemIndex precedes Items.Strings, State cbGrayed precedes AllowGrayed, and
    // MaxValue and MinValue precede Value. The checks below show that each value still holds once
    // reading is finished.
    reader.Read(ParseFormResource("object frmTest: TForm\n"
                                  "  Font.Charset = GB2312_CHARSET\n"
                                  "  object cbMode: TComboBox\n"
                                  "    Style = csDropDownList\n"
                                  "    ItemIndex = 1\n"
                                  "    Items.Strings = (\n"
                                  "      '日结'\n"
                                  "      '月结')\n"
                                  "  end\n"
                                  "  object chkLog: TCheckBox\n"
                                  "    Caption = '记录'\n"
                                  "    State = cbGrayed\n"
                                  "    AllowGrayed = True\n"
                                  "  end\n"
                                  "  object meNote: TMemo\n"
                                  "    Lines.Strings = (\n"
                                  "      'a'\n"
                                  "      'b')\n"
                                  "    MaxLength = 20\n"
                                  "  end\n"
                                  "  object meDay: TSpinEdit\n"
                                  "    MaxValue = 31\n"
                                  "    MinValue = 1\n"
                                  "    Value = 15\n"
                                  "  end\n"
                                  "end\n",
                                  "frmTest.qfm"));
    // Finish is called before any control is inspected, so values the reader holds back are in
    // place by then.
    reader.Finish();
    auto* mode = dynamic_cast<TComboBox*>(loaded->FindComponent("cbMode"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->ItemIndex(), 1);
    // Text returns GB bytes while the QComboBox shows the Unicode string, so the form's GB2312
    // charset decodes the items.
    EXPECT_EQ(mode->Text(), Gb("月结"));
    EXPECT_EQ(mode->Widget()->findChild<QComboBox*>()->currentText(), QString::fromUtf8("月结"));
    auto* log = dynamic_cast<TCheckBox*>(loaded->FindComponent("chkLog"));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->State(), cbGrayed);
    EXPECT_EQ(static_cast<QCheckBox*>(log->Widget())->text(), QString::fromUtf8("记录"));
    auto* note = dynamic_cast<TMemo*>(loaded->FindComponent("meNote"));
    ASSERT_NE(note, nullptr);
    // Each line from Lines.Strings ends with CRLF, the last one included.
    EXPECT_EQ(note->Text(), "a\r\nb\r\n");
    EXPECT_EQ(note->MaxLength(), 20);
    auto* day = dynamic_cast<TSpinEdit*>(loaded->FindComponent("meDay"));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->Value(), 15);
    // The form was created with a null owner, so the test deletes it itself.
    delete loaded;
}

} // namespace
} // namespace qmx::test
