#include "forms/BaseGene.h"

#include <exception>

#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "controls/GlyphButtons.h"
#include "controls/QmControlClasses.h"
#include "language/CodeConverter.h"
#include "forms/BaseGeneU.h"
#include "lib/LibStrsText.h"
#include "qmx/Dispatch.h"
#include "qmx/platform/Library.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/MaskEdit.h"
#include "qmx/toolkit/Messages.h"
#include "qmx/toolkit/SimpleObjectBroker.h"
#include "qmx/toolkit/SocketConnection.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/TabSheet.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx {

namespace {

constexpr const char* kModuleVersion = "870401-0.00.00";
// Hints stay up while the mouse rests on a control.
constexpr int kHintHidePause = 500000;

bool IsNonEmptyArray(const Variant& value) {
    return VarIsArray(value) && VarArrayDimCount(value) >= 1 &&
           VarArrayHighBound(value, 1) >= VarArrayLowBound(value, 1);
}

// A control whose state a state record can carry.
bool IsStateControl(const TComponent& component) {
    return component.InheritsFrom("TSelectPanel") || component.InheritsFrom("TCustomComboBox") ||
           IsPublishedProp(&component, "ItemIndex") || IsPublishedProp(&component, "Checked") ||
           IsPublishedProp(&component, "Text") || IsPublishedProp(&component, "Lines");
}

// Field `index` (1-based) of a comma-separated text; empty when missing.
AnsiString CommaField(const AnsiString& text, int index) {
    std::size_t from = 0;
    for (int i = 1; i < index; ++i) {
        const std::size_t at = text.find(',', from);
        if (at == AnsiString::npos) return {};
        from = at + 1;
    }
    const std::size_t at = text.find(',', from);
    return text.substr(from, at == AnsiString::npos ? AnsiString::npos : at - from);
}

} // namespace

void RegisterBaseGeneForm() {
    // The designed layout names the framework's controls by class.
    RegisterQmControlClasses();
    RegisterGlyphButtonClasses();
}

const TClassInfo& TfrmBaseGene::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TfrmBaseGene>("TfrmBaseGene", &inherited::StaticClassInfo())
            .Method("FormCreate", &TfrmBaseGene::FormCreate)
            .Method("FormDestroy", &TfrmBaseGene::FormDestroy)
            .Method("FormShow", &TfrmBaseGene::FormShow)
            .Method("FormKeyDown", &TfrmBaseGene::FormKeyDown)
            .Method("FormKeyPress", &TfrmBaseGene::FormKeyPress)
            .Method("pgOptionChange", &TfrmBaseGene::pgOptionChange)
            .Method("pgOptionChanging", &TfrmBaseGene::pgOptionChanging)
            .Method("tsOption2Show", &TfrmBaseGene::tsOption2Show)
            .Method("btnOkClick", &TfrmBaseGene::btnOkClick)
            .Method("btnCancelClick", &TfrmBaseGene::btnCancelClick)
            .Build();
    return info;
}

TfrmBaseGene::TfrmBaseGene(TComponent* owner)
    : TQMForm(owner), SchemeDateRules(std::make_unique<TStringList>()) {
    ModuleVersion = kModuleVersion;
}

Variant TfrmBaseGene::ConvertDBValue(const Variant& value) const {
    return QmConverter() ? QmConverter()->ConvertDBValue(value) : value;
}

Variant TfrmBaseGene::RevertDBValue(const Variant& value) const {
    return QmConverter() ? QmConverter()->RevertDBValue(value) : value;
}

TfrmBaseGene::~TfrmBaseGene() = default;

void TfrmBaseGene::AfterConstruction() {
    RegisterBaseGeneForm();
    ReadFormResources(this);
    FindDesignedComponents();
    TQMForm::AfterConstruction();
    // Lookup buttons are flat on every option form.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TF2Button*>(Components(i))) button->SetFlat(true);
}

