/*
 * Shows the items through a QListView over the model of items_. The selection is kept in the
 * view's selection model, not copied into the control. The updating_ counter is raised around
 * every change the control makes itself, so only user changes reach Click. ItemsChanging and
 * ItemsChanged bracket each change to the items: the first records the index, and the second
 * repairs the selection after reorders and deletions. ApplyLayout maps the properties onto the
 * view and refreshes the model.
 */
#include "qmx/toolkit/CustomListBox.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <string>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "stdctrls/ItemPainting.h"
#include "stdctrls/ListBoxItems.h"
#include "stdctrls/ListItemsModel.h"
#include "stdctrls/OwnerDrawDelegate.h"

namespace qmx {

const TClassInfo& TCustomListBox::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomListBox>("TCustomListBox", &inherited::StaticClassInfo())
            .Declare("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard)
            .Declare("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle).Default(bsSingleBorder)
            .Declare("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns).Default(0)
            .Declare("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect).Default(true)
            .Declare("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight).Default(false)
            .Declare("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).Default(16)
            .Declare("Items", &TCustomListBox::Items, &TCustomListBox::SetItems)
            .Declare("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).Default(false)
            .Declare("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false)
            .Declare("OnDrawItem", &TCustomListBox::OnDrawItem).Type("TDrawItemEvent")
            .Declare("OnMeasureItem", &TCustomListBox::OnMeasureItem).Type("TMeasureItemEvent")
            .Abstract()
            .Build();
    return info;
}

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner, new QListView) {
    items_ = new detail::ListBoxItems(*this);
    canvas_ = new TCanvas;
    QListView* view = View();
    // setModel gives the view a new selection model, so the model is set before the selection
    // signals are connected below.
    view->setModel(items_->List().Model());
    view->setItemDelegate(new detail::OwnerDrawDelegate(*items_, view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, [this] {
        // Changes made while updating_ is raised come from the control, so only user changes reach
        // Click.
        if (updating_ == 0) detail::Guarded(this, [this] { UserChangedSelection(); });
    });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view, [this] {
        // Moving the focus between items is a change of its own in a multi-select list.
        if (updating_ == 0 && multiSelect_) detail::Guarded(this, [this] { UserChangedSelection(); });
    });
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    ApplyColor();
    SetBounds(Left(), Top(), 121, 97);
    ApplyLayout();
}

TCustomListBox::~TCustomListBox() {
    // The view is left without a model before items_, which supplies it, is freed.
    if (QListView* view = View()) view->setModel(nullptr);
    delete items_;
    delete canvas_;
}

QListView* TCustomListBox::View() const { return static_cast<QListView*>(Widget()); }

TStrings* TCustomListBox::Items() const { return &items_->List(); }

void TCustomListBox::SetItems(TStrings* items) {
    if (items == Items()) return;
    if (items) Items()->Assign(items);
    else Items()->Clear();
}

// --- selection ------------------------------------------------------------------------------

int TCustomListBox::ItemIndex() const {
    QListView* view = View();
    if (!view) return -1;
    // In a multi-select list the index is the focused row, whether selected or not. In a
    // single-select list it is the first selected row.
    if (multiSelect_) return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TCustomListBox::SetItemIndex(int index) {
    QListView* view = View();
    if (!view) return;
    // Anything outside the items becomes -1.
    if (index < -1 || index >= Items()->Count()) index = -1;
    ++updating_;
    QItemSelectionModel* selection = view->selectionModel();
    const QModelIndex at = index >= 0 ? view->model()->index(index, 0) : QModelIndex();
    if (multiSelect_) {
        // In a multi-select list only the focus moves, and the selection is left as it is.
        selection->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    } else if (at.isValid()) {
        selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(at);
    } else {
        selection->clear();
    }
    --updating_;
}

bool TCustomListBox::Selected(int index) const {
    if (index < 0 || index >= Items()->Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return View() && View()->selectionModel()->isRowSelected(index, QModelIndex());
}

void TCustomListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= Items()->Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    if (!multiSelect_) {
        if (selected) SetItemIndex(index);
        else if (ItemIndex() == index) SetItemIndex(-1);
        return;
    }
    ++updating_;
    const QModelIndex at = View()->model()->index(index, 0);
    View()->selectionModel()->select(at, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    --updating_;
}

int TCustomListBox::SelCount() const {
    if (!multiSelect_) return -1; // as the original: no count for a single-select list
    return View() ? static_cast<int>(View()->selectionModel()->selectedRows().size()) : 0;
}

void TCustomListBox::ClearSelection() {
    if (!View()) return;
    ++updating_;
    View()->selectionModel()->clearSelection();
    // In a single-select list the current item is dropped too.
    if (!multiSelect_) View()->selectionModel()->clearCurrentIndex();
    --updating_;
}

void TCustomListBox::SelectAll() {
    // Selecting everything applies to multi-select lists only.
    if (!multiSelect_ || !View()) return;
    ++updating_;
    View()->selectAll();
    --updating_;
}

void TCustomListBox::Clear() { Items()->Clear(); }

void TCustomListBox::UserChangedSelection() { Click(); }

void TCustomListBox::ItemsChanging() {
    // updating_ rises here and falls in ItemsChanged, so every ItemsChanging needs its
    // ItemsChanged. The index is recorded only at the outermost level of nested changes.
    if (updating_++ == 0) indexBeforeChange_ = ItemIndex();
}

void TCustomListBox::ItemsChanged(int change, int index) {
    --updating_;
    switch (static_cast<detail::ListChange>(change)) {
    case detail::ListChange::Reordered:
        // Reordering resets the view: the item index stays where it was.
        if (indexBeforeChange_ >= 0) SetItemIndex(std::min(indexBeforeChange_, Items()->Count() - 1));
        break;
    case detail::ListChange::Deleted:
        // The selected item gone, nothing is selected (Qt would move the selection on).
        if (index == indexBeforeChange_ && !multiSelect_) ClearSelection();
        break;
    default: break;
    }
}

void TCustomListBox::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (!sorted_) return;
    const int selected = ItemIndex();
    // Sort returns the new row of the selected item, and the selection is moved there.
    const int moved = items_->List().Sort(selected);
    SetItemIndex(moved);
}

// --- properties and look --------------------------------------------------------------------

void TCustomListBox::SetMultiSelect(bool multiSelect) {
    if (multiSelect == multiSelect_) return;
    multiSelect_ = multiSelect;
    ApplyLayout();
}

void TCustomListBox::SetExtendedSelect(bool extendedSelect) {
    extendedSelect_ = extendedSelect;
    ApplyLayout();
}

void TCustomListBox::SetStyle(TListBoxStyle style) {
    if (style == style_) return;
    style_ = style;
    ApplyLayout();
}

void TCustomListBox::SetItemHeight(int height) {
    if (height <= 0) return;
    itemHeight_ = height;
    ApplyLayout();
}

void TCustomListBox::SetColumns(int columns) {
    columns_ = std::max(0, columns);
    ApplyLayout();
}

void TCustomListBox::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    ApplyLayout();
}

void TCustomListBox::ApplyLayout() {
    QListView* view = View();
    if (!view) return;
    ++updating_;
    // A single-select list allows one row. A multi-select list uses extended selection (Shift and
    // Ctrl) when ExtendedSelect is set, and toggling clicks otherwise.
    view->setSelectionMode(!multiSelect_     ? QAbstractItemView::SingleSelection
                           : extendedSelect_ ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::MultiSelection);
    view->setFrameShape(borderStyle_ == bsSingleBorder ? QFrame::StyledPanel : QFrame::NoFrame);
    // Uniform sizes are switched on for every style except lbOwnerDrawVariable, where rows can
    // differ in height.
    view->setUniformItemSizes(style_ != lbOwnerDrawVariable);
    if (columns_ > 0) {
        view->setFlow(QListView::TopToBottom);
        // With wrapping on, top-to-bottom flow fills column after column.
        view->setWrapping(true);
        view->setResizeMode(QListView::Adjust);
        const int height = style_ == lbStandard ? QFontMetrics(Font()->ToQFont()).height() + 2 : itemHeight_;
        // Cells split the client width evenly, at least 1 pixel each; 240 pixels and 3 columns
        // give 80-pixel cells. The standard style uses the font line height plus 2.
        view->setGridSize(QSize(std::max(1, ClientWidth() / columns_), height));
    } else {
        view->setFlow(QListView::TopToBottom);
        view->setWrapping(false);
        view->setGridSize(QSize());
    }
    --updating_;
    // updating_ is already back down when the model refreshes.
    items_->List().Refresh();
}

void TCustomListBox::SizeChanged() {
    // Column widths depend on the client width, so the layout is redone on resize.
    if (columns_ > 0) ApplyLayout();
    TWinControl::SizeChanged();
}

void TCustomListBox::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    items_->List().Refresh();
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
}

void TCustomListBox::ApplyColor() {
    TWinControl::ApplyColor();
    if (QWidget* w = Widget()) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, ColorToQColor(Color()));
        w->setPalette(palette);
    }
}

int TCustomListBox::TopIndex() const {
    QListView* view = View();
    if (!view) return 0;
    // The row under the view's top-left corner. An empty list or a blank area there gives 0.
    const QModelIndex top = view->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void TCustomListBox::SetTopIndex(int index) {
    QListView* view = View();
    // A row outside the items is ignored.
    if (!view || index < 0 || index >= Items()->Count()) return;
    view->scrollTo(view->model()->index(index, 0), QAbstractItemView::PositionAtTop);
}

int TCustomListBox::ItemAtPos(TPoint position, bool existing) const {
    QListView* view = View();
    if (!view) return -1;
    // The position is in the control's coordinates and is mapped into the viewport's.
    const QModelIndex at = view->indexAt(view->viewport()->mapFrom(view, QPoint(position.X, position.Y)));
    if (at.isValid()) return at.row();
    // A blank spot gives -1 when existing is set, and Count otherwise; a list of 5 gives 5.
    return existing ? -1 : Items()->Count();
}

TRect TCustomListBox::ItemRect(int index) const {
    QListView* view = View();
    if (!view || index < 0 || index >= Items()->Count()) return {};
    // visualRect is in viewport coordinates, so it is shifted by the viewport's offset, then made
    // exclusive at the right and bottom.
    const QRect r = view->visualRect(view->model()->index(index, 0)).translated(view->viewport()->pos());
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// --- owner drawing --------------------------------------------------------------------------

int TCustomListBox::ItemHeightOf(int index) const {
    // The fixed owner-draw style uses ItemHeight for every row; other non-variable styles return
    // 0.
    if (style_ == lbOwnerDrawFixed) return itemHeight_;
    if (style_ != lbOwnerDrawVariable) return 0;
    int height = itemHeight_;
    // Called from Qt's layout: a handler's error goes to the application.
    detail::Guarded(const_cast<TCustomListBox*>(this),
                    [&] { const_cast<TCustomListBox*>(this)->MeasureItem(index, height); });
    // Any height the handler sets below 1 is raised to 1.
    return std::max(1, height);
}

void TCustomListBox::MeasureItem(int index, int& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomListBox::PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) {
    const TRect area = Rect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    detail::PaintListItem(*this, *canvas_, painter, rect, state, [&] { DrawItem(index, area, state); });
}

void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    detail::DefaultDrawItem(*canvas_, rect, index >= 0 && index < Items()->Count() ? Items()->Get(index) : AnsiString());
}

bool TCustomListBox::WantsKey(Word key, TShiftState shift) const {
    // The arrow keys always stay with the list for moving between items.
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return true;
    return TWinControl::WantsKey(key, shift);
}

} // namespace qmx
