#include "forms/BaseGene.h"

#include <algorithm>
#include <exception>

#include "qmx/CodePage.h"
#include "qmx/Dispatch.h"
#include "qmx/platform/ClassRegistry.h"
#include "qmx/platform/Library.h"
#include "qmx/platform/Paths.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/Messages.h"

namespace qmx {

namespace {

constexpr const char* kModuleVersion = "870401-0.00.00";
// The host's system object, created by the form itself in stand-alone mode.
constexpr const char* kHostObjectClass = "NorvikWorkCenter.Manager";
constexpr std::int32_t kDefaultProductId = 3;
constexpr std::size_t kMinProgramCodeLength = 6;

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

AnsiString Trim(const AnsiString& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == AnsiString::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

const TClassInfo& TfrmBaseGene::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TfrmBaseGene>("TfrmBaseGene", &inherited::StaticClassInfo()).Build();
    return info;
}

TfrmBaseGene::TfrmBaseGene(TComponent* owner) : TForm(owner), ModuleVersion(kModuleVersion) {}

TfrmBaseGene::~TfrmBaseGene() = default;

void TfrmBaseGene::AfterConstruction() {
    ReadFormResources(this);
    TForm::AfterConstruction();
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
    TForm::BeforeDestruction();
}

void TfrmBaseGene::SetModuleFile(const AnsiString& path) {
    ModuleFile = path;
    if (!IsLibraryModule()) InitFromHost(VarArrayOf({Variant("796"), Variant("DODaza60"), Variant("DODaza60")}));
}

bool TfrmBaseGene::IsLibraryModule() const { return platform::IsLibraryModule(ModuleFile); }

bool TfrmBaseGene::InitFromHost(const Variant& startParams) {
    if (!CompanyId.empty()) return false;
    try {
        Counter = Variant();
        Validator = Variant();
        LookupWindow = Variant();
        ShowMessageCode("");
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
        // The check of the form against the program and the application server's connection
        // follow here once the server object is part of the framework.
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
    const std::int32_t command = params[0].AsInteger();
    Interactive = command == 0 || command == 1;
    AutoRun = false;
    bool accepted = false;
    if (VarArrayHighBound(params, 1) >= 1 && IsNonEmptyArray(params[1])) {
        const Variant& option = params[1];
        const bool isStateRecord = option[0].AsBoolean();
        const Variant& data = option[1];
        if (IsNonEmptyArray(data)) accepted = isStateRecord ? ApplyStateRecord(data) : ApplyHostData(data);
        AutoRun = accepted && command != 0;
    }
    if (command > 2 && accepted) {
        RunHostCommand(command);
    } else if (AutoRun) {
        if (auto* ok = dynamic_cast<TControl*>(FindComponent("btnOk"))) ok->Click();
    }
}

void TfrmBaseGene::ShowMessageCode(const AnsiString& code) {
    if (code.empty()) {
        MsgCodes.clear();
        MsgTexts.clear();
        return;
    }
    MsgCodes += code + "; ";
}

void TfrmBaseGene::RecordErrorText(const AnsiString& text) {
    const AnsiString trimmed = Trim(text);
    if (trimmed.empty()) {
        MsgCodes.clear();
        MsgTexts.clear();
        return;
    }
    MsgCodes += "E;-1; ";
    if (MsgTexts.find(trimmed) == AnsiString::npos) MsgTexts += trimmed + "; ";
}

void TfrmBaseGene::ConnectHostServices() {
    ConnectCounters();
    try {
        ProductId = GetProperty(HostObject, "ProductID").AsInteger();
    } catch (const std::exception&) {
        ProductId = kDefaultProductId;
    }
    DefineProgram();
    ConnectLookupWindow();
}

void TfrmBaseGene::ConnectCounters() {
    if (!IsLibraryModule()) {
        try {
            HostObject = platform::CreateOleObject(kHostObjectClass);
        } catch (const std::exception&) {
            HostObject = Variant();
        }
    }
    try {
        Counter = GetProperty(HostObject, "Com_Counter");
    } catch (const std::exception&) {
        Counter = Variant();
    }
    try {
        Validator = GetProperty(HostObject, "Com_Validator");
    } catch (const std::exception&) {
        Validator = Variant();
    }
}

void TfrmBaseGene::ConnectLookupWindow() {
    if ((ServiceFlags & 4) == 0) return;
    try {
        LookupWindow = GetProperty(HostObject, "Com_F2Window");
    } catch (const std::exception&) {
        LookupWindow = Variant();
    }
}

void TfrmBaseGene::DefineProgram() {
    // The library's name is the program code followed by "C"; a stand-alone program's by two
    // characters.
    const AnsiString stem = platform::ChangeFileExt(platform::ExtractFileName(ModuleFile), "");
    const std::size_t cut = IsLibraryModule() ? 1 : 2;
    const std::size_t keep = std::max(std::min(stem.size(), kMinProgramCodeLength),
                                      stem.size() > cut ? stem.size() - cut : 0);
    SetProgramCode(stem.substr(0, keep));
    ServiceFlags = 0;
}

void TfrmBaseGene::SetProgramCode(const AnsiString& code) {
    ProgramCode = AnsiUpperCase(code);
    ServerClass = ProgramCode + "S.Class1";
    // The program's name comes from the host's program table once the validator calls are part
    // of the framework; until then it stays empty.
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

bool TfrmBaseGene::RunHostCommand(std::int32_t) { return true; }

void TfrmBaseGene::DoClose(TCloseAction& action) {
    action = caFree;
    TForm::DoClose(action);
}

void TfrmBaseGene::PostCloseRequest() {
    if (closeRequested_) return;
    closeRequested_ = true;
    PostMessage(this, WM_CLOSE);
}

} // namespace qmx
