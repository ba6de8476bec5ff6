/*
 * Drives one module run from loading to report. Run loads the library, the script and the
 * controller, then makes the ScriptRunner and installs it where dialogs need answering. RunForm
 * hands the controller the system object and start parameters, calls Initialize, applies the extra
 * parameters, shows the form, and runs the screenshot, script and events. EndForm then closes and
 * frees the form and prints its result. The module, controller and runner are members so that the
 * destructor can release them in order even after a throw.
 */
#include "HostSession.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

#include "LoadedModule.h"
#include "ModuleWindow.h"
#include "ScriptRunner.h"
#include "SilentSystemObject.h"
#include "VariantText.h"
#include "qmx/Dispatch.h"
#include "qmx/platform/ClassRegistry.h"
#include "qmx/reference/HostDialogs.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/CustomForm.h"

namespace qmx::host {

namespace {

// The session the demo environment is made for.
constexpr const char* kDefaultUser = "796";
constexpr const char* kDefaultDataSource = "DODaza60";

// main switches Qt to the offscreen platform when there is no display; this platform name is how
// the session tells whether a person can see the form.
bool OnScreen() { return QGuiApplication::platformName() != QStringLiteral("offscreen"); }

// A text property of the system object's session, when it has one.
std::string SessionValue(const Variant& systemObject, const char* name) {
    // Any exception while reading the property yields an empty text, which StartParams treats as
    // unset.
    try {
        return VarToStr(GetProperty(systemObject, name));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

HostSession::HostSession(HostOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

HostSession::~HostSession() {
    // The form goes before the module, the module before the application.
    controller_.reset();
    // The modal handler's lambda holds its own reference to the runner. Clearing the handlers
    // before runner_.reset() drops that reference and stops calls into a runner that is about to
    // go.
    if (answerersInstalled_) {
        Application->SetModalHandler(nullptr);
        reference::SetHostDialogAnswerer(nullptr);
    }
    runner_.reset();
    module_.reset();
}

void HostSession::Print(const std::string& line) { out_ << line << std::endl; }
void HostSession::Problem(const std::string& text) { err_ << "qmxhost: " << text << std::endl; }

int HostSession::Run() {
    try {
        module_ = std::make_unique<LoadedModule>(options_.ModulePath);
    } catch (const std::exception& e) {
        Problem(e.what());
        return kExitError;
    }
    Print("module " + module_->FileName());
    HostScript script;
    try {
        if (!options_.ScriptFile.empty()) script = HostScript::Load(options_.ScriptFile);
        controller_.reset(module_->GetController());
    } catch (const std::exception& e) {
        Problem(e.what());
        return kExitError;
    }
    const bool scripted = !options_.ScriptFile.empty();
    runner_ = std::make_shared<ScriptRunner>(std::move(script), *controller_, out_, err_);
    // Nobody can answer a dialog offscreen: the script does, or the dialog is cancelled.
    if (scripted || !OnScreen()) InstallAnswerers();
    try {
        return RunForm();
    } catch (const std::exception& e) {
        Problem(e.what());
        EndForm();
        return kExitError;
    }
}

int HostSession::RunForm() {
    const Variant systemObject = CreateSystemObject();
    controller_->HostObject = systemObject;
    controller_->OnNotify = [this](std::int32_t code, TDLLBaseController*) { Notify(code); };

    const Variant startParams = StartParams(systemObject);
    Print("start parameters " + FormatVariant(startParams));
    const std::int32_t answer = controller_->Initialize(startParams);
    Print("Initialize: " + std::to_string(answer));
    // Any answer other than 0 counts as a refusal; the form is still ended so that its result code
    // and data are printed.
    if (answer != 0) {
        // The form refused: whatever it queued runs, then the host frees the controller.
        Application->ProcessMessages();
        EndForm();
        return kExitRefused;
    }
    if (options_.HostParams) Print("SetParams: " + std::to_string(controller_->SetParams(*options_.HostParams)));
    if (options_.HostParam)
        Print("SetParam: " + std::to_string(controller_->SetParam(options_.HostParam->first, options_.HostParam->second)));

    ShowForm();
    int status = kExitAccepted;
    // A failed screenshot only sets the status; the script still runs, and a script failure later
    // overrides the status with kExitScript.
    if (!options_.ScreenshotFile.empty()) {
        TCustomForm* form = ModuleForm(*controller_);
        if (!form) {
            Problem("no form to save to " + options_.ScreenshotFile + ": the module holds none");
            status = kExitError;
        } else if (!form->SaveToPng(options_.ScreenshotFile)) {
            Problem("cannot save the form to " + options_.ScreenshotFile);
            status = kExitError;
        } else {
            Print("screenshot " + options_.ScreenshotFile);
        }
    }
    runner_->Run();
    const bool scripted = !options_.ScriptFile.empty();
    // Without --wait, an on-screen run with no script passes -1 and any other run passes 0. A
    // value of 0, or a form already freed, skips RunEvents. The predicate captures nothing and
    // gets the controller through the context pointer.
    const int waitMs = options_.WaitMs.value_or(OnScreen() && !scripted ? -1 : 0);
    if (waitMs != 0 && !controller_->IsFormFreed())
        RunEvents(waitMs, [](void* controller) { return static_cast<TDLLBaseController*>(controller)->IsFormFreed(); },
                  controller_.get());
    Application->ProcessMessages();
    EndForm();
    if (runner_->Failed()) return kExitScript;
    return status;
}

Variant HostSession::CreateSystemObject() {
    const std::string& progId = options_.SystemObjectClass;
    if (!progId.empty()) {
        try {
            Variant object = platform::CreateOleObject(progId);
            Print("system object " + progId);
            return object;
        } catch (const std::exception& e) {
            Problem("the system object " + progId + " is not available (" + e.what() +
                    "); the module gets one that answers no service");
        }
    }
    Print("system object: none (answers no service)");
    return Variant(DispatchPtr(std::make_shared<SilentSystemObject>()));
}

Variant HostSession::StartParams(const Variant& systemObject) const {
    // Each parameter takes the command line option first, then the system object's session
    // property, then the fallback; an empty session text counts as missing.
    auto value = [&](const std::optional<std::string>& option, const char* property, const char* fallback) {
        if (option) return *option;
        const std::string session = SessionValue(systemObject, property);
        return session.empty() ? std::string(fallback) : session;
    };
    const std::string dataSource = value(options_.DataSource, "DataSource", kDefaultDataSource);
    // The company falls back to the resolved data source, not to a fixed default, and element [4]
    // is always an empty text.
    const std::vector<Variant> all{
        Variant(value(options_.UserId, "UserId", kDefaultUser)),
        Variant(value(options_.CompanyId, "CompanyId", dataSource.c_str())),
        Variant(dataSource),
        Variant(static_cast<std::int32_t>(options_.HostWindow)),
        Variant(""),
    };
    // ParamCount, limited to 0 to 5 by ParseHostOptions, keeps a prefix: 3 passes user, company
    // and data source, and 0 passes none of them.
    return VarArrayOf(std::vector<Variant>(all.begin(), all.begin() + options_.ParamCount));
}

void HostSession::InstallAnswerers() {
    const std::shared_ptr<ScriptRunner> runner = runner_;
    Application->SetModalHandler([runner](TCustomForm& form) { return runner->AnswerModal(form); });
    reference::SetHostDialogAnswerer(runner);
    answerersInstalled_ = true;
}

void HostSession::Notify(std::int32_t code) {
    char text[48];
    // %03X pads to at least three hex digits, so code 18 prints as 0x012; snprintf cuts a line
    // longer than the buffer rather than writing past it.
    std::snprintf(text, sizeof text, "notify 0x%03X %s", static_cast<unsigned>(code), NotificationName(code));
    Print(text);
}

void HostSession::ShowForm() {
    switch (options_.Show) {
    case ShowMode::Hidden: break;
    case ShowMode::Modal: Print("ShowModal: " + FormatVariant(controller_->ShowModal())); break;
    case ShowMode::Modeless: controller_->SetVisible(WORDBOOL_TRUE); break;
    }
    Application->ProcessMessages();
}

void HostSession::EndForm() {
    if (!controller_) return;
    Print(InfoLine(*controller_));
    try {
        // As the user closes it; a form that refuses to close is freed.
        CloseModuleWindow(*controller_);
        controller_->FreeForm();
    } catch (const std::exception& e) {
        Problem(std::string("ending the form: ") + e.what());
    }
    // The result is printed even when closing or freeing threw, and resetting the controller keeps
    // the destructor from ending it again.
    Print("ResultCode: " + std::to_string(controller_->ResultCode));
    Print("ResultData: " + FormatVariant(controller_->ResultData));
    controller_.reset();
}

} // namespace qmx::host
