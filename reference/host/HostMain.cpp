// qmxhost: the host shell. Loads a module library and drives it through its controller; see
// qmxhost --help.
#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostSession.h"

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
    // The session (and with it the module's forms) ends before the application does.
    qmx::host::HostSession session(parsed.Options, std::cout, std::cerr);
    return session.Run();
}
