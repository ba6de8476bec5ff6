/*
 * Runs a script's commands one at a time through Execute, which turns any exception into a
 * reported failure that stops the remaining commands. Run, AnswerModal and AnswerDialog all take
 * commands from the one cursor next_. A dialog opened while a command runs pushes a Context and
 * keeps taking commands until it is answered, so nested dialogs form a stack in contexts_.
 * Component names resolve against the innermost open modal form, else the module's form, and
 * Answer and ExpectDialog act on the top context only.
 */
#include "ScriptRunner.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "KeyInput.h"
#include "ModuleWindow.h"
#include "PropertyText.h"
#include "VariantText.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/CustomForm.h"

namespace qmx::host {

namespace {

// Captions are code page 936 bytes, while scripts and printed lines are UTF-8.
constexpr CodePage kInterfaceCodePage = CP_GB2312;

// Thrown for mistakes in the script; Execute reports it like any other std::exception.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compares ASCII letters without case, byte by byte, so "ok" matches "OK". The unsigned char cast
// keeps bytes above 127 valid for tolower.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Caption(const TControl& control) { return AnsiToUtf8(control.Caption(), kInterfaceCodePage); }

// "frmX (TfrmX) "caption": message text".
std::string Describe(TCustomForm& form) {
    std::string text = (form.Name().empty() ? std::string("(unnamed)") : form.Name()) + " (" + form.ClassName() +
                       ") \"" + Caption(form) + "\"";
    // A component named Message that is a control adds its caption to the description.
    if (auto* message = dynamic_cast<TControl*>(form.FindComponent("Message"))) text += ": " + Caption(*message);
    return text;
}

// Modal results by the names of their buttons (or mrXxx), or as numbers.
std::optional<TModalResult> ModalResultOf(std::string_view name) {
    static const std::pair<const char*, TModalResult> kNames[] = {
        {"OK", mrOk},       {"Cancel", mrCancel}, {"Abort", mrAbort},       {"Retry", mrRetry},
        {"Ignore", mrIgnore}, {"Yes", mrYes},     {"No", mrNo},             {"All", mrAll},
        {"NoToAll", mrNoToAll}, {"YesToAll", mrYesToAll}};
    std::string_view bare = name;
    // The prefix is stripped only from longer names, so "mrYes" and "yes" both give mrYes, while
    // "mr" alone is kept as is.
    if (bare.size() > 2 && SameText(bare.substr(0, 2), "mr")) bare.remove_prefix(2);
    for (const auto& [text, result] : kNames)
        if (SameText(bare, text)) return result;
    int number = 0;
    // As a fallback the whole original name must be a positive integer: "6" gives 6, while "0",
    // "-1" and "6x" give no result.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (ec == std::errc() && end == name.data() + name.size() && number > 0) return number;
    return std::nullopt;
}

} // namespace

ScriptRunner::ScriptRunner(HostScript script, TDLLBaseController& controller, std::ostream& out, std::ostream& err)
    : script_(std::move(script)), controller_(controller), out_(out), err_(err) {}

// A nested dialog may take commands inside Execute, so next_ can advance by more than one per
// pass.
void ScriptRunner::Run() {
    while (HasCommands()) Execute(script_.Commands()[next_++]);
}

TModalResult ScriptRunner::AnswerModal(TCustomForm& form) {
    Print("dialog " + Describe(form));
    // A modal-form context carries the form and no host kind; the Answered and Answer fields are
    // not used for it.
    contexts_.push_back({&form, std::nullopt, false, Variant()});
    while (form.ModalResult() == mrNone && HasCommands()) Execute(script_.Commands()[next_++]);
    contexts_.pop_back();
    if (form.ModalResult() != mrNone) return form.ModalResult();
    // An empty script cancels dialogs quietly, and a run that has already failed reports no second
    // error.
    if (!failed_ && !script_.Commands().empty()) Fail(nullptr, "the script ended while the dialog " + form.Name() + " was open");
    Print("dialog " + (form.Name().empty() ? form.ClassName() : form.Name()) + " cancelled");
    return mrCancel;
}

Variant ScriptRunner::AnswerDialog(const reference::HostDialogRequest& request) {
    const char* kind = reference::HostDialogKindName(request.Kind);
    Print(std::string("host dialog ") + kind + " " + FormatVariant(request.Contents));
    contexts_.push_back({nullptr, request.Kind, false, Variant()});
    while (!contexts_.back().Answered && HasCommands()) Execute(script_.Commands()[next_++]);
    // The context is copied because pop_back destroys the element holding the answer.
    const Context context = contexts_.back();
    contexts_.pop_back();
    if (context.Answered) return context.Answer;
    if (!failed_ && !script_.Commands().empty())
        Fail(nullptr, std::string("the script ended while the host dialog ") + kind + " was open");
    Print(std::string("host dialog ") + kind + " cancelled");
    // A cancelled host dialog answers an empty Variant.
    return Variant();
}

void ScriptRunner::Execute(const ScriptCommand& command) {
    try {
        Dispatch(command);
    } catch (const std::exception& e) {
        Fail(&command, e.what());
    }
}

void ScriptRunner::Fail(const ScriptCommand* command, const std::string& message) {
    failed_ = true;
    err_ << "qmxhost: " << script_.Name();
    // Failures raised outside a command, such as a dialog left open, have no line to report.
    if (command) err_ << ":" << command->Line;
    err_ << ": " << message << std::endl;
}

void ScriptRunner::Print(const std::string& line) { out_ << line << std::endl; }

TCustomForm& ScriptRunner::CurrentForm() {
    // Host-dialog contexts have no form and are skipped, so commands inside a host dialog still
    // address the nearest modal form.
    for (auto it = contexts_.rbegin(); it != contexts_.rend(); ++it)
        if (it->Form) return *it->Form;
    TCustomForm* form = ModuleForm(controller_);
    if (!form) throw ScriptError("the module holds no form");
    return *form;
}

TComponent& ScriptRunner::Component(const std::string& name) {
    TCustomForm& form = CurrentForm();
    // A real component is looked up first, so one actually named "Form" wins over the alias.
    if (TComponent* component = form.FindComponent(name)) return *component;
    if (SameText(name, "Form") || (!form.Name().empty() && SameText(name, form.Name()))) return form;
    throw ScriptError("the form " + form.Name() + " has no component " + name);
}

std::pair<TObject*, std::string> ScriptRunner::Property(const std::string& target) {
    const auto dot = target.find('.');
    // The split is at the first dot, so "Edit1.Font.Name" gives Edit1 and "Font.Name". Inputs such
    // as "X", ".Y" and "X." are refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        throw ScriptError("'" + target + "' is no NAME.PROPERTY");
    return {&Component(target.substr(0, dot)), target.substr(dot + 1)};
}

void ScriptRunner::Dispatch(const ScriptCommand& command) {
    const std::string& verb = command.Verb;
    const std::string& rest = command.Rest;
    // Verbs are compared exactly, with case.
    if (verb == "show" || verb == "hide") {
        controller_.SetVisible(verb == "show" ? WORDBOOL_TRUE : WORDBOOL_FALSE);
    } else if (verb == "modal") {
        Print("ShowModal: " + FormatVariant(controller_.ShowModal()));
    } else if (verb == "setparams") {
        Print("SetParams: " + std::to_string(controller_.SetParams(ParseVariant(rest))));
    } else if (verb == "setparam") {
        const auto [code, value] = SplitWord(rest);
        const Variant codeValue = ParseVariant(code);
        // The code must read as a 32-bit integer literal; a float or a text is refused.
        if (codeValue.Type() != VarType::Integer) throw ScriptError("setparam wants CODE VALUE");
        Print("SetParam: " + std::to_string(controller_.SetParam(codeValue.AsInteger(), ParseVariant(value))));
    } else if (verb == "set") {
        const auto [target, value] = SplitWord(rest);
        const auto [object, path] = Property(target);
        SetPropertyText(object, path, TextArgument(value));
    } else if (verb == "click") {
        auto* control = dynamic_cast<TControl*>(&Component(TextArgument(rest)));
        if (!control) throw ScriptError(rest + " is no control");
        control->Click();
    } else if (verb == "key") {
        const auto [name, key] = SplitWord(rest);
        auto* control = dynamic_cast<TWinControl*>(&Component(name));
        if (!control) throw ScriptError(name + " is no windowed control");
        SendKey(control, key);
    } else if (verb == "expect") {
        const auto [target, value] = SplitWord(rest);
        const auto [object, path] = Property(target);
        const std::string actual = GetPropertyText(object, path);
        const std::string expected = TextArgument(value);
        // The comparison is on exact text, so a float property must be expected as it reads back,
        // e.g. "1.500000".
        if (actual != expected)
            throw ScriptError(target + " is \"" + actual + "\", expected \"" + expected + "\"");
    } else if (verb == "print") {
        const auto [object, path] = Property(rest);
        Print(rest + " = " + GetPropertyText(object, path));
    } else if (verb == "dialog") {
        ExpectDialog(TextArgument(rest));
    } else if (verb == "answer") {
        Answer(rest);
    } else if (verb == "close") {
        CloseModuleWindow(controller_);
    } else if (verb == "free") {
        controller_.FreeForm();
    } else if (verb == "info") {
        Print(InfoLine(controller_));
    } else if (verb == "wait") {
        const Variant ms = ParseVariant(rest);
        // Negative values are refused because RunEvents would treat them as waiting without end.
        if (ms.Type() != VarType::Integer || ms.AsInteger() < 0) throw ScriptError("wait wants milliseconds");
        RunEvents(ms.AsInteger());
    } else if (verb == "process") {
        Application->ProcessMessages();
    } else if (verb == "screenshot") {
        const std::string file = TextArgument(rest);
        // The screenshot is taken of the nearest modal form when one is open.
        if (!CurrentForm().SaveToPng(file)) throw ScriptError("cannot save the form to " + file);
    } else if (verb == "echo") {
        Print(TextArgument(rest));
    } else {
        throw ScriptError("unknown command '" + verb + "'");
    }
}

void ScriptRunner::Answer(const std::string& text) {
    if (contexts_.empty()) throw ScriptError("no dialog is open to answer");
    Context& context = contexts_.back();
    // A host dialog takes the rest of the line as a value literal, e.g. answer "file.txt" or
    // answer true.
    if (context.HostKind) {
        context.Answer = ParseVariant(text);
        context.Answered = true;
        return;
    }
    TCustomForm& form = *context.Form;
    const std::string name = TextArgument(text);
    // Clicking a control of that name is tried first. If the click leaves the modal result at
    // mrNone, the name is then read as a modal result, so "answer Yes" with no Yes button sets
    // mrYes.
    if (auto* button = dynamic_cast<TControl*>(form.FindComponent(name))) {
        button->Click();
        if (form.ModalResult() != mrNone) return;
    }
    const std::optional<TModalResult> result = ModalResultOf(name);
    if (!result) throw ScriptError("'" + name + "' is no button of " + Describe(form) + " and no modal result");
    form.SetModalResult(*result);
}

void ScriptRunner::ExpectDialog(const std::string& text) {
    if (contexts_.empty()) throw ScriptError("no dialog is open, expected " + text);
    const Context& context = contexts_.back();
    if (context.HostKind) {
        const char* kind = reference::HostDialogKindName(*context.HostKind);
        // Host dialog kinds are compared without case.
        if (!SameText(kind, text)) throw ScriptError(std::string("the open dialog is the host's ") + kind + ", expected " + text);
        return;
    }
    TCustomForm& form = *context.Form;
    // A form matches by name or class name without case, or by its exact UTF-8 caption.
    if (SameText(form.Name(), text) || SameText(form.ClassName(), text) || Caption(form) == text) return;
    throw ScriptError("the open dialog is " + Describe(form) + ", expected " + text);
}

} // namespace qmx::host
