#pragma once
// The system object qmxhost hands the module when the real one cannot be created: it answers no
// service, so every call on it raises, which the module must survive.
#include "qmx/Dispatch.h"

namespace qmx::host {

class SilentSystemObject : public DispatchObject {};

} // namespace qmx::host
