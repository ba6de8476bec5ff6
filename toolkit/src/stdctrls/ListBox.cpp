/*
 * Describes TListBox's published properties and events for the class registry. Style comes first
 * among the properties. ParentColor defaults to false and TabStop to true. The description is
 * built once, chained to the base class's description, and registered by macro.
 */
#include "qmx/toolkit/ListBox.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TListBox::StaticClassInfo() {
    // The static is built on the first call, and the same object is returned afterwards.
    static const TClassInfo info =
        TClassInfoBuilder<TListBox>("TListBox", &inherited::StaticClassInfo())
            .Publish("Style")
            .Publish("Align")
            .Publish("Anchors")
            .Publish("BorderStyle")
            .Publish("Color")
            .Publish("Columns")
            .Publish("Enabled")
            .Publish("ExtendedSelect")
            .Publish("Font")
            .Publish("ImeName")
            .Publish("IntegralHeight")
            .Publish("ItemHeight")
            .Publish("Items")
            .Publish("MultiSelect")
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("Sorted")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("Visible")
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnDrawItem")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMeasureItem")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TListBox);

} // namespace qmx
