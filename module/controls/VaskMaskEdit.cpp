/*
 * Registers the masked edit under its own class name and drops change notifications while quiet.
 */
#include "controls/VaskMaskEdit.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TVaskMaskEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TVaskMaskEdit>("TVaskMaskEdit", &inherited::StaticClassInfo()).Build();
    return info;
}

TVaskMaskEdit::TVaskMaskEdit(TComponent* owner) : TMaskEdit(owner) {}

// A change held back is dropped, not replayed after EndQuiet.
void TVaskMaskEdit::Change() {
    if (!Quiet()) inherited::Change();
}

} // namespace qmx
