// The probe library's main block: the module's controller with the probe form. The test switches
// the class references off and on through ProbeRegisterClasses.
#include "ProbeForm.h"
#include "entry/DLLBTCtrller.h"
#include "entry/DLLFunc.h"
#include "qmx/Export.h"

extern "C" QMX_EXPORT void ProbeRegisterClasses(int controllerClass, int formClass) {
    qmx::DLLControllerClass = nullptr;
    if (controllerClass) qmx::InitializeDLLBTCtrller();
    qmx::frmBaseBatchClass = formClass ? &qmx::TfrmProbe::StaticClassInfo() : nullptr;
}

namespace {

const bool registered = [] {
    ProbeRegisterClasses(1, 1);
    return true;
}();

} // namespace
