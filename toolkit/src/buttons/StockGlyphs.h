#pragma once
// Private: the toolkit's own pictures: the glyphs of the standard bitmap-button kinds and of
// the data navigator's buttons. Each is a strip of two images (up, disabled) on an olive
// background, the strip's bottom-left (transparent) colour.
#include <QImage>

namespace qmx::detail {

// 36 x 18; null for bkCustom (0) and unknown kinds.
QImage BitBtnKindGlyph(int kind);
// 32 x 16 for the navigator buttons nbFirst (0) .. nbRefresh (9); null for others.
QImage NavigatorGlyph(int button);

} // namespace qmx::detail
