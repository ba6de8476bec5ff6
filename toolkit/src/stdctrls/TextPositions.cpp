/*
 * Builds, once per text, a table of character boundaries that pairs each byte offset with its Qt
 * character offset, then converts positions either way by binary search over that table.
 */
#include "stdctrls/TextPositions.h"

#include <algorithm>

#include "qmx/toolkit/DisplayText.h"

namespace qmx::detail {

TextPositions::TextPositions(std::string_view bytes, CodePage codePage, bool multiLine)
    : bytes_(bytes.size()) {
    // There is one entry per boundary, so there are at most one more entries than bytes, and the
    // first is always {0, 0}.
    boundaries_.reserve(bytes.size() + 1);
    boundaries_.push_back({0, 0});
    int chars = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t len = CharLengthAt(bytes, i, codePage);
        int shown = 0;
        // In multi-line text a CRLF pair becomes a single entry: two bytes and one Qt character.
        if (multiLine && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            len = 2;
            shown = 1;
        } else if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            shown = 1;
        } else {
            // A non-ASCII character counts as many Qt characters as the UTF-16 units its
            // conversion yields.
            shown = static_cast<int>(AnsiToQString(bytes.substr(i, len), codePage).size());
        }
        i += len;
        chars += shown;
        boundaries_.push_back({i, chars});
    }
}

int TextPositions::CharIndex(std::size_t bytePos) const {
    const auto it = std::upper_bound(boundaries_.begin(), boundaries_.end(), bytePos,
                                     [](std::size_t pos, const Boundary& b) { return pos < b.Byte; });
    // Takes the last boundary at or before bytePos, and the {0, 0} entry makes that prev valid.
    // With "A" followed by a two-byte character, the boundaries are {0,0}, {1,1} and {3,2}, so
    // byte 2 maps to 1.
    return std::prev(it)->Char;
}

std::size_t TextPositions::ByteIndex(int charIndex) const {
    const auto it = std::lower_bound(boundaries_.begin(), boundaries_.end(), charIndex,
                                     [](const Boundary& b, int index) { return b.Char < index; });
    // Takes the first boundary at or after charIndex, so 2 maps to byte 3 in that example; an
    // index past the end maps to the byte count.
    return it == boundaries_.end() ? bytes_ : it->Byte;
}

} // namespace qmx::detail
