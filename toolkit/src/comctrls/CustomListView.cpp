/*
 * Implements a list control on Qt. A frame stacks a tree view, used for the report style, and a
 * list view, used for the icon, small icon and list styles. Both views read one model and share
 * one selection model, so the selection and the focused row survive a change of style. The item
 * and column collections call back into the Items* and Columns* hooks, which bracket model changes
 * and raise structuralChange_ so that selection signals fired in the meantime raise no events. Qt
 * signals and view callbacks come in through the Qt* methods, property setters push state to the
 * views through ApplyViewSettings or ApplySelectionPalette, and sorting hands a stably sorted copy
 * of the item order back to the items.
 */
#include "qmx/toolkit/CustomListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStackedLayout>

#include <algorithm>
#include <set>

#include "comctrls/ListIconView.h"
#include "comctrls/ListReportView.h"
#include "comctrls/ListViewDelegate.h"
#include "comctrls/ListViewFrame.h"
#include "comctrls/ListViewModel.h"
#include "comctrls/StableSort.h"
#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TCustomListView::StaticClassInfo() {
    // Registers each published property and event with its accessors. The two image properties are
    // typed TCustomImageList, though their setters accept any TComponent.
    static const TClassInfo info =
        TClassInfoBuilder<TCustomListView>("TCustomListView", &inherited::StaticClassInfo())
            .Declare("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns)
            .Declare("ColumnClick", &TCustomListView::ColumnClick, &TCustomListView::SetColumnClick).Default(true)
            .Declare("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection).Default(true)
            .Declare("Items", &TCustomListView::Items, &TCustomListView::SetItems)
            .Declare("LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages).Type("TCustomImageList")
            .Declare("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect).Default(false)
            .Declare("ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly).Default(false)
            .Declare("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect).Default(false)
            .Declare("ShowColumnHeaders", &TCustomListView::ShowColumnHeaders, &TCustomListView::SetShowColumnHeaders).Default(true)
            .Declare("SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages).Type("TCustomImageList")
            .Declare("SortType", &TCustomListView::SortType, &TCustomListView::SetSortType).Default(stNone)
            .Declare("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle).Default(vsIcon)
            .Declare("OnChange", &TCustomListView::OnChange)
            .Declare("OnColumnClick", &TCustomListView::OnColumnClick)
            .Declare("OnCompare", &TCustomListView::OnCompare)
            .Declare("OnDeletion", &TCustomListView::OnDeletion)
            .Declare("OnEdited", &TCustomListView::OnEdited)
            .Declare("OnEditing", &TCustomListView::OnEditing)
            .Declare("OnInsert", &TCustomListView::OnInsert)
            .Declare("OnSelectItem", &TCustomListView::OnSelectItem)
            .Abstract()
            .Build();
    return info;
}

// The collections are created before the model, and the model before the views are given it, so
// that every view is built on existing data.
TCustomListView::TCustomListView(TComponent* owner) : TWinControl(owner, new detail::ListViewFrame) {
    auto* frame = static_cast<detail::ListViewFrame*>(Widget());
    columns_ = new TListColumns(this);
    items_ = new TListItems(this);
    model_ = new detail::ListViewModel(this, frame);
    reportDelegate_ = new detail::ListViewDelegate(frame);
    iconDelegate_ = new detail::ListViewDelegate(frame);
    report_ = new detail::ListReportView(frame);
    icon_ = new detail::ListIconView(frame);
    frame->Stack()->addWidget(report_);
    frame->Stack()->addWidget(icon_);
    report_->setModel(model_);
    icon_->setModel(model_);
    // From here on, every selection or focus query goes through report_->selectionModel(), even
    // when the icon view is the one shown.
    icon_->setSelectionModel(report_->selectionModel());
    report_->setItemDelegate(reportDelegate_);
    icon_->setItemDelegate(iconDelegate_);
    report_->setRootIsDecorated(false);
    report_->setUniformRowHeights(true);
    report_->setItemsExpandable(false);
    report_->header()->setStretchLastSection(false);
    report_->header()->setSectionsMovable(false);
    report_->header()->setMinimumSectionSize(0);
    icon_->setMovement(QListView::Static);
    icon_->setResizeMode(QListView::Adjust);

    for (detail::ListViewDelegate* delegate : {reportDelegate_, iconDelegate_}) {
        // Edited text passes through FromDisplay before it reaches QtEditCommitted.
        delegate->Commit = [this](int row, const QString& text) { QtEditCommitted(row, FromDisplay(text)); };
        delegate->RowSelect = [this] { return rowSelect_; };
    }
    report_->CanEdit = [this](int row) { return QtCanEdit(row); };
    icon_->CanEdit = [this](int row) { return QtCanEdit(row); };
    // The frame is the context object of each connection, which lets the destructor drop them all
    // by naming the frame.
    QObject::connect(report_->selectionModel(), &QItemSelectionModel::selectionChanged, frame,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         detail::Guarded(this, [&] { QtSelectionChanged(selected, deselected); });
                     });
    QObject::connect(report_->header(), &QHeaderView::sectionClicked, frame,
                     [this](int section) { detail::Guarded(this, [&] { QtColumnClicked(section); }); });
    QObject::connect(report_->header(), &QHeaderView::sectionResized, frame,
                     [this](int section, int, int newSize) { QtSectionResized(section, newSize); });
    frame->Resized = [this] { UpdateColumnWidths(); };
    report_->Resized = [this] { UpdateColumnWidths(); };

    // Applies the default size and pushes the initial property values to both views.
    SetTabStop(true);
    SetBounds(0, 0, 250, 150);
    ApplyViewSettings();
    ApplySelectionPalette();
}

TCustomListView::~TCustomListView() {
    // Set first, so the item, column and selection callbacks that the deletions below trigger all
    // return early.
    destroying_ = true;
    if (auto* frame = static_cast<detail::ListViewFrame*>(Widget())) {
        // Nothing from Qt may reach this object any more.
        QObject::disconnect(report_->selectionModel(), nullptr, frame, nullptr);
        QObject::disconnect(report_->header(), nullptr, frame, nullptr);
        frame->Resized = nullptr;
        report_->Resized = nullptr;
        report_->CanEdit = nullptr;
        icon_->CanEdit = nullptr;
        reportDelegate_->Commit = nullptr;
        iconDelegate_->Commit = nullptr;
        model_->Detach();
    }
    // The pointers are cleared because UpdateColumnWidths and QtEditCommitted test items_ and
    // columns_ before using them.
    delete items_;
    items_ = nullptr;
    delete columns_;
    columns_ = nullptr;
}

QAbstractItemView* TCustomListView::CurrentView() const {
    if (!Widget()) return nullptr;
    // Only vsReport shows the tree view; the three other styles share the list view.
    if (viewStyle_ == vsReport) return report_;
    return icon_;
}

// --- properties -----------------------------------------------------------------------------

void TCustomListView::SetViewStyle(TViewStyle style) {
    if (style == viewStyle_) return;
    viewStyle_ = style;
    ApplyViewSettings();
}

void TCustomListView::SetMultiSelect(bool multiSelect) {
    if (multiSelect == multiSelect_) return;
    multiSelect_ = multiSelect;
    ApplyViewSettings();
}

void TCustomListView::SetRowSelect(bool rowSelect) {
    if (rowSelect == rowSelect_) return;
    rowSelect_ = rowSelect;
    ApplyViewSettings();
}

void TCustomListView::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    ApplyViewSettings();
}

void TCustomListView::SetShowColumnHeaders(bool show) {
    if (show == showColumnHeaders_) return;
    showColumnHeaders_ = show;
    ApplyViewSettings();
}

void TCustomListView::SetHideSelection(bool hide) {
    if (hide == hideSelection_) return;
    hideSelection_ = hide;
    ApplySelectionPalette();
}

void TCustomListView::SetColumnClick(bool columnClick) {
    if (columnClick == columnClick_) return;
    columnClick_ = columnClick;
    ApplyViewSettings();
}

// Choosing stText or stBoth sorts at once. Choosing stData sorts only when OnCompare is set, and
// stNone leaves the current order as it is.
void TCustomListView::SetSortType(TSortType sortType) {
    if (sortType == sortType_) return;
    sortType_ = sortType;
    if (((sortType == stData || sortType == stBoth) && OnCompare) || sortType == stText || sortType == stBoth)
        AlphaSort();
}

void TCustomListView::SetLargeImages(TComponent* images) {
    if (images == largeImages_) return;
    // The free notification makes Notification clear the pointer when the image list is destroyed,
    // so it is never left dangling.
    if (largeImages_) largeImages_->RemoveFreeNotification(this);
    largeImages_ = images;
    if (largeImages_) largeImages_->FreeNotification(this);
}

void TCustomListView::SetSmallImages(TComponent* images) {
    if (images == smallImages_) return;
    if (smallImages_) smallImages_->RemoveFreeNotification(this);
    smallImages_ = images;
    if (smallImages_) smallImages_->FreeNotification(this);
}

void TCustomListView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == largeImages_) largeImages_ = nullptr;
    if (component == smallImages_) smallImages_ = nullptr;
}

void TCustomListView::ApplyViewSettings() {
    if (!Widget()) return;
    auto* frame = static_cast<detail::ListViewFrame*>(Widget());
    QAbstractItemView* shown = CurrentView();
    // Read before the stack switches, so the focus can follow to the newly shown view.
    const bool hadFocus = report_->hasFocus() || icon_->hasFocus();
    switch (viewStyle_) {
    case vsIcon:
        icon_->setViewMode(QListView::IconMode);
        icon_->setFlow(QListView::LeftToRight);
        icon_->setWrapping(true);
        break;
    case vsSmallIcon:
        icon_->setViewMode(QListView::ListMode);
        icon_->setFlow(QListView::LeftToRight);
        icon_->setWrapping(true);
        break;
    case vsList:
        icon_->setViewMode(QListView::ListMode);
        icon_->setFlow(QListView::TopToBottom);
        icon_->setWrapping(true);
        break;
    // The report style changes nothing on the list view, which stays hidden.
    case vsReport: break;
    }
    icon_->setMovement(QListView::Static);
    // Both views always select whole rows; ExtendedSelection is used only when MultiSelect is on.
    const auto mode = multiSelect_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    // When ReadOnly is off, an editor opens on a click on an already selected item or on the edit
    // key.
    const QAbstractItemView::EditTriggers triggers =
        readOnly_ ? QAbstractItemView::NoEditTriggers
                  : QAbstractItemView::EditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icon_)}) {
        view->setSelectionMode(mode);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(triggers);
    }
    report_->setAllColumnsShowFocus(rowSelect_);
    report_->header()->setVisible(showColumnHeaders_);
    report_->header()->setSectionsClickable(columnClick_);
    frame->Stack()->setCurrentWidget(shown);
    // The frame forwards the focus to whichever view is shown.
    frame->setFocusProxy(shown);
    if (hadFocus) shown->setFocus();
    model_->AllChanged();
    UpdateColumnWidths();
    report_->viewport()->update();
    icon_->viewport()->update();
}

