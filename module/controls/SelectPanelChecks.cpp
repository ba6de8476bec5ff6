/*
 * Parses and compares the "from" and "to" bounds of a range condition so the panel can tell
 * whether to exchange them. ShouldExchangeBounds chooses a comparison by the rules' value type:
 * text for strings and times, BoundToInt for numbers, ReadBoundDate for dates, and FloatOf for
 * floats after NormaliseFloatBound has rewritten both bounds in place. Every comparing branch
 * returns false when either bound is blank or the discard marker. TrimBound, which strips bytes at
 * or below space from both ends, is the first step of most helpers.
 */
#include "controls/SelectPanelChecks.h"

#include <charconv>
#include <limits>

#include "qmx/Calendar.h"

namespace qmx {

namespace {

constexpr long long kMinYear = 1;
constexpr long long kMaxYear = 9999;
// Republic-of-China years count from 1912.
constexpr long long kRocYearOffset = 1911;

// A bound equal to the blank picture, exactly or after trimming, counts as empty; the discard
// marker counts only while UseDiscard is set.
bool IsBlankOrDiscard(const TRangeCheckRules& rules, std::string_view text) {
    if (text == rules.BlankText || TrimBound(text) == TrimBound(rules.BlankText)) return true;
    return rules.UseDiscard && TrimBound(text) == TrimBound(rules.Discard);
}

// Counts non-overlapping occurrences; an empty sign gives 0, which ReadBoundDate rejects because
// it needs one or two separators.
std::size_t CountOf(std::string_view text, std::string_view sign) {
    if (sign.empty()) return 0;
    std::size_t count = 0;
    for (std::size_t pos = text.find(sign); pos != std::string_view::npos; pos = text.find(sign, pos + sign.size()))
        ++count;
    return count;
}

// Any field out of range, including a day past the month's length, gives 0, the same "no date"
// value an empty bound reads as.
double ExactDate(long long year, long long month, long long day) {
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1) return 0;
    if (day > DaysInMonth(year, static_cast<int>(month))) return 0;
    return static_cast<double>(DayNumberOf(year, static_cast<int>(month), static_cast<int>(day)));
}

// Independent of the locale the application runs in: the point is always the decimal point.
double FloatOf(std::string_view text) {
    double value = 0;
    // from_chars leaves value untouched on failure, so unparsable text compares as 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// Tabs and other control bytes count as blanks too, since every byte up to space is stripped.
AnsiString TrimBound(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return AnsiString(text.substr(first, last - first));
}

long long BoundToInt(std::string_view text, long long fallback) {
    const AnsiString trimmed = TrimBound(text);
    std::string_view digits = trimmed;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Rejects a second sign such as "--5", which from_chars would otherwise read as a negative
    // number and so flip back to positive.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return fallback;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Trailing characters, as in "12a", and overflow of long long both give the fallback.
    if (error != std::errc() || end != digits.data() + digits.size()) return fallback;
    // Integers of 32 bits, as the stored values are.
    const long long result = negative ? -value : value;
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) return fallback;
    return result;
}

double ReadBoundDate(std::string_view text, TDateType dateType, std::string_view sign,
                     std::string_view blankText) {
    if (dateType == dt_NoneCare) return 0;
    AnsiString value = TrimBound(text);
    // An empty bound or the trimmed blank picture reads as 0, like an invalid date.
    if (value.empty() || value == TrimBound(blankText)) return 0;
    const std::size_t separators = CountOf(value, sign);
    // One separator means year and month only; the day 01 is inserted where the date type expects
    // it, so for dt_DDMMYYYY "MM/YYYY" becomes "01/MM/YYYY".
    if (separators == 1) {
        // A year and month: the first day of that month.
        const AnsiString sep(sign);
        switch (dateType) {
        // The first two characters are taken as the month, and the rest, separator included,
        // follows the inserted day: "MM/YYYY" becomes "MM/01/YYYY".
        case dt_MMDDYYYY: value = value.substr(0, 2) + sep + "01" + value.substr(std::min<std::size_t>(2, value.size())); break;
        case dt_DDMMYYYY: value = "01" + sep + value; break;
        default: value += sep + "01"; break;
        }
    } else if (separators != 2) {
        return 0;
    }
    // The third field runs to the end of the text, so any extra text after it makes BoundToInt
    // fail; -1 marks failure, so a field written "-1" also rejects the date.
    long long fields[3] = {-1, -1, -1};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t stop = i < 2 ? value.find(sign, start) : AnsiString::npos;
        if (i < 2 && stop == AnsiString::npos) return 0;
        fields[i] = BoundToInt(std::string_view(value).substr(start, stop == AnsiString::npos ? AnsiString::npos : stop - start), -1);
        if (fields[i] == -1) return 0;
        if (stop != AnsiString::npos) start = stop + sign.size();
    }
    switch (dateType) {
    case dt_YYYYMMDD: return ExactDate(fields[0], fields[1], fields[2]);
    case dt_MMDDYYYY: return ExactDate(fields[2], fields[0], fields[1]);
    case dt_DDMMYYYY: return ExactDate(fields[2], fields[1], fields[0]);
    case dt_YYMMDD:
    case dt_YYYMMDD: return ExactDate(fields[0] + kRocYearOffset, fields[1], fields[2]);
    default: return 0;
    }
}

