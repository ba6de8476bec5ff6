/*
 * Gives the value list a fixed report look and registers ColumnsAutoSize (default true) and
 * OnChanging with the class builder. AddValueRow pads, sorts and drops repeated captions inside
 * one items update, then fits the widths. Sort, CompareRows and header clicks through SortBy share
 * one comparison, CompareWith. A left press passes two gates: WndProc takes the focus, then a
 * filter on the item views' viewports swallows the press unless the list is focused and OnChanging
 * allows the row.
 */
#include "controls/VaskListView.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

// Holds back a left press on the list's viewport that the list may not act on: when the list
// could not take the focus, or when OnChanging refuses the row under the mouse. The toolkit's
// own mouse handling has already run by then (WndProc), so the focus is taken there.
class TVaskListView::ClickGate : public QObject {
public:
    explicit ClickGate(TVaskListView* list) : list_(list) {}

    // Judges only left presses and double clicks; returning true swallows the event. The point is
    // mapped from the viewport into the list widget for GetItemAt, or is (0, 0) without a widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        auto* viewport = static_cast<QWidget*>(watched);
        const QPoint p = list_->Widget() ? viewport->mapTo(list_->Widget(), mouse->position().toPoint()) : QPoint();
        return !list_->LetPressThrough(list_->GetItemAt(p.x(), p.y()));
    }

private:
    TVaskListView* list_;
};

const TClassInfo& TVaskListView::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TVaskListView>("TVaskListView", &inherited::StaticClassInfo())
            .Property("ColumnsAutoSize", &TVaskListView::ColumnsAutoSize, &TVaskListView::SetColumnsAutoSize).Default(true)
            .Property("OnChanging", &TVaskListView::OnChanging)
            .Build();
    return info;
}

TVaskListView::TVaskListView(TComponent* owner) : TListView(owner) {
    SetViewStyle(vsReport);
    SetMultiSelect(true);
    SetRowSelect(true);
    SetReadOnly(true);
    SetShowColumnHeaders(false);
    SetHideSelection(false);
    SetSortType(stNone);
    SetTabStop(true);
    // Parented to the widget, the gate is deleted with it. The filter goes on each item view's
    // viewport, where the presses arrive.
    if (QWidget* w = Widget()) {
        w->setCursor(Qt::PointingHandCursor);
        gate_ = new ClickGate(this);
        gate_->setParent(w);
        for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
            view->viewport()->installEventFilter(gate_);
            view->viewport()->setCursor(Qt::PointingHandCursor);
        }
    }
}

TVaskListView::~TVaskListView() = default;

void TVaskListView::WndProc(TMessage& message) {
    if (message.Msg == WM_LBUTTONDOWN && !Focused()) {
        if (CanFocus()) SetFocus();
        // No focus, no click: a handler that kept the focus elsewhere keeps the list untouched.
        if (!Focused()) return;
    }
    inherited::WndProc(message);
}

bool TVaskListView::LetPressThrough(TListItem* item) {
    if (!Focused()) return false;
    // A press on empty space, or with no handler, passes once the list is focused. On a row, the
    // handler gets ctState and its allow flag decides.
    if (item && OnChanging) {
        bool allow = true;
        OnChanging(this, item, ctState, allow);
        return allow;
    }
    return true;
}

