// KLNB07C as a program of its own, for the developers of its forms: the form starts itself with
// the fixed test parameters (user 796, company and database DODaza60), makes the host's system
// object itself and connects to the application server that the dispatch center's configuration
// names (QMX_REGISTRY). The window's caption says that the program, not the library, runs.
//
//   KLNB07C [--print]     --print: prints the form's state once it is shown, then closes it
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "forms/BaseGene.h"
#include "qmx/toolkit/Application.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool print = argc > 1 && std::strcmp(argv[1], "--print") == 0;
    if (argc > 1 && !print) {
        std::fprintf(stderr, "Usage: %s [--print]\n", argv[0]);
        return 2;
    }
    bool accepted = true;
    auto* form = qmx::New<qmx::TfrmBaseGene>(nullptr);
    form->OnDestroy = qmx::TNotifyEvent(nullptr, [&accepted, &application, form](qmx::TObject*) {
        accepted = accepted && form->ServerObject.IsDispatch();
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    });
    // The program's own path: not a library, so the form starts itself here.
    form->SetModuleFile(QCoreApplication::applicationFilePath().toStdString());
    form->Show();
    if (print) {
        // Texts are printed as the form holds them (code page 936).
        std::printf("ProgramCode: %s\nCaption: %s\nServer: %s\nMessages: %s\n", form->ProgramCode.c_str(),
                    form->Caption().c_str(), form->ServerObject.IsDispatch() ? "connected" : "none",
                    form->MsgCodes.c_str());
        std::fflush(stdout);
        form->Close();
    }
    application.exec();
    return accepted ? 0 : 1;
}
