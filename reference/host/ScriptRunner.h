#pragma once
// Runs a qmxhost script against the module's form, and answers the dialogs the module opens:
// its modal forms (as the application's modal handler) and the dialogs of the host's services
// (as their answerer). A dialog takes the commands that follow it until one answers it, so a
// script reads in the order things happen on the screen. Without commands left, a dialog is
// cancelled; when a script was given, that is a failure of the script.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HostScript.h"
#include "qmx/Controller.h"
#include "qmx/reference/HostDialogs.h"
#include "qmx/toolkit/ModalResult.h"

namespace qmx {
class TCustomForm;
class TComponent;
class TObject;
}

namespace qmx::host {

class ScriptRunner : public reference::HostDialogAnswerer {
public:
    ScriptRunner(HostScript script, TDLLBaseController& controller, std::ostream& out, std::ostream& err);

    // Runs the commands to the end, or to the first failure.
    void Run();
    bool Failed() const { return failed_; }

    // The application's modal handler.
    TModalResult AnswerModal(TCustomForm& form);
    // The host services' dialogs.
    Variant AnswerDialog(const reference::HostDialogRequest& request) override;

private:
    struct Context {
        TCustomForm* Form = nullptr;                        // a modal form
        std::optional<reference::HostDialogKind> HostKind;  // or a host dialog
        bool Answered = false;
        Variant Answer;
    };

    bool HasCommands() const { return !failed_ && next_ < script_.Commands().size(); }
    void Execute(const ScriptCommand& command);
    void Dispatch(const ScriptCommand& command);
    void Fail(const ScriptCommand* command, const std::string& message);

    // The form commands address: the open modal form, else the module's form.
    TCustomForm& CurrentForm();
    TComponent& Component(const std::string& name);
    // "NAME.PROP": the object and the property path.
    std::pair<TObject*, std::string> Property(const std::string& target);

    void Answer(const std::string& text);
    void ExpectDialog(const std::string& text);
    void Print(const std::string& line);

    HostScript script_;
    TDLLBaseController& controller_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t next_ = 0;
    bool failed_ = false;
    std::vector<Context> contexts_;
};

} // namespace qmx::host
