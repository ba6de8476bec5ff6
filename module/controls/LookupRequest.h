#pragma once
// The lookup request: a control asks its form to run the F2 lookup for it, as if the user had
// pressed F2 in it. The form answers the message with the control in the second parameter.
#include "qmx/toolkit/Messages.h"

namespace qmx {

class TCustomForm;
class TWinControl;

inline constexpr Cardinal LookupRequestMessage = WM_USER + 10; // 0x40A

// The form that owns the control (its nearest owner that is a form; the form it stands on when
// no owner is one).
TCustomForm* LookupFormOf(const TWinControl* control);
// Sends the request synchronously to that form, first parameter 0, second the control; false
// when there is no form.
bool SendLookupRequest(TWinControl* control);

} // namespace qmx