// The active highlight always uses the system colours; only the colours used without the focus
// depend on HideSelection.
void TCustomListView::ApplySelectionPalette() {
    if (!Widget()) return;
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icon_)}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, ColorToQColor(Color()));
        palette.setColor(QPalette::Active, QPalette::Highlight, ColorToQColor(clHighlight));
        palette.setColor(QPalette::Active, QPalette::HighlightedText, ColorToQColor(clHighlightText));
        // Without the focus the selection is hidden, or shown in the button face colour.
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         ColorToQColor(hideSelection_ ? Color() : clBtnFace));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         hideSelection_ ? ColorToQColor(Font()->Color()) : ColorToQColor(clBtnText));
        view->setPalette(palette);
    }
}

void TCustomListView::ApplyColor() {
    TWinControl::ApplyColor();
    ApplySelectionPalette();
}

void TCustomListView::ApplyFont() {
    TWinControl::ApplyFont();
    ApplySelectionPalette();
}

void TCustomListView::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
    // Every row is read again, so text shown under the old code page is redrawn under the new one.
    if (Widget()) model_->AllChanged();
}

void TCustomListView::SizeChanged() {
    // Column widths are updated before the base class handles the new size.
    UpdateColumnWidths();
    TWinControl::SizeChanged();
}

// --- columns --------------------------------------------------------------------------------

