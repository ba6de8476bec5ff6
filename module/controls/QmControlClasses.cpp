/*
 * Hands the class infos of ten controls and the root form to the toolkit's registry in a single
 * call.
 */
#include "controls/QmControlClasses.h"

#include "controls/BitCheckBox.h"
#include "controls/DBLabel.h"
#include "controls/ExtPageControl.h"
#include "controls/QMForm.h"
#include "controls/QmBtnDBEdit.h"
#include "controls/QmDBEdit.h"
#include "controls/QmEdit.h"
#include "controls/QmGroupButton.h"
#include "controls/QmRadioButton.h"
#include "controls/QmRadioGroup.h"
#include "controls/QmSpinEdit.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx {

void RegisterQmControlClasses() {
    // Each StaticClassInfo is a function-local static, so taking it here also builds the class
    // info if no earlier use has done so.
    RegisterClasses({&TDBLabel::StaticClassInfo(), &TQmEdit::StaticClassInfo(), &TQmDBEdit::StaticClassInfo(),
                     &TQmSpinEdit::StaticClassInfo(), &TQmRadioButton::StaticClassInfo(),
                     &TQmGroupButton::StaticClassInfo(), &TQmRadioGroup::StaticClassInfo(),
                     &TBitCheckBox::StaticClassInfo(), &TExtPageControl::StaticClassInfo(),
                     &TQmBtnDBEdit::StaticClassInfo(), &TQMForm::StaticClassInfo()});
}

} // namespace qmx
