#pragma once
// The error the language controller raises: activating without a file name or with a file that
// cannot be read, and asking for the reader while no language file is loaded.
#include <string_view>

#include "qmx/Exception.h"

namespace qmx {

class LanguageControllerError : public Exception {
public:
    using Exception::Exception;
};

// The texts, exactly as they are shown.
inline constexpr std::string_view kLangCannotFindFile = "Cannot Find File %s!";
inline constexpr std::string_view kLangNoActiveController = "No active LanguageController!";

// kLangCannotFindFile filled with the file name.
inline AnsiString CannotFindFileText(std::string_view fileName) {
    AnsiString text(kLangCannotFindFile);
    text.replace(text.find("%s"), 2, fileName);
    return text;
}

} // namespace qmx
