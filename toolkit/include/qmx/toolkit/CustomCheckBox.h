#pragma once
// TCustomCheckBox: a check box with the states unchecked, checked and (with AllowGrayed) grey.
// A click or the space key toggles: unchecked -> grey (AllowGrayed) or checked, checked ->
// unchecked, grey -> checked; then OnClick. Setting State or Checked from the program fires
// OnClick as well when the state changes, as the original did.
#include "qmx/toolkit/ButtonControl.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/StdCtrlsTypes.h"

class QCheckBox;

namespace qmx {

class TCustomCheckBox : public TButtonControl {
    QMX_CLASS(TCustomCheckBox, TButtonControl)

public:
    explicit TCustomCheckBox(TComponent* owner);

    // taRightJustify: the box at the left of the caption; taLeftJustify: at its right.
    // taCenter is no value of this property and raises EPropertyError.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allowGrayed);
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool Checked() const override { return state_ == cbChecked; }
    void SetChecked(bool checked) override { SetState(checked ? cbChecked : cbUnchecked); }

    // The user's toggle.
    virtual void Toggle();

protected:
    QCheckBox* Box() const;

private:
    void ShowState();

    TAlignment alignment_ = taRightJustify;
    bool allowGrayed_ = false;
    TCheckBoxState state_ = cbUnchecked;
};

} // namespace qmx
