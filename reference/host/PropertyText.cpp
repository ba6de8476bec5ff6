/*
 * Reads and writes one published property as text. ResolvePropPath turns the dotted path into the
 * owning instance and that property's info, and the property's kind picks the conversion. Kinds
 * with no text form read back as placeholders and refuse writes.
 */
#include "PropertyText.h"

#include <charconv>
#include <cstdint>

#include "qmx/CodePage.h"
#include "qmx/toolkit/Exceptions.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx::host {

namespace {

// The interface's texts are code page 936 bytes.
constexpr CodePage kInterfaceCodePage = CP_GB2312;

// The whole text must be a decimal integer. "12" passes, while "12x", " 12", "+12", "" and a value
// beyond 64 bits raise EConvertError.
std::int64_t ToInteger(std::string_view text, std::string_view path) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw EConvertError("'" + std::string(text) + "' is no integer for " + std::string(path));
    return value;
}

} // namespace

std::string GetPropertyText(TObject* object, std::string_view path) {
    const TPropTarget target = ResolvePropPath(object, path);
    const TPropInfo& info = *target.Info;
    switch (info.Kind) {
    case tkString: return AnsiToUtf8(GetStrProp(target.Instance, info), kInterfaceCodePage);
    case tkInteger: return std::to_string(GetOrdProp(target.Instance, info));
    case tkChar: return std::string(1, static_cast<char>(GetOrdProp(target.Instance, info)));
    case tkEnumeration: return GetEnumName(info, GetOrdProp(target.Instance, info));
    case tkSet: return GetSetProp(target.Instance, info.Name);
    // std::to_string prints six fixed decimals, so 1.5 reads as "1.500000".
    case tkFloat: return std::to_string(GetFloatProp(target.Instance, info.Name));
    // Objects and handlers are only reported as set or nil, never by contents.
    case tkClass: return GetObjectProp(target.Instance, info.Name) ? "(object)" : "nil";
    case tkMethod: return GetMethodProp(target.Instance, info).Assigned() ? "(method)" : "nil";
    default: return "?";
    }
}

void SetPropertyText(TObject* object, std::string_view path, std::string_view text) {
    const TPropTarget target = ResolvePropPath(object, path);
    const TPropInfo& info = *target.Info;
    switch (info.Kind) {
    case tkString: SetStrProp(target.Instance, info, Utf8ToAnsi(text, kInterfaceCodePage)); return;
    case tkInteger: SetOrdProp(target.Instance, info, ToInteger(text, path)); return;
    case tkChar:
        // Exactly one byte is wanted, so a non-ASCII character, which takes several UTF-8 bytes,
        // is refused.
        if (text.size() != 1) throw EConvertError("a single character is wanted for " + std::string(path));
        SetOrdProp(target.Instance, info, static_cast<unsigned char>(text[0]));
        return;
    case tkEnumeration: {
        // The name is tried first. A negative answer means no such name, and the text is then
        // taken as the ordinal, e.g. "2".
        const int value = GetEnumValue(info, text);
        SetOrdProp(target.Instance, info, value >= 0 ? value : ToInteger(text, path));
        return;
    }
    case tkSet: SetSetProp(target.Instance, info.Name, text); return;
    case tkFloat: {
        double value = 0;
        // This applies the same whole-text rule as ToInteger, but for a double.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            throw EConvertError("'" + std::string(text) + "' is no number for " + std::string(path));
        SetFloatProp(target.Instance, info.Name, value);
        return;
    }
    default: throw EConvertError(std::string(path) + " cannot be set from a script");
    }
}

} // namespace qmx::host
