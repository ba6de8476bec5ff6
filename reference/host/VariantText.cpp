/*
 * Converts between Variants and a small text notation. ParseVariant runs a recursive-descent
 * Parser over one literal, and FormatVariant writes the same notation. The Parser keeps a single
 * cursor pos_ into the text: each reader skips blanks, advances pos_ past what it accepts, and
 * raises VariantSyntaxError with pos_ shown 1-based. Narrow strings are UTF-8 in the text and code
 * page 936 bytes in the Variant, while u"..." strings become wide strings.
 */
#include "VariantText.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "qmx/CodePage.h"

namespace qmx::host {

namespace {

// Interface texts are code page 936 bytes; the host's own text is UTF-8.
constexpr CodePage kTextCodePage = CP_GB2312;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Variant ParseAll() {
        Variant value = ParseValue();
        SkipSpace();
        // The whole text must be one value. For "1 2", pos_ stops at index 2 and the error reads
        // "at position 3 ...: expected end of the value".
        if (pos_ != text_.size()) Fail("end of the value");
        return value;
    }

private:
    // Because it is marked noreturn, callers need no return value after calling it.
    [[noreturn]] void Fail(const std::string& expected) const {
        throw VariantSyntaxError("at position " + std::to_string(pos_ + 1) + " of '" + std::string(text_) +
                                 "': expected " + expected);
    }

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r'))
            ++pos_;
    }

    bool Accept(std::string_view token) {
        SkipSpace();
        // This is a plain prefix test with no word boundary, used for punctuation such as "," ".."
        // and "]".
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    void Expect(std::string_view token) {
        if (!Accept(token)) Fail("'" + std::string(token) + "'");
    }

    static bool IsWordChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }

    // A keyword that is not the start of a longer word.
    bool AcceptWord(std::string_view word) {
        SkipSpace();
        if (text_.substr(pos_, word.size()) != word) return false;
        // A following word character rejects the keyword, so "trueish" falls through to
        // ParseNumber and fails there.
        if (pos_ + word.size() < text_.size() && IsWordChar(text_[pos_ + word.size()])) return false;
        pos_ += word.size();
        return true;
    }

    Variant ParseValue() {
        SkipSpace();
        if (pos_ >= text_.size()) Fail("a value");
        // Which reader runs depends on the first character. Keywords are tried before numbers, and
        // anything unmatched ends in ParseNumber's error listing the accepted forms.
        const char c = text_[pos_];
        if (c == '[') return ParseArray();
        if (c == '"') return Variant(Utf8ToAnsi(ParseQuoted(), kTextCodePage));
        if (c == 'u' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
            // Skips the u so that ParseQuoted starts on the quote.
            ++pos_;
            return Variant(Utf8ToWide(ParseQuoted()));
        }
        if (AcceptWord("empty")) return Variant();
        if (AcceptWord("null")) return Variant::Null();
        if (AcceptWord("true")) return Variant(true);
        if (AcceptWord("false")) return Variant(false);
        if (AcceptWord("date")) {
            // The day count inside date( ) may be any number literal, e.g. date(45000.5).
            Expect("(");
            const Variant days = ParseNumber();
            Expect(")");
            return Variant::FromDate(days.AsDouble());
        }
        return ParseNumber();
    }

