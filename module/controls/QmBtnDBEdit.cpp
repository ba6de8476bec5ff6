/*
 * Implements the edit with a lookup button. The constructor creates the button and wires its
 * click, and each override that changes the edit's bounds, parent, enabled state or visibility
 * passes the change on to the button. PlaceButton derives the button's square from the edit's
 * current height and position, so it runs after each of those changes. When the button is
 * destroyed, Notification copies its picture and hint into the fields and clears the pointer; from
 * then on the getters and setters work on those fields alone.
 */
#include "controls/QmBtnDBEdit.h"

#include "controls/GSpeedButton.h"
#include "controls/LookupRequest.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TQmBtnDBEdit::StaticClassInfo() {
    // The defaults 2 and 8 declared here match the initial values of buttonSpacing_ and
    // glyphIndex_.
    static const TClassInfo info =
        TClassInfoBuilder<TQmBtnDBEdit>("TQmBtnDBEdit", &inherited::StaticClassInfo())
            .Property("ButtonSpacing", &TQmBtnDBEdit::ButtonSpacing, &TQmBtnDBEdit::SetButtonSpacing).Default(2)
            .Property("GlyphIndex", &TQmBtnDBEdit::GlyphIndex, &TQmBtnDBEdit::SetGlyphIndex).Default(8)
            .Property("ButtonHint", &TQmBtnDBEdit::ButtonHint, &TQmBtnDBEdit::SetButtonHint)
            .Property("OnDialog", &TQmBtnDBEdit::OnDialog)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TQmBtnDBEdit);

TQmBtnDBEdit::TQmBtnDBEdit(TComponent* owner) : TQmDBEdit(owner) {
    button_ = new TGSpeedButton(this);
    button_->SetName("F2Button");
    button_->SetFlat(true);
    // glyphIndex_ still holds its initial 8 at this point, so a new button starts with that
    // picture.
    button_->SetGlyphIndex(glyphIndex_);
    button_->OnClick = TNotifyEvent(this, &TQmBtnDBEdit::ButtonClick);
    PlaceButton();
}

void TQmBtnDBEdit::SetButtonSpacing(int spacing) {
    if (spacing == buttonSpacing_) return;
    buttonSpacing_ = spacing;
    PlaceButton();
}

int TQmBtnDBEdit::GlyphIndex() const { return button_ ? button_->GlyphIndex() : glyphIndex_; }

void TQmBtnDBEdit::SetGlyphIndex(int index) {
    glyphIndex_ = index;
    if (button_) button_->SetGlyphIndex(index);
}

AnsiString TQmBtnDBEdit::ButtonHint() const { return button_ ? button_->Hint() : buttonHint_; }

void TQmBtnDBEdit::SetButtonHint(const AnsiString& hint) {
    buttonHint_ = hint;
    if (button_) button_->SetHint(hint);
}

void TQmBtnDBEdit::PlaceButton() {
    if (!button_) return;
    // Example: an edit at Left 10 with Width 120 and Height 21, and spacing 2, gets a 21 by 21
    // button at x 132, level with the edit's top.
    const int size = Height();
    button_->SetBounds(Left() + Width() + buttonSpacing_, Top(), size, size);
}

void TQmBtnDBEdit::SetBounds(int left, int top, int width, int height) {
    // The base runs first so that Left, Width and Height already hold the new bounds when
    // PlaceButton reads them.
    TQmDBEdit::SetBounds(left, top, width, height);
    PlaceButton();
}

void TQmBtnDBEdit::SetParent(TWinControl* parent) {
    TQmDBEdit::SetParent(parent);
    if (!button_) return;
    // The button is a sibling of the edit under the same parent, not its child, which is why
    // PlaceButton positions it in the parent's coordinates.
    button_->SetParent(parent);
    PlaceButton();
}

void TQmBtnDBEdit::CMEnabledChanged(TMessage& message) {
    TQmDBEdit::CMEnabledChanged(message);
    if (button_) button_->SetEnabled(Enabled());
}

void TQmBtnDBEdit::CMVisibleChanged(TMessage& message) {
    TQmDBEdit::CMVisibleChanged(message);
    if (button_) button_->SetVisible(Visible());
}

void TQmBtnDBEdit::Notification(TComponent* component, TOperation operation) {
    TQmDBEdit::Notification(component, operation);
    // A null component never matches, and only the removal of this edit's own button clears the
    // pointer.
    if (operation == opRemove && component && component == button_) {
        // Keep what the button held, for the published properties.
        glyphIndex_ = button_->GlyphIndex();
        buttonHint_ = button_->Hint();
        button_ = nullptr;
    }
}

// With OnDialog assigned the focus is left alone; otherwise the lookup request goes out only if
// the edit really holds the focus after SetFocus.
void TQmBtnDBEdit::ButtonClick(TObject*) {
    if (OnDialog) {
        OnDialog(this);
        return;
    }
    if (CanFocus()) SetFocus();
    if (Focused()) SendLookupRequest(this);
}

} // namespace qmx
