/*
 * Defines the published property and event list of TTreeView and registers the class by name; the
 * tree behaviour itself comes from the class it inherits.
 */
#include "qmx/toolkit/TreeView.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TTreeView::StaticClassInfo() {
    // Built once, on the first call. ParentColor is given a default of false and TabStop a default
    // of true, alongside the inherited publications.
    static const TClassInfo info =
        TClassInfoBuilder<TTreeView>("TTreeView", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Anchors")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("HideSelection")
            .Publish("Images")
            .Publish("Indent")
            .Publish("Items")
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("ShowRoot")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("Visible")
            .Publish("OnChange")
            .Publish("OnClick")
            .Publish("OnCollapsed")
            .Publish("OnDblClick")
            .Publish("OnDeletion")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnExpanded")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

// Registers the class by name.
QMX_REGISTER_CLASS(TTreeView);

} // namespace qmx
