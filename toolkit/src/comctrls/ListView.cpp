/*
 * Describes TListView to the toolkit's class registry. It builds the class info once, on top of
 * the inherited class's info, from a list of properties and events published by name, and then
 * registers the class.
 */
#include "qmx/toolkit/ListView.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TListView::StaticClassInfo() {
    // The function-local static is built on the first call only, and C++ runs its initialization
    // once even if callers race; every later call returns the same object. Only ParentColor and
    // TabStop get a default here, false and true.
    static const TClassInfo info =
        TClassInfoBuilder<TListView>("TListView", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Anchors")
            .Publish("Color")
            .Publish("Columns")
            .Publish("ColumnClick")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("HideSelection")
            .Publish("Items")
            .Publish("LargeImages")
            .Publish("MultiSelect")
            .Publish("ReadOnly")
            .Publish("RowSelect")
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowColumnHeaders")
            .Publish("ShowHint")
            .Publish("SmallImages")
            .Publish("SortType")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("ViewStyle")
            .Publish("Visible")
            .Publish("OnChange")
            .Publish("OnClick")
            .Publish("OnColumnClick")
            .Publish("OnCompare")
            .Publish("OnDblClick")
            .Publish("OnDeletion")
            .Publish("OnEdited")
            .Publish("OnEditing")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnInsert")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Publish("OnResize")
            .Publish("OnSelectItem")
            .Build();
    // The static lives for the whole program, so the reference stays valid for any caller.
    return info;
}

QMX_REGISTER_CLASS(TListView);

} // namespace qmx
