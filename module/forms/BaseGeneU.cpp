/*
 * Rules that need no form: the program code cut from the module file's name, the help topic of a
 * program code, the fixed goods-category labels, the splitting of message codes, and a printf-like
 * filler for message texts. FormatMessageText walks the text once and reads each placeholder's
 * index, '-', width and precision itself. It then hands one argument at a time to FormatOne, which
 * checks the argument's kind and renders it with snprintf. Any mismatch ends in FormatFault, which
 * raises EMessageFormatError carrying the whole text and a reason.
 */
#include "forms/BaseGeneU.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "qmx/CodePage.h"
#include "qmx/platform/Paths.h"

namespace qmx {

namespace {

constexpr std::size_t kMinProgramCodeLength = 6;
// A message code carries at most ten arguments, and ParseMessageCode always fills all ten slots.
constexpr std::size_t kMessageArgs = 10;

char UpperAscii(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

[[noreturn]] void FormatFault(std::string_view text, const std::string& why) {
    throw EMessageFormatError("Format '" + std::string(text) + "' invalid or incompatible with argument: " + why);
}

bool IsIntegerVariant(const Variant& value) {
    switch (value.Type()) {
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Boolean: return true;
    default: return false;
    }
}

bool IsFloatVariant(const Variant& value) {
    return IsIntegerVariant(value) || value.Type() == VarType::Double || value.Type() == VarType::Date;
}

// Digits of a number with thousands separators (the %n and %m forms).
std::string GroupThousands(const std::string& fixed) {
    // Only the integer digits are grouped; a leading sign and the fraction are kept as they are,
    // so "-1234567.50" becomes "-1,234,567.50".
    const std::size_t start = fixed.find_first_of("0123456789");
    if (start == std::string::npos) return fixed;
    std::size_t end = fixed.find('.', start);
    if (end == std::string::npos) end = fixed.size();
    std::string out = fixed.substr(0, start);
    const std::string digits = fixed.substr(start, end - start);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that leaves a multiple of three digits to its right.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out + fixed.substr(end);
}

std::string FormatOne(std::string_view text, char kind, int precision, const Variant& arg) {
    char buffer[512];
    switch (kind) {
    case 'S': {
        // Numbers, empty and null arguments are accepted as text too. Null gives an empty string,
        // and a precision cuts the text, e.g. %.3s of "abcdef" gives "abc".
        if (!arg.IsText() && !IsFloatVariant(arg) && !arg.IsEmpty() && !arg.IsNull())
            FormatFault(text, "%s needs a text");
        std::string s = arg.IsNull() ? std::string() : arg.AsString();
        if (precision >= 0 && static_cast<std::size_t>(precision) < s.size()) s.resize(static_cast<std::size_t>(precision));
        return s;
    }
    case 'D':
    case 'U':
    case 'X': {
        // Booleans count as integers here.
        if (!IsIntegerVariant(arg)) FormatFault(text, std::string("%") + kind + " needs an integer");
        const long long v = static_cast<long long>(arg.AsInt64());
        if (kind == 'X') std::snprintf(buffer, sizeof buffer, "%llX", v);
        else if (kind == 'U') std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(v));
        else std::snprintf(buffer, sizeof buffer, "%lld", v);
        std::string s = buffer;
        // A precision pads the digits with zeros.
        if (precision > 0) {
            // The zeros go after the sign: %.5d of -42 gives "-00042".
            const bool negative = !s.empty() && s[0] == '-';
            std::string digits = negative ? s.substr(1) : s;
            if (digits.size() < static_cast<std::size_t>(precision))
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            s = (negative ? "-" : "") + digits;
        }
        return s;
    }
    case 'E':
    case 'F':
    case 'G':
    case 'N':
    case 'M': {
        if (!IsFloatVariant(arg)) FormatFault(text, std::string("%") + kind + " needs a number");
        const double v = arg.AsDouble();
        // Without a precision, %e and %g use 15 digits and %f, %n and %m two decimals.
        if (kind == 'E') std::snprintf(buffer, sizeof buffer, "%.*E", precision < 0 ? 15 : precision, v);
        else if (kind == 'G') std::snprintf(buffer, sizeof buffer, "%.*G", precision < 0 ? 15 : precision, v);
        else std::snprintf(buffer, sizeof buffer, "%.*f", precision < 0 ? 2 : precision, v);
        std::string s = buffer;
        if (kind == 'N' || kind == 'M') s = GroupThousands(s);
        return s;
    }
    case 'P': {
        if (!IsIntegerVariant(arg)) FormatFault(text, "%p needs an integer");
        // Printed as at least eight uppercase hex digits.
        std::snprintf(buffer, sizeof buffer, "%08llX", static_cast<unsigned long long>(arg.AsInt64()));
        return buffer;
    }
    default: FormatFault(text, std::string("no placeholder %") + kind);
    }
}

} // namespace

AnsiString ProgramCodeFromFile(std::string_view path, bool isLibrary) {
    // A host may hand over a Windows-style path.
    const std::size_t slash = path.find_last_of("/\\");
    const AnsiString name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const AnsiString stem = platform::ChangeFileExt(name, "");
    // E.g. a library file "KLNB07C.dll" gives "KLNB07", and a program "ABC.exe" keeps the whole
    // stem "ABC". Because of the six-character floor, a seven-character program stem loses one
    // character, not two.
    const std::size_t cut = isLibrary ? 1 : 2;
    const std::size_t shortened = stem.size() > cut ? stem.size() - cut : 0;
    const std::size_t keep = std::max(shortened, std::min(stem.size(), kMinProgramCodeLength));
    return stem.substr(0, keep);
}

std::optional<std::pair<AnsiString, AnsiString>> HelpRequest(std::string_view programCode) {
    if (programCode.size() < 4) return std::nullopt;
    AnsiString topic;
    std::size_t next = 3;
    // A fourth letter A or M selects topic 6 or 8 and moves the kind letter to the fifth position;
    // anything else gives topic 1 with the kind letter fourth. Kind B adds 3 and R adds 2; any
    // other kind gives no request.
    switch (UpperAscii(programCode[3])) {
    case 'A': topic = "6"; next = 4; break;
    case 'M': topic = "8"; next = 4; break;
    default: topic = "1"; break;
    }
    if (next >= programCode.size()) return std::nullopt;
    switch (UpperAscii(programCode[next])) {
    case 'B': topic += "3"; break;
    case 'R': topic += "2"; break;
    default: return std::nullopt;
    }
    // The topic ends in the code's last two characters and "0000"; the subsystem is the code's
    // first three characters.
    topic += AnsiString(programCode.substr(programCode.size() - 2)) + "0000";
    return std::make_pair(AnsiString(programCode.substr(0, 3)), topic);
}

AnsiString FixedSysParamLabel(std::string_view upperName, std::string_view uiCodePage) {
    static const char* const english[] = {"Inv.Cate.1", "Inv.Cate.2", "Inv.Cate.3", "Inv.Cate.4"};
    static const char* const chinese[] = {"商品分类方式一", "商品分类方式二", "商品分类方式三", "商品分类方式四"};
    static const char* const names[] = {"SYS007", "SYS008", "SYS009", "SYS010"};
    for (std::size_t i = 0; i < 4; ++i) {
        // The name must match exactly, so the caller upper-cases it first.
        if (upperName != names[i]) continue;
        if (uiCodePage == "437") return english[i];
        return Utf8ToAnsi(chinese[i], CP_GB2312);
    }
    return {};
}

TMessageCode ParseMessageCode(std::string_view code) {
    std::vector<AnsiString> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = code.find(';', from);
        // Fields are cut at each ';' with nothing trimmed, so "E;100;a;;" gives E, 100, a and two
        // empty fields.
        fields.emplace_back(code.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    TMessageCode result;
    result.Type = fields[0];
    result.Number = fields.size() > 1 ? fields[1] : AnsiString();
    // A trailing ';' ends the list; it does not add an argument.
    std::size_t argCount = fields.size() > 2 ? fields.size() - 2 : 0;
    // In that example argCount is 3, less one for the trailing ';'. That leaves a and an empty
    // second argument.
    if (argCount > 0 && fields.back().empty() && code.back() == ';') --argCount;
    if (argCount > kMessageArgs)
        throw EMessageCodeError("Message code '" + AnsiString(code) + "' has " + std::to_string(argCount) +
                                " arguments; at most 10 are allowed");
    result.Args.assign(kMessageArgs, AnsiString());
    for (std::size_t i = 0; i < argCount; ++i) result.Args[i] = fields[i + 2];
    try {
        // std::stol reads leading digits, so "000123" is shown, while "-5", "0" and a non-number
        // are not.
        result.Show = std::stol(result.Number) > 0;
    } catch (const std::exception&) {
        result.Show = false;
    }
    return result;
}

AnsiString FormatMessageText(std::string_view text, const std::vector<Variant>& args) {
    std::string out;
    // An explicit index as in "%2:s" moves this counter, so later placeholders without an index
    // continue from 3.
    std::size_t next = 0; // the argument the next placeholder without index takes
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) FormatFault(text, "'%' at the end");
        if (text[i] == '%') {
            out += '%';
            continue;
        }
        auto number = [&](int& value) {
            // '*' takes the value from the next argument, which must be an integer.
            if (i < text.size() && text[i] == '*') {
                if (next >= args.size() || !IsIntegerVariant(args[next])) FormatFault(text, "'*' needs an integer");
                value = args[next++].AsInteger();
                ++i;
                return true;
            }
            if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
            value = 0;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                // Values are capped at 1 << 20, so long digit runs cannot overflow.
                value = std::min(value * 10 + (text[i] - '0'), 1 << 20);
                ++i;
            }
            return true;
        };
        int index = -1;
        const std::size_t save = i;
        // Digits followed by ':' are an index. Otherwise the scan goes back so the same digits are
        // read as the width, e.g. in "%5d".
        if (number(index) && i < text.size() && text[i] == ':') {
            ++i;
            next = static_cast<std::size_t>(index);
        } else {
            i = save;
        }
        const bool left = i < text.size() && text[i] == '-';
        if (left) ++i;
        int width = 0;
        number(width);
        int precision = -1;
        if (i < text.size() && text[i] == '.') {
            ++i;
            if (!number(precision)) FormatFault(text, "precision without digits");
        }
        if (i >= text.size()) FormatFault(text, "placeholder without type");
        if (next >= args.size()) FormatFault(text, "too few arguments");
        std::string piece = FormatOne(text, UpperAscii(text[i]), precision, args[next++]);
        // Padding is spaces, on the right with '-' and on the left otherwise, so %-4s of "ab"
        // gives "ab  ". A negative width from '*' pads nothing.
        if (piece.size() < static_cast<std::size_t>(std::max(width, 0))) {
            const std::string pad(static_cast<std::size_t>(width) - piece.size(), ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

TMsgDlgType DialogTypeOfLetter(std::string_view letter) {
    const char c = letter.empty() ? '\0' : UpperAscii(letter[0]);
    switch (c) {
    case 'C':
    case 'D':
    // C, D and W all give a warning; an empty or unknown letter gives a custom dialog.
    case 'W': return mtWarning;
    case 'E': return mtError;
    case 'I': return mtInformation;
    case 'Q': return mtConfirmation;
    default: return mtCustom;
    }
}

TMsgDlgButtons ButtonsOfLetter(std::string_view letter) {
    const char c = letter.empty() ? '\0' : UpperAscii(letter[0]);
    switch (c) {
    case 'C':
    case 'Q':
    // C, Q and W offer OK and Cancel, D offers Yes, No and Cancel, and anything else offers OK
    // alone.
    case 'W': return mbOKCancel;
    case 'D': return mbYesNoCancel;
    default: return TMsgDlgButtons{mbOK};
    }
}

} // namespace qmx
