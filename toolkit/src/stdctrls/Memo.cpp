/*
 * Describes TMemo's published properties and events for the class registry, including Lines,
 * ScrollBars, WordWrap, WantReturns and WantTabs. ParentColor defaults to false and TabStop to
 * true. The description is built once, chained to the base class's description, and registered by
 * macro.
 */
#include "qmx/toolkit/Memo.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TMemo::StaticClassInfo() {
    // The function-local static is shared by every later call.
    static const TClassInfo info =
        TClassInfoBuilder<TMemo>("TMemo", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Alignment")
            .Publish("Anchors")
            .Publish("BorderStyle")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("HideSelection")
            .Publish("ImeName")
            .Publish("Lines")
            .Publish("MaxLength")
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ReadOnly")
            .Publish("ScrollBars")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("Visible")
            .Publish("WantReturns")
            .Publish("WantTabs")
            .Publish("WordWrap")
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

QMX_REGISTER_CLASS(TMemo);

} // namespace qmx
