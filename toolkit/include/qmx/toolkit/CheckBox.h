#pragma once
// TCheckBox: the check box with its properties published.
#include "qmx/toolkit/CustomCheckBox.h"

namespace qmx {

class TCheckBox : public TCustomCheckBox {
    QMX_CLASS(TCheckBox, TCustomCheckBox)

public:
    explicit TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}
};

} // namespace qmx
