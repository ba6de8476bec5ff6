#pragma once
// Variants as text, for the host's command line, its scripts and its report:
//
//   empty  null  true  false          unassigned, Null, Booleans
//   42  -7  4294967296  2.5           integers (32-bit, or 64-bit when larger), doubles
//   "text" u"wide"                    texts; \" \\ \n \r \t escapes; UTF-8 in the source text,
//                                     code page 936 bytes in the Variant (u"": WideString)
//   [a, b, c]                         one-dimensional array from 0
//   [1..3: a, b, c]                   with its bounds
//   [0..1, 0..2: a, b, c, d, e, f]    several dimensions, elements with the last index fastest
//
// Formatting writes the same syntax (objects as "(object)", dates as date(days)).
#include <stdexcept>
#include <string>
#include <string_view>

#include "qmx/Variant.h"

namespace qmx::host {

class VariantSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises VariantSyntaxError naming the position and what was expected.
Variant ParseVariant(std::string_view text);
std::string FormatVariant(const Variant& value);

} // namespace qmx::host
