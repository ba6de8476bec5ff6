#pragma once
// The library's one entry point, GetController (declared in qmx/Controller.h), and the class
// reference it instantiates.
#include "entry/DLLBaseCtrller.h"

namespace qmx {

// A controller class: makes a new instance with all fields zeroed, owned by the caller.
using TDLLControllerClass = TDLLBaseController* (*)();

// The class GetController instantiates; set by the controller unit's initialisation before the
// host can call anything. While it is not set, GetController raises.
extern TDLLControllerClass DLLControllerClass;

} // namespace qmx
