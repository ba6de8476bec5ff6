// One of each framework control on the framework's root form, read from the form's resource:
// each created by its class name on its container, its properties set through the published
// properties, and the form rendered to all-controls.png next to the test.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "TaskoraInstall.h"
#include "controls/BitCheckBox.h"
#include "controls/DBLabel.h"
#include "controls/F2Button.h"
#include "controls/GlyphButtons.h"
#include "controls/QMForm.h"
#include "controls/QmControlClasses.h"
#include "controls/QmEdit.h"
#include "controls/SelectPanel.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx {

// Builds TfrmAllControls, whose constructor reads its own form resource, inside a fixture that
// writes a Taskora install folder and ini with code page 936. The fixture registers the three
// control class groups the resource names and answers each modal dialog with mrOk while recording
// its caption. Tests look components up by name on the shown form. They check each one's class and
// parent container, and its string, ordinal, enum and object properties read through the
// published-property functions. They also check where partner-aligned controls end up, and a PNG
// rendering of the whole form. Two tests expect no recorded dialog, so a dialog raised while
// loading fails them.
void RegisterSelectPanelClasses();

// Its class info only names the class and chains to TQMForm's table; because the constructor reads
// the resource, every child exists once New returns.
class TfrmAllControls : public TQMForm {
    QMX_CLASS(TfrmAllControls, TQMForm)

public:
    explicit TfrmAllControls(TComponent* owner) : TQMForm(owner) { ReadFormResources(this); }
};

const TClassInfo& TfrmAllControls::StaticClassInfo() {
    // The function-local static builds the class info once, on the first call.
    static const TClassInfo info =
        TClassInfoBuilder<TfrmAllControls>("TfrmAllControls", &inherited::StaticClassInfo()).Build();
    return info;
}

namespace test {
namespace {

// Converts UTF-8 test text to GB2312 bytes, the encoding the install's code pages select, so
// expectations compare as the controls hold their strings.
AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }

class AllControlsForm : public ::testing::Test {
protected:
    void SetUp() override {
        // The code page and the ini are written before any class is registered or the form is
        // created and reads its resource.
        install.SetSystemCodePage(936);
        install.UseFolder();
        install.WriteFile("TaskoraC.ini",
                          "[Server Information]\r\nComputerName=127.0.0.1\r\n[CodePage]\r\nUICodePage=936\r\n"
                          "DBCodePage=936\r\n");
        // All three groups must be registered before the form is built, since the reader creates
        // each component through the registry by its class name.
        RegisterQmControlClasses();
        RegisterGlyphButtonClasses();
        RegisterSelectPanelClasses();
        // Every modal dialog is answered OK without user input, and its caption is kept so a test
        // can expect that none appeared.
        Application->SetModalHandler([this](TCustomForm& dialog) -> TModalResult {
            dialogs.push_back(dialog.Caption());
            return mrOk;
        });
        form.reset(New<TfrmAllControls>(nullptr));
        form->Show();
    }
    void TearDown() override {
        // The form is destroyed before the dialog handler is removed, then pending messages are
        // processed.
        form.reset();
        Application->SetModalHandler(nullptr);
        Application->ProcessMessages();
    }

    // A missing name is reported as a non-fatal failure and null is still returned; callers assert
    // where they need the component.
    TComponent* Find(const char* name) const {
        TComponent* found = form->FindComponent(name);
        if (!found) ADD_FAILURE() << name << " missing";
        return found;
    }

