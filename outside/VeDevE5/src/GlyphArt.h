#pragma once
// The pictures of the library as pixel art: one 16 x 16 image per picture, a letter per pixel
// naming its colour, '.' for the background.
#include <cstdint>
#include <optional>

namespace vedeve5 {

inline constexpr int kImageSize = 16;

struct GlyphArt {
    int Number = 0;
    const char* const* Rows = nullptr; // kImageSize rows of kImageSize letters
    // Comes with a second image, the disabled look made from the first.
    bool WithDisabledLook = false;
};

// The picture of that number; null when there is none.
const GlyphArt* FindGlyphArt(int number);
// The highest number a picture has.
int MaxGlyphNumber();
// The colour of a letter as 0xAARRGGBB (alpha 0 for the background); nothing for an unknown
// letter.
std::optional<std::uint32_t> ArtColor(char letter);

} // namespace vedeve5
