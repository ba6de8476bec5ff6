#pragma once
// Types shared by the buttons that show a glyph (TBitBtn, TSpeedButton): where the glyph stands
// beside the caption, and the button states a glyph strip holds images for.
#include "qmx/toolkit/EnumType.h"

namespace qmx {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
QMX_ENUM(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")

// The images of a glyph strip, left to right: up, disabled, down (pressed), exclusive (held
// down in a group).
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
QMX_ENUM(TButtonState, "bsUp", "bsDisabled", "bsDown", "bsExclusive")

// 1..4 images in a glyph strip.
using TNumGlyphs = int;

} // namespace qmx
