/*
 * Publishes the radio button's properties and wraps a QRadioButton whose checked state belongs to
 * the control. SetChecked stores the state, updates the widget and makes a checked button a tab
 * stop and an unchecked one not. When it checks, it turns off every other radio button under the
 * same parent and fires Click unless clicks are disabled. Qt's auto-exclusivity is switched off,
 * so the grouping comes from the parent's controls list and not from Qt.
 */
#include "qmx/toolkit/RadioButton.h"

#include <QRadioButton>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TRadioButton::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TRadioButton>("TRadioButton", &inherited::StaticClassInfo())
            .Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
                .Type("TLeftRight").Default(taRightJustify)
            .Publish("Anchors")
            .Publish("Caption")
            .Publish("Checked")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop")
            .Publish("Visible")
            .Publish("WordWrap")
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TRadioButton);

// Without a widget given, the button creates its own QRadioButton.
TRadioButton::TRadioButton(TComponent* owner) : TRadioButton(owner, new QRadioButton) {}

TRadioButton::TRadioButton(TComponent* owner, QRadioButton* widget) : TButtonControl(owner, widget) {
    // Exclusivity is the control's (siblings by parent), not Qt's. A click checks the button;
    // Qt's own toggle (which would uncheck a checked one) is overruled right after it.
    widget->setAutoExclusive(false);
    widget->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(widget, &QAbstractButton::clicked, widget, [this] {
        detail::Guarded(this, [this] {
            SetChecked(true);
            // SetChecked returns early when the button is already checked, so checked_ is written
            // back to the widget here to undo Qt's toggle off.
            if (Button()) Button()->setChecked(checked_);
        });
    });
    // The default size is 113 by 17 at the current position.
    SetBounds(Left(), Top(), 113, 17);
}

QRadioButton* TRadioButton::Button() const { return static_cast<QRadioButton*>(Widget()); }

void TRadioButton::SetAlignment(TAlignment alignment) {
    // taLeftJustify reverses the layout direction so the caption sits left of the indicator, and
    // any other accepted value keeps left-to-right.
    if (alignment == taCenter) throw EPropertyError("taCenter is no value of TLeftRight");
    alignment_ = alignment;
    if (Button()) Button()->setLayoutDirection(alignment_ == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TRadioButton::SetChecked(bool checked) {
    // The early return ends the chain of calls: a sibling that is already off returns at once.
    if (checked == checked_) return;
    checked_ = checked;
    SetTabStop(checked);
    if (Button()) Button()->setChecked(checked);
    // Unchecking stops here, so a sibling set to false never walks its own siblings.
    if (!checked) return;
    TurnSiblingsOff();
    if (!ClicksDisabled()) Click();
}

void TRadioButton::TurnSiblingsOff() {
    TWinControl* parent = Parent();
    if (!parent) return;
    // dynamic_cast skips controls that are not radio buttons.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
        if (sibling && sibling != this) sibling->SetChecked(false);
    }
}

} // namespace qmx
