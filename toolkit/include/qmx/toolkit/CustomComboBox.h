#pragma once
// TCustomComboBox: a list of texts with an edit (csDropDown, csSimple) or a drop-down list
// only (csDropDownList and the owner-drawn styles, whose items the program may paint with
// OnDrawItem and, for csOwnerDrawVariable, size with OnMeasureItem).
//
// Items are code-page bytes shown through Font.Charset; ItemIndex is -1 or the selected item.
// Selecting an item by the user fires OnClick, then OnSelect (OnChange when OnSelect is not
// assigned); typing in the edit fires OnChange and leaves no item selected. Setting ItemIndex or
// Text from the program fires nothing. Text of the list styles is the selected item; setting it
// selects the item of that text. While a form resource is read, ItemIndex and Text are kept and
// applied in Loaded, after the items.
#include "qmx/toolkit/StdCtrlsTypes.h"
#include "qmx/toolkit/Strings.h"
#include "qmx/toolkit/WinControl.h"

class QLineEdit;
class QListView;
class QPainter;
class QRect;

namespace qmx {

class TCanvas;

namespace detail {
class ComboWidget;
class SimpleComboWidget;
class ComboBoxItems;
class EditInputValidator;
} // namespace detail

class TCustomComboBox : public TWinControl {
    QMX_CLASS(TCustomComboBox, TWinControl)

public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    virtual void SetStyle(TComboBoxStyle style);
    TStrings* Items() const;
    void SetItems(TStrings* items);
    int ItemIndex() const;
    virtual void SetItemIndex(int index);
    bool Sorted() const { return sorted_; }
    // Turning it on sorts the items (the selected item stays selected).
    void SetSorted(bool sorted);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count);
    // Height of an item for the owner-drawn styles.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase);
    // Bytes the user may type into the edit (0: no limit).
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);

    bool DroppedDown() const;
    void SetDroppedDown(bool dropped);
    // The edit's selection, in bytes; 0 for the list styles.
    int SelStart() const;
    int SelLength() const;
    void SelectAll();
    void Clear();

    // The canvas owner-drawn items are painted on; it reaches the widget only while an item is
    // drawn (OnDrawItem, DrawItem).
    TCanvas* Canvas() const { return canvas_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    bool WantsKey(Word key, TShiftState shift) const override;
    void Loaded() override;

    // The text shown for item index (the item itself here; descendants may show part of it).
    virtual AnsiString ItemText(int index) const;
    // Whether the style has an edit (csDropDown, csSimple).
    bool HasEdit() const { return style_ == csDropDown || style_ == csSimple; }

protected:
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    // Paints an owner-drawn item (OnDrawItem, or the text on the item's background).
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);

    AnsiString GetText() const override;
    void SetTextValue(const AnsiString& text) override;
    void UpdateWidgetText() override;
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    void ApplyColor() override;
    void SizeChanged() override;
    bool ClicksOnMouseUp() const override { return false; }
    // csSimple: Up and Down select in the list below the edit.
    void KeyDown(Word& key, TShiftState shift) override;

    // The user picked item index in the list.
    void UserSelected(int index);
    // The widget shows ItemIndex and the edit text again.
    void SyncWidget();
    // Every item is shown again (after a change of what ItemText answers).
    void RefreshItems();
    QLineEdit* EditPart() const;

private:
    friend class detail::ComboBoxItems;
    void BuildWidget();
    void PlaceWidget();
    void UserEdited();
    void ItemsChanged(int change, int index);
    void PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state);
    int ItemHeightOf(int index) const;
    void UpdateInputRules();
    // The index of the item shown as text (exactly, then without regard to case); -1 if none.
    int FindItemText(const AnsiString& text) const;

    detail::ComboBoxItems* items_ = nullptr;
    detail::ComboWidget* combo_ = nullptr;
    detail::SimpleComboWidget* simple_ = nullptr;
    detail::EditInputValidator* validator_ = nullptr;
    TComboBoxStyle style_ = csDropDown;
    int itemIndex_ = -1;
    bool sorted_ = false;
    int dropDownCount_ = 8;
    int itemHeight_ = 16;
    TEditCharCase charCase_ = ecNormal;
    int maxLength_ = 0;
    TCanvas* canvas_ = nullptr;
    int syncing_ = 0;
    // Read from a form resource, applied in Loaded.
    int pendingIndex_ = -1;
    bool textPending_ = false;
};

} // namespace qmx
