/*
 * Packs a key into the low byte of a TShortCut, with scShift, scCtrl and scAlt flags above it.
 * Converts that value to and from a key with shift state, and to and from text such as
 * "Shift+Ctrl+F5". Both text directions use KeyName, so they agree on which keys have names.
 */
#include "qmx/toolkit/ShortCut.h"

#include <array>
#include <cctype>
#include <utility>

#include "qmx/toolkit/Messages.h"

namespace qmx {

namespace {

// Names of the keys that are not letters, digits or function keys.
constexpr std::array<std::pair<Word, const char*>, 16> kKeyNames{{
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},   {VK_ESCAPE, "Esc"},  {VK_RETURN, "Enter"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"}, {VK_UP, "Up"},       {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"}, {VK_MULTIPLY, "Num *"},
}};

std::string KeyName(Word key) {
    // Letters, digits and F1 to F24 are named from their codes, so the fifth function key gives
    // "F5". Other keys come from kKeyNames, and an unknown key gives an empty name.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F1 + 23) return "F" + std::to_string(key - VK_F1 + 1);
    for (const auto& [code, name] : kKeyNames)
        if (code == key) return name;
    return {};
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Strips a leading modifier name ("Ctrl+") from text.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    // The text must be longer than the prefix, so a bare "Ctrl+" is not stripped and then matches
    // no key name.
    if (text.size() <= prefix.size() || !SameText(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    // A key wider than one byte cannot be packed and gives scNone.
    if (key > 0xFF) return scNone;
    TShortCut result = key;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = {};
    if (shortCut & scShift) shift += ssShift;
    if (shortCut & scCtrl) shift += ssCtrl;
    if (shortCut & scAlt) shift += ssAlt;
}

std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = KeyName(shortCut & 0xFF);
    // A key without a name gives empty text, whatever the modifiers.
    if (name.empty()) return {};
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut modifiers = 0;
    // Modifiers may come in any order and any case. "ctrl+Shift+F5" takes Ctrl, then Shift, and
    // leaves "F5".
    for (bool found = true; found;) {
        found = false;
        if (TakePrefix(text, "Shift+")) {
            modifiers |= scShift;
            found = true;
        } else if (TakePrefix(text, "Ctrl+")) {
            modifiers |= scCtrl;
            found = true;
        } else if (TakePrefix(text, "Alt+")) {
            modifiers |= scAlt;
            found = true;
        }
    }
    // Tries every one-byte key for a name that matches the rest; with no match the result is
    // scNone.
    for (Word key = 1; key <= 0xFF; ++key) {
        const std::string name = KeyName(key);
        if (!name.empty() && SameText(name, text)) return static_cast<TShortCut>(key | modifiers);
    }
    return scNone;
}

} // namespace qmx
