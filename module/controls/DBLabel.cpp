/*
 * Implements a label that attaches to one control. Setting FocusControl, AutoAlign, AutoCaption,
 * Gap or Pos, and finishing loading, each run Reattach. Reattach first takes the caption from the
 * bound field's display label and then moves the label beside, above or below the control.
 * SetFocusControl refuses a control that another TDBLabel already points to.
 */
#include "controls/DBLabel.h"

#include <algorithm>

#include "controls/FieldDisplayLabel.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Dialogs.h"
#include "qmx/toolkit/WinControl.h"

namespace qmx {

const TClassInfo& TDBLabel::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TDBLabel>("TDBLabel", &inherited::StaticClassInfo())
            .Property("AutoAlign", &TDBLabel::AutoAlign, &TDBLabel::SetAutoAlign).Default(true)
            .Property("AutoCaption", &TDBLabel::AutoCaption, &TDBLabel::SetAutoCaption).Default(true)
            .Property("Gap", &TDBLabel::Gap, &TDBLabel::SetGap).Default(4)
            .Property("Pos", &TDBLabel::Pos, &TDBLabel::SetPos).Default(psLeft)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TDBLabel);

TDBLabel::TDBLabel(TComponent* owner) : TLabel(owner) {
    // The default caption is stored as GB2312 bytes; TakeCaption replaces it once a field label is
    // found.
    SetCaption(Utf8ToAnsi("挂靠标签", CP_GB2312));
}

// Searches the parent's components, then the parent's controls, then the owner's components, and
// returns the first other label pointing to control. It returns null when there is no parent, no
// owner or no match.
TDBLabel* TDBLabel::OtherLabelOf(const TWinControl* control) const {
    // The labels owned by the parent, and (since labels are usually owned by the form, not by the
    // panel they stand on) the labels that stand on the same parent or share the owner.
    auto match = [&](TComponent* component) -> TDBLabel* {
        auto* other = dynamic_cast<TDBLabel*>(component);
        return other && other != this && other->FocusControl() == control ? other : nullptr;
    };
    if (TWinControl* parent = Parent()) {
        for (TComponent* component : parent->ComponentList())
            if (TDBLabel* other = match(component)) return other;
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (TDBLabel* other = match(parent->Controls(i))) return other;
    }
    if (TComponent* owner = Owner())
        for (TComponent* component : owner->ComponentList())
            if (TDBLabel* other = match(component)) return other;
    return nullptr;
}

void TDBLabel::SetFocusControl(TWinControl* control) {
    // The check is skipped for nil and for the control already set. A conflict shows an error and
    // leaves FocusControl and the position unchanged.
    if (control && control != FocusControl() && OtherLabelOf(control)) {
        MessageDlg(Utf8ToAnsi("不能同时有两个 DBLabel 指到同一个 Control.", CP_GB2312), mtError, {mbOK});
        return;
    }
    TLabel::SetFocusControl(control);
    Reattach();
}

void TDBLabel::SetAutoAlign(bool autoAlign) {
    autoAlign_ = autoAlign;
    Reattach();
}

void TDBLabel::SetAutoCaption(bool autoCaption) {
    autoCaption_ = autoCaption;
    Reattach();
}

void TDBLabel::SetGap(std::uint8_t gap) {
    // An unchanged gap skips the move.
    if (gap == gap_) return;
    gap_ = gap;
    Reattach();
}

void TDBLabel::SetPos(TPos pos) {
    if (pos == pos_) return;
    pos_ = pos;
    Reattach();
}

void TDBLabel::Loaded() {
    TLabel::Loaded();
    // Reattaches once more after loading, so the final property values decide the caption and
    // position.
    Reattach();
}

void TDBLabel::Reattach() {
    TakeCaption();
    AlignToControl();
}

void TDBLabel::TakeCaption() {
    // A missing focus control, AutoCaption off, or an empty optional all leave the caption
    // unchanged.
    if (!autoCaption_ || !FocusControl()) return;
    // A data layer that cannot answer leaves the caption as it is.
    try {
        if (const std::optional<AnsiString> label = BoundFieldDisplayLabel(FocusControl())) SetCaption(*label);
    } catch (const std::exception&) {
    }
}

void TDBLabel::AlignToControl() {
    const TWinControl* c = FocusControl();
    if (!autoAlign_ || !c) return;
    const int w = Width(), h = Height();
    // Beside the control: centred on it unless the heights agree.
    const int besideTop = c->Height() == h ? c->Top() : std::max(0, c->Top() + c->Height() / 2 - h / 2);
    int left = Left(), top = Top();
    switch (pos_) {
    case psTop:
        left = c->Left();
        // Left-aligned with the control and above it: a Top of 100, a height of 13 and a gap of 4
        // give 83.
        top = std::max(0, c->Top() - h - gap_);
        break;
    case psLeft:
        top = besideTop;
        // A control at Left 120, a label 60 wide and a gap of 4 give 56, clamped at 0.
        left = std::max(0, c->Left() - w - gap_);
        break;
    case psRight:
        top = besideTop;
        left = std::max(0, c->Left() + c->Width() + gap_);
        break;
    case psBottom:
        left = c->Left();
        top = std::max(0, c->Top() + c->Height() + gap_);
        break;
    }
    // Only the position changes; the label keeps its own width and height.
    SetBounds(left, top, w, h);
}

} // namespace qmx
