#pragma once
// qmxhost's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qmx/Variant.h"

namespace qmx::host {

// Exit status of qmxhost.
inline constexpr int kExitAccepted = 0; // the form accepted the start parameters
inline constexpr int kExitRefused = 1;  // Initialize answered other than 0
inline constexpr int kExitError = 2;    // bad options, the module does not load, a failed request
inline constexpr int kExitScript = 3;   // the script failed (an expectation, an unknown command)

enum class ShowMode { Modeless, Modal, Hidden };

struct HostOptions {
    std::string ModulePath;
    // Start parameters [0] to [2]; unset ones come from the system object's session, else the
    // demo defaults.
    std::optional<std::string> UserId;
    std::optional<std::string> CompanyId;
    std::optional<std::string> DataSource;
    std::int64_t HostWindow = 0;
    // How many start parameters are passed (0 to 5).
    int ParamCount = 5;
    // The system object's class; empty for the object that answers no service.
    std::string SystemObjectClass = "NorvikWorkCenter.Manager";
    std::optional<Variant> HostParams;                         // --set-params
    std::optional<std::pair<std::int32_t, Variant>> HostParam; // --set-param
    ShowMode Show = ShowMode::Modeless;
    std::string ScriptFile;
    std::string ScreenshotFile;
    // Milliseconds to run events while the form is open; unset: until the form closes when a
    // person can see it, else only the events waiting.
    std::optional<int> WaitMs;
};

struct ParsedOptions {
    HostOptions Options;
    bool Help = false;
    std::string Error; // empty when the command line is good
};

// arguments[0] is the program.
ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments);
std::string HostHelpText();

} // namespace qmx::host