void TfrmBaseGene::FindDesignedComponents() {
    pgOption = dynamic_cast<TExtPageControl*>(FindComponent("pgOption"));
    tsOption1 = dynamic_cast<TTabSheet*>(FindComponent("tsOption1"));
    tsOption2 = dynamic_cast<TTabSheet*>(FindComponent("tsOption2"));
    lblToday = dynamic_cast<TLabel*>(FindComponent("lblToday"));
    edPrintDate = dynamic_cast<TMaskEdit*>(FindComponent("edPrintDate"));
    btnPrintDate = dynamic_cast<TF2Button*>(FindComponent("btnPrintDate"));
    btnOk = dynamic_cast<TBitBtn*>(FindComponent("btnOk"));
    btnCancel = dynamic_cast<TBitBtn*>(FindComponent("btnCancel"));
    MainMidas = dynamic_cast<TSocketConnection*>(FindComponent("MainMidas"));
    ObjBroker = dynamic_cast<TSimpleObjectBroker*>(FindComponent("ObjBroker"));
}

void TfrmBaseGene::FormCreate(TObject*) {
    Application->SetHintHidePause(kHintHidePause);
    ModuleVersion = kModuleVersion;
    CompanyId.clear();
    ProgramCode.clear();
    ProgramName.clear();
    RequiredSpec.clear();
    DateFields.clear();
    MonthFields.clear();
    CheckFailed = false;
    SystemPageReady = false;
    PageChanging = false;
    LastFocused = this;
    Interactive = true;
    PrepareDataSets();
    // The system's input method applies to every control.
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        if (IsPublishedProp(component, "ImeName")) SetStrProp(component, "ImeName", "");
    }
}

void TfrmBaseGene::DoCreate() {
    FormCreate(this);
    TQMForm::DoCreate();
}

void TfrmBaseGene::DoShow() {
    TQMForm::DoShow();
    FormShow(this);
}

void TfrmBaseGene::DoDestroy() {
    // The destroy event hands the result to the controller before the services go.
    TQMForm::DoDestroy();
    FormDestroy(this);
}

void TfrmBaseGene::FormDestroy(TObject*) {
    SysParams.reset();
    PageEndControls.clear();
    LookupWindow = Variant();
    Validator = Variant();
    Counter = Variant();
    // A server object made in this process goes with the form; a remote one is let go.
    if (MainMidas && !InProcServer) {
        try {
            MainMidas->Close();
        } catch (const std::exception&) {
            // Closing a broken link changes nothing for a form that goes.
        }
    }
    ServerObject = Variant();
    HostObject = Variant();
}

void TfrmBaseGene::BeforeDestruction() {
    // Marked first, so that a handler of the hide event cannot free the form a second time.
    Destroying();
    if (Visible()) {
        try {
            Hide();
        } catch (...) {
            Application->HandleException(this);
        }
    }
    TQMForm::BeforeDestruction();
}

void TfrmBaseGene::SetModuleFile(const AnsiString& path) {
    ModuleFile = path;
    // Stand-alone mode: the fourth and fifth parameters are there, so the form's own check of
    // the start parameters lets it work.
    if (!IsLibraryModule())
        InitFromHost(VarArrayOf({Variant("796"), Variant("DODaza60"), Variant("DODaza60"), Variant(0), Variant("")}));
}

bool TfrmBaseGene::IsLibraryModule() const { return platform::IsLibraryModule(ModuleFile); }

bool TfrmBaseGene::InitFromHost(const Variant& startParams) {
    if (!CompanyId.empty()) return false;
    try {
        SysParams = std::make_unique<TStringList>();
        PageEndControls.clear();
        LookupWindow = Variant();
        Validator = Variant();
        Counter = Variant();
        ExtraRows = 1;
        ShowMessageCode("");
        if (edPrintDate) edPrintDate->SetText("");
        AutoRun = false;

        const std::int32_t high = VarArrayHighBound(startParams, 1);
        HostWindow = high > 2 ? static_cast<HWND>(startParams[3].AsInt64()) : 0;
        if (high < 4) {
            ShowMessageCode("E;000038");
            // The parameters that are there are still taken.
            PostCloseRequest();
        }
        Hide();
        UserId = startParams[0].AsString();
        CompanyId = startParams[1].AsString();
        DataSource = startParams[2].AsString();
        ConnectHostServices();

        // A program form's name after its three-letter prefix starts with the program's
        // subsystem (frmKlnb07 in KLNB07C). The root form itself belongs to no program: a library
        // that registers it (before its program form exists) runs it as it is.
        const AnsiString formPart = Name().size() > 3 ? Name().substr(3, 3) : AnsiString();
        const bool programForm = &ClassInfo() != &TfrmBaseGene::StaticClassInfo();
        if (programForm &&
            AnsiUpperCase(formPart, CP_WESTERN) != AnsiUpperCase(ProgramCode.substr(0, 3), CP_WESTERN)) {
            ShowMessageCode("E;000036");
            PostCloseRequest();
            return true;
        }
        bool connected = ConnectServer();
        if (connected) {
            ConfigureConnection(MainMidas);
            connected = MainMidas && !MainMidas->ServerName().empty() && OpenServerObject();
        }
        if (!connected) {
            ShowMessageCode("E;000006");
            PostCloseRequest();
            return false;
        }
    } catch (const std::exception& e) {
        RecordErrorText(e.what());
        // A form that did not take its parameters cannot work: it goes, as one with too few does.
        PostCloseRequest();
        return false;
    }
    return true;
}

