/*
 * Gives the group button its own registered class info, adding no properties to the radio
 * button's.
 */
#include "controls/QmGroupButton.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TQmGroupButton::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TQmGroupButton>("TQmGroupButton", &inherited::StaticClassInfo()).Build();
    return info;
}

QMX_REGISTER_CLASS(TQmGroupButton);

} // namespace qmx
