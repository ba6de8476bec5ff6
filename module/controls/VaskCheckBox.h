#pragma once
// TVaskCheckBox: the user-choice switch of a selection panel, a check box drawn from pictures
// with nothing added; its own class name lets forms and language files address it.
#include "controls/BitCheckBox.h"

namespace qmx {

class TVaskCheckBox : public TBitCheckBox {
    QMX_CLASS(TVaskCheckBox, TBitCheckBox)

public:
    explicit TVaskCheckBox(TComponent* owner) : TBitCheckBox(owner) {}
};

} // namespace qmx
