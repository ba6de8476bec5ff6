#pragma once
// TwwDBComboBox: stand-in under the original's class name for the third-party data-aware combo
// box. With MapList each item is "display<TAB>value": the list and Text show the display part,
// Value is the value part of the selected item and setting Value selects the item of that value.
// Without MapList, Value is the text. With AllowClearKey, Delete or Backspace in a drop-down
// list clears the selection. DataField and DataSource name the field it stands for.
#include "qmx/toolkit/CustomComboBox.h"

namespace qmx {

class TwwDBComboBox : public TCustomComboBox {
    QMX_CLASS(TwwDBComboBox, TCustomComboBox)

public:
    explicit TwwDBComboBox(TComponent* owner);

    bool MapList() const { return mapList_; }
    void SetMapList(bool mapList);
    bool AllowClearKey() const { return allowClearKey_; }
    void SetAllowClearKey(bool allow) { allowClearKey_ = allow; }
    const AnsiString& DataField() const { return dataField_; }
    void SetDataField(const AnsiString& field) { dataField_ = field; }
    TComponent* DataSource() const { return dataSource_; }
    void SetDataSource(TComponent* source);

    AnsiString Value() const;
    // A value no item has: no item is selected (an edit shows the value itself).
    void SetValue(const AnsiString& value);

    AnsiString ItemText(int index) const override;
    // The value part of item index (the whole item without MapList).
    AnsiString ItemValue(int index) const;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool mapList_ = false;
    bool allowClearKey_ = false;
    AnsiString dataField_;
    TComponent* dataSource_ = nullptr;
};

} // namespace qmx
