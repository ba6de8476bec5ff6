#pragma once
// Private: the engraved look of a disabled picture, shared by button glyphs and image lists.
#include <QImage>

#include "qmx/toolkit/Color.h"

namespace qmx::detail {

// From a picture whose transparent pixels have alpha 0: every opaque pixel that is dark
// (red + green + blue below 384), or light next to a transparent pixel (left, right, above,
// below; the edges count as the pixel itself), belongs to the mask; the result is transparent
// with the mask drawn in `highlight` one pixel right and down, then in `shadow` in place.
QImage DisabledImage(const QImage& picture, TColor highlight = clBtnHighlight, TColor shadow = clBtnShadow);

} // namespace qmx::detail
