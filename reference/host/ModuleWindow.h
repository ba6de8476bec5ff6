#pragma once
// The module's form as the host sees it: a window, known by the handle GetHandle answers.
#include <string>

#include "qmx/Controller.h"

namespace qmx {
class TCustomForm;
}

namespace qmx::host {

// The form of the controller's window; null when the controller holds none.
TCustomForm* ModuleForm(TDLLBaseController& controller);
// Closes the window as its close button does and runs the events that follow.
void CloseModuleWindow(TDLLBaseController& controller);
// Runs events for ms milliseconds (negative: without end) or until stop(context) answers true.
void RunEvents(int ms, bool (*stop)(void*) = nullptr, void* context = nullptr);

// "GetInfo: 0 [...]" / "GetInfo: -1".
std::string InfoLine(TDLLBaseController& controller);
// "created", "shown", ... for the notification codes.
const char* NotificationName(std::int32_t code);

} // namespace qmx::host