    std::string ParseQuoted() {
        ++pos_; // the opening quote
        std::string result;
        // Any byte other than a quote is kept, including a raw newline.
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c == '\\') {
                if (pos_ >= text_.size()) Fail("a character after '\\'");
                switch (const char e = text_[pos_++]) {
                case 'n': c = '\n'; break;
                case 'r': c = '\r'; break;
                case 't': c = '\t'; break;
                case '"':
                case '\\': c = e; break;
                // Stepping back makes the error point at the bad escape letter rather than past
                // it.
                default: --pos_; Fail("one of \\\" \\\\ \\n \\r \\t");
                }
            }
            result += c;
        }
        if (pos_ >= text_.size()) Fail("the closing '\"'");
        ++pos_;
        return result;
    }

    Variant ParseNumber() {
        SkipSpace();
        const std::size_t start = pos_;
        // Signs, digits, dots and exponents are scanned loosely here, and from_chars then judges
        // the whole token.
        if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
        bool isFloat = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c >= '0' && c <= '9') {
                ++pos_;
            } else if (c == '.' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '.')) {
                isFloat = true;
                ++pos_;
            } else if ((c == 'e' || c == 'E') && pos_ > start) {
                isFloat = true;
                ++pos_;
                if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
            } else {
                break;
            }
        }
        std::string_view number = text_.substr(start, pos_ - start);
        // from_chars does not accept a leading plus sign, so it is dropped here.
        if (!number.empty() && number.front() == '+') number.remove_prefix(1);
        if (number.empty() || number == "-") {
            // Resetting to start makes the error point at the token's first character.
            pos_ = start;
            Fail("a value (number, \"text\", [array], true, false, null or empty)");
        }
        if (isFloat) {
            double value = 0;
            const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
            if (ec != std::errc() || end != number.data() + number.size()) {
                pos_ = start;
                Fail("a number");
            }
            return Variant(value);
        }
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc() || end != number.data() + number.size()) {
            pos_ = start;
            Fail("an integer within 64 bits");
        }
        // Integers within 32 bits become Integer and others Int64: 2147483647 stays Integer, while
        // 2147483648 becomes Int64.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
            return Variant(static_cast<std::int32_t>(value));
        return Variant(value);
    }

    std::int32_t ParseBound() {
        const Variant bound = ParseNumber();
        // A bound such as 1.5 or 3000000000 is refused because it does not parse as a 32-bit
        // Integer.
        if (bound.Type() != VarType::Integer) Fail("a 32-bit integer bound");
        return bound.AsInteger();
    }

    // "[" [bounds ":"] [value {"," value}] "]"
    Variant ParseArray() {
        Expect("[");
        std::vector<ArrayBound> bounds;
        // The position after the bracket is saved so that TryBounds' skipped blanks can be undone
        // when no bounds follow.
        const std::size_t afterBracket = pos_;
        if (TryBounds(bounds)) {
            std::int64_t count = 1;
            // The element count is the product of the dimensions, so "[1..2, 1..3: ...]" wants six
            // comma-separated values, filled in the order they are written.
            for (const ArrayBound& b : bounds) count *= b.Count();
            Variant array = Variant(VariantArray(bounds));
            auto& elements = array.AsArray().Elements();
            for (std::int64_t i = 0; i < count; ++i) {
                if (i > 0) Expect(",");
                elements[static_cast<std::size_t>(i)] = ParseValue();
            }
            Expect("]");
            return array;
        }
        pos_ = afterBracket;
        std::vector<Variant> values;
        // "[]" yields an empty list.
        if (!Accept("]")) {
            do values.push_back(ParseValue());
            while (Accept(","));
            Expect("]");
        }
        return VarArrayOf(std::move(values));
    }

    // "low..high {, low..high} :" ; false (position unchanged for the caller to reset) when the
    // array starts with a plain value instead.
    bool TryBounds(std::vector<ArrayBound>& bounds) {
        SkipSpace();
        const std::size_t start = pos_;
        const auto isBoundStart = [this] {
            return pos_ < text_.size() && (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9'));
        };
        // The first bound must start with a minus sign or a digit.
        if (!isBoundStart()) return false;
        // Bounds are recognised by the ".." that follows the first number.
        std::size_t probe = pos_ + 1;
        while (probe < text_.size() && text_[probe] >= '0' && text_[probe] <= '9') ++probe;
        // Only digits are probed after the first character, so "[1, 2]" and "[1.5]" fail the ".."
        // test and read as plain lists.
        if (text_.substr(probe, 2) != "..") return false;
        pos_ = start;
        do {
            const std::int32_t low = ParseBound();
            Expect("..");
            const std::int32_t high = ParseBound();
            // high may be low - 1, which gives an empty dimension: "[1..0:]" is a bounded array
            // with no elements.
            if (high < low - 1) Fail("a high bound not below low bound - 1");
            bounds.push_back({low, high});
        } while (Accept(","));
        // The colon is required after the last bound.
        Expect(":");
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string Quote(std::string_view utf8) {
    std::string result = "\"";
    for (const char c : utf8) {
        // These are exactly the escapes ParseQuoted reads. Any other byte, including multi-byte
        // UTF-8, passes through unchanged.
        switch (c) {
        case '"': result += "\\\""; break;
        case '\\': result += "\\\\"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        default: result += c;
        }
    }
    return result + "\"";
}

std::string FormatDouble(double value) {
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same double.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If the conversion fails, the text is left empty.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // A double stays a double when read back.
    if (text.find_first_of(".eE") == std::string::npos && text.find_first_of("0123456789") != std::string::npos)
        text += ".0";
    return text;
}

std::string FormatArray(const VariantArray& array) {
    const auto& bounds = array.Bounds();
    std::string result = "[";
    // A single dimension starting at 0 is written without bounds, e.g. "[1, 2]". Any other shape
    // writes its bounds first, e.g. "[1..2, 0..1: a, b, c, d]".
    const bool plain = bounds.size() == 1 && bounds[0].Low == 0;
    if (!plain) {
        for (std::size_t d = 0; d < bounds.size(); ++d) {
            if (d > 0) result += ", ";
            result += std::to_string(bounds[d].Low) + ".." + std::to_string(bounds[d].High);
        }
        result += ":";
        // The space is added only when elements follow, so an empty bounded array prints as
        // "[1..0:]".
        if (!array.Elements().empty()) result += " ";
    }
    bool first = true;
    for (const Variant& element : array.Elements()) {
        if (!first) result += ", ";
        first = false;
        result += FormatVariant(element);
    }
    return result + "]";
}

} // namespace

Variant ParseVariant(std::string_view text) { return Parser(text).ParseAll(); }

std::string FormatVariant(const Variant& value) {
    switch (value.Type()) {
    case VarType::Empty: return "empty";
    case VarType::Null: return "null";
    case VarType::Boolean: return value.AsBoolean() ? "true" : "false";
    case VarType::Integer: return std::to_string(value.AsInteger());
    case VarType::Int64: return std::to_string(value.AsInt64());
    case VarType::Double: return FormatDouble(value.AsDouble());
    case VarType::Date: return "date(" + FormatDouble(value.AsDate()) + ")";
    // The stored code page 936 bytes are converted to UTF-8 before quoting, which mirrors what
    // ParseValue does.
    case VarType::String: return Quote(AnsiToUtf8(value.AsString(), kTextCodePage));
    case VarType::OleStr: return "u" + Quote(WideToUtf8(value.AsWideString()));
    case VarType::Array: return FormatArray(value.AsArray());
    // Objects print as a placeholder, which ParseVariant does not read back.
    case VarType::Dispatch: return "(object)";
    }
    // Any type outside the switch prints as "?".
    return "?";
}

} // namespace qmx::host
