/*
 * Lists the properties and events that a check box exposes by name, and registers the TCheckBox
 * class.
 */
#include "qmx/toolkit/CheckBox.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TCheckBox::StaticClassInfo() {
    // Only the names listed here are published; TabStop's default becomes true at this level.
    static const TClassInfo info =
        TClassInfoBuilder<TCheckBox>("TCheckBox", &inherited::StaticClassInfo())
            .Publish("Alignment")
            .Publish("AllowGrayed")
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
            .Publish("State")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("Visible")
            .Publish("WordWrap")
            .Publish("OnClick")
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

QMX_REGISTER_CLASS(TCheckBox);

} // namespace qmx
