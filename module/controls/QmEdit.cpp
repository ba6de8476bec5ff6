/*
 * Implements the labelled edit by forwarding to EditLabelAttachment. The constructor creates the
 * label. Each override runs the edit's own handling first and then makes the label follow, so the
 * label reads the edit's already updated bounds, parent, enabled state or visibility.
 */
#include "controls/QmEdit.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TQmEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TQmEdit>("TQmEdit", &inherited::StaticClassInfo())
            .Property("Caption", &TQmEdit::Caption, &TQmEdit::SetCaption)
            .Property("LabelPosition", &TQmEdit::LabelPosition, &TQmEdit::SetLabelPosition).Default(lpLeft)
            .Property("LabelSpacing", &TQmEdit::LabelSpacing, &TQmEdit::SetLabelSpacing).Default(4)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TQmEdit);

TQmEdit::TQmEdit(TComponent* owner) : TEdit(owner) { label_.Create(); }

void TQmEdit::SetBounds(int left, int top, int width, int height) {
    TEdit::SetBounds(left, top, width, height);
    label_.Place();
}

void TQmEdit::SetParent(TWinControl* parent) {
    TEdit::SetParent(parent);
    label_.FollowParent();
}

void TQmEdit::Notification(TComponent* component, TOperation operation) {
    TEdit::Notification(component, operation);
    // Each removed component is passed to the attachment, which the header's EditLabel comment
    // relies on to answer null once the label itself is destroyed.
    if (operation == opRemove) label_.ComponentRemoved(component);
}

void TQmEdit::CMEnabledChanged(TMessage& message) {
    TEdit::CMEnabledChanged(message);
    label_.FollowEnabled();
}

void TQmEdit::CMVisibleChanged(TMessage& message) {
    TEdit::CMVisibleChanged(message);
    label_.FollowVisible();
}

} // namespace qmx
