#pragma once
// Keys for scripts: a key name as written on a keyboard ("Enter", "Esc", "Tab", "F2",
// "Ctrl+Tab", "Shift+F1", "A") becomes the key press and release a person's typing gives the
// control's window, so that the toolkit handles it as any typed key.
#include <string_view>

namespace qmx {
class TWinControl;
}

namespace qmx::host {

// Raises std::runtime_error for a name that is no key.
void SendKey(TWinControl* control, std::string_view keyName);

} // namespace qmx::host
