#pragma once
// TQmGroupButton: the item button of a TQmRadioGroup; it paints its caption as TQmRadioButton.
#include "controls/QmRadioButton.h"

namespace qmx {

class TQmGroupButton : public TQmRadioButton {
    QMX_CLASS(TQmGroupButton, TQmRadioButton)

public:
    explicit TQmGroupButton(TComponent* owner) : TQmRadioButton(owner) {}
};

} // namespace qmx
