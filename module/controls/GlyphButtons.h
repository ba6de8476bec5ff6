#pragma once
// Registration of the glyph buttons (TGSpeedButton, TF2Button) with the toolkit's class
// registry, so that form resources can create them by class name. The module's main block calls
// it: a static library's unit that only registers at load time would be left out by the linker.
namespace qmx {

void RegisterGlyphButtonClasses();

} // namespace qmx
