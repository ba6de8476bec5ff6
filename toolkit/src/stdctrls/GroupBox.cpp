/*
 * Describes TGroupBox's published properties and events for the class registry. The description is
 * built once, chained to the base class's description, and the class is registered by macro.
 * Unlike the edits, no entry here sets a default.
 */
#include "qmx/toolkit/GroupBox.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TGroupBox::StaticClassInfo() {
    // Built on the first call and shared by every later call.
    static const TClassInfo info =
        TClassInfoBuilder<TGroupBox>("TGroupBox", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Anchors")
            .Publish("Caption")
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
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TGroupBox);

} // namespace qmx
