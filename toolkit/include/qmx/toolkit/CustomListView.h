#pragma once
// TCustomListView: a list of items shown as large icons, small icons, a list, or a report with
// columns (ViewStyle). Items (TListItems) and Columns (TListColumns) are the toolkit's; Qt shows
// them through a model over them, so every change of an item is visible at once.
//
// Selection and focus are those the user sees: TListItem::Selected and Focused read them from
// the view. Selection changes, by the user or in code, run OnChange (ctState) and OnSelectItem
// for each item whose selection changed, deselected items first (a change of the focused item
// alone runs neither). Inserting, deleting and sorting items run no selection events.
//
// In-place editing of captions (F2, or a click on the selected item; EditCaption in code) asks
// OnEditing, which may refuse; when the edit ends with Enter or the editor losing the focus,
// OnEdited gets the typed text and may change it (for example back to the old caption), and the
// item's caption becomes that text. Escape ends the edit without either. ReadOnly forbids editing.
//
// Sorting: AlphaSort and CustomSort order the items by OnCompare, else by caption; with SortType
// stText or stBoth a caption change sorts again, with stData or stBoth a Data change does.
#include <functional>

#include "qmx/toolkit/ListColumns.h"
#include "qmx/toolkit/ListItems.h"
#include "qmx/toolkit/SortType.h"
#include "qmx/toolkit/WinControl.h"

class QModelIndex;
class QItemSelection;
class QAbstractItemView;

namespace qmx {

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
QMX_ENUM(TViewStyle, "vsIcon", "vsSmallIcon", "vsList", "vsReport")

enum TItemChange { ctText, ctImage, ctState };
QMX_ENUM(TItemChange, "ctText", "ctImage", "ctState")

using TLVSelectItemEvent = TEvent<TObject*, TListItem*, bool>;
using TLVChangeEvent = TEvent<TObject*, TListItem*, TItemChange>;
using TLVEditingEvent = TEvent<TObject*, TListItem*, bool&>;
using TLVEditedEvent = TEvent<TObject*, TListItem*, AnsiString&>;
// (Sender, Item1, Item2, Data, var Compare): Compare < 0 puts Item1 first.
using TLVCompareEvent = TEvent<TObject*, TListItem*, TListItem*, int, int&>;
using TLVColumnClickEvent = TEvent<TObject*, TListColumn*>;
using TLVDeletedEvent = TEvent<TObject*, TListItem*>;
template <> constexpr const char* EventTypeName<TLVSelectItemEvent>() { return "TLVSelectItemEvent"; }
template <> constexpr const char* EventTypeName<TLVChangeEvent>() { return "TLVChangeEvent"; }
template <> constexpr const char* EventTypeName<TLVEditingEvent>() { return "TLVEditingEvent"; }
template <> constexpr const char* EventTypeName<TLVEditedEvent>() { return "TLVEditedEvent"; }
template <> constexpr const char* EventTypeName<TLVCompareEvent>() { return "TLVCompareEvent"; }
template <> constexpr const char* EventTypeName<TLVColumnClickEvent>() { return "TLVColumnClickEvent"; }
template <> constexpr const char* EventTypeName<TLVDeletedEvent>() { return "TLVDeletedEvent"; }

// A sort order for CustomSort: <0, 0, >0 as item1 comes before, with or after item2.
using TLVCompare = std::function<int(TListItem* item1, TListItem* item2, LPARAM data)>;

namespace detail {
class ListViewModel;
class ListViewDelegate;
class ListReportView;
class ListIconView;
}

class TCustomListView : public TWinControl {
    QMX_CLASS(TCustomListView, TWinControl)

public:
    explicit TCustomListView(TComponent* owner);
    ~TCustomListView() override;

