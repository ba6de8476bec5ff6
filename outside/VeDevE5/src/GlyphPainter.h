#pragma once
// Turns pixel art into 0xAARRGGBB pixels, and makes the disabled look of an image: an engraved
// grey silhouette of its dark and outer pixels, as disabled buttons show.
#include <cstdint>

#include "GlyphArt.h"

namespace vedeve5 {

// Width of the whole picture: one or two images.
int PictureWidth(const GlyphArt& art);
// Writes the picture into pixels (PictureWidth x kImageSize, rows without padding).
void PaintPicture(const GlyphArt& art, std::uint32_t* pixels);

} // namespace vedeve5
