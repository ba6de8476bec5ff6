// The library's main block: runs when the host loads the library, before it can call anything.
// It runs the units' initialisations in the order the library uses them, then registers the form
// class the controller creates: the most derived form class of the chain. Unloading takes the
// library's classes out of the toolkit's class registry again.
#include "controls/GlyphButtons.h"
#include "controls/QmControlClasses.h"
#include "controls/SelectPanel.h"
#include "entry/DLLBTCtrller.h"
#include "entry/DLLFunc.h"
#include "forms/BaseGene.h"
#include "language/CodeConverter.h"
#include "language/LangControllerRegistration.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx {
namespace {

struct LibraryMain {
    LibraryMain() {
        // Form resources and language files reach the framework's controls by class name.
        RegisterCodeConverterClasses();
        RegisterLangControllerClasses();
        RegisterGlyphButtonClasses();
        RegisterQmControlClasses();
        RegisterSelectPanelClasses();
        InitializeDLLBTCtrller();
        frmBaseBatchClass = &TfrmBaseGene::StaticClassInfo();
    }
    ~LibraryMain() {
        frmBaseBatchClass = nullptr;
        DLLControllerClass = nullptr;
        UnRegisterModuleClasses(this);
    }
    LibraryMain(const LibraryMain&) = delete;
    LibraryMain& operator=(const LibraryMain&) = delete;
};

const LibraryMain libraryMain;

} // namespace
} // namespace qmx
