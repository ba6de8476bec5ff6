#pragma once
// TDLLBaseController, the controller's base class: the host compiles against it too, so it lives
// in the SDK with its eighteen slots in binding order and the bodies of its notification slots.
#include "qmx/Controller.h"
