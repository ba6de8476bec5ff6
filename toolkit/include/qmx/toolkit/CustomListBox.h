#pragma once
// TCustomListBox: a list of texts (code-page bytes shown through Font.Charset), with one or
// several selected items. A change of the selection by the user fires OnClick; changes by the
// program fire nothing. The owner-drawn styles paint their items with OnDrawItem (the painter
// is Canvas() during the call) and size them with ItemHeight or OnMeasureItem.
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/StdCtrlsTypes.h"
#include "qmx/toolkit/Strings.h"
#include "qmx/toolkit/WinControl.h"

class QListView;
class QPainter;
class QRect;

namespace qmx {

class TCanvas;

namespace detail {
class ListBoxItems;
}

class TCustomListBox : public TWinControl {
    QMX_CLASS(TCustomListBox, TWinControl)

public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;

    TStrings* Items() const;
    void SetItems(TStrings* items);
    // The selected item; with MultiSelect the item with the focus (selected or not). -1: none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle style);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multiSelect);
    // With MultiSelect: Shift and Ctrl extend the selection (otherwise each click toggles).
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool extendedSelect);
    // Raises EListError for an index out of range.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // Items in that many columns, filled top to bottom (0: one column that scrolls vertically).
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool integralHeight) { integralHeight_ = integralHeight; }
    int TopIndex() const;
    void SetTopIndex(int index);

    void Clear();
    void ClearSelection();
    void SelectAll();
    // The item at a client position; with existing false a position below the items answers
    // the item count, otherwise -1.
    int ItemAtPos(TPoint position, bool existing) const;
    TRect ItemRect(int index) const;

    // The canvas owner-drawn items are painted on; it reaches the widget only while an item is
    // drawn (OnDrawItem, DrawItem).
    TCanvas* Canvas() const { return canvas_; }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    bool WantsKey(Word key, TShiftState shift) const override;

protected:
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    void ApplyColor() override;
    void SizeChanged() override;
    bool ClicksOnMouseUp() const override { return false; }

private:
    friend class detail::ListBoxItems;
    QListView* View() const;
    void UserChangedSelection();
    void ItemsChanging();
    void ItemsChanged(int change, int index);
    void PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state);
    int ItemHeightOf(int index) const;
    void ApplyLayout();

    detail::ListBoxItems* items_ = nullptr;
    TListBoxStyle style_ = lbStandard;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    bool sorted_ = false;
    int itemHeight_ = 16;
    int columns_ = 0;
    TBorderStyle borderStyle_ = bsSingleBorder;
    bool integralHeight_ = false;
    TCanvas* canvas_ = nullptr;
    int updating_ = 0;
    int indexBeforeChange_ = -1;
};

} // namespace qmx
