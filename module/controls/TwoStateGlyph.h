#pragma once
// Two-state glyphs: a button picture holding one image becomes a strip of two, the picture and
// its engraved disabled look, so that a disabled button shows the prepared image.
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/ButtonTypes.h"

namespace qmx {

// The picture followed by its disabled look (button face, highlight and shadow colours), at
// 24 bits and with the picture's transparent colour; empty for an empty picture.
void BuildTwoStateGlyph(const TBitmap& picture, TBitmap& strip);

// Widens the glyph of a speed button or bitmap button that holds exactly one image and sets
// its image count to 2; any other button is left alone. Answers whether it widened.
template <class Button>
bool MakeTwoStateGlyph(Button* button) {
    if (!button || button->NumGlyphs() != 1) return false;
    const TBitmap* glyph = button->Glyph();
    if (!glyph || glyph->Empty()) return false;
    TBitmap strip;
    BuildTwoStateGlyph(*glyph, strip);
    button->SetGlyph(&strip);
    // After the picture: a strip of square images sets its own count, which must be two here.
    button->SetNumGlyphs(2);
    return true;
}

} // namespace qmx
