#pragma once
// Which scroll bars a control may show (grids, memos).
#include "qmx/toolkit/EnumType.h"

namespace qmx {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
QMX_ENUM(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")

} // namespace qmx