void TCustomListView::ColumnsChanged() {
    // Returns early during destruction, when the columns collection may already be freed.
    if (!Widget() || destroying_) return;
    // The selection covers whole rows: select them again over the new columns.
    std::set<int> rows;
    // Only ranges that start at column 0 count, which gives one entry per selected row.
    for (const QModelIndex& index : report_->selectionModel()->selectedIndexes())
        if (index.column() == 0) rows.insert(index.row());
    // Raised so QtSelectionChanged ignores the selection changes that rebuilding the columns
    // causes.
    ++structuralChange_;
    model_->ColumnsChanged();
    QItemSelection selection;
    // For example, rows {1, 4} with 3 columns give the ranges (1,0)-(1,2) and (4,0)-(4,2).
    for (int row : rows) selection.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
    report_->selectionModel()->select(selection, QItemSelectionModel::Select);
    --structuralChange_;
    UpdateColumnWidths();
}

void TCustomListView::UpdateColumnWidths() {
    if (!Widget() || !columns_ || destroying_) return;
    auto* frame = static_cast<detail::ListViewFrame*>(Widget());
    QHeaderView* header = report_->header();
    // Uses the viewport width when the view is visible; otherwise the control width minus the
    // frame on both sides, never below zero.
    int available = report_->isVisible() ? report_->viewport()->width()
                                         : std::max(0, Width() - 2 * frame->frameWidth());
    const int count = columns_->Count();
    int fixed = 0;
    int autoCount = 0;
    for (int i = 0; i < count; ++i) {
        const TListColumn* column = columns_->Items(i);
        if (column->autoSize_) ++autoCount;
        else fixed += column->Clamp(column->width_);
    }
    // Columns that do not auto-size take their clamped width, and the rest is split evenly among
    // the auto-size columns, with the last of them getting the remainder. For example, available
    // 300, fixed 100 and 3 auto columns give 66, 66 and 68, each then clamped.
    const int free = std::max(0, available - fixed);
    const int share = autoCount > 0 ? free / autoCount : 0;
    int remainder = autoCount > 0 ? free % autoCount : 0;
    // Set so QtSectionResized does not treat the resizeSection calls below as user drags.
    applyingWidths_ = true;
    for (int i = 0; i < count; ++i) {
        TListColumn* column = columns_->Items(i);
        int width = 0;
        if (column->autoSize_) {
            int given = share;
            if (--autoCount == 0) given += remainder;
            width = column->Clamp(given);
            column->shownWidth_ = width;
        } else {
            width = column->Width();
        }
        // The header may have fewer sections than there are columns, so sections that do not exist
        // are skipped.
        if (i < header->count()) header->resizeSection(i, width);
    }
    // With no columns, the one header section spans the whole available width.
    if (count == 0 && header->count() > 0) header->resizeSection(0, available);
    applyingWidths_ = false;
    (void)remainder;
}

