#pragma once
// TQmRadioGroup: the toolkit's radio group (Items, ItemIndex clamped to -1 .. items - 1, Columns
// clamped to 1..16, the buttons in columns below the caption, OnClick after a button click) whose
// item buttons are TQmGroupButton, so they paint their captions as TQmRadioButton does.
#include "qmx/toolkit/CustomRadioGroup.h"

namespace qmx {

class TQmRadioGroup : public TCustomRadioGroup {
    QMX_CLASS(TQmRadioGroup, TCustomRadioGroup)

public:
    explicit TQmRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}

protected:
    TRadioButton* CreateButton() override;
};

} // namespace qmx