// With maskBlank '_', "_12.5_" gives "12.5", "3.x" gives "3.0" because a non-digit fraction
// becomes 0, "7" gives "7.0", and a non-integer whole part reads as 0.
AnsiString NormaliseFloatBound(std::string_view text, char maskBlank) {
    AnsiString cleaned;
    for (char c : text)
        if (c != maskBlank && static_cast<unsigned char>(c) > ' ') cleaned += c;
    const std::size_t dot = cleaned.find('.');
    const std::string_view whole = std::string_view(cleaned).substr(0, dot);
    AnsiString fraction = dot == AnsiString::npos ? AnsiString() : cleaned.substr(dot + 1);
    bool digitsOnly = !fraction.empty();
    for (char c : fraction)
        if (c < '0' || c > '9') digitsOnly = false;
    if (!digitsOnly) fraction = "0";
    const long long integer = BoundToInt(whole, 0);
    // "-0.5" keeps its sign although its integer part reads as 0.
    const bool negative = integer < 0 || (integer == 0 && !whole.empty() && whole.front() == '-');
    return (negative ? "-" : "") + std::to_string(integer < 0 ? -integer : integer) + "." + fraction;
}

bool ShouldExchangeBounds(const TRangeCheckRules& rules, AnsiString& begin, AnsiString& end) {
    switch (rules.ValueType) {
    case vt_String:
    case vt_Time:
        if (IsBlankOrDiscard(rules, begin) || IsBlankOrDiscard(rules, end)) return false;
        // Byte-wise text comparison, so "10" sorts before "9".
        return begin > end;
    case vt_Number:
        // A marker or an empty picture is no number: comparing it as 0 would move a real bound.
        if (IsBlankOrDiscard(rules, begin) || IsBlankOrDiscard(rules, end)) return false;
        return BoundToInt(end, 0) < BoundToInt(begin, 0);
    case vt_Date:
        // With AutoChangeDateSite off, date bounds are never exchanged.
        if (!rules.AutoChangeDateSite) return false;
        if (IsBlankOrDiscard(rules, begin) || IsBlankOrDiscard(rules, end)) return false;
        if (rules.DateType == dt_NoneCare) return begin > end;
        return ReadBoundDate(begin, rules.DateType, rules.DateSign, rules.BlankText) >
               ReadBoundDate(end, rules.DateType, rules.DateSign, rules.BlankText);
    case vt_Float:
        // Rewriting a marker or the empty picture as "0.0" would lose it.
        if (IsBlankOrDiscard(rules, begin) || IsBlankOrDiscard(rules, end)) return false;
        // The normalised text is written back to the caller's bounds even when no exchange
        // follows.
        begin = NormaliseFloatBound(begin, rules.MaskBlank);
        end = NormaliseFloatBound(end, rules.MaskBlank);
        return FloatOf(end) < FloatOf(begin);
    case vt_OtherMask:
    default: return false;
    }
}

} // namespace qmx
