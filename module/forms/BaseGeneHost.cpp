// TfrmBaseGene and the host: its services, the program, the company's system parameters, the
// validator, help and phrases.
#include <exception>

#include "forms/BaseGene.h"
#include "forms/BaseGeneU.h"
#include "qmx/CodePage.h"
#include "qmx/Dispatch.h"
#include "qmx/platform/ClassRegistry.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx {

namespace {

// The host's system object, created by the form itself in stand-alone mode.
constexpr const char* kHostObjectClass = "NorvikWorkCenter.Manager";
constexpr std::int32_t kDefaultProductId = 3;
// Shown in the caption of a form that runs without a host.
constexpr const char* kExeVersionMark = "[您现在运行的是Exe版本!]";

} // namespace

// ConnectCounters sets HostObject and loads the system parameters first. ProductID is therefore
// read from a host that already exists, and DefineProgram then finds the validator it needs to
// look up the program's name.
void TfrmBaseGene::ConnectHostServices() {
    // The colour list of the required-field checks joins here with those checks.
    ConnectCounters();
    try {
        // No host, or a host without ProductID, leaves the default product.
        ProductId = GetProperty(HostObject, "ProductID").AsInteger();
    } catch (const std::exception&) {
        ProductId = kDefaultProductId;
    }
    DefineProgram();
    ConnectLookupWindow();
}

