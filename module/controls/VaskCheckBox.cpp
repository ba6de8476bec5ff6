/*
 * Registers TVaskCheckBox under its own class name on its parent's class info, adding no
 * properties.
 */
#include "controls/VaskCheckBox.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TVaskCheckBox::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TVaskCheckBox>("TVaskCheckBox", &inherited::StaticClassInfo()).Build();
    return info;
}

} // namespace qmx