void TCustomListView::QtSectionResized(int section, int newSize) {
    // Ignores the resizes made by UpdateColumnWidths and any section beyond the columns
    // collection.
    if (applyingWidths_ || !columns_ || section < 0 || section >= columns_->Count()) return;
    // The user dragged a column border: the column keeps that width.
    TListColumn* column = columns_->Items(section);
    column->width_ = newSize;
    // An auto-size column keeps the dragged width as its shown width; any other column gets -1.
    column->shownWidth_ = column->autoSize_ ? newSize : -1;
}

void TCustomListView::QtColumnClicked(int section) {
    // Clicks are dropped while ColumnClick is off; ApplyViewSettings also makes the header
    // sections unclickable then.
    if (!columnClick_ || !columns_ || section < 0 || section >= columns_->Count()) return;
    ColClick(columns_->Items(section));
}

void TCustomListView::ColClick(TListColumn* column) {
    if (OnColumnClick) OnColumnClick(this, column);
}

// --- items ----------------------------------------------------------------------------------

void TCustomListView::ItemsInserting(int row) {
    // Each Items* hook opens a model change and raises structuralChange_, and its partner closes
    // it, so the two must always be called as a pair.
    ++structuralChange_;
    if (Widget()) model_->BeginInsertRow(row);
}

