#pragma once
// TQmSpinEdit: a spin edit that drops a sign typed after the first character (the last character
// of the text goes: "12+" becomes "12", "1+2" becomes "1+") and fires no change while its text
// is blank, so an emptied spin edit is not read as a value.
#include "qmx/toolkit/SpinEdit.h"

namespace qmx {

class TQmSpinEdit : public TSpinEdit {
    QMX_CLASS(TQmSpinEdit, TSpinEdit)

public:
    explicit TQmSpinEdit(TComponent* owner) : TSpinEdit(owner) {}

protected:
    void Change() override;

private:
    // Set while the text is being cut: the change that cutting causes is not handled on its own.
    bool adjusting_ = false;
};

} // namespace qmx
