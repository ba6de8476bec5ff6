/*
 * A check box control built on a tri-state QCheckBox, where state_ is the value that counts. A
 * user toggle goes through Toggle to SetState. SetState stores the new state, shows it on the
 * widget and fires Click unless clicks are disabled.
 */
#include "qmx/toolkit/CustomCheckBox.h"

#include <QCheckBox>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "stdctrls/ToggleWidget.h"

namespace qmx {

const TClassInfo& TCustomCheckBox::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomCheckBox>("TCustomCheckBox", &inherited::StaticClassInfo())
            .Declare("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment)
                .Type("TLeftRight").Default(taRightJustify)
            .Declare("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).Default(false)
            .Declare("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).Default(cbUnchecked)
            .Abstract()
            .Build();
    return info;
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner)
    : TButtonControl(owner, new detail::ToggleWidget<QCheckBox>) {
    auto* box = static_cast<detail::ToggleWidget<QCheckBox>*>(Widget());
    // The widget is always tri-state so that cbGrayed can be shown; whether a click may reach the
    // grayed state is decided by Toggle.
    box->setTristate(true);
    box->setFocusPolicy(Qt::StrongFocus);
    // The widget's own toggling is routed to Toggle through Guarded.
    box->OnToggle = [this] { detail::Guarded(this, [this] { Toggle(); }); };
    SetTabStop(true);
    // Keeps the current position and sets the size to 97 by 17.
    SetBounds(Left(), Top(), 97, 17);
    ShowState();
}

QCheckBox* TCustomCheckBox::Box() const { return static_cast<QCheckBox*>(Widget()); }

void TCustomCheckBox::SetAlignment(TAlignment alignment) {
    // Only the left and right justify values are accepted.
    if (alignment == taCenter) throw EPropertyError("taCenter is no value of TLeftRight");
    alignment_ = alignment;
    // taLeftJustify mirrors the layout, which puts the text to the left of the box.
    if (Box()) Box()->setLayoutDirection(alignment_ == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCustomCheckBox::SetAllowGrayed(bool allowGrayed) {
    allowGrayed_ = allowGrayed;
    // Turning AllowGrayed off moves a grayed box to unchecked, which also fires Click.
    if (!allowGrayed_ && state_ == cbGrayed) SetState(cbUnchecked);
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    // Setting the current state again does nothing, so no Click is fired.
    if (state == state_) return;
    state_ = state;
    ShowState();
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::ShowState() {
    if (!Box()) return;
    Box()->setCheckState(state_ == cbChecked   ? Qt::Checked
                         : state_ == cbGrayed  ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
}

void TCustomCheckBox::Toggle() {
    switch (state_) {
    // With AllowGrayed on, clicks cycle unchecked, grayed, checked; with it off, they alternate
    // between unchecked and checked.
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

} // namespace qmx
