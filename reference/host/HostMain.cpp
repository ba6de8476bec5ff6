// qmxhost: the host shell. Loads a module library and drives it through its controller; see
// qmxhost --help.
#include <QApplication>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostSession.h"
#include "qmx/reference/DemoEnvironment.h"

namespace {

// Without registry files of its own the host runs in the demo environment, made on first use,
// so that the module finds the system object, the dispatch center and the company database.
void UseDefaultDemoEnvironment() {
    if (!qEnvironmentVariableIsEmpty("QMX_REGISTRY")) return;
    try {
        const std::string folder = qmx::reference::DefaultDemoFolder();
        const qmx::reference::DemoEnvironment environment = qmx::reference::DemoEnvironmentAt(folder);
        if (!std::filesystem::exists(environment.RegistryFile)) {
            qmx::reference::DemoOptions options;
            options.Folder = folder;
            qmx::reference::MakeDemoEnvironment(options);
        }
        qmx::reference::UseDemoEnvironment(environment);
        std::cout << "demo environment " << folder << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "qmxhost: no demo environment: " << error.what() << std::endl;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Without a display Qt would end the program; the host works offscreen instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("qmxhost");

    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdString());
    const qmx::host::ParsedOptions parsed = qmx::host::ParseHostOptions(arguments);
    if (parsed.Help) {
        std::cout << qmx::host::HostHelpText();
        return qmx::host::kExitAccepted;
    }
    if (!parsed.Error.empty()) {
        std::cerr << "qmxhost: " << parsed.Error << "\nTry 'qmxhost --help'." << std::endl;
        return qmx::host::kExitError;
    }
    UseDefaultDemoEnvironment();
    // The session (and with it the module's forms) ends before the application does.
    qmx::host::HostSession session(parsed.Options, std::cout, std::cerr);
    return session.Run();
}
