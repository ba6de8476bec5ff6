/*
 * Describes TMaskEdit's published properties and events for the class registry. It has the TEdit
 * list with EditMask added, ParentColor defaulting to false and TabStop to true. The description
 * is built once on the first call, chained to the base class's description, and the class is
 * registered by macro.
 */
#include "qmx/toolkit/MaskEdit.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TMaskEdit::StaticClassInfo() {
    // Built once and then reused on every call.
    static const TClassInfo info =
        TClassInfoBuilder<TMaskEdit>("TMaskEdit", &inherited::StaticClassInfo())
            .Publish("Anchors")
            .Publish("AutoSelect")
            .Publish("AutoSize")
            .Publish("BorderStyle")
            .Publish("CharCase")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("EditMask")
            .Publish("Font")
            .Publish("ImeName")
            .Publish("MaxLength")
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PasswordChar")
            .Publish("PopupMenu")
            .Publish("ReadOnly")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("Text")
            .Publish("Visible")
            .Publish("OnChange")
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

QMX_REGISTER_CLASS(TMaskEdit);

} // namespace qmx
