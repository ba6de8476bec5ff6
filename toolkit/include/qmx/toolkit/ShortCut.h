#pragma once
// Menu shortcuts as the original toolkit kept them: a virtual-key code in the low byte and
// scShift, scCtrl, scAlt above it; written as text "Ctrl+S", "Shift+Del", "F2".
#include <string>
#include <string_view>

#include "qmx/toolkit/Types.h"

namespace qmx {

using TShortCut = Word;
inline constexpr TShortCut scNone = 0;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// Shift, Ctrl and Alt of `shift` count; a key above 255 gives scNone.
TShortCut ShortCut(Word key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift);
// "Ctrl+Shift+F2"; empty for scNone or a key without a name.
std::string ShortCutToText(TShortCut shortCut);
// Without regard to case; scNone for text that names no shortcut.
TShortCut TextToShortCut(std::string_view text);

} // namespace qmx
