/*
 * Exports GetController, which builds each new controller through the class reference
 * DLLControllerClass, raising while that reference is still unset.
 */
#include "entry/DLLFunc.h"

#include "qmx/Export.h"

namespace qmx {

TDLLControllerClass DLLControllerClass = nullptr;

} // namespace qmx

extern "C" QMX_EXPORT qmx::TDLLBaseController* GetController() {
    if (!qmx::DLLControllerClass)
        throw qmx::Exception("QMX DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
    return qmx::DLLControllerClass();
}
