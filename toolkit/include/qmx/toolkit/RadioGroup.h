#pragma once
// TRadioGroup: the radio group with its properties published.
#include "qmx/toolkit/CustomRadioGroup.h"

namespace qmx {

class TRadioGroup : public TCustomRadioGroup {
    QMX_CLASS(TRadioGroup, TCustomRadioGroup)

public:
    explicit TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}
};

} // namespace qmx