void TCustomListView::ItemsInserted(TListItem* item) {
    if (Widget()) model_->EndInsertRow();
    --structuralChange_;
    // OnInsert fires only after the row exists in the model, and not while the component is
    // loading.
    if (!ComponentState().Contains(csLoading)) detail::Guarded(this, [&] { InsertItem(item); });
}

void TCustomListView::ItemDeleting(TListItem* item) {
    // No OnDeletion is raised while the control, or the component, is being destroyed.
    if (destroying_ || ComponentState().Contains(csDestroying)) return;
    detail::Guarded(this, [&] { Delete(item); });
}

void TCustomListView::ItemsRemoving(int row) {
    ++structuralChange_;
    if (Widget()) model_->BeginRemoveRow(row);
}

void TCustomListView::ItemsRemoved() {
    if (Widget()) model_->EndRemoveRow();
    --structuralChange_;
}

void TCustomListView::ItemsResetting() {
    ++structuralChange_;
    if (Widget()) model_->BeginReset();
}

void TCustomListView::ItemsReset() {
    if (Widget()) model_->EndReset();
    --structuralChange_;
}

void TCustomListView::ItemsReordering(const std::vector<int>& newRowOfOldRow, const std::function<void()>& apply) {
    ++structuralChange_;
    // apply changes the item order. With a widget the model runs it inside its reorder,
    // newRowOfOldRow giving each old row's new position; without one it runs directly.
    if (Widget()) model_->Reorder(newRowOfOldRow, apply);
    else apply();
    --structuralChange_;
}

void TCustomListView::ItemsUpdating(bool updating) {
    if (!Widget()) return;
    // Painting of both views is switched off for the length of a batch update and switched back on
    // at its end.
    report_->setUpdatesEnabled(!updating);
    icon_->setUpdatesEnabled(!updating);
}

void TCustomListView::ItemChanged(TListItem* item, TItemChange change) {
    if (destroying_) return;
    // The row is redrawn even while loading; only the OnChange event waits until loading is over.
    if (Widget()) model_->RowChanged(item->Index());
    if (!ComponentState().Contains(csLoading)) detail::Guarded(this, [&] { Change(item, change); });
}

void TCustomListView::Delete(TListItem* item) {
    if (OnDeletion) OnDeletion(this, item);
}

void TCustomListView::InsertItem(TListItem* item) {
    if (OnInsert) OnInsert(this, item);
}

void TCustomListView::Change(TListItem* item, TItemChange change) {
    if (OnChange) OnChange(this, item, change);
}

void TCustomListView::DoSelectItem(TListItem* item, bool selected) {
    if (OnSelectItem) OnSelectItem(this, item, selected);
}

// --- selection and focus --------------------------------------------------------------------

bool TCustomListView::RowSelected(int row) const {
    // A row is selected when column 0 of that row is in the shared selection.
    return Widget() && report_->selectionModel()->isSelected(model_->index(row, 0));
}

