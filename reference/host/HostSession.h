#pragma once
// One run of the host shell: load the module, hand its controller the system object and the
// start parameters, show the form, run the script or the event loop, end the form and report.
#include <memory>
#include <ostream>

#include "HostOptions.h"
#include "qmx/Controller.h"

namespace qmx::host {

class LoadedModule;
class ScriptRunner;

class HostSession {
public:
    // out gets the notifications and the report, err the problems.
    HostSession(HostOptions options, std::ostream& out, std::ostream& err);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The exit status (HostOptions.h). Needs the process's QApplication.
    int Run();

private:
    int RunForm();
    Variant CreateSystemObject();
    Variant StartParams(const Variant& systemObject) const;
    // The script (or, without one, cancelling) answers the module's dialogs.
    void InstallAnswerers();
    void Notify(std::int32_t code);
    void ShowForm();
    void EndForm();
    void Print(const std::string& line);
    void Problem(const std::string& text);

    HostOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<LoadedModule> module_;
    std::unique_ptr<TDLLBaseController> controller_;
    std::shared_ptr<ScriptRunner> runner_;
    bool answerersInstalled_ = false;
};

} // namespace qmx::host
