#pragma once
// The begin/end check of a range panel, free of widgets: whether the two bounds are to be
// exchanged for a value type, how a date text is read for that, and how floating bounds are
// written back. Texts that cannot be read count as 0; nothing here raises.
#include <string_view>

#include "controls/SelectPanelTypes.h"
#include "qmx/toolkit/Types.h"

namespace qmx {

// What the check needs to know about the panel.
struct TRangeCheckRules {
    TValueType ValueType = vt_String;
    TDateType DateType = dt_NoneCare;
    AnsiString DateSign = "/";
    bool AutoChangeDateSite = true;
    bool UseDiscard = false;
    AnsiString Discard;
    // What an edit shows when empty under the current mask (empty without a mask).
    AnsiString BlankText;
    // The mask's blank character, left out when a floating bound is read.
    char MaskBlank = ' ';
};

// Leading and trailing characters up to the space removed.
AnsiString TrimBound(std::string_view text);

// The integer a bound reads as; fallback when it is not an integer (or out of range).
long long BoundToInt(std::string_view text, long long fallback);

// The day number of a date text in the date type (0 for a blank text, an unreadable one, an
// impossible date or dt_NoneCare). A text with one separator is a year and month: its first day.
double ReadBoundDate(std::string_view text, TDateType dateType, std::string_view sign,
                     std::string_view blankText);

// "integer.fraction": the integer part read as an integer (0 when not a number, its sign kept),
// the fraction's digits kept as typed (leading zeros and all) without blanks, "0" when there are
// none or they are not digits.
AnsiString NormaliseFloatBound(std::string_view text, char maskBlank);

// Whether begin and end change places. For vt_Float both bounds may be rewritten first
// (NormaliseFloatBound); the caller shows the rewritten texts. Both texts are non-empty.
bool ShouldExchangeBounds(const TRangeCheckRules& rules, AnsiString& begin, AnsiString& end);

} // namespace qmx
