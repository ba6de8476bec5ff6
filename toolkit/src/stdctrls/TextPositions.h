#pragma once
// Private: positions in a control's text as code-page bytes (what SelStart and CaretPos count, as
// in the original toolkit) against positions in the Unicode text Qt shows. A double-byte
// character is two bytes and one Qt character; in multi-line texts a CRLF pair is one line break.
#include <cstddef>
#include <string_view>
#include <vector>

#include "qmx/CodePage.h"

namespace qmx::detail {

class TextPositions {
public:
    TextPositions(std::string_view bytes, CodePage codePage, bool multiLine = false);

    // The Qt position of a byte position (inside a character: the character's start).
    int CharIndex(std::size_t bytePos) const;
    // The byte position of a Qt position (inside a character: the character's end).
    std::size_t ByteIndex(int charIndex) const;
    std::size_t ByteCount() const { return bytes_; }

private:
    // One entry per character boundary: the byte position and the Qt position there.
    struct Boundary {
        std::size_t Byte;
        int Char;
    };
    std::vector<Boundary> boundaries_;
    std::size_t bytes_ = 0;
};

} // namespace qmx::detail
