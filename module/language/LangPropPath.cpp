/*
 * Turns the text of a language-file attribute into a published property value. SetPropByPath walks
 * the dotted path through class properties with GetClassProp and looks up the last property's
 * info. It then hands the text to SetFromText, which converts it by the property's kind and raises
 * EPropertyError when the kind or the value does not fit. TrySetPropByPath and GetClassProp wrap
 * this so that no exception leaves them.
 */
#include "language/LangPropPath.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "qmx/Variant.h"
#include "qmx/toolkit/FormResourceIdents.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx {
namespace {

// Drops every byte up to and including space at both ends, so control characters go as well as
// blanks.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// A decimal integer with an optional sign, blanks around it allowed; nothing else.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading minus but not a plus, so the plus is dropped here: " +12 " gives
    // 12, while "12a" stops before the end and gives nothing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

[[noreturn]] void Refuse(const TObject& object, const TPropInfo& info, std::string_view value) {
    throw EPropertyError("invalid property value \"" + std::string(value) + "\" for " + object.ClassName() + "." +
                         info.Name + " (" + info.TypeName + ")");
}

// The integer a text gives for an integer property: a registered identifier of its type, else a
// number in the range of the type.
std::int64_t IntegerValue(TObject& object, const TPropInfo& info, const AnsiString& value) {
    // A registered identifier wins over a number; any other text goes to the Variant conversion,
    // which raises for text that is not a number.
    if (auto named = IdentToInteger(info.TypeName, Trim(value))) return *named;
    const std::int64_t number = Variant(value).AsInt64();
    std::int64_t low = std::numeric_limits<std::int32_t>::min();
    std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // Int64 takes any value the conversion gives; the other types narrow the default Integer
    // range, so "300" for a Byte property is refused.
    if (info.TypeName == "Int64") return number;
    if (info.TypeName == "Cardinal") low = 0, high = std::numeric_limits<std::uint32_t>::max();
    else if (info.TypeName == "Byte") low = 0, high = 255;
    else if (info.TypeName == "Word") low = 0, high = 65535;
    else if (info.TypeName == "SmallInt") low = -32768, high = 32767;
    if (number < low || number > high) Refuse(object, info, value);
    return number;
}

void SetFromText(TObject& object, const TPropInfo& info, const AnsiString& value) {
    if (info.ReadOnly())
        throw EPropertyError("property " + object.ClassName() + "." + info.Name + " is read-only");
    switch (info.Kind) {
    case tkInteger:
        info.Set(object, IntegerValue(object, info, value));
        return;
    case tkChar:
        // A single character is taken as itself, so "5" sets the character 5 (code 53), while "65"
        // is read as the code 65.
        if (value.size() == 1) return info.Set(object, std::int64_t{static_cast<unsigned char>(value[0])});
        if (auto number = ParseInteger(value); number && *number >= 0 && *number <= 255)
            return info.Set(object, *number);
        Refuse(object, info, value);
    case tkEnumeration:
        if (auto number = ParseInteger(value)) {
            // An index must name one of the type's values: with three names, 0 to 2 pass and 3 is
            // refused. A property without enum type information refuses every number.
            if (!info.EnumType || *number < 0 || *number >= static_cast<std::int64_t>(info.EnumType->Names.size()))
                Refuse(object, info, value);
            return info.Set(object, *number);
        }
        return SetEnumProp(&object, info.Name, Trim(value));
    case tkSet:
        if (auto number = ParseInteger(value)) {
            const std::size_t elements = info.EnumType ? info.EnumType->Names.size() : 0;
            // The number is a bit mask over the elements: with three elements, 0 to 7 fit and 8
            // does not. From 63 elements on, any non-negative mask is accepted.
            const bool fits = *number >= 0 && (elements >= 63 || *number < (std::int64_t{1} << elements));
            if (!fits) Refuse(object, info, value);
            return info.Set(object, *number);
        }
        return SetSetProp(&object, info.Name, Trim(value));
    case tkFloat:
        return info.Set(object, Variant(value).AsDouble());
    case tkString:
        return info.Set(object, value);
    // Class, method and unknown properties take no text, so they fall through to the refusal
    // below.
    case tkClass:
    case tkMethod:
    case tkUnknown:
        break;
    }
    Refuse(object, info, value);
}

} // namespace

void SetPropByPath(TObject* object, std::string_view path, const AnsiString& value) {
    if (!object) throw EPropertyError("no object to set \"" + std::string(path) + "\" of");
    TObject* target = object;
    std::string_view rest = path;
    // Each part before a dot must hold an object, which becomes the next target. For "Font.Name"
    // the loop moves to the Font object and leaves "Name" for the lookup below; an empty part, as
    // in ".Name", finds no object and raises.
    for (auto dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
        const std::string_view part = rest.substr(0, dot);
        TObject* next = GetClassProp(target, part);
        if (!next)
            throw EPropertyError("property path \"" + std::string(path) + "\": " + target->ClassName() +
                                 " holds no object named " + std::string(part));
        target = next;
        rest.remove_prefix(dot + 1);
    }
    const TPropInfo* info = GetPropInfo(target, rest);
    if (!info) throw EPropertyError("property " + target->ClassName() + "." + std::string(rest) + " does not exist");
    SetFromText(*target, *info, value);
}

bool TrySetPropByPath(TObject* object, std::string_view path, const AnsiString& value) noexcept {
    try {
        SetPropByPath(object, path, value);
        return true;
    } catch (...) {
        return false;
    }
}

TObject* GetClassProp(TObject* object, std::string_view name) noexcept {
    try {
        if (!object || name.empty()) return nullptr;
        const TPropTarget target = ResolvePropPath(object, name);
        if (target.Info->Kind != tkClass) return nullptr;
        // std::get raises if the getter does not give an object pointer; the catch turns that, and
        // any lookup error, into null.
        return std::get<TObject*>(target.Info->Get(*target.Instance));
    } catch (...) {
        return nullptr;
    }
}

} // namespace qmx
