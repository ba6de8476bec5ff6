#pragma once
// TMaskEdit: the mask edit with its properties published.
#include "qmx/toolkit/CustomMaskEdit.h"

namespace qmx {

class TMaskEdit : public TCustomMaskEdit {
    QMX_CLASS(TMaskEdit, TCustomMaskEdit)

public:
    explicit TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}
};

} // namespace qmx