void TVaskListView::AddValueRow(const std::vector<AnsiString>& values) {
    if (values.empty()) return;
    const int columnsWanted = static_cast<int>(values.size());
    while (Columns()->Count() < columnsWanted) {
        TListColumn* column = Columns()->Add();
        // Names follow the count after adding: an empty list given three values gets Data1, Data2
        // and Data3.
        column->SetCaption("Data" + std::to_string(Columns()->Count()));
    }
    Items()->BeginUpdate();
    try {
        TListItem* row = Items()->Add();
        row->SetCaption(values[0]);
        for (std::size_t i = 1; i < values.size(); ++i) row->SubItems()->Add(values[i]);
        // Sorting comes before RemoveDuplicates because that compares neighbours only. With
        // SortRows off, equal captions that are not adjacent both stay.
        if (sortRows_) Sort();
        int widest = 0;
        // Padding example: rows with 1 and 3 sub-items set widest to 3, and the first row gets two
        // empty cells.
        for (int i = 0; i < Items()->Count(); ++i) widest = std::max(widest, Items()->Item(i)->SubItems()->Count());
        for (int i = 0; i < Items()->Count(); ++i) {
            TStrings* cells = Items()->Item(i)->SubItems();
            while (cells->Count() < widest) cells->Add(AnsiString());
        }
        RemoveDuplicates();
    } catch (...) {
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
    if (columnsAutoSize_) FitColumns();
}

void TVaskListView::AddVariantRow(const Variant& values) {
    auto textOf = [](const Variant& value) {
        return value.IsNull() || value.IsEmpty() ? AnsiString() : value.AsString();
    };
    std::vector<AnsiString> texts;
    if (values.IsArray()) {
        // Low to high bound inclusive: bounds 1..3 give three texts.
        for (std::int32_t i = VarArrayLowBound(values, 1); i <= VarArrayHighBound(values, 1); ++i) texts.push_back(textOf(values[i]));
    } else {
        texts.push_back(textOf(values));
    }
    AddValueRow(texts);
}

void TVaskListView::ClearValues() { Items()->Clear(); }

void TVaskListView::SetSortRows(bool sortRows) {
    sortRows_ = sortRows;
    if (sortRows_) Sort();
}

void TVaskListView::SortBy(int column) {
    // With column 2 ascending, clicking 2 again turns it descending; clicking 0 then sorts column
    // 0 ascending.
    if (column == sortColumn_) sortAscending_ = !sortAscending_;
    else {
        sortColumn_ = column;
        sortAscending_ = true;
    }
    Sort();
}

namespace {

AnsiString CellOf(const TListItem* item, int column) {
    if (column == 0) return item->Caption();
    TStrings* cells = item->SubItems();
    return column - 1 < cells->Count() ? cells->Strings(column - 1) : AnsiString();
}

QCollator RowCollator() {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

int CompareWith(const QCollator& collator, const TVaskListView& list, TListItem* a, TListItem* b) {
    auto compareColumn = [&](int column) {
        return collator.compare(list.ToDisplay(CellOf(a, column)), list.ToDisplay(CellOf(b, column)));
    };
    // Ties fall back to the caption, then to sub-item 1, skipping a fallback that equals the sort
    // column. Descending negates the whole result, tie-breaks included.
    const int sortColumn = list.SortColumn();
    int result = compareColumn(sortColumn);
    if (result == 0 && sortColumn != 0) result = compareColumn(0);
    if (result == 0 && sortColumn != 1) result = compareColumn(1);
    return list.SortAscending() ? result : -result;
}

} // namespace

void TVaskListView::Sort() {
    if (Items()->Count() < 2) return;
    // One collator for the whole sort: making one is far dearer than a comparison.
    const QCollator collator = RowCollator();
    CustomSort([this, &collator](TListItem* a, TListItem* b, LPARAM) { return CompareWith(collator, *this, a, b); }, 0);
}

// Builds a fresh collator on each call, unlike Sort.
int TVaskListView::CompareRows(TListItem* a, TListItem* b) const { return CompareWith(RowCollator(), *this, a, b); }

void TVaskListView::RemoveDuplicates() {
    if (checkDuplicate_ == cd_None) return;
    const CodePage page = DisplayCodePage();
    // Walking from the end keeps Delete from shifting rows not yet visited, and the earlier row of
    // each pair survives: under cd_CaseInsensitive, the captions abc, ABC, abc end as the first
    // abc alone.
    for (int i = Items()->Count() - 1; i >= 1; --i) {
        const AnsiString& current = Items()->Item(i)->Caption();
        const AnsiString& previous = Items()->Item(i - 1)->Caption();
        const bool same = checkDuplicate_ == cd_CheckCase
                              ? current == previous
                              : AnsiUpperCase(current, page) == AnsiUpperCase(previous, page);
        if (same) Items()->Delete(i);
    }
}

int TVaskListView::WidthUnit() const {
    return QFontMetrics(Font()->ToQFont()).horizontalAdvance(QLatin1Char('W'));
}

void TVaskListView::FitColumns() {
    const int unit = WidthUnit();
    for (int c = 0; c < Columns()->Count(); ++c) {
        std::size_t longest = Columns()->Items(c)->Caption().size();
        // Lengths are AnsiString sizes in bytes, times the width of W: a 5-byte longest text with
        // W 9 pixels wide gives 45.
        for (int i = 0; i < Items()->Count(); ++i) longest = std::max(longest, CellOf(Items()->Item(i), c).size());
        Columns()->Items(c)->SetWidth(unit * static_cast<int>(longest));
    }
}

void TVaskListView::SetColumnCaptions(const std::vector<AnsiString>& captions) {
    Columns()->BeginUpdate();
    Columns()->Clear();
    const int unit = WidthUnit();
    for (const AnsiString& caption : captions) {
        TListColumn* column = Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(unit * static_cast<int>(caption.size()));
    }
    Columns()->EndUpdate();
}

void TVaskListView::ColClick(TListColumn* column) {
    // The rows are sorted before the inherited handling of the click runs; a null column sorts
    // nothing.
    if (column) SortBy(column->Index());
    inherited::ColClick(column);
}

} // namespace qmx