void TCustomListView::SetRowSelected(int row, bool selected) {
    if (!Widget()) return;
    QItemSelectionModel* selection = report_->selectionModel();
    const QModelIndex index = model_->index(row, 0);
    if (selected)
        selection->select(index, (multiSelect_ ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                                     QItemSelectionModel::Rows);
    else
        selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

bool TCustomListView::RowFocused(int row) const {
    if (!Widget()) return false;
    const QModelIndex current = report_->selectionModel()->currentIndex();
    return current.isValid() && current.row() == row;
}

void TCustomListView::SetRowFocused(int row, bool focused) {
    if (!Widget()) return;
    QItemSelectionModel* selection = report_->selectionModel();
    // NoUpdate moves the current row without changing the selection. Unfocusing clears the current
    // index only when this row is the one that holds it.
    if (focused) selection->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::NoUpdate);
    else if (RowFocused(row)) selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

TListItem* TCustomListView::Selected() const {
    if (!Widget()) return nullptr;
    int first = -1;
    for (const QItemSelectionRange& range : report_->selectionModel()->selection())
        if (range.left() == 0 && (first < 0 || range.top() < first)) first = range.top();
    return first >= 0 && first < items_->Count() ? items_->Item(first) : nullptr;
}

void TCustomListView::SetSelected(TListItem* item) {
    if (item) item->SetSelected(true);
    else ClearSelection();
}

TListItem* TCustomListView::ItemFocused() const {
    if (!Widget()) return nullptr;
    const QModelIndex current = report_->selectionModel()->currentIndex();
    return current.isValid() && current.row() < items_->Count() ? items_->Item(current.row()) : nullptr;
}

void TCustomListView::SetItemFocused(TListItem* item) {
    if (item) item->SetFocused(true);
    else if (Widget()) report_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int TCustomListView::SelCount() const {
    if (!Widget()) return 0;
    std::set<int> rows;
    // The set counts each row once, even when ranges overlap.
    for (const QItemSelectionRange& range : report_->selectionModel()->selection())
        if (range.left() == 0)
            for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(row);
    return static_cast<int>(rows.size());
}

void TCustomListView::ClearSelection() {
    if (Widget()) report_->selectionModel()->clearSelection();
}

void TCustomListView::SelectAll() {
    if (!Widget() || items_->Count() == 0) return;
    // Select-all does nothing in single-select mode or when there are no items.
    if (!multiSelect_) return;
    const QItemSelection all(model_->index(0, 0), model_->index(items_->Count() - 1, model_->columnCount() - 1));
    report_->selectionModel()->select(all, QItemSelectionModel::Select);
}

void TCustomListView::QtSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // Changes made while the model is being restructured, or during destruction, raise no events.
    if (structuralChange_ > 0 || destroying_ || ComponentState().Contains(csDestroying)) return;
    // Keeps only rows whose selection state now matches the signal. For example, if a range drops
    // column 2 of row 3 while column 0 stays selected, row 3 is not reported as deselected.
    auto rowsOf = [this](const QItemSelection& selection, bool nowSelected) {
        std::set<int> rows;
        for (const QItemSelectionRange& range : selection)
            for (int row = range.top(); row <= range.bottom(); ++row)
                if (row >= 0 && row < items_->Count() && RowSelected(row) == nowSelected) rows.insert(row);
        return rows;
    };
    const std::set<int> gone = rowsOf(deselected, false);
    const std::set<int> come = rowsOf(selected, true);
    // Items are fixed by pointer before any handler runs, since handlers can shift rows.
    std::vector<TListItem*> goneItems, comeItems;
    for (int row : gone) goneItems.push_back(items_->Item(row));
    for (int row : come) comeItems.push_back(items_->Item(row));
    // A handler may delete items: each is looked up again before its events.
    for (TListItem* item : goneItems) {
        if (items_->IndexOf(item) < 0) continue;
        Change(item, ctState);
        if (items_->IndexOf(item) >= 0) DoSelectItem(item, false);
    }
    // Every deselection event is sent before any selection event.
    for (TListItem* item : comeItems) {
        if (items_->IndexOf(item) < 0) continue;
        Change(item, ctState);
        if (items_->IndexOf(item) >= 0) DoSelectItem(item, true);
    }
}

TListItem* TCustomListView::GetItemAt(int x, int y) const {
    QAbstractItemView* view = CurrentView();
    if (!view) return nullptr;
    // x and y are taken in the control's own coordinates and mapped into the shown view's
    // viewport.
    const QPoint point = view->viewport()->mapFrom(Widget(), QPoint(x, y));
    const QModelIndex index = view->indexAt(point);
    return index.isValid() && index.row() < items_->Count() ? items_->Item(index.row()) : nullptr;
}

void TCustomListView::ScrollToRow(int row) {
    if (QAbstractItemView* view = CurrentView()) view->scrollTo(model_->index(row, 0));
}

// --- editing --------------------------------------------------------------------------------

bool TCustomListView::IsEditing() const { return Widget() && (report_->Editing() || icon_->Editing()); }

bool TCustomListView::WantsKey(Word key, TShiftState shift) const {
    (void)shift;
    // Arrow keys always stay with the control; shift plays no part.
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return true;
    // The caption editor keeps Return and Escape: they end the edit, not the dialog.
    return IsEditing() && (key == VK_RETURN || key == VK_ESCAPE);
}

bool TCustomListView::CanEdit(TListItem* item) {
    // ReadOnly refuses before OnEditing is asked; the handler may clear allow, which starts as
    // true.
    if (readOnly_) return false;
    bool allow = true;
    if (OnEditing) OnEditing(this, item, allow);
    return allow;
}

void TCustomListView::Edit(TListItem* item, AnsiString& text) {
    if (OnEdited) OnEdited(this, item, text);
}

bool TCustomListView::QtCanEdit(int row) {
    if (row < 0 || row >= items_->Count()) return false;
    // Starts false, so editing is allowed only if CanEdit runs and returns true.
    bool allow = false;
    detail::Guarded(this, [&] { allow = CanEdit(items_->Item(row)); });
    return allow;
}

void TCustomListView::QtEditCommitted(int row, const AnsiString& text) {
    // A dialog shown by OnEdited takes the focus from the editor, which commits again.
    if (committing_ || row < 0 || row >= items_->Count()) return;
    committing_ = true;
    TListItem* item = items_->Item(row);
    // The caption is passed to OnEdited by reference, so the handler can change the text that is
    // stored.
    AnsiString caption = text;
    detail::Guarded(this, [&] {
        Edit(item, caption);
        // The caption is stored only if the item survived the handler and the items still exist.
        if (items_ && items_->IndexOf(item) >= 0) item->SetCaption(caption);
    });
    committing_ = false;
}

bool TCustomListView::EditRow(int row) {
    QAbstractItemView* view = CurrentView();
    if (!view || readOnly_ || row < 0 || row >= items_->Count()) return false;
    // Takes the focus first, then scrolls the row into view, and then opens the editor on column 0
    // of the shown view.
    if (CanFocus() && !Focused()) SetFocus();
    const QModelIndex index = model_->index(row, 0);
    view->scrollTo(index);
    if (viewStyle_ == vsReport) return report_->StartEdit(index);
    return icon_->StartEdit(index);
}

void TCustomListView::CancelEditRow(int row) {
    QAbstractItemView* view = CurrentView();
    if (!view) return;
    // The editor is closed through the delegate of the view that owns it, with RevertModelCache,
    // so the typed text is thrown away.
    if (QWidget* editor = view->indexWidget(model_->index(row, 0)))
        emit (view == report_ ? reportDelegate_ : iconDelegate_)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

// --- sorting --------------------------------------------------------------------------------

int TCustomListView::CompareItems(TListItem* item1, TListItem* item2, LPARAM data) {
    // When OnCompare is set, its result is the only one used, and data is passed through as an
    // int.
    if (OnCompare) {
        int result = 0;
        OnCompare(this, item1, item2, static_cast<int>(data), result);
        return result;
    }
    // A case-insensitive comparison in the display code page decides first; an exact comparison
    // breaks ties. For example, "abc" and "ABC" are equal by text and are then ordered by their
    // exact characters.
    const int byText = AnsiCompareText(item1->Caption(), item2->Caption(), DisplayCodePage());
    if (byText != 0) return byText;
    return item1->Caption().compare(item2->Caption());
}

bool TCustomListView::AlphaSort() { return CustomSort(nullptr, 0); }

// Sorts a copy of the item order, so nothing moves unless the sorted order differs. Fewer than two
// items return at once, and every path returns true.
bool TCustomListView::CustomSort(const TLVCompare& compare, LPARAM data) {
    if (items_->Count() < 2) return true;
    std::vector<TListItem*> order = items_->items_;
    if (compare) detail::GuardedStableSort(order, [&](TListItem* a, TListItem* b) { return compare(a, b, data); });
    else detail::GuardedStableSort(order, [&](TListItem* a, TListItem* b) { return CompareItems(a, b, data); });
    if (order != items_->items_) items_->Reorder(order);
    return true;
}

void TCustomListView::SortIfNeeded(bool textChanged, bool dataChanged) {
    if (destroying_) return;
    // A caption change re-sorts under stText or stBoth, and a data change re-sorts under stData or
    // stBoth.
    if ((textChanged && (sortType_ == stText || sortType_ == stBoth)) ||
        (dataChanged && (sortType_ == stData || sortType_ == stBoth)))
        AlphaSort();
}

} // namespace qmx