void TfrmBaseGene::ApplyHostParams(const Variant& params) {
    if (!IsNonEmptyArray(params)) return;
    const Variant& first = params[VarArrayLowBound(params, 1)];
    const std::int32_t command = first.Type() == VarType::Boolean ? (first.AsBoolean() ? 1 : 0) : first.AsInteger();
    Interactive = command == 0 || command == 1;
    AutoRun = false;
    bool accepted = false;
    if (VarArrayHighBound(params, 1) >= 1 && IsNonEmptyArray(params[1])) {
        const Variant& option = params[1];
        const bool isStateRecord = option[0].AsBoolean();
        // An option element too short for its data raises to the caller.
        const Variant& data = option[1];
        if (IsNonEmptyArray(data)) accepted = isStateRecord ? ApplyStateRecord(data) : ApplyHostData(data);
        AutoRun = accepted && command != 0;
    }
    if (!InterfaceConverted) {
        ConvertInterfaceOnce();
        // On a BIG5 system the caption (kept without its bracketed part) follows the interface.
        if (SystemCodePage() == "950" && QmConverter()) SetCaptionText(QmConverter()->GBToBig5Text(CaptionText));
    }
    if (command > 2 && accepted) {
        RunHostCommand(command);
    } else if (AutoRun && btnOk) {
        btnOk->Click();
    }
}

bool TfrmBaseGene::ApplyHostData(const Variant&) { return false; }

bool TfrmBaseGene::ApplyStateRecord(const Variant& record) {
    bool accepted = false;
    try {
        if (!record.IsEmpty() && !record.IsNull()) {
            const Variant& rows = record[0];
            const std::int32_t low = VarArrayLowBound(rows, 1);
            const std::int32_t high = VarArrayHighBound(rows, 1);
            accepted = high >= low;
            for (std::int32_t i = low; accepted && i <= high; ++i) {
                const TComponent* control = FindComponent(rows[i][1].AsString());
                accepted = control && IsStateControl(*control);
            }
        }
    } catch (const std::exception&) {
        accepted = false;
    }
    ShowMessageCode(accepted ? AnsiString() : AnsiString("W;000014"));
    return accepted;
}

void TfrmBaseGene::ApplyUserRights(const Variant& rights) {
    AnsiString field;
    try {
        field = CommaField(rights[1].AsString(), 4);
    } catch (const std::exception&) {
        field.clear();
    }
    LookupFlagA = !(field.size() >= 7 && field[6] == 'N');
    LookupFlagB = !(field.size() >= 8 && field[7] == 'N');
    try {
        BaseLimitText = JoinCountedArray(rights[4], rights[5]);
    } catch (const std::exception&) {
        BaseLimitText.clear();
    }
    RightsLoaded();
}

void TfrmBaseGene::SetConditionCount(std::int32_t count) {
    CondCount = CondCount > ExtraRows ? count : count + ExtraRows;
}

bool TfrmBaseGene::RunHostCommand(std::int32_t) { return true; }

void TfrmBaseGene::btnOkClick(TObject*) {}

void TfrmBaseGene::btnCancelClick(TObject*) { Close(); }

void TfrmBaseGene::Notification(TComponent* component, TOperation operation) {
    TQMForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (LastFocused == component) LastFocused = nullptr;
    std::erase(PageEndControls, component);
}

void TfrmBaseGene::DoClose(TCloseAction& action) {
    action = caFree;
    TQMForm::DoClose(action);
}

void TfrmBaseGene::PostCloseRequest() {
    if (closeRequested_) return;
    closeRequested_ = true;
    PostMessage(this, WM_CLOSE);
}

} // namespace qmx
