#pragma once
// TVaskListView: the list of discrete values of a selection panel. A report view of rows whose
// caption is the value and whose sub-items describe it. It adds rows on behalf of the form
// (AddValueRow: missing columns are created as "Data1", "Data2", ...), can keep its rows sorted
// and free of repeated neighbours, and fits its column widths to the texts. A left click first
// takes the focus and goes on only when the list did get it.
#include <vector>

#include "controls/SelectPanelTypes.h"
#include "qmx/Variant.h"
#include "qmx/toolkit/ListView.h"

namespace qmx {

class TVaskListView : public TListView {
    QMX_CLASS(TVaskListView, TListView)

public:
    explicit TVaskListView(TComponent* owner);
    ~TVaskListView() override;

    // Appends one row: values[0] the caption, the others its sub-items. Then every row is padded
    // to the same number of sub-items, the list sorted (SortRows), repeated values removed
    // (CheckDuplicate) and the columns fitted (ColumnsAutoSize).
    void AddValueRow(const std::vector<AnsiString>& values);
    // The same from a one-dimensional Variant array of texts (as a lookup answers), element at
    // the low bound first; Null and unassigned elements are empty texts, a single value is a row
    // of one.
    void AddVariantRow(const Variant& values);
    void ClearValues();

    bool ColumnsAutoSize() const { return columnsAutoSize_; }
    void SetColumnsAutoSize(bool autoSize) { columnsAutoSize_ = autoSize; }
    TCheckDuplicate CheckDuplicate() const { return checkDuplicate_; }
    // Stores the mode only; RemoveDuplicates applies it.
    void SetCheckDuplicate(TCheckDuplicate mode) { checkDuplicate_ = mode; }
    // Keep the rows sorted by SortColumn and SortAscending; switching it on sorts at once.
    bool SortRows() const { return sortRows_; }
    void SetSortRows(bool sortRows);
    // 0 = the caption, k = sub-item k.
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }
    // A click on a column header: by that column, the same column again reverses the direction.
    void SortBy(int column);
    void Sort();
    // <0, 0, >0: the sort column, then column 0, then column 1, case-insensitive and locale
    // aware; negated when descending.
    int CompareRows(TListItem* a, TListItem* b) const;
    // Deletes every row whose caption repeats the caption of the row before it.
    void RemoveDuplicates();
    // Each column as wide as its longest text (caption or cell) in units of "W".
    void FitColumns();
    // Replaces the columns by one per caption, each as wide as its caption.
    void SetColumnCaptions(const std::vector<AnsiString>& captions);

    // A row is about to change (a click that would select it): the handler may refuse.
    TLVChangingEvent OnChanging;

    void WndProc(TMessage& message) override;

protected:
    void ColClick(TListColumn* column) override;

private:
    class ClickGate;
    friend class ClickGate;
    // Width unit: the text width of "W" in the list's font.
    int WidthUnit() const;
    // The viewport filter: false swallows the press.
    bool LetPressThrough(TListItem* item);

    bool columnsAutoSize_ = true;
    TCheckDuplicate checkDuplicate_ = cd_None;
    bool sortRows_ = false;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
    ClickGate* gate_ = nullptr;
};

} // namespace qmx
