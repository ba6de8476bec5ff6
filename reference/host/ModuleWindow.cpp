/*
 * Helpers around the module's window. ModuleForm finds the toolkit form whose handle equals the
 * controller's GetHandle answer by scanning the screen's form list. CloseModuleWindow posts
 * WM_CLOSE and pumps the toolkit's messages. RunEvents pumps both the Qt queue and the toolkit
 * queue for a set time. Two formatters turn GetInfo answers and notification codes into text.
 */
#include "ModuleWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "VariantText.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/CustomForm.h"
#include "qmx/toolkit/Messages.h"
#include "qmx/toolkit/Screen.h"

namespace qmx::host {

namespace {

constexpr int kWakeMs = 25;

} // namespace

TCustomForm* ModuleForm(TDLLBaseController& controller) {
    // A freed form has no window left to match, so the form list is not searched.
    if (controller.IsFormFreed()) return nullptr;
    const HWND32 handle = controller.GetHandle();
    for (TCustomForm* form : Screen->FormList())
        if (form->HandleAllocated() && static_cast<HWND32>(form->Handle()) == handle) return form;
    return nullptr;
}

void CloseModuleWindow(TDLLBaseController& controller) {
    if (controller.IsFormFreed()) return;
    // Posting only queues the close, so ProcessMessages is what runs it and the events that
    // follow.
    PostMessage(static_cast<HWND>(controller.GetHandle()), WM_CLOSE);
    Application->ProcessMessages();
}

void RunEvents(int ms, bool (*stop)(void*), void* context) {
    // A negative time never ends (QDeadlineTimer::Forever).
    const QDeadlineTimer deadline(ms);
    // Wakes the wait for events now and then, so that the deadline and stop are seen.
    QTimer wake;
    // Without this timer, waiting for more events could block well past the deadline when nothing
    // arrives; 25 ms bounds the overshoot.
    wake.start(kWakeMs);
    // The do-while makes one pass even for ms 0.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        Application->ProcessMessages();
        if (stop && stop(context)) return;
    } while (!deadline.hasExpired());
}

std::string InfoLine(TDLLBaseController& controller) {
    Variant info;
    const std::int32_t answer = controller.GetInfo(info);
    std::string line = "GetInfo: " + std::to_string(answer);
    // Only answer 0 carries info, so a failure prints just the code, e.g. "GetInfo: -1".
    if (answer == 0) line += " " + FormatVariant(info);
    return line;
}

const char* NotificationName(std::int32_t code) {
    switch (code) {
    case NOTIFY_CREATED: return "created";
    case NOTIFY_SHOWN: return "shown";
    case NOTIFY_HIDDEN: return "hidden";
    case NOTIFY_DESTROYED: return "destroyed";
    case NOTIFY_EXTRA: return "extra";
    default: return "unknown";
    }
}

} // namespace qmx::host
