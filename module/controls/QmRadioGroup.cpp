/*
 * Publishes the group's inherited properties and events for the form reader, and supplies its item
 * buttons through the CreateButton hook.
 */
#include "controls/QmRadioGroup.h"

#include "controls/QmGroupButton.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TQmRadioGroup::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TQmRadioGroup>("TQmRadioGroup", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Anchors")
            .Publish("Caption")
            .Publish("Color")
            .Publish("Columns")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ItemIndex")
            .Publish("Items")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop")
            .Publish("Visible")
            .Publish("OnClick")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TQmRadioGroup);

// Each item button is owned by the group, so it is destroyed together with the group.
TRadioButton* TQmRadioGroup::CreateButton() { return new TQmGroupButton(this); }

} // namespace qmx
