#pragma once
// How a list view or tree view keeps its items sorted: not at all, by data (through the compare
// event), by text, or both.
#include "qmx/toolkit/EnumType.h"

namespace qmx {

enum TSortType { stNone, stData, stText, stBoth };
QMX_ENUM(TSortType, "stNone", "stData", "stText", "stBoth")

} // namespace qmx
