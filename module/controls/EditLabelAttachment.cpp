/*
 * Keeps the edit's label beside the edit. Create makes the label once; the setters store the
 * caption, position or spacing and then call Place; the Follow methods copy the edit's parent,
 * enabled state and visibility to the label. Every method tests label_ first, so once
 * ComponentRemoved has cleared it, each call does nothing.
 */
#include "controls/EditLabelAttachment.h"

#include "qmx/toolkit/WinControl.h"

namespace qmx {

void EditLabelAttachment::Create() {
    // A second call keeps the existing label and makes no other.
    if (label_) return;
    label_ = new TLabel(&edit_);
    label_->SetName("EditLabel");
    label_->SetCaption(AnsiString());
    label_->SetFocusControl(&edit_);
    // The edit is told when the label is freed and passes that on to ComponentRemoved, so label_
    // does not keep pointing at a freed label.
    label_->FreeNotification(&edit_);
    FollowParent();
}

AnsiString EditLabelAttachment::Caption() const { return label_ ? label_->Caption() : AnsiString(); }

void EditLabelAttachment::SetCaption(const AnsiString& caption) {
    if (!label_) return;
    label_->SetCaption(caption);
    Place();
}

void EditLabelAttachment::SetPosition(TLabelPosition position) {
    position_ = position;
    Place();
}

void EditLabelAttachment::SetSpacing(int spacing) {
    if (spacing < 0) return;
    spacing_ = spacing;
    Place();
}

void EditLabelAttachment::Place() {
    if (!label_) return;
    const int l = edit_.Left(), t = edit_.Top(), W = edit_.Width(), H = edit_.Height();
    const int w = label_->Width(), h = label_->Height(), s = spacing_;
    int left = l, top = t;
    switch (position_) {
    // Above, the label keeps the edit's left, and its bottom ends Spacing pixels over the edit's
    // top.
    case lpAbove: top = t - h - s; break;
    case lpBelow: top = t + H + s; break;
    case lpLeft:
        left = l - w - s;
        // The label is centred vertically on the edit: for an edit of height 21 and a label of
        // height 13, top = t + (21 - 13) / 2 = t + 4.
        top = t + (H - h) / 2;
        break;
    case lpRight:
        left = l + W + s;
        top = t + (H - h) / 2;
        break;
    }
    label_->SetBounds(left, top, w, h);
}

void EditLabelAttachment::FollowParent() {
    if (!label_) return;
    label_->SetParent(edit_.Parent());
    Place();
}

void EditLabelAttachment::FollowEnabled() {
    if (label_) label_->SetEnabled(edit_.Enabled());
}

void EditLabelAttachment::FollowVisible() {
    if (label_) label_->SetVisible(edit_.Visible());
}

void EditLabelAttachment::ComponentRemoved(const TComponent* component) {
    if (component && component == label_) label_ = nullptr;
}

} // namespace qmx
