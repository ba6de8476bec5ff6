#include "controls/LookupRequest.h"

#include "qmx/toolkit/CustomForm.h"

namespace qmx {

TCustomForm* LookupFormOf(const TWinControl* control) {
    if (!control) return nullptr;
    // Controls made inside another control (an edit's button, a panel's edits) are owned by it:
    // the form is further up the owner chain.
    for (TComponent* owner = control->Owner(); owner; owner = owner->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(owner)) return form;
    return GetParentForm(control);
}

bool SendLookupRequest(TWinControl* control) {
    TCustomForm* form = LookupFormOf(control);
    if (!form) return false;
    form->Perform(LookupRequestMessage, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

} // namespace qmx
