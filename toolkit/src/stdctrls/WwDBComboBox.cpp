/*
 * Publishes TwwDBComboBox's properties and adds a map-list mode, in which each item reads as text,
 * a tab, then a value. The list shows the part before the tab, while Value and SetValue read and
 * select by the part after it. DataSource is kept as a plain pointer that free notification clears
 * when the source is destroyed. With AllowClearKey, Delete or Backspace can clear the selection in
 * styles without an edit box.
 */
#include "qmx/toolkit/WwDBComboBox.h"

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Strings.h"

namespace qmx {

const TClassInfo& TwwDBComboBox::StaticClassInfo() {
    // The static local is built on the first call and is chained to the inherited class info, so
    // the published names below add to those of the base class.
    static const TClassInfo info =
        TClassInfoBuilder<TwwDBComboBox>("TwwDBComboBox", &inherited::StaticClassInfo())
            .Publish("Style")
            .Property("MapList", &TwwDBComboBox::MapList, &TwwDBComboBox::SetMapList).Default(false)
            .Property("AllowClearKey", &TwwDBComboBox::AllowClearKey, &TwwDBComboBox::SetAllowClearKey).Default(false)
            .Publish("Anchors")
            .Publish("CharCase")
            .Publish("Color")
            .Property("DataField", &TwwDBComboBox::DataField, &TwwDBComboBox::SetDataField)
            .Property("DataSource", &TwwDBComboBox::DataSource, &TwwDBComboBox::SetDataSource).Type("TDataSource")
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
            .Publish("OnDropDown")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("Items")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TwwDBComboBox);

TwwDBComboBox::TwwDBComboBox(TComponent* owner) : TCustomComboBox(owner) {}

void TwwDBComboBox::SetMapList(bool mapList) {
    if (mapList == mapList_) return;
    // The index is saved and restored around RefreshItems so that the same item stays selected
    // while its shown text changes.
    const int index = ItemIndex();
    mapList_ = mapList;
    // What the list and the selected item show changes with it.
    RefreshItems();
    SetItemIndex(index);
}

void TwwDBComboBox::SetDataSource(TComponent* source) {
    if (source == dataSource_) return;
    // The old source is unregistered first so that it no longer notifies this control about a
    // source it no longer holds.
    if (dataSource_) dataSource_->RemoveFreeNotification(this);
    dataSource_ = source;
    if (dataSource_) dataSource_->FreeNotification(this);
}

void TwwDBComboBox::Notification(TComponent* component, TOperation operation) {
    TCustomComboBox::Notification(component, operation);
    // Clearing the pointer here keeps dataSource_ from pointing at a destroyed component.
    if (operation == opRemove && component == dataSource_) dataSource_ = nullptr;
}

AnsiString TwwDBComboBox::ItemText(int index) const {
    const AnsiString item = Items()->Get(index);
    if (!mapList_) return item;
    // The first tab splits the item. For "Red\tR" the list shows "Red" and ItemValue returns "R";
    // an item without a tab serves as both text and value.
    const std::size_t tab = AnsiFindChar(item, '\t', 0, DisplayCodePage());
    return tab == AnsiString::npos ? item : item.substr(0, tab);
}

AnsiString TwwDBComboBox::ItemValue(int index) const {
    const AnsiString item = Items()->Get(index);
    if (!mapList_) return item;
    const std::size_t tab = AnsiFindChar(item, '\t', 0, DisplayCodePage());
    return tab == AnsiString::npos ? item : item.substr(tab + 1);
}

AnsiString TwwDBComboBox::Value() const {
    const int index = ItemIndex();
    // Without a valid selection, the value is the typed text when there is an edit box and empty
    // otherwise.
    if (index >= 0 && index < Items()->Count()) return ItemValue(index);
    return HasEdit() ? Text() : AnsiString();
}

void TwwDBComboBox::SetValue(const AnsiString& value) {
    for (int i = 0; i < Items()->Count(); ++i) {
        // If several items share a value, the first one is selected.
        if (ItemValue(i) == value) {
            SetItemIndex(i);
            return;
        }
    }
    // When no item matches, the selection is cleared, and any edit box takes the value as its
    // text.
    SetItemIndex(-1);
    if (HasEdit()) SetText(value);
}

void TwwDBComboBox::KeyDown(Word& key, TShiftState shift) {
    TCustomComboBox::KeyDown(key, shift);
    // This only acts with AllowClearKey set, no edit box, no modifier keys, and Delete or
    // Backspace pressed.
    if (!allowClearKey_ || HasEdit() || !shift.Empty() || (key != VK_DELETE && key != VK_BACK)) return;
    if (ItemIndex() < 0) return;
    SetItemIndex(-1);
    // Zeroing the key consumes it, and Change reports the cleared selection as a change.
    key = 0;
    Change();
}

} // namespace qmx
