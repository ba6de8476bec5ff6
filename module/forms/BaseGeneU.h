#pragma once
// Companion of TfrmBaseGene: the rules that need no form. The program code from the module's file
// name, the help topic of a program, the fixed labels of the goods-category parameters, message
// codes ("T;nnnnnn;arg;...") and the placeholders of the host's message texts.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "qmx/Variant.h"
#include "qmx/toolkit/Dialogs.h"
#include "qmx/toolkit/Exceptions.h"

namespace qmx {

// A message text whose placeholders do not fit its arguments.
class EMessageFormatError : public EConvertError {
public:
    using EConvertError::EConvertError;
};

// A message code with more arguments than a message takes.
class EMessageCodeError : public Exception {
public:
    using Exception::Exception;
};

// The file name without its extension, less the library's trailing "C" (one character) or, for
// a program, two; never shorter than six characters (or the whole stem when it is shorter).
AnsiString ProgramCodeFromFile(std::string_view path, bool isLibrary);

// [subsystem, topic] of the host's help for a program code, e.g. KLNB07 -> KLN, 13070000;
// nothing when the code names no help topic.
std::optional<std::pair<AnsiString, AnsiString>> HelpRequest(std::string_view programCode);

// The label of the goods-category parameters SYS007 to SYS010 (name upper-cased), in the
// interface's language ("437" English, otherwise Chinese, GB2312); empty for any other name.
AnsiString FixedSysParamLabel(std::string_view upperName, std::string_view uiCodePage);

struct TMessageCode {
    AnsiString Type;
    AnsiString Number;          // as written, a leading '-' included
    std::vector<AnsiString> Args; // ten slots, unused ones empty
    bool Show = false;          // the number is above 0
};

// Splits "T;nnnnnn;arg;..." (a trailing ';' allowed). Raises EMessageCodeError for more than ten
// arguments.
TMessageCode ParseMessageCode(std::string_view code);

// The message text with its placeholders (%s, %d, %x, %u, %e, %f, %g, %n, %m, %p with index,
// '-', width and precision, %% for '%') filled from args. Raises EMessageFormatError when a
// placeholder is malformed, runs past the arguments or does not fit its argument's kind.
AnsiString FormatMessageText(std::string_view text, const std::vector<Variant>& args);

// The dialog of a message's type letter, and its buttons for ShowMessageId.
TMsgDlgType DialogTypeOfLetter(std::string_view letter);
TMsgDlgButtons ButtonsOfLetter(std::string_view letter);

} // namespace qmx