    testing::TaskoraInstall install;
    std::unique_ptr<TfrmAllControls> form;
    std::vector<AnsiString> dialogs;
};

TEST_F(AllControlsForm, EachControlIsCreatedByItsClassNameOnItsContainer) {
    struct Expected {
        const char* name;
        const char* className;
        const char* parent;
    };
    // Each row gives a component name, its expected class name and the Name of its Parent; the
    // form itself is the parent named frmAllControls.
    const Expected table[] = {
        {"pgMain", "TExtPageControl", "frmAllControls"}, {"tsBasic", "TTabSheet", "pgMain"},
        {"tsSystem", "TTabSheet", "pgMain"},             {"edName", "TQmEdit", "tsBasic"},
        {"edDate", "TQmDBEdit", "tsBasic"},              {"edCust", "TQmBtnDBEdit", "tsBasic"},
        {"seDays", "TQmSpinEdit", "tsBasic"},            {"lblDays", "TDBLabel", "tsBasic"},
        {"btnCode", "TF2Button", "tsBasic"},             {"btnFind", "TGSpeedButton", "tsBasic"},
        {"lblSystem", "TLabel", "tsSystem"},             {"rdoQueue", "TQmRadioButton", "frmAllControls"},
        {"rgTax", "TQmRadioGroup", "frmAllControls"},    {"chkAlarm", "TBitCheckBox", "frmAllControls"},
        {"spDate", "TSelectPanel", "frmAllControls"},    {"spDoc", "TSelectPanel", "frmAllControls"},
        {"spBuyer", "TSelectPanel", "frmAllControls"},
    };
    // The form's Name comes from the resource's object name, not from its class name.
    EXPECT_EQ(form->Name(), "frmAllControls");
    EXPECT_EQ(form->Caption(), Gb("全部控件"));
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        auto* control = dynamic_cast<TControl*>(Find(e.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassName(), e.className);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), e.parent);
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(AllControlsForm, PropertiesReadBackByName) {
    struct Text {
        const char* component;
        const char* property;
        const char* utf8;
    };
    // Every expected text goes through Gb, including the ASCII edit mask, which converts to the
    // same bytes.
    for (const Text& t : {Text{"edName", "Caption", "名称"}, Text{"edName", "Text", "华东贸易"},
                          Text{"edCust", "ButtonHint", "选择客户"}, Text{"tsSystem", "Caption", "系统选项"},
                          Text{"rgTax", "Caption", "税额计算"}, Text{"spDate", "EditMask", "9999/99/99;1;_"}}) {
        SCOPED_TRACE(std::string(t.component) + "." + t.property);
        EXPECT_EQ(GetStrProp(Find(t.component), t.property), Gb(t.utf8));
    }
    struct Ordinal {
        const char* component;
        const char* property;
        std::int64_t value;
    };
    // GetOrdProp returns int64 ordinals: booleans as 0 or 1, check box states and select panel
    // styles as their enum values; several names here are not in the class table but must still be
    // in the resource.
    for (const Ordinal& o : {Ordinal{"seDays", "Value", 15}, Ordinal{"seDays", "MaxValue", 99},
                             Ordinal{"rgTax", "ItemIndex", 1}, Ordinal{"rgTax", "Columns", 3},
                             Ordinal{"rdoQueue", "Checked", 1}, Ordinal{"rdoRealTime", "Checked", 0},
                             Ordinal{"chkLog", "State", cbChecked}, Ordinal{"chkNotify", "State", cbUnchecked},
                             Ordinal{"chkAlarm", "State", cbGrayed}, Ordinal{"btnFind", "GlyphIndex", 8},
                             Ordinal{"spDate", "Style", sp_Range}, Ordinal{"spDoc", "Style", sp_UserChoice},
                             Ordinal{"spBuyer", "Style", sp_Discrete}, Ordinal{"spDate", "ValueType", vt_Date}}) {
        SCOPED_TRACE(std::string(o.component) + "." + o.property);
        EXPECT_EQ(GetOrdProp(Find(o.component), o.property), o.value);
    }
    EXPECT_EQ(GetEnumProp(Find("edDate"), "LabelPosition"), "lpLeft");
    // Object properties written by name in the resource resolve to the components of those names
    // once the whole resource is read.
    EXPECT_EQ(GetObjectProp(Find("btnCode"), "F2Control"), Find("edCode"));
    EXPECT_EQ(GetObjectProp(Find("lblDays"), "FocusControl"), Find("seDays"));
    // The picture from the store replaces the number the index first puts up as caption.
    auto* glyph = dynamic_cast<TBitmap*>(GetObjectProp(Find("btnFind"), "Glyph"));
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(glyph->Empty());
    EXPECT_EQ(GetStrProp(Find("btnFind"), "Caption"), "");

    auto* buyers = static_cast<TSelectPanel*>(Find("spBuyer"));
    // Item(1) is the second buyer row; its first sub-item and the second column caption are
    // compared in GB2312.
    ASSERT_EQ(buyers->Items()->Count(), 2);
    EXPECT_EQ(buyers->Items()->Item(1)->SubItems()->Strings(0), Gb("北方电子"));
    EXPECT_EQ(buyers->ColumnCaptions()->Strings(1), Gb("名称"));
}

// The parts that place themselves by their partners once the whole resource is read: the lookup
// button beside its edit, the attached label (sized to its text) left of its control.
TEST_F(AllControlsForm, AttachedControlsStandBesideTheirPartners) {
    auto* code = static_cast<TQmEdit*>(Find("edCode"));
    auto* button = static_cast<TF2Button*>(Find("btnCode"));
    // The lookup button stands 2 pixels right of its edit's right edge, on the same top and with
    // the same height.
    EXPECT_EQ(button->Left(), code->Left() + code->Width() + 2);
    EXPECT_EQ(button->Top(), code->Top());
    EXPECT_EQ(button->Height(), code->Height());

    auto* days = static_cast<TControl*>(Find("seDays"));
    auto* label = static_cast<TDBLabel*>(Find("lblDays"));
    // The label's right edge plus its Gap meets the spin edit exactly, so it was placed after its
    // caption fixed its width.
    EXPECT_EQ(label->Left() + label->Width() + label->Gap(), days->Left());
    EXPECT_EQ(label->Caption(), Gb("天数"));
}

TEST_F(AllControlsForm, RendersToAPng) {
    // QMX_ALLCONTROLS_TEST_OUTPUT is a directory defined by the build; the old file is removed
    // first so a stale image cannot satisfy the load check.
    const std::string path = std::string(QMX_ALLCONTROLS_TEST_OUTPUT) + "/all-controls.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(form->SaveToPng(path));
    const QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull());
    // The saved image matches the form's client area in both width and height.
    EXPECT_EQ(saved.width(), form->ClientWidth());
    EXPECT_EQ(saved.height(), form->ClientHeight());
    // The bit check boxes draw their three pictures: three different images.
    auto box = [&](const char* name) {
        auto* c = static_cast<TControl*>(Find(name));
        return saved.copy(c->Left(), c->Top(), 16, c->Height());
    };
    EXPECT_NE(box("chkLog"), box("chkNotify"));
    EXPECT_NE(box("chkNotify"), box("chkAlarm"));
    EXPECT_NE(box("chkLog"), box("chkAlarm"));
    EXPECT_TRUE(dialogs.empty());
}

} // namespace
} // namespace test
} // namespace qmx
