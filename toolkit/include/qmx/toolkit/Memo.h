#pragma once
// TMemo: the multi-line edit with its properties published.
#include "qmx/toolkit/CustomMemo.h"

namespace qmx {

class TMemo : public TCustomMemo {
    QMX_CLASS(TMemo, TCustomMemo)

public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

} // namespace qmx
