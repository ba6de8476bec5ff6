#pragma once
// Where the glyph buttons take their numbered pictures from: the shared picture library
// (VeDevE5) that the module is linked with, unless a host or a test puts another store in its
// place.
#include <functional>

namespace qmx {

class TBitmap;

struct TGlyphStore {
    // The highest picture number the store holds.
    std::function<int()> GetMaxBmpID;
    // Puts picture `number` into the bitmap (several equal images side by side may come) and
    // answers true; false when the store cannot give it. May raise.
    std::function<bool(TBitmap* bitmap, int number)> LoadBmp;
};

// The store in use.
const TGlyphStore& GlyphStore();
// Puts another store in place and answers the one it replaces. A function left empty falls back
// to the picture library's own.
TGlyphStore SetGlyphStore(TGlyphStore store);

// The picture library's answers. A picture arrives as a 24-bit bitmap whose fixed transparent
// colour (clFuchsia) marks the background, like any glyph bitmap of the toolkit.
int LibraryMaxBmpID();
bool LibraryLoadBmp(TBitmap* bitmap, int number);

} // namespace qmx