    TListColumns* Columns() const { return columns_; }
    void SetColumns(TListColumns* columns) { columns_->Assign(columns); }
    // Raises EListError for an index out of range.
    TListColumn* Column(int index) const { return columns_->Items(index); }
    TListItems* Items() const { return items_; }
    void SetItems(TListItems* items) { items_->Assign(items); }

    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle style);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multiSelect);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool rowSelect);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool show);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool columnClick);
    TSortType SortType() const { return sortType_; }
    // stText / stBoth, and stData / stBoth with OnCompare assigned, sort at once.
    void SetSortType(TSortType sortType);
    // Image lists (any component); kept as references only.
    TComponent* LargeImages() const { return largeImages_; }
    void SetLargeImages(TComponent* images);
    TComponent* SmallImages() const { return smallImages_; }
    void SetSmallImages(TComponent* images);

    // The first selected item (by position); null when none. Setting null clears the selection.
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* item);
    int SelCount() const;
    void ClearSelection();
    void SelectAll();
    // The item under a point of the control; null when none.
    TListItem* GetItemAt(int x, int y) const;
    // An in-place edit of a caption is open.
    bool IsEditing() const;

    // Sorts by OnCompare, else by caption (without regard to case, then by bytes).
    bool AlphaSort();
    // Sorts by compare (null: as AlphaSort, with data handed to OnCompare). An exception raised
    // by the order leaves the items as they were and reaches the caller.
    bool CustomSort(const TLVCompare& compare, LPARAM data);

    TLVChangeEvent OnChange;
    TLVColumnClickEvent OnColumnClick;
    TLVCompareEvent OnCompare;
    TLVDeletedEvent OnDeletion;
    TLVEditedEvent OnEdited;
    TLVEditingEvent OnEditing;
    TLVDeletedEvent OnInsert;
    TLVSelectItemEvent OnSelectItem;

    bool WantsKey(Word key, TShiftState shift) const override;

protected:
    // OnEditing after ReadOnly.
    virtual bool CanEdit(TListItem* item);
    // OnEdited; text is what the item's caption becomes.
    virtual void Edit(TListItem* item, AnsiString& text);
    virtual void Change(TListItem* item, TItemChange change);
    virtual void DoSelectItem(TListItem* item, bool selected);
    virtual void ColClick(TListColumn* column);
    virtual void Delete(TListItem* item);
    virtual void InsertItem(TListItem* item);
    // <0, 0, >0: OnCompare, else the captions.
    virtual int CompareItems(TListItem* item1, TListItem* item2, LPARAM data);

    void Notification(TComponent* component, TOperation operation) override;
    void ApplyColor() override;
    void ApplyFont() override;
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    void SizeChanged() override;

private:
    friend class TListItems;
    friend class TListItem;
    friend class TListColumns;
    friend class detail::ListViewModel;

    // From the items and columns.
    void ItemsInserting(int row);
    void ItemsInserted(TListItem* item);
    void ItemDeleting(TListItem* item);
    void ItemsRemoving(int row);
    void ItemsRemoved();
    void ItemsResetting();
    void ItemsReset();
    void ItemChanged(TListItem* item, TItemChange change);
    void ItemsReordering(const std::vector<int>& newRowOfOldRow, const std::function<void()>& apply);
    void ItemsUpdating(bool updating);
    void ColumnsChanged();
    bool RowSelected(int row) const;
    void SetRowSelected(int row, bool selected);
    bool RowFocused(int row) const;
    void SetRowFocused(int row, bool focused);
    bool EditRow(int row);
    void CancelEditRow(int row);
    void ScrollToRow(int row);

    // From Qt.
    void QtSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void QtEditCommitted(int row, const AnsiString& text);
    bool QtCanEdit(int row);
    void QtColumnClicked(int section);
    void QtSectionResized(int section, int newSize);

    void ApplyViewSettings();
    void ApplySelectionPalette();
    void UpdateColumnWidths();
    void SortIfNeeded(bool textChanged, bool dataChanged);
    QAbstractItemView* CurrentView() const;

    TListColumns* columns_ = nullptr;
    TListItems* items_ = nullptr;
    detail::ListViewModel* model_ = nullptr;
    // One delegate per view: a delegate's commit and close signals reach every view it serves.
    detail::ListViewDelegate* reportDelegate_ = nullptr;
    detail::ListViewDelegate* iconDelegate_ = nullptr;
    detail::ListReportView* report_ = nullptr;
    detail::ListIconView* icon_ = nullptr;
    TViewStyle viewStyle_ = vsIcon;
    bool multiSelect_ = false;
    bool rowSelect_ = false;
    bool readOnly_ = false;
    bool showColumnHeaders_ = true;
    bool hideSelection_ = true;
    bool columnClick_ = true;
    TSortType sortType_ = stNone;
    TComponent* largeImages_ = nullptr;
    TComponent* smallImages_ = nullptr;
    int structuralChange_ = 0; // items are inserted, removed or reordered: no selection events
    bool applyingWidths_ = false;
    bool committing_ = false;
    bool destroying_ = false;
};

} // namespace qmx
