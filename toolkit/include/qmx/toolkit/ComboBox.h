#pragma once
// TComboBox: the combo box with its properties published (Style first and Items last, so that a
// form resource has the style before the items and the items before ItemIndex is applied).
#include "qmx/toolkit/CustomComboBox.h"

namespace qmx {

class TComboBox : public TCustomComboBox {
    QMX_CLASS(TComboBox, TCustomComboBox)

public:
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
};

} // namespace qmx
