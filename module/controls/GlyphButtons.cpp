/*
 * Hands the class information of both buttons to the toolkit's registry in a single call.
 */
#include "controls/GlyphButtons.h"

#include "controls/F2Button.h"
#include "controls/GSpeedButton.h"

namespace qmx {

void RegisterGlyphButtonClasses() {
    RegisterClasses({&TGSpeedButton::StaticClassInfo(), &TF2Button::StaticClassInfo()});
}

} // namespace qmx
