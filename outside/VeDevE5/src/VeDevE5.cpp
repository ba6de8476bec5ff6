// The entries of the library; see VeDevE5.h.
#include "VeDevE5.h"

#include "GlyphArt.h"
#include "GlyphPainter.h"
#include "qmx/Export.h"

extern "C" {

QMX_EXPORT int GetMaxBmpID(void) { return vedeve5::MaxGlyphNumber(); }

QMX_EXPORT bool LoadBmp(VeDevBitmap* bitmap, int glyphNumber) {
    if (!bitmap || !bitmap->Resize) return false;
    const vedeve5::GlyphArt* art = vedeve5::FindGlyphArt(glyphNumber);
    if (!art) return false;
    try {
        std::uint32_t* pixels = bitmap->Resize(bitmap->Target, vedeve5::PictureWidth(*art), vedeve5::kImageSize);
        if (!pixels) return false;
        vedeve5::PaintPicture(*art, pixels);
        return true;
    } catch (...) {
        // A caller's Resize written in C++ may throw; nothing crosses the C boundary.
        return false;
    }
}

} // extern "C"
