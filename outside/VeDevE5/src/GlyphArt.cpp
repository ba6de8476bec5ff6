/*
 * Holds the library's pictures as sixteen rows of letters, one letter per pixel, and a table that
 * gives each letter a 0xAARRGGBB colour. Every picture is checked at compile time: each row is
 * exactly kImageSize known letters, and the bottom-left pixel is background. kGlyphs lists the
 * pictures by ascending number, with a flag that is set only for number 4. FindGlyphArt looks a
 * number up, MaxGlyphNumber answers the last number, and ArtColor maps a letter to its colour, so
 * a caller turns a found picture's rows into pixels letter by letter.
 */
#include "GlyphArt.h"

#include <array>
#include <string_view>

namespace vedeve5 {

namespace {

// Colours of the letters; '.' is the background.
struct Ink {
    // The character that stands for this colour in a picture's rows.
    char Letter;
    // The pixel value; '.' maps to 0, which has alpha 0 and so is transparent.
    std::uint32_t Color;
};
// Letters are case-sensitive ('g' grey versus 'G' green), and each letter is searched for
// linearly. A letter used in a picture but missing here makes the compile-time check fail.
constexpr std::array<Ink, 16> kInks{{
    {'.', 0x00000000u},
    {'k', 0xFF000000u}, // black outline
    {'g', 0xFF808080u}, // grey
    {'s', 0xFFC0C0C0u}, // silver
    {'w', 0xFFFFFFFFu}, // white
    {'r', 0xFFE02020u}, // red
    {'m', 0xFF800000u}, // dark red
    {'G', 0xFF008000u}, // green
    {'l', 0xFF40C040u}, // light green
    {'n', 0xFF000080u}, // navy
    {'b', 0xFF2060E0u}, // blue
    {'c', 0xFFA0D8FFu}, // glass
    {'y', 0xFFFFD800u}, // yellow
    {'O', 0xFF804000u}, // brown
    {'p', 0xFFF8C890u}, // skin
    {'e', 0xFFE8E8E8u}, // light grey
}};

// This is constexpr so that WellFormed can run inside the static_assert below.
constexpr bool IsInk(char letter) {
    for (const Ink& ink : kInks)
        if (ink.Letter == letter) return true;
    return false;
}

using Art = std::array<const char*, kImageSize>;

// Every row has the image's width and only known letters, and the bottom-left pixel is
// background (a caller may take it for the transparent colour).
constexpr bool WellFormed(const Art& art) {
    // Each row is measured as a C string, so a row one letter short or long fails the check.
    for (const char* row : art) {
        const std::string_view text(row);
        if (text.size() != kImageSize) return false;
        for (char c : text)
            if (!IsInk(c)) return false;
    }
    // art[kImageSize - 1][0] is the first pixel of the last row, which is the bottom-left corner.
    return art[kImageSize - 1][0] == '.';
}

// Number 1: a green check mark.
constexpr Art kOk{{
    "................",
    "................",
    "................",
    "................",
    "............GGG.",
    "...........GGG..",
    "..........GGG...",
    ".........GGG....",
    ".GGG....GGG.....",
    "..GGG..GGG......",
    "...GGGGGG.......",
    "....GGGG........",
    ".....GG.........",
    "................",
    "................",
    "................",
}};

// A list with a red cross over it.
constexpr Art kClearList{{
    "................",
    ".kkkkkkkkkk.....",
    ".kwwwwwwwwk.....",
    ".kwnnnnnnwk.....",
    ".kwwwwwwwwk.....",
    ".kwnnnnnnwk.....",
    ".kwwwwwwwwk.....",
    ".kwnnnnnrrk...rr",
    ".kwwwwwwrrr..rrr",
    ".kwnnnnnwrrrrrr.",
    ".kwwwwwwwwrrrr..",
    ".kwwwwwwwwrrrr..",
    ".kkkkkkkkrrrrrr.",
    "........rrr..rrr",
    "........rr....rr",
    "................",
}};

// Number 8: a glass lens with a brown handle.
constexpr Art kMagnifier{{
    "................",
    "....kkkkk.......",
    "..kkwwccckk.....",
    "..kwwccccck.....",
    ".kwcccccccck....",
    ".kwcccccccck....",
    ".kccccccccck....",
    ".kccccccccck....",
    ".kccccccccck....",
    "..kccccccck.....",
    "..kkccccckkO....",
    "....kkkkk.OOO...",
    "...........OOO..",
    "............OOO.",
    ".............OO.",
    "................",
}};

// Number 9: a calendar with a red band along its top; one day is marked in red.
constexpr Art kCalendar{{
    "....k......k....",
    ".kkkgkkkkkkgkkk.",
    ".krrrrrrrrrrrrk.",
    ".krrrrrrrrrrrrk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwwwwwwwwwk.",
    ".kwggwggwggwggk.",
    ".kwwwwwwwwwwwwk.",
    ".kwggwggwrrwggk.",
    ".kwwwwwwwwwwwwk.",
    ".kwggwggwggwggk.",
    ".kwwwwwwwwwwwwk.",
    ".kwggwggwwwwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
}};

// Number 10: a clock face with black hands.
constexpr Art kClock{{
    "................",
    "................",
    ".....kkkkk......",
    "...kkwwwwwkk....",
    "...kwwwkwwwk....",
    "..kwwwwkwwwwk...",
    "..kwwwwkwwwwk...",
    "..kwwwwkkkkwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "...kwwwwwwwk....",
    "...kkwwwwwkk....",
    ".....kkkkk......",
    "................",
    "................",
    "................",
}};

// Two people: the receivers of a notification.
constexpr Art kUsers{{
    "................",
    "................",
    ".........kkkk...",
    "........kppppk..",
    "........kppppk..",
    "...kkkk..kkkk...",
    "..kppppkGGGGGGk.",
    "..kppppkGGGGGGGk",
    "...kkkkkGGGGGGGk",
    ".kbbbbbbbkGGGGGk",
    "kbbbbbbbbbkGGGGk",
    "kbbbbbbbbbkkkkkk",
    "kbbbbbbbbbk.....",
    "kkkkkkkkkkk.....",
    "................",
    "................",
}};

// A bold red cross: delete the entry.
constexpr Art kDelete{{
    "................",
    "................",
    "................",
    "..rrr......rrr..",
    "...rrr....rrr...",
    "....rrr..rrr....",
    ".....rrrrrr.....",
    "......rrrr......",
    "......rrrr......",
    ".....rrrrrr.....",
    "....rrr..rrr....",
    "...rrr....rrr...",
    "..rrr......rrr..",
    "................",
    "................",
    "................",
}};

// A contact card: look up a customer.
constexpr Art kContactCard{{
    "................",
    "................",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kbbbbbbbbbbbbk.",
    ".kwwwwwwwwwwwwk.",
    ".kwwppwwnnnnnwk.",
    ".kwppppwwwwwwwk.",
    ".kwwppwwnnnnnwk.",
    ".kwGGGGwwnnnwwk.",
    ".kGGGGGGwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
    "................",
    "................",
}};

// A malformed picture stops the build instead of showing wrong pixels at run time.
static_assert(WellFormed(kOk) && WellFormed(kClearList) && WellFormed(kMagnifier) &&
              WellFormed(kCalendar) && WellFormed(kClock) && WellFormed(kUsers) &&
              WellFormed(kDelete) && WellFormed(kContactCard));

// In ascending order of number.
constexpr std::array<GlyphArt, 8> kGlyphs{{
    {1, kOk.data(), false},
    {4, kClearList.data(), true},
    {8, kMagnifier.data(), false},
    {9, kCalendar.data(), false},
    {10, kClock.data(), false},
    {39, kUsers.data(), false},
    {47, kDelete.data(), false},
    {60, kContactCard.data(), false},
}};

} // namespace

// This is a linear search over eight entries. Any number without a picture, such as 0, 2, a
// negative number or 61, answers null.
const GlyphArt* FindGlyphArt(int number) {
    for (const GlyphArt& glyph : kGlyphs)
        if (glyph.Number == number) return &glyph;
    return nullptr;
}

// This relies on kGlyphs being in ascending order: the last entry is 60. An entry appended out of
// order would make this answer wrong.
int MaxGlyphNumber() { return kGlyphs.back().Number; }

// A letter outside kInks answers nullopt; letters in pictures that pass WellFormed always find
// their colour.
std::optional<std::uint32_t> ArtColor(char letter) {
    for (const Ink& ink : kInks)
        if (ink.Letter == letter) return ink.Color;
    return std::nullopt;
}

} // namespace vedeve5
