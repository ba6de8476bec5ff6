/*
 * Binds a glyph button to an edit. SetF2Control refuses an edit that BoundElsewhere finds already
 * bound, registers for the edit's free notification and aligns the button. Notification forgets
 * the edit when it is freed. AlignToControl makes the button a square beside the edit, in the
 * coordinates of the button's parent. While designing, UpdateFollowing puts an EditFollower on the
 * edit's widget so that moves and resizes realign the button. Click runs the toolkit's click and
 * then sends the lookup request.
 */
#include "controls/F2Button.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "controls/LookupRequest.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Dialogs.h"
#include "qmx/toolkit/WinControl.h"

namespace qmx {

namespace {

// Realigns the button whenever the edit's widget moves or changes size.
class EditFollower : public QObject {
public:
    // The follower does not own the button; the button owns the follower through follower_, so the
    // follower never outlives it.
    explicit EditFollower(TF2Button* button) : button_(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) button_->AlignToControl();
        // Every event passes on unchanged, so the edit's widget still handles its own moves and
        // resizes.
        return QObject::eventFilter(watched, event);
    }

private:
    TF2Button* button_;
};

} // namespace

// GlyphIndex's published default becomes 8, the value the constructor sets, so a button left at 8
// stores no GlyphIndex.
const TClassInfo& TF2Button::StaticClassInfo() {
    // A form always stores the three properties of its own.
    static const TClassInfo info =
        TClassInfoBuilder<TF2Button>("TF2Button", &inherited::StaticClassInfo())
            .Property("AutoAlign", &TF2Button::AutoAlign, &TF2Button::SetAutoAlign).NoDefault()
            .Property("F2Control", &TF2Button::F2Control, &TF2Button::SetF2Control).NoDefault()
            .Property("Gap", &TF2Button::Gap, &TF2Button::SetGap).NoDefault()
            .Publish("GlyphIndex").Default(8)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TF2Button);

TF2Button::TF2Button(TComponent* owner) : TGSpeedButton(owner) {
    SetFlat(true);
    SetGlyphIndex(8);
}

TF2Button::~TF2Button() = default;

void TF2Button::SetAutoAlign(bool autoAlign) {
    if (autoAlign == autoAlign_) return;
    autoAlign_ = autoAlign;
    AlignToControl();
}

void TF2Button::SetGap(Byte gap) {
    if (gap == gap_) return;
    gap_ = gap;
    AlignToControl();
}

void TF2Button::SetF2Control(TWinControl* control) {
    if (control == f2Control_) return;
    // Clearing the binding with null is never refused; a refused binding keeps the previous edit.
    if (control && BoundElsewhere(control)) {
        MessageDlg(Utf8ToAnsi("不能同时有两个 F2Button 指到同一个 Edit.", CP_GB2312), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    // The old edit drops its link to this button before the new one is recorded.
    if (f2Control_) f2Control_->RemoveFreeNotification(this);
    f2Control_ = control;
    if (control) control->FreeNotification(this);
    // Any follower on the old edit is destroyed first, and Qt takes a destroyed filter off the
    // widget it watched.
    UpdateFollowing();
    AlignToControl();
}

TF2Button* TF2Button::BoundElsewhere(const TWinControl* control) const {
    auto rival = [this, control](TComponent* component) -> TF2Button* {
        auto* button = dynamic_cast<TF2Button*>(component);
        // The button itself is excluded, so its own binding never counts as a rival.
        return button && button != this && button->f2Control_ == control ? button : nullptr;
    };
    // The parent's own components alone would miss every button designed on a form (the form
    // owns them): its children and the button's owner are searched too.
    if (TWinControl* parent = Parent()) {
        for (TComponent* component : parent->ComponentList())
            if (TF2Button* button = rival(component)) return button;
        // The children are searched as well, because controls placed on the parent need not be
        // owned by it.
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (TF2Button* button = rival(parent->Controls(i))) return button;
    }
    if (TComponent* owner = Owner())
        for (TComponent* component : owner->ComponentList())
            if (TF2Button* button = rival(component)) return button;
    return nullptr;
}

void TF2Button::AlignToControl() {
    if (!autoAlign_ || !f2Control_) return;
    // The button is a square as high as the edit: an edit at (10, 20), 100 wide and 21 high, with
    // Gap 2 gives a 21 by 21 button at (112, 20).
    const int size = f2Control_->Height();
    int left = f2Control_->Left() + f2Control_->Width() + gap_;
    int top = f2Control_->Top();
    // An edit on another parent: its position in the button's parent.
    TWinControl* editParent = f2Control_->Parent();
    if (Parent() && editParent && editParent != Parent()) {
        // Screen origins are compared: if the edit's parent starts at (100, 50) and the button's
        // parent at (90, 50), the button moves 10 pixels right.
        const TPoint from = editParent->ClientOrigin();
        const TPoint to = Parent()->ClientOrigin();
        left += from.X - to.X;
        top += from.Y - to.Y;
    }
    SetBounds(left, top, size, size);
}

void TF2Button::Click() {
    TGSpeedButton::Click();
    // Read again after each step: a handler may have unbound or freed the edit.
    if (!f2Control_ || !f2Control_->Enabled()) return;
    if (f2Control_->CanFocus()) f2Control_->SetFocus();
    // The request goes only when the focus really arrived, so an edit that refused the focus
    // receives nothing.
    if (f2Control_ && f2Control_->Focused()) SendLookupRequest(f2Control_);
}

void TF2Button::Notification(TComponent* component, TOperation operation) {
    TGSpeedButton::Notification(component, operation);
    if (operation == opRemove && component && component == f2Control_) {
        // The follower goes first; its filter leaves the freed edit's widget with it.
        follower_.reset();
        f2Control_ = nullptr;
    }
}

void TF2Button::Loaded() {
    TGSpeedButton::Loaded();
    // Following is tried again here, for example for an edit whose widget did not exist yet when
    // F2Control was set.
    UpdateFollowing();
}

void TF2Button::UpdateFollowing() {
    follower_.reset();
    // At run time, or for an edit without a widget, no follower exists, and the button moves only
    // through its setters.
    if (!f2Control_ || !ComponentState().Contains(csDesigning) || !f2Control_->Widget()) return;
    follower_ = std::make_unique<EditFollower>(this);
    f2Control_->Widget()->installEventFilter(follower_.get());
}

} // namespace qmx
