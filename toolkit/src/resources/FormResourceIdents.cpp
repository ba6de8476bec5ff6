/*
 * Maps identifiers written in form resources to integers, looked up by property type name. A
 * process-wide registry is built on first use and holds one lookup function per upper-cased type
 * name. It starts with three types: TFontCharset and TCursor scan fixed name tables, and TColor
 * hands the name to IdentToColor. RegisterIntegerConsts adds or replaces an entry while holding
 * the registry's mutex. IdentToInteger copies the entry out under that lock and calls it only
 * after releasing it.
 */
#include "qmx/toolkit/FormResourceIdents.h"

#include <map>
#include <mutex>
#include <utility>

#include "qmx/toolkit/Color.h"

namespace qmx {
namespace {

// Upper-cases only the ASCII letters a to z and leaves every other byte unchanged, so "crDefault"
// and "CRDEFAULT" both become "CRDEFAULT". Registry keys and table comparisons all go through this
// function.
std::string Key(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return key;
}

// Looks a name up in a table, without regard to case.
template <std::size_t N>
bool FromTable(const std::pair<const char*, std::int64_t> (&table)[N], std::string_view ident,
               std::int64_t& value) {
    // A linear scan that upper-cases each table name as it compares, and the first match wins.
    // When nothing matches, value is left untouched and false is returned.
    const std::string key = Key(ident);
    for (const auto& [name, number] : table)
        if (Key(name) == key) {
            value = number;
            return true;
        }
    return false;
}

const std::pair<const char*, std::int64_t> kCharsets[] = {
    {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},       {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},        {"SHIFTJIS_CHARSET", 128},    {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},     {"GB2312_CHARSET", 134},      {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},     {"TURKISH_CHARSET", 162},     {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},    {"ARABIC_CHARSET", 178},      {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},   {"THAI_CHARSET", 222},        {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255}};

// crSizeAll and crSize are two names for the same value, -22.
const std::pair<const char*, std::int64_t> kCursors[] = {
    {"crDefault", 0},    {"crNone", -1},      {"crArrow", -2},      {"crCross", -3},
    {"crIBeam", -4},     {"crSizeNESW", -6},  {"crSizeNS", -7},     {"crSizeNWSE", -8},
    {"crSizeWE", -9},    {"crUpArrow", -10},  {"crHourGlass", -11}, {"crDrag", -12},
    {"crNoDrop", -13},   {"crHSplit", -14},   {"crVSplit", -15},    {"crMultiDrag", -16},
    {"crSQLWait", -17},  {"crNo", -18},       {"crAppStart", -19},  {"crHelp", -20},
    {"crHandPoint", -21}, {"crSizeAll", -22}, {"crSize", -22}};

// Type names are stored upper-cased, so a later registration under "tcolor" replaces the built-in
// TColor entry.
struct Registry {
    std::mutex Lock;
    std::map<std::string, TIdentToInt> Types;

    Registry() {
        Types[Key("TFontCharset")] = [](std::string_view ident, std::int64_t& value) {
            return FromTable(kCharsets, ident, value);
        };
        Types[Key("TCursor")] = [](std::string_view ident, std::int64_t& value) {
            return FromTable(kCursors, ident, value);
        };
        // clBtnFace, clWindow, clRed, ... (the named colours of Color.h).
        Types[Key("TColor")] = [](std::string_view ident, std::int64_t& value) {
            // value is written only when IdentToColor succeeds, so a failed lookup leaves the
            // caller's value as it was.
            TColor color = 0;
            if (!IdentToColor(ident, color)) return false;
            value = color;
            return true;
        };
    }
};

Registry& TheRegistry() {
    // A function-local static, so it is built on the first call, together with the three built-in
    // types.
    static Registry registry;
    return registry;
}

} // namespace

void RegisterIntegerConsts(std::string_view typeName, TIdentToInt identToInt) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    // Replaces any entry stored under the same name, compared without regard to case. An empty
    // function may be stored; IdentToInteger then answers nullopt for that type.
    registry.Types[Key(typeName)] = std::move(identToInt);
}

std::optional<std::int64_t> IdentToInteger(std::string_view typeName, std::string_view ident) {
    TIdentToInt identToInt;
    {
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.Lock);
        auto found = registry.Types.find(Key(typeName));
        if (found == registry.Types.end()) return std::nullopt;
        // The function is copied out so that it runs after the lock is released. A lookup that
        // itself registered a type would otherwise lock the same non-recursive mutex twice.
        identToInt = found->second;
    }
    std::int64_t value = 0;
    // An unknown type, an empty function and an unknown identifier all give nullopt.
    if (identToInt && identToInt(ident, value)) return value;
    return std::nullopt;
}

} // namespace qmx
