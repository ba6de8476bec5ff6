/*
 * Abstract base for button-like controls. It declares Checked and WordWrap, both defaulting to
 * false, makes the control take its parent's colour, and shows its text on a QAbstractButton
 * widget.
 */
#include "qmx/toolkit/ButtonControl.h"

#include <QAbstractButton>

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TButtonControl::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TButtonControl>("TButtonControl", &inherited::StaticClassInfo())
            .Declare("Checked", &TButtonControl::Checked, &TButtonControl::SetChecked).Default(false)
            .Declare("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).Default(false)
            .Abstract()
            .Build();
    return info;
}

TButtonControl::TButtonControl(TComponent* owner, QWidget* widget) : TWinControl(owner, widget) {
    SetParentColor(true);
}

void TButtonControl::UpdateWidgetText() {
    // Does nothing when the widget is not a QAbstractButton; otherwise the text is first converted
    // with ToDisplay.
    if (auto* button = qobject_cast<QAbstractButton*>(Widget())) button->setText(ToDisplay(text_));
}

} // namespace qmx
