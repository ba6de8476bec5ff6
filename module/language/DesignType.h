#pragma once
// Which dispatch-center installation a component takes its settings from: the client's
// (TaskoraC.ini, ClientPath) or the server's (TaskoraS.ini, ServerPath).
#include "qmx/toolkit/EnumType.h"

namespace qmx {

enum TDesignType { dtClient, dtServer };
QMX_ENUM(TDesignType, "dtClient", "dtServer")

} // namespace qmx