void TfrmBaseGene::ConnectCounters() {
    // A library module is handed HostObject by its host. Only a stand-alone program creates its
    // own, and a failed creation leaves it empty.
    if (!IsLibraryModule()) {
        try {
            HostObject = platform::CreateOleObject(kHostObjectClass);
        } catch (const std::exception&) {
            HostObject = Variant();
        }
    }
    try {
        // Counter must be set before GetSysParam("") reloads the list, and the list must be loaded
        // before QMX002 is read. Any failure here leaves Counter empty.
        Counter = GetProperty(HostObject, "Com_Counter");
        GetSysParam("");
        SystemTitle = GetSysParam("QMX002");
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

AnsiString TfrmBaseGene::GetSysParam(const AnsiString& name) {
    AnsiString answer;
    // An empty name reloads the whole list and returns an empty string; without a counter the old
    // list stays.
    if (name.empty()) {
        if (Counter.IsEmpty()) return {};
        if (!SysParams) SysParams = std::make_unique<TStringList>();
        DispatchArgs args{Variant(CompanyId)};
        const Variant info = CallMethodRef(Counter, "GetSysInfo", args);
        SysParams->Clear();
        // Names sit in the array's first row and values in the next, one parameter per column. A
        // column with "Sys001" over "1" becomes the line "Sys001=1", which Values later reads. Any
        // other shape leaves the list empty.
        if (VarIsArray(info) && VarArrayDimCount(info) == 2) {
            const std::int32_t row = VarArrayLowBound(info, 1);
            for (std::int32_t i = VarArrayLowBound(info, 2); i <= VarArrayHighBound(info, 2); ++i)
                SysParams->Add(info.AsArray().At({row, i}).AsString() + "=" + info.AsArray().At({row + 1, i}).AsString());
        }
        return {};
    }
    if (SysParams) answer = SysParams->Values(name);
    if (answer.empty()) answer = FixedSysParamLabel(AnsiUpperCase(name, CP_WESTERN), UICodePage());
    if (InterfaceConverted) answer = ConvertDBValue(Variant(answer)).AsString();
    return answer;
}

std::int32_t TfrmBaseGene::DateStyle() {
    try {
        const AnsiString style = GetSysParam("Sys001");
        // An empty or non-numeric setting gives style 1. std::stoi reads leading digits, so "2a"
        // gives 2.
        return style.empty() ? 1 : std::stoi(style);
    } catch (const std::exception&) {
        return 1;
    }
}

AnsiString TfrmBaseGene::DateSep() {
    const AnsiString separator = GetSysParam("Sys002");
    return separator.empty() ? AnsiString("/") : separator;
}

void TfrmBaseGene::DefineProgram() {
    DateFields = "edPrintDate";
    JobKind = "R";
    EnvCount = 9;
    SetProgramCode(ProgramCodeFromFile(ModuleFile, IsLibraryModule()));
    ServiceFlags = 0;
    SetConditionCount(0);
}

void TfrmBaseGene::SetProgramCode(const AnsiString& code) {
    ProgramCode = AnsiUpperCase(code, CP_WESTERN);
    // E.g. code "klnb07" gives ProgramCode "KLNB07" and ServerClass "KLNB07S.Class1".
    ServerClass = ProgramCode + "S.Class1";
    Variant row;
    try {
        // After a passed check the row's column 0 is the name, or column 7 on a "437" interface
        // when the row reaches it. A failed check empties the name, and an exception puts the code
        // in its place.
        if (CallValidator("ADMMB", "01", false, row, VarArrayOf({Variant(ProgramCode)}))) {
            // The English name, where the table has one, on an English interface.
            const bool english = UICodePage() == "437" && VarIsArray(row) && VarArrayHighBound(row, 1) >= 7;
            ProgramName = row[english ? 7 : 0].AsString();
        } else {
            ProgramName.clear();
        }
    } catch (const std::exception&) {
        ProgramName = ProgramCode;
    }
    SetCaptionText(ProgramName);
}

void TfrmBaseGene::SetCaptionText(const AnsiString& text) {
    CaptionText = text;
    // Only a stand-alone program marks its caption. The mark is the language string or, by
    // default, the built-in text converted to GB2312.
    if (!IsLibraryModule()) {
        AnsiString mark;
        GetLangString("TfrmBaseGene", "sExeVer", mark, true, Utf8ToAnsi(kExeVersionMark, CP_GB2312));
        CaptionText += mark;
    }
    SetCaption(CaptionText + "[" + SystemTitle + "]");
}

bool TfrmBaseGene::CallValidator(const AnsiString& table, const AnsiString& key, bool query, Variant& row,
                                 const Variant& arguments) {
    // The arguments are converted back to the database's form first; with no validator the result
    // is false and row is untouched.
    const Variant stored = RevertDBValue(arguments);
    if (Validator.IsEmpty()) return false;
    try {
        SetProperty(Validator, "ProductID", Variant(ProductId));
    } catch (const std::exception&) {
    }
    try {
        SetProperty(Validator, "BaseLimited", Variant(BaseLimitText));
    } catch (const std::exception&) {
    }
    bool answer = false;
    try {
        // The validator fills the fifth slot by reference, and it becomes row. query chooses
        // QueryData over CheckValue, and any exception gives false with row unchanged.
        DispatchArgs args{Variant(table), Variant(key), Variant(DataSource), stored, Variant()};
        answer = CallMethodRef(Validator, query ? "QueryData" : "CheckValue", args).AsBoolean();
        row = args[4];
    } catch (const std::exception&) {
        return false;
    }
    if (InterfaceConverted) row = ConvertDBValue(row);
    return answer;
}

void TfrmBaseGene::CallHelp() {
    // A code such as KLNAR07 asks for subsystem KLN, topic 62070000; a code without a topic calls
    // nothing.
    const auto request = HelpRequest(ProgramCode);
    if (!request) return;
    try {
        CallMethod(HostObject, "CallHelp", VarArrayOf({Variant(request->first), Variant(request->second)}));
    } catch (const std::exception&) {
        // Help that the host cannot give leaves the form as it is.
    }
}

void TfrmBaseGene::FillPhrase(TWinControl* control) {
    if (!control || LookupWindow.IsEmpty()) return;
    // The handle travels as a 64-bit integer. An empty phrase changes nothing, and only a control
    // that publishes Text receives one.
    DispatchArgs args{Variant(UserId), Variant(DataSource), Variant(static_cast<std::int64_t>(Handle()))};
    AnsiString phrase = CallMethodRef(LookupWindow, "GetPhrase", args).AsString();
    if (phrase.empty()) return;
    if (InterfaceConverted) phrase = ConvertDBValue(Variant(phrase)).AsString();
    if (IsPublishedProp(control, "Text")) SetStrProp(control, "Text", phrase);
}

} // namespace qmx
