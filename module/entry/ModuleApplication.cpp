#include "entry/ModuleApplication.h"

#include <QApplication>

#include <cstring>

#include "qmx/Exception.h"
#include "qmx/platform/Library.h"
#include "qmx/toolkit/Application.h"

namespace qmx {

namespace {

// One more reference to the toolkit library, never dropped: the application holds the toolkit's
// event filter and post routine, and the forms' registries live there, so the toolkit must not go
// when the module is unloaded.
void PinToolkit() {
    static const bool pinned = [] {
        const AnsiString toolkit = platform::GetModuleFileName(static_cast<const void*>(&Application));
        return !toolkit.empty() && platform::LoadLibraryFrom(toolkit, nullptr) != nullptr;
    }();
    (void)pinned;
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

void EnsureModuleApplication() {
    PinToolkit();
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(existing))
            throw Exception("The host's Qt application has no widgets; the module's forms need a QApplication");
        return;
    }
    // Without a display Qt would end the process; the forms work offscreen instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !HasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application keeps references to its arguments; they live on the heap, so that they
    // outlive this library when the host unloads it.
    auto* argc = new int(1);
    auto** argv = new char*[2]{new char[sizeof "KLNB07C"], nullptr};
    std::memcpy(argv[0], "KLNB07C", sizeof "KLNB07C");
    // Kept for the life of the process: widgets of later loads use it, and Qt cannot make a
    // second one.
    new QApplication(*argc, argv);
}

} // namespace qmx
