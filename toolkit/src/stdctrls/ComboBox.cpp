/*
 * Lists the properties and events that a combo box exposes by name, including Items, and registers
 * the TComboBox class.
 */
#include "qmx/toolkit/ComboBox.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TComboBox::StaticClassInfo() {
    // At this level ParentColor's default becomes false and TabStop's becomes true; the other
    // entries publish names without changing their defaults.
    static const TClassInfo info =
        TClassInfoBuilder<TComboBox>("TComboBox", &inherited::StaticClassInfo())
            .Publish("Style")
            .Publish("Anchors")
            .Publish("CharCase")
            .Publish("Color")
            .Publish("DropDownCount")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ImeName")
            .Publish("ItemHeight")
            .Publish("ItemIndex")
            .Publish("MaxLength")
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("Sorted")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("Text")
            .Publish("Visible")
            .Publish("OnChange")
            .Publish("OnClick")
            .Publish("OnCloseUp")
            .Publish("OnDblClick")
            .Publish("OnDrawItem")
            .Publish("OnDropDown")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMeasureItem")
            .Publish("OnSelect")
            .Publish("Items")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TComboBox);

} // namespace qmx
