#pragma once
// Private: reading a whole text as a 32-bit integer the way the original toolkit's StrToInt did:
// leading blanks, an optional sign, decimal digits or hexadecimal after '$' or "0x", nothing after.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qmx::detail {

std::optional<std::int32_t> ReadInteger(std::string_view text);

} // namespace qmx::detail
