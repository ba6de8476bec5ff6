#pragma once
// TGroupBox: the group box with its properties published.
#include "qmx/toolkit/CustomGroupBox.h"

namespace qmx {

class TGroupBox : public TCustomGroupBox {
    QMX_CLASS(TGroupBox, TCustomGroupBox)

public:
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
};

} // namespace qmx
