#pragma once
// Published properties of the module's components read and written as UTF-8 text, for scripts:
// texts converted from and to the interface code page, enumerations and Booleans by their
// names ("alClient", "True"), sets as "[akLeft,akTop]", numbers as written.
#include <string>
#include <string_view>

namespace qmx {
class TObject;
}

namespace qmx::host {

// Raises EPropertyError for a missing property, EConvertError for text that does not fit it.
std::string GetPropertyText(TObject* object, std::string_view path);
void SetPropertyText(TObject* object, std::string_view path, std::string_view text);

} // namespace qmx::host
