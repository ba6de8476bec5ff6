// Cold start of the module as a host sees it: load the library, GetController, Initialize,
// SetVisible(true), and run events until the form is on the screen. With --no-app the host has
// no Qt application of its own and the module makes one.
//
//   bench_coldstart_host [--no-app] [MODULE]     (default: KLNB07C.so beside this program)
#include <dlfcn.h>

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/ColdStartProbe.h"
#include "qmx/Controller.h"

int main(int argc, char** argv) {
    bool ownApplication = true;
    std::string module = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "KLNB07C.so").string();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-app") == 0) ownApplication = false;
        else module = argv[i];
    }
    std::unique_ptr<QApplication> application;
    if (ownApplication) application = std::make_unique<QApplication>(argc, argv);

    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", module.c_str(), dlerror());
        return 2;
    }
    auto getController = reinterpret_cast<qmx::GetControllerFn>(dlsym(library, "GetController"));
    if (!getController) {
        std::fprintf(stderr, "%s exports no GetController\n", module.c_str());
        return 2;
    }
    int status = 0;
    {
        std::unique_ptr<qmx::TDLLBaseController> controller(getController());
        const qmx::Variant params = qmx::VarArrayOf({qmx::Variant("796"), qmx::Variant("DODaza60"),
                                                     qmx::Variant("DODaza60"), qmx::Variant(0), qmx::Variant("")});
        if (controller->Initialize(params) != 0) {
            std::fprintf(stderr, "the form refused the start parameters\n");
            status = 1;
        } else {
            controller->SetVisible(qmx::WORDBOOL_TRUE);
            if (qmx::bench::WaitUntilShown()) qmx::bench::ReportShown();
            else status = 1;
        }
    }
    dlclose(library);
    return status;
}
