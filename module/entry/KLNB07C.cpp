// The library's main block: runs when the host loads the library, before it can call anything.
// It runs the units' initialisations in the order the library uses them, then registers the form
// class the controller creates: the most derived form class of the chain.
#include "entry/DLLBTCtrller.h"
#include "entry/DLLFunc.h"
#include "forms/BaseGene.h"

namespace qmx {
namespace {

struct LibraryMain {
    LibraryMain() {
        InitializeDLLBTCtrller();
        frmBaseBatchClass = &TfrmBaseGene::StaticClassInfo();
    }
    ~LibraryMain() {
        frmBaseBatchClass = nullptr;
        DLLControllerClass = nullptr;
    }
    LibraryMain(const LibraryMain&) = delete;
    LibraryMain& operator=(const LibraryMain&) = delete;
};

const LibraryMain libraryMain;

} // namespace
} // namespace qmx
