/*
 * Describes TEdit's published properties and events for the class registry. The description is
 * built once, on the first call to StaticClassInfo, and is chained to the base class's
 * description. Two entries carry a default value: ParentColor is false and TabStop is true. The
 * class is registered at namespace scope through the macro below.
 */
#include "qmx/toolkit/Edit.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TEdit::StaticClassInfo() {
    // As a function-local static, the info is built on the first call in a thread-safe way. Every
    // later call returns the same object.
    static const TClassInfo info =
        TClassInfoBuilder<TEdit>("TEdit", &inherited::StaticClassInfo())
            .Publish("Anchors")
            .Publish("AutoSelect")
            .Publish("AutoSize")
            .Publish("BorderStyle")
            .Publish("CharCase")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("HideSelection")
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

// Registration sits at namespace scope, so it runs during static initialization and not when a
// TEdit is first made.
QMX_REGISTER_CLASS(TEdit);

} // namespace qmx
