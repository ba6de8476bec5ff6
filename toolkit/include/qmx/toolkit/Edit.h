#pragma once
// TEdit: the single-line edit with its properties published.
#include "qmx/toolkit/CustomEdit.h"

namespace qmx {

class TEdit : public TCustomEdit {
    QMX_CLASS(TEdit, TCustomEdit)

public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

} // namespace qmx
