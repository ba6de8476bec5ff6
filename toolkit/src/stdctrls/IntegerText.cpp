/*
 * Parses a whole text into an int32, or returns nullopt. A text with trailing characters, blanks
 * included, gives nullopt.
 */
#include "stdctrls/IntegerText.h"

#include <limits>

namespace qmx::detail {

std::optional<std::int32_t> ReadInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Fails when no digits follow, as in "", "-" or "$".
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    // Hexadecimal texts may spell the full 32-bit pattern ($FFFFFFFF is -1).
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so value never grows far past 32 bits.
        if (value > limit) return std::nullopt;
    }
    if (base == 16) {
        auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        // Negation is done in unsigned arithmetic, so "-$1" gives -1 and "-$FFFFFFFF" gives 1.
        return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(bits)) : bits;
    }
    if (negative) return static_cast<std::int32_t>(-value);
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace qmx::detail
