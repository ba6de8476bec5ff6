#pragma once
// TRadioButton: checking a radio button unchecks every other radio button of the same parent,
// makes it a tab stop and fires OnClick (by the user's click and by the program alike). Clicking
// a button that is checked already does nothing.
#include "qmx/toolkit/ButtonControl.h"
#include "qmx/toolkit/Label.h"

class QRadioButton;

namespace qmx {

class TRadioButton : public TButtonControl {
    QMX_CLASS(TRadioButton, TButtonControl)

public:
    explicit TRadioButton(TComponent* owner);

    // taRightJustify: the button at the left of the caption; taLeftJustify: at its right.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override;

protected:
    // Descendants that paint the button themselves hand over their own widget.
    TRadioButton(TComponent* owner, QRadioButton* widget);
    QRadioButton* Button() const;

private:
    void TurnSiblingsOff();

    TAlignment alignment_ = taRightJustify;
    bool checked_ = false;
};

} // namespace qmx
