/*
 * Base grid control. It keeps column widths, row heights, tab stops and fixed counts, together
 * with four positions: topLeft_ (the first scrolled column and row shown), current_ (the focused
 * cell), anchor_ (the other corner of the selection) and inplace_ (the cell the in-place editor
 * serves, with X = -1 when there is none). Layout lays out the fixed columns and rows first and
 * then the scrolled ones from topLeft_. CellRect, ClientToCell, the sizing hit tests and Paint all
 * walk that same order, so they agree on where each cell is. State setters end by clamping
 * positions, then update the scroll bars, place the editor and repaint, in that order. Subclasses
 * provide cell content and editing through DrawCell, GetEditText, SetEditText, SelectCell and
 * GetEditStyle.
 */
#include "qmx/toolkit/CustomGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include <algorithm>

#include "controls/ToolkitHook.h"
#include "grids/GridWidget.h"
#include "grids/InplaceEditor.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/CustomForm.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/Strings.h"

namespace qmx {

namespace {

// Marked noreturn so it can be used as a one-line guard before indexing the size vectors.
[[noreturn]] void IndexOutOfRange() { throw EInvalidGridOperation("Grid index out of range"); }

// Counts nested edits of the editor's text by the grid itself.
class UpdateScope {
public:
    // The destructor decrements even when the guarded call throws, so editUpdating_ always returns
    // to its previous value. While it is non-zero, CellTextChanged does not push cell text back
    // into the editor.
    explicit UpdateScope(int& counter) : counter_(counter) { ++counter_; }
    ~UpdateScope() { --counter_; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    int& counter_;
};

// Where a moved column or row leaves another position.
void MoveAdjust(int& position, int fromIndex, int toIndex) {
    // For example, moving index 1 to 3: position 1 becomes 3, positions 2 and 3 shift down to 1
    // and 2, and position 4 stays. Moving 3 to 1 shifts positions 1 and 2 up to 2 and 3.
    if (position == fromIndex) position = toIndex;
    else if (position > fromIndex && position <= toIndex) --position;
    else if (position < fromIndex && position >= toIndex) ++position;
}

// Erases and then inserts, which matches the renumbering MoveAdjust applies to the current and
// anchor positions.
template <class T>
void MoveElement(std::vector<T>& v, int fromIndex, int toIndex) {
    T value = v[static_cast<std::size_t>(fromIndex)];
    v.erase(v.begin() + fromIndex);
    v.insert(v.begin() + toIndex, value);
}

// Any value other than right-justify or centre maps to left alignment.
Qt::Alignment ToQtAlignment(TAlignment alignment) {
    return alignment == taRightJustify ? Qt::AlignRight : alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

} // namespace

// The default for Options is the bit set of fixed and normal lines plus range select, which
// matches the grid's initial options.
const TClassInfo& TCustomGrid::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomGrid>("TCustomGrid", &inherited::StaticClassInfo())
            .Declare("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle).Default(bsSingleBorder)
            .Declare("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount).Default(5)
            .Declare("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth).Default(64)
            .Declare("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight).Default(24)
            .Declare("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing).Default(true)
            .Declare("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor).Type("TColor").Default(clBtnFace)
            .Declare("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols).Default(1)
            .Declare("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount).Default(5)
            .Declare("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows).Default(1)
            .Declare("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth).Default(1)
            .Declare("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions).Type("TGridOptions")
                .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}.Bits())
            .Declare("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars).Default(ssBoth)
            .Declare("OnColumnMoved", &TCustomGrid::OnColumnMoved)
            .Declare("OnRowMoved", &TCustomGrid::OnRowMoved)
            .Declare("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged)
            .Abstract()
            .Build();
    return info;
}

// The widget only keeps the pointer until the grid is built; it runs nothing before that.
TCustomGrid::TCustomGrid(TComponent* owner) : TWinControl(owner, new detail::GridWidget(this)) {
    // Owned by the grid and deleted in the destructor. Paint attaches its painter to this canvas
    // only for the duration of each DrawCell call.
    canvas_ = new TCanvas;
    // Invariant: colWidths_ and tabStops_ have exactly colCount_ entries and rowHeights_ has
    // exactly rowCount_ entries. Every count change resizes these vectors before anything indexes
    // them.
    colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
    rowHeights_.assign(static_cast<std::size_t>(rowCount_), defaultRowHeight_);
    tabStops_.assign(static_cast<std::size_t>(colCount_), true);
    // The editor is a child of the viewport, so the CellRect coordinates can be used directly as
    // its geometry.
    editor_ = new detail::InplaceEditor(View()->viewport());
    editor_->hide();
    // Typed text is converted from display text and written into the cell through
    // EditorTextEdited; the edit button goes to EditButtonClick.
    editor_->TextEdited = [this](const QString& text) {
        detail::Guarded(this, [&] { EditorTextEdited(FromDisplay(text)); });
    };
    editor_->ButtonClicked = [this] { detail::Guarded(this, [&] { EditButtonClick(); }); };
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 320, 120);
    SetBorderStyle(bsSingleBorder);
    UpdateScrollBars();
}

// Clears the editor callbacks so that they no longer call into this grid once it is gone; this is
// done only while the widget still exists.
TCustomGrid::~TCustomGrid() {
    if (detail::GridWidget* view = View()) view->Detach();
    delete canvas_;
    canvas_ = nullptr;
    if (editor_ && Widget()) {
        editor_->TextEdited = nullptr;
        editor_->ButtonClicked = nullptr;
    }
}

detail::GridWidget* TCustomGrid::View() const { return static_cast<detail::GridWidget*>(Widget()); }

// --- dimensions -----------------------------------------------------------------------------

void TCustomGrid::SetColCount(int count) {
    // The count is raised to at least 1. If the new count would leave no scrollable column,
    // fixedCols_ drops to count-1 and Initialize resets every position. For example, with 2 fixed
    // columns, SetColCount(2) leaves 1 fixed column.
    count = std::max(1, count);
    if (count == colCount_) return;
    const int oldCols = colCount_;
    const bool fixedShrink = count <= fixedCols_;
    if (fixedShrink) fixedCols_ = count - 1;
    // New columns get the default width and are tab stops.
    colWidths_.resize(static_cast<std::size_t>(count), defaultColWidth_);
    tabStops_.resize(static_cast<std::size_t>(count), true);
    colCount_ = count;
    if (fixedShrink) Initialize();
    // Positions are clamped to the new size first, so DimensionsChanged, which receives the old
    // column count, already sees valid positions. SetTopLeft then re-limits the scroll position to
    // the new last column.
    ClampCurrent();
    DimensionsChanged(oldCols, rowCount_);
    SetTopLeft(topLeft_.X, topLeft_.Y);
    UpdateScrollBars();
    InvalidateGrid();
}

void TCustomGrid::SetRowCount(int count) {
    count = std::max(1, count);
    if (count == rowCount_) return;
    const int oldRows = rowCount_;
    const bool fixedShrink = count <= fixedRows_;
    if (fixedShrink) fixedRows_ = count - 1;
    rowHeights_.resize(static_cast<std::size_t>(count), defaultRowHeight_);
    rowCount_ = count;
    if (fixedShrink) Initialize();
    ClampCurrent();
    DimensionsChanged(colCount_, oldRows);
    SetTopLeft(topLeft_.X, topLeft_.Y);
    UpdateScrollBars();
    InvalidateGrid();
}

// Throws for a negative count or one that leaves no scrollable column. Initialize then moves the
// scroll position, current cell and anchor to the first scrollable cell.
void TCustomGrid::SetFixedCols(int count) {
    if (count < 0) IndexOutOfRange();
    if (count >= colCount_) throw EInvalidGridOperation("Fixed column count must be less than column count");
    if (count == fixedCols_) return;
    fixedCols_ = count;
    Initialize();
    SetTopLeft(topLeft_.X, topLeft_.Y);
    UpdateScrollBars();
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int count) {
    if (count < 0) IndexOutOfRange();
    if (count >= rowCount_) throw EInvalidGridOperation("Fixed row count must be less than row count");
    if (count == fixedRows_) return;
    fixedRows_ = count;
    Initialize();
    SetTopLeft(topLeft_.X, topLeft_.Y);
    UpdateScrollBars();
    InvalidateGrid();
}

// Keeps current_, anchor_ and topLeft_ inside the scrollable area. With row select, current_.X is
// pinned to the first scrollable column and anchor_.X to the last column, so the selection spans
// whole rows. The editor closes if its cell is no longer current.
void TCustomGrid::ClampCurrent() {
    auto clampCoord = [this](TGridCoord& c) {
        c.X = std::clamp(c.X, fixedCols_, colCount_ - 1);
        c.Y = std::clamp(c.Y, fixedRows_, rowCount_ - 1);
    };
    clampCoord(current_);
    clampCoord(anchor_);
    if (options_.Contains(goRowSelect)) {
        current_.X = fixedCols_;
        anchor_.X = colCount_ - 1;
    }
    topLeft_.X = std::clamp(topLeft_.X, fixedCols_, colCount_ - 1);
    topLeft_.Y = std::clamp(topLeft_.Y, fixedRows_, rowCount_ - 1);
    if (inplace_.X >= 0 && !(inplace_ == current_)) HideEdit();
}

// Resets the scroll position, the current cell and the anchor to the first scrollable cell, and
// closes any open editor.
void TCustomGrid::Initialize() {
    topLeft_ = {fixedCols_, fixedRows_};
    current_ = topLeft_;
    anchor_ = current_;
    if (options_.Contains(goRowSelect)) anchor_.X = colCount_ - 1;
    if (inplace_.X >= 0) HideEdit();
}

// Out-of-range columns report the default width instead of throwing, while the setter does throw.
int TCustomGrid::ColWidths(int col) const {
    if (col < 0 || col >= colCount_) return defaultColWidth_;
    return colWidths_[static_cast<std::size_t>(col)];
}

// A width of 0 is allowed and hides the column; negative widths become 0.
void TCustomGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= colCount_) IndexOutOfRange();
    width = std::max(0, width);
    if (colWidths_[static_cast<std::size_t>(col)] == width) return;
    colWidths_[static_cast<std::size_t>(col)] = width;
    UpdateScrollBars();
    PlaceEditor();
    InvalidateGrid();
}

int TCustomGrid::RowHeights(int row) const {
    if (row < 0 || row >= rowCount_) return defaultRowHeight_;
    return rowHeights_[static_cast<std::size_t>(row)];
}

void TCustomGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= rowCount_) IndexOutOfRange();
    height = std::max(0, height);
    if (rowHeights_[static_cast<std::size_t>(row)] == height) return;
    rowHeights_[static_cast<std::size_t>(row)] = height;
    UpdateScrollBars();
    PlaceEditor();
    InvalidateGrid();
}

// Overwrites every column width, including widths set one by one. There is no equality check, so
// it always relayouts and repaints.
void TCustomGrid::SetDefaultColWidth(int width) {
    width = std::max(0, width);
    defaultColWidth_ = width;
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    UpdateScrollBars();
    PlaceEditor();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
    height = std::max(0, height);
    defaultRowHeight_ = height;
    std::fill(rowHeights_.begin(), rowHeights_.end(), height);
    UpdateScrollBars();
    PlaceEditor();
    InvalidateGrid();
}

// A width of 0 removes every grid line from both layout and painting.
void TCustomGrid::SetGridLineWidth(int width) {
    width = std::max(0, width);
    if (width == gridLineWidth_) return;
    gridLineWidth_ = width;
    UpdateScrollBars();
    PlaceEditor();
    InvalidateGrid();
}

// Columns out of range are reported as not being tab stops.
bool TCustomGrid::TabStops(int col) const {
    return col >= 0 && col < colCount_ && tabStops_[static_cast<std::size_t>(col)];
}

void TCustomGrid::SetTabStops(int col, bool stop) {
    if (col < 0 || col >= colCount_) IndexOutOfRange();
    tabStops_[static_cast<std::size_t>(col)] = stop;
}

// Row select removes goAlwaysShowEditor. Outside editor mode, goAlwaysShowEditor decides whether
// the editor opens; inside editor mode, the editor window closes if it may no longer show, but the
// mode itself is kept.
void TCustomGrid::SetOptions(TGridOptions options) {
    if (options.Contains(goRowSelect)) options.Exclude(goAlwaysShowEditor);
    if (options == options_) return;
    options_ = options;
    if (!editorMode_) {
        if (options_.Contains(goAlwaysShowEditor)) ShowEditor();
        else HideEditor();
    } else if (!CanEditShow()) {
        HideEdit();
    }
    ClampCurrent();
    UpdateScrollBars();
    PlaceEditor();
    InvalidateGrid();
}

void TCustomGrid::SetFixedColor(TColor color) {
    fixedColor_ = color;
    InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle scrollBars) {
    scrollBars_ = scrollBars;
    UpdateScrollBars();
}

void TCustomGrid::SetDefaultDrawing(bool defaultDrawing) {
    defaultDrawing_ = defaultDrawing;
    InvalidateGrid();
}

void TCustomGrid::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    if (detail::GridWidget* view = View())
        view->setFrameStyle(style == bsSingleBorder ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    UpdateScrollBars();
}

// --- geometry -------------------------------------------------------------------------------

int TCustomGrid::ColLine(int col) const {
    // The width of the line to the right of a column: fixed columns follow goFixedVertLine, the
    // others follow goVertLine.
    const bool line = col < fixedCols_ ? options_.Contains(goFixedVertLine) : options_.Contains(goVertLine);
    return line ? gridLineWidth_ : 0;
}

int TCustomGrid::RowLine(int row) const {
    const bool line = row < fixedRows_ ? options_.Contains(goFixedHorzLine) : options_.Contains(goHorzLine);
    return line ? gridLineWidth_ : 0;
}

// For example, one fixed column of width 64 with a 1-pixel line gives 65.
int TCustomGrid::FixedWidth() const {
    int width = 0;
    for (int c = 0; c < fixedCols_; ++c) width += colWidths_[static_cast<std::size_t>(c)] + ColLine(c);
    return width;
}

int TCustomGrid::FixedHeight() const {
    int height = 0;
    for (int r = 0; r < fixedRows_; ++r) height += rowHeights_[static_cast<std::size_t>(r)] + RowLine(r);
    return height;
}

// When the view is hidden, the width is estimated from the control's width minus the frame on both
// sides, without subtracting any scroll bar.
int TCustomGrid::ClientW() const {
    const detail::GridWidget* view = View();
    if (!view) return 0;
    if (view->isVisible()) return view->viewport()->width();
    return std::max(0, Width() - 2 * view->frameWidth());
}

int TCustomGrid::ClientH() const {
    const detail::GridWidget* view = View();
    if (!view) return 0;
    if (view->isVisible()) return view->viewport()->height();
    return std::max(0, Height() - 2 * view->frameWidth());
}

// The last column that fits completely when leftCol is the first scrolled column; returns
// leftCol-1 when none fit. A column's line does not have to fit. Example: client width 200, fixed
// width 65, columns of 64 with 1-pixel lines: 129 and 194 fit, 259 does not, so two columns are
// counted.
int TCustomGrid::LastFullCol(int leftCol) const {
    int x = FixedWidth();
    int last = leftCol - 1;
    const int limit = ClientW();
    for (int c = leftCol; c < colCount_; ++c) {
        x += colWidths_[static_cast<std::size_t>(c)];
        if (x > limit) break;
        last = c;
        x += ColLine(c);
    }
    return last;
}

int TCustomGrid::LastFullRow(int topRow) const {
    int y = FixedHeight();
    int last = topRow - 1;
    const int limit = ClientH();
    for (int r = topRow; r < rowCount_; ++r) {
        y += rowHeights_[static_cast<std::size_t>(r)];
        if (y > limit) break;
        last = r;
        y += RowLine(r);
    }
    return last;
}

// Never negative, even when not a single column fits.
int TCustomGrid::VisibleColCount() const { return std::max(0, LastFullCol(topLeft_.X) - topLeft_.X + 1); }
int TCustomGrid::VisibleRowCount() const { return std::max(0, LastFullRow(topLeft_.Y) - topLeft_.Y + 1); }

// The leftmost start column that still shows col completely, found by adding earlier columns (each
// with its line) while they fit. Example: 135 pixels available and columns of 64 plus 1: 64 + 65 =
// 129 fits, adding 65 more gives 194, which does not, so the result is col-1.
int TCustomGrid::MinLeftColShowing(int col) const {
    const int available = ClientW() - FixedWidth();
    int used = colWidths_[static_cast<std::size_t>(col)];
    int left = col;
    while (left - 1 >= fixedCols_) {
        const int more = colWidths_[static_cast<std::size_t>(left - 1)] + ColLine(left - 1);
        if (used + more > available) break;
        used += more;
        --left;
    }
    return left;
}

int TCustomGrid::MinTopRowShowing(int row) const {
    const int available = ClientH() - FixedHeight();
    int used = rowHeights_[static_cast<std::size_t>(row)];
    int top = row;
    while (top - 1 >= fixedRows_) {
        const int more = rowHeights_[static_cast<std::size_t>(top - 1)] + RowLine(top - 1);
        if (used + more > available) break;
        used += more;
        --top;
    }
    return top;
}

// Returns an empty rectangle for cells that are out of range, scrolled off to the left or top, or
// starting beyond the client area. A cell that starts inside the client area may still extend past
// its right or bottom edge.
TRect TCustomGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
    if ((col >= fixedCols_ && col < topLeft_.X) || (row >= fixedRows_ && row < topLeft_.Y)) return {};
    int x = 0;
    for (int c = 0; c < col; ++c) {
        if (c >= fixedCols_ && c < topLeft_.X) continue;
        x += colWidths_[static_cast<std::size_t>(c)] + ColLine(c);
    }
    int y = 0;
    for (int r = 0; r < row; ++r) {
        if (r >= fixedRows_ && r < topLeft_.Y) continue;
        y += rowHeights_[static_cast<std::size_t>(r)] + RowLine(r);
    }
    if (x >= ClientW() || y >= ClientH()) return {};
    return Bounds(x, y, colWidths_[static_cast<std::size_t>(col)], rowHeights_[static_cast<std::size_t>(row)]);
}

// Each column owns its own width plus the line to its right, so a point on a line belongs to the
// cell before the line. Points past the last cell, or at negative coordinates, give (-1,-1).
TGridCoord TCustomGrid::ClientToCell(int x, int y) const {
    if (x < 0 || y < 0) return {-1, -1};
    auto find = [](int pos, int count, int fixed, int first, auto size, auto line) {
        int edge = 0;
        for (int i = 0; i < count; ++i) {
            if (i >= fixed && i < first) continue;
            edge += size(i) + line(i);
            if (pos < edge) return i;
        }
        return -1;
    };
    const int col = find(x, colCount_, fixedCols_, topLeft_.X,
                         [this](int i) { return colWidths_[static_cast<std::size_t>(i)]; },
                         [this](int i) { return ColLine(i); });
    const int row = find(y, rowCount_, fixedRows_, topLeft_.Y,
                         [this](int i) { return rowHeights_[static_cast<std::size_t>(i)]; },
                         [this](int i) { return RowLine(i); });
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const { return ClientToCell(x, y); }

void TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
    const TGridCoord coord = ClientToCell(x, y);
    col = coord.X;
    row = coord.Y;
}

// Mouse positions arrive in widget coordinates; subtracting the viewport offset, which is the
// frame, gives the coordinates that CellRect and ClientToCell use.
TPoint TCustomGrid::WidgetToClient(int x, int y) const {
    const detail::GridWidget* view = View();
    if (!view) return {x, y};
    const QPoint offset = view->viewport()->pos();
    return {x - offset.x(), y - offset.y()};
}

TPoint TCustomGrid::ClientToWidget(int x, int y) const {
    const detail::GridWidget* view = View();
    if (!view) return {x, y};
    const QPoint offset = view->viewport()->pos();
    return {x + offset.x(), y + offset.y()};
}

// Sizing works on the lines between the fixed cells: columns in the fixed rows, rows in the
// fixed columns.
int TCustomGrid::ColSizingIndex(int x, int y) const {
    // A hit is within 2 pixels of the middle of the line to the right of a column, and only inside
    // the fixed rows' height. The loop stops once the right edge has passed x+2. The result is the
    // column that will be resized.
    if (!options_.Contains(goColSizing) || y < 0 || y >= FixedHeight()) return -1;
    int right = 0;
    for (int c = 0; c < colCount_ && right <= x + 2; ++c) {
        if (c >= fixedCols_ && c < topLeft_.X) continue;
        right += colWidths_[static_cast<std::size_t>(c)];
        const int line = right + ColLine(c) / 2;
        if (x >= line - 2 && x <= line + 2) return c;
        right += ColLine(c);
    }
    return -1;
}

int TCustomGrid::RowSizingIndex(int x, int y) const {
    if (!options_.Contains(goRowSizing) || x < 0 || x >= FixedWidth()) return -1;
    int bottom = 0;
    for (int r = 0; r < rowCount_ && bottom <= y + 2; ++r) {
        if (r >= fixedRows_ && r < topLeft_.Y) continue;
        bottom += rowHeights_[static_cast<std::size_t>(r)];
        const int line = bottom + RowLine(r) / 2;
        if (y >= line - 2 && y <= line + 2) return r;
        bottom += RowLine(r);
    }
    return -1;
}

// --- scrolling ------------------------------------------------------------------------------

void TCustomGrid::SetTopRow(int row) { SetTopLeft(topLeft_.X, row); }
void TCustomGrid::SetLeftCol(int col) { SetTopLeft(col, topLeft_.Y); }

// The left column is kept between fixedCols_ and the column that still shows the last column
// completely, so the grid cannot scroll past its end. The scroll bars are refreshed even when
// nothing moves, because callers rely on this after changing counts or sizes. TopLeftChanged is
// not fired while loading.
void TCustomGrid::SetTopLeft(int col, int row) {
    const int maxLeft = std::max(fixedCols_, MinLeftColShowing(colCount_ - 1));
    const int maxTop = std::max(fixedRows_, MinTopRowShowing(rowCount_ - 1));
    col = std::clamp(col, fixedCols_, maxLeft);
    row = std::clamp(row, fixedRows_, maxTop);
    if (col == topLeft_.X && row == topLeft_.Y) {
        UpdateScrollBars();
        return;
    }
    topLeft_ = {col, row};
    UpdateScrollBars();
    PlaceEditor();
    InvalidateGrid();
    if (!ComponentState().Contains(csLoading)) TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

// Scrolls as little as possible. A cell before the view becomes the first scrolled column or row;
// a cell past the last full one becomes the last fully shown. Fixed coordinates are ignored, and
// with row select columns are left alone.
void TCustomGrid::ClampInView(TGridCoord coord) {
    TGridCoord topLeft = topLeft_;
    if (!options_.Contains(goRowSelect) && coord.X >= fixedCols_) {
        if (coord.X < topLeft.X) topLeft.X = coord.X;
        else if (coord.X > LastFullCol(topLeft.X)) topLeft.X = MinLeftColShowing(coord.X);
    }
    if (coord.Y >= fixedRows_) {
        if (coord.Y < topLeft.Y) topLeft.Y = coord.Y;
        else if (coord.Y > LastFullRow(topLeft.Y)) topLeft.Y = MinTopRowShowing(coord.Y);
    }
    SetTopLeft(topLeft.X, topLeft.Y);
}

// The scroll bar values are column and row indexes, not pixels. The range runs from the first
// scrollable index to the furthest start allowed by SetTopLeft, and the page step is the number of
// fully visible columns or rows. updatingScrollBars_ is raised only while the bars are set from
// the grid's own state.
void TCustomGrid::UpdateScrollBars() {
    detail::GridWidget* view = View();
    if (!view) return;
    updatingScrollBars_ = true;
    const bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    view->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QScrollBar* h = view->horizontalScrollBar();
    h->setRange(fixedCols_, std::max(fixedCols_, MinLeftColShowing(colCount_ - 1)));
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setSingleStep(1);
    h->setValue(topLeft_.X);
    QScrollBar* v = view->verticalScrollBar();
    v->setRange(fixedRows_, std::max(fixedRows_, MinTopRowShowing(rowCount_ - 1)));
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setSingleStep(1);
    v->setValue(topLeft_.Y);
    updatingScrollBars_ = false;
}

// The visible counts, the scroll range and the editor's place all depend on the client size.
void TCustomGrid::SizeChanged() {
    UpdateScrollBars();
    PlaceEditor();
    TWinControl::SizeChanged();
}

// After streaming, positions are clamped to the loaded counts. SetTopLeft now fires TopLeftChanged
// if the loaded position moves, because it was suppressed while loading.
void TCustomGrid::Loaded() {
    TWinControl::Loaded();
    ClampCurrent();
    SetTopLeft(topLeft_.X, topLeft_.Y);
    UpdateScrollBars();
}

// --- the current cell and the selection -----------------------------------------------------

bool TCustomGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show) {
    // Throws for fixed or out-of-range cells. If SelectCell refuses the cell, nothing changes and
    // the result is false. The anchor follows the current cell unless a range is being extended.
    // With row select, current_.X returns to the first scrollable column after the anchor is set.
    if (col < fixedCols_ || row < fixedRows_ || col >= colCount_ || row >= rowCount_) IndexOutOfRange();
    if (!SelectCell(col, row)) return false;
    current_ = {col, row};
    if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
    if (moveAnchor || !options_.Contains(goRangeSelect)) {
        anchor_ = current_;
        if (options_.Contains(goRowSelect)) anchor_.X = colCount_ - 1;
    }
    if (options_.Contains(goRowSelect)) current_.X = fixedCols_;
    if (show) ClampInView(current_);
    InvalidateGrid();
    return true;
}

// Continues with UpdateEdit and Click even when SelectCell refused the move.
void TCustomGrid::FocusCell(int col, int row, bool moveAnchor) {
    MoveCurrent(col, row, moveAnchor, true);
    UpdateEdit();
    Click();
}

// Setting the current column again does nothing; otherwise the selection collapses to the new
// cell.
void TCustomGrid::SetCol(int col) {
    if (col != current_.X) FocusCell(col, current_.Y, true);
}

void TCustomGrid::SetRow(int row) {
    if (row != current_.Y) FocusCell(current_.X, row, true);
}

// The normalized rectangle between the anchor and the current cell. For example, anchor (3,2) and
// current (1,5) give Left 1, Top 2, Right 3, Bottom 5. Row select widens it to every scrollable
// column.
TGridRect TCustomGrid::Selection() const {
    TGridRect r{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
                std::max(anchor_.Y, current_.Y)};
    if (options_.Contains(goRowSelect)) {
        r.Left = fixedCols_;
        r.Right = colCount_ - 1;
    }
    return r;
}

// Left and Top become the anchor, and Right and Bottom become the current cell, each clamped into
// the scrollable area. Unlike MoveCurrent, this does not call SelectCell or scroll.
void TCustomGrid::SetSelection(const TGridRect& selection) {
    anchor_ = {std::clamp(selection.Left, fixedCols_, colCount_ - 1), std::clamp(selection.Top, fixedRows_, rowCount_ - 1)};
    current_ = {std::clamp(selection.Right, fixedCols_, colCount_ - 1), std::clamp(selection.Bottom, fixedRows_, rowCount_ - 1)};
    if (options_.Contains(goRowSelect)) current_.X = fixedCols_;
    if (inplace_.X >= 0 && !(inplace_ == current_)) HideEdit();
    InvalidateGrid();
}

// Default hooks: every cell may be selected, edit text is empty, written text is discarded, and
// DrawCell adds nothing to the default background.
bool TCustomGrid::SelectCell(int, int) { return true; }
AnsiString TCustomGrid::GetEditText(int, int) { return {}; }
void TCustomGrid::SetEditText(int, int, const AnsiString&) {}
void TCustomGrid::DrawCell(int, int, const TRect&, TGridDrawState) {}

TCustomGrid::TInplaceEditStyle TCustomGrid::GetEditStyle(int, int) const { return {}; }

// --- moving and deleting --------------------------------------------------------------------

void TCustomGrid::MoveColumn(int fromIndex, int toIndex) {
    // Fixed columns may be moved as well.
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= colCount_ || toIndex >= colCount_) IndexOutOfRange();
    if (fromIndex == toIndex) return;
    HideEdit();
    MoveElement(colWidths_, fromIndex, toIndex);
    // The move runs on a copy of the tab stops, which then replaces tabStops_.
    std::vector<bool> stops(tabStops_.begin(), tabStops_.end());
    MoveElement(stops, fromIndex, toIndex);
    tabStops_ = stops;
    // The current cell and the anchor follow the renumbering, then are clamped in case the move
    // carried them into the fixed area. OnColumnMoved runs after the widths, tab stops and
    // positions have moved.
    MoveAdjust(current_.X, fromIndex, toIndex);
    MoveAdjust(anchor_.X, fromIndex, toIndex);
    ClampCurrent();
    ColumnMoved(fromIndex, toIndex);
    UpdateScrollBars();
    InvalidateGrid();
    UpdateEdit();
}

// Moves a row the same way MoveColumn moves a column, but only row heights and vertical positions
// change.
void TCustomGrid::MoveRow(int fromIndex, int toIndex) {
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= rowCount_ || toIndex >= rowCount_) IndexOutOfRange();
    if (fromIndex == toIndex) return;
    HideEdit();
    MoveElement(rowHeights_, fromIndex, toIndex);
    MoveAdjust(current_.Y, fromIndex, toIndex);
    MoveAdjust(anchor_.Y, fromIndex, toIndex);
    ClampCurrent();
    RowMoved(fromIndex, toIndex);
    UpdateScrollBars();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::ColumnMoved(int fromIndex, int toIndex) {
    if (OnColumnMoved) OnColumnMoved(this, fromIndex, toIndex);
}

void TCustomGrid::RowMoved(int fromIndex, int toIndex) {
    if (OnRowMoved) OnRowMoved(this, fromIndex, toIndex);
}

// Moves the column to the end and then shrinks the count, so its width and tab stop are dropped
// and OnColumnMoved fires for that move. The only remaining column cannot be deleted.
void TCustomGrid::DeleteColumn(int col) {
    if (col < 0 || col >= colCount_) IndexOutOfRange();
    if (colCount_ == 1) throw EInvalidGridOperation("Cannot delete the last column of a grid");
    MoveColumn(col, colCount_ - 1);
    SetColCount(colCount_ - 1);
}

// Works like DeleteColumn: the row is moved to the end, OnRowMoved fires, and the row count then
// shrinks by one.
void TCustomGrid::DeleteRow(int row) {
    if (row < 0 || row >= rowCount_) IndexOutOfRange();
    if (rowCount_ == 1) throw EInvalidGridOperation("Cannot delete the last row of a grid");
    MoveRow(row, rowCount_ - 1);
    SetRowCount(rowCount_ - 1);
}

// --- painting -------------------------------------------------------------------------------

void TCustomGrid::InvalidateGrid() {
    // Repaints the whole viewport.
    if (detail::GridWidget* view = View()) view->viewport()->update();
}

// The area is widened by the line width so that the cell's right and bottom lines are repainted
// too. Cells that are not visible cause no repaint.
void TCustomGrid::InvalidateCell(int col, int row) {
    detail::GridWidget* view = View();
    const TRect r = CellRect(col, row);
    if (view && r.Width() > 0 && r.Height() > 0)
        view->viewport()->update(QRect(r.Left, r.Top, r.Width() + gridLineWidth_, r.Height() + gridLineWidth_));
}

// With a parent form, the form's active control decides. Without one, focus on either the view or
// the editor counts.
bool TCustomGrid::IsActiveControl() const {
    const TCustomForm* form = GetParentForm(this);
    if (form) return form->ActiveControl() == this;
    const detail::GridWidget* view = View();
    return view && (view->hasFocus() || EditorHasFocus());
}

// Lays out the visible columns and rows in the same order as CellRect. For each row, a first pass
// fills each cell and calls DrawCell, and a second pass draws the shade panels, the focus
// rectangle and the lines over the cells of that row.
void TCustomGrid::Paint(QPainter& painter, const QRect& area) {
    const QColor background = ColorToQColor(Color());
    painter.fillRect(area, background);
    const int clientW = ClientW();
    const int clientH = ClientH();
    std::vector<std::pair<int, int>> cols; // column, x
    int x = 0;
    for (int c = 0; c < colCount_ && x < clientW; ++c) {
        if (c >= fixedCols_ && c < topLeft_.X) continue;
        cols.emplace_back(c, x);
        x += colWidths_[static_cast<std::size_t>(c)] + ColLine(c);
    }
    std::vector<std::pair<int, int>> rows; // row, y
    int y = 0;
    for (int r = 0; r < rowCount_ && y < clientH; ++r) {
        if (r >= fixedRows_ && r < topLeft_.Y) continue;
        rows.emplace_back(r, y);
        y += rowHeights_[static_cast<std::size_t>(r)] + RowLine(r);
    }
    const bool focused = IsActiveControl();
    const TGridRect selection = Selection();
    const QColor fixedLine = ColorToQColor(clBlack);
    // When the background is silver, the lines are gray, so they stay visible.
    const QColor line = ColorToRGB(Color()) == clSilver ? ColorToQColor(clGray) : ColorToQColor(clSilver);
    for (const auto& [row, top] : rows) {
        for (const auto& [col, left] : cols) {
            const int w = colWidths_[static_cast<std::size_t>(col)];
            const int h = rowHeights_[static_cast<std::size_t>(row)];
            const QRect cell(left, top, w, h);
            const int vLine = ColLine(col);
            const int hLine = RowLine(row);
            // Cells whose rectangle, including their lines, does not touch the area being
            // repainted are skipped.
            if (!cell.adjusted(0, 0, vLine, hLine).intersects(area)) continue;
            TGridDrawState state;
            const bool fixed = col < fixedCols_ || row < fixedRows_;
            if (fixed) state += gdFixed;
            else {
                if (focused && col == current_.X && row == current_.Y) state += gdFocused;
                if (selection.Contains(col, row)) state += gdSelected;
            }
            // Selected cells are highlighted, except the focused cell, which is highlighted only
            // with goDrawFocusSelected or row select. Without default drawing nothing is
            // highlighted.
            const bool highlight = defaultDrawing_ && state.Contains(gdSelected) &&
                                   (options_.Contains(goDrawFocusSelected) || options_.Contains(goRowSelect) ||
                                    !state.Contains(gdFocused));
            const QColor fill = fixed ? ColorToQColor(fixedColor_) : highlight ? ColorToQColor(clHighlight) : background;
            // Clipping keeps DrawCell inside its cell. The Detach guard detaches the canvas and
            // restores the painter even if DrawCell throws.
            painter.save();
            painter.setClipRect(cell);
            if (defaultDrawing_) painter.fillRect(cell, fill);
            canvas_->SetPainter(&painter);
            canvas_->Font()->Assign(Font());
            canvas_->Font()->SetColor(highlight ? clHighlightText : Font()->Color());
            canvas_->Brush()->SetStyle(bsSolid);
            canvas_->Brush()->SetColor(fixed ? fixedColor_ : highlight ? clHighlight : Color());
            struct Detach {
                TCanvas* Canvas;
                QPainter& Painter;
                ~Detach() {
                    Canvas->SetPainter(nullptr);
                    Painter.restore();
                }
            } detach{canvas_, painter};
            // DrawCell receives the cell without its lines.
            DrawCell(col, row, Bounds(left, top, w, h), state);
        }
        for (const auto& [col, left] : cols) {
            const int w = colWidths_[static_cast<std::size_t>(col)];
            const int h = rowHeights_[static_cast<std::size_t>(row)];
            const QRect cell(left, top, w, h);
            const int vLine = ColLine(col);
            const int hLine = RowLine(row);
            if (!cell.adjusted(0, 0, vLine, hLine).intersects(area)) continue;
            const bool fixed = col < fixedCols_ || row < fixedRows_;
            const bool focusedCell = !fixed && focused && col == current_.X && row == current_.Y;
            const QColor fill = fixed ? ColorToQColor(fixedColor_) : background;
            // Fixed cells get a raised panel when either fixed-line option is set.
            if (defaultDrawing_ && fixed && (options_.Contains(goFixedVertLine) || options_.Contains(goFixedHorzLine)))
                qDrawShadePanel(&painter, cell, View()->palette(), false, 1);
            // No focus rectangle is drawn with row select, or while the editor is open, because
            // the editor covers the cell.
            if (defaultDrawing_ && focusedCell && !options_.Contains(goRowSelect) && !EditorShowing()) {
                QStyleOptionFocusRect option;
                option.initFrom(View()->viewport());
                option.rect = cell.adjusted(0, 0, -1, -1);
                option.backgroundColor = fill;
                View()->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, View()->viewport());
            }
            const QColor lineColor = fixed ? fixedLine : line;
            if (vLine > 0) painter.fillRect(QRect(left + w, top, vLine, h + hLine), lineColor);
            if (hLine > 0) painter.fillRect(QRect(left, top + h, w + vLine, hLine), lineColor);
        }
    }
}

// Converts the text using the code page of the font's charset, then draws it as a single line, 2
// pixels in from the left and right. It is either centred vertically or placed 2 pixels from the
// top. Drawing goes through canvas_, which has a painter only while Paint runs DrawCell.
void TCustomGrid::DrawCellText(const TRect& rect, const AnsiString& text, TAlignment alignment, bool vCenter) {
    const TFont* font = canvas_->Font();
    const QString shown = AnsiToQString(text, CharsetToCodePage(font->Charset()));
    const QFont qfont = font->ToQFont();
    const QColor color = ColorToQColor(font->Color());
    canvas_->Paint([&](QPainter& painter) {
        painter.setFont(qfont);
        painter.setPen(color);
        const QRect area = vCenter ? QRect(rect.Left + 2, rect.Top, std::max(0, rect.Width() - 4), rect.Height())
                                   : QRect(rect.Left + 2, rect.Top + 2, std::max(0, rect.Width() - 4),
                                           std::max(0, rect.Height() - 2));
        const int flags = static_cast<int>(ToQtAlignment(alignment) | (vCenter ? Qt::AlignVCenter : Qt::AlignTop)) |
                          Qt::TextSingleLine;
        painter.drawText(area, flags, shown);
    });
}

void TCustomGrid::ApplyColor() {
    TWinControl::ApplyColor();
    InvalidateGrid();
}

void TCustomGrid::ApplyFont() {
    TWinControl::ApplyFont();
    InvalidateGrid();
}

// The editor's text is reloaded because converting cell text to display text now gives a different
// result.
void TCustomGrid::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
    InvalidateGrid();
    RefreshEditor();
}

// --- the in-place editor --------------------------------------------------------------------

bool TCustomGrid::CanEditShow() const {
    // Editing must be allowed, row select must be off, editor mode must be on, and either the
    // editor is always shown or the grid is active.
    return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && editorMode_ &&
           (options_.Contains(goAlwaysShowEditor) || IsActiveControl());
}

bool TCustomGrid::CanEditModify() const { return options_.Contains(goEditing); }

// True while the editor serves a cell, even when PlaceEditor has hidden it because that cell has
// scrolled out of view.
bool TCustomGrid::EditorShowing() const { return editor_ && inplace_.X >= 0; }

AnsiString TCustomGrid::EditorText() const {
    return EditorShowing() ? FromDisplay(editor_->Text()) : AnsiString();
}

// The open pick list counts as part of the editor.
bool TCustomGrid::EditorHasFocus() const {
    if (!editor_ || !Widget()) return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == editor_ || editor_->isAncestorOf(focus) || focus == static_cast<const QWidget*>(editor_->PickList()));
}

void TCustomGrid::SetEditorMode(bool editorMode) {
    if (editorMode) ShowEditor();
    else HideEditor();
}

// This only sets the mode; whether the editor actually appears depends on CanEditShow.
void TCustomGrid::ShowEditor() {
    editorMode_ = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor() {
    editorMode_ = false;
    HideEdit();
}

// For a new cell, loads its text, remembers that text for Escape, and configures the button, pick
// list, alignment and font. It then places the editor and gives it focus if the grid has focus or
// is the active control of the active form. A new cell's text is selected entirely.
void TCustomGrid::UpdateEdit() {
    if (!editor_ || !Widget()) return;
    if (!CanEditShow()) {
        HideEdit();
        return;
    }
    // On the same cell, text already typed is kept; only the position and focus are updated.
    const bool newCell = !(inplace_ == current_);
    if (newCell) {
        inplace_ = current_;
        const AnsiString text = GetEditText(current_.X, current_.Y);
        editStartText_ = text;
        const TInplaceEditStyle style = GetEditStyle(current_.X, current_.Y);
        QStringList items;
        if (style.PickList)
            for (int i = 0; i < style.PickList->Count(); ++i) items << ToDisplay(style.PickList->Get(i));
        const TFont* font = style.Font ? style.Font : Font();
        editor_->Configure(style.EditButton, items, ToQtAlignment(style.Alignment), font->ToQFont());
        UpdateScope scope(editUpdating_);
        editor_->SetText(ToDisplay(text));
        editor_->Line()->setReadOnly(!CanEditModify());
    }
    PlaceEditor();
    const TCustomForm* form = GetParentForm(this);
    const bool takeFocus = View()->hasFocus() || (form && form->ActiveControl() == this && form->Active());
    if (takeFocus && editor_->isVisible() && !EditorHasFocus()) editor_->Line()->setFocus();
    if (newCell) editor_->Line()->selectAll();
    InvalidateCell(current_.X, current_.Y);
}

// inplace_ is cleared before the focus moves, so focus handlers already see no editor. editorMode_
// is left unchanged; HideEditor clears it.
void TCustomGrid::HideEdit() {
    if (!editor_ || inplace_.X < 0) return;
    const TGridCoord cell = inplace_;
    const bool hadFocus = EditorHasFocus();
    inplace_ = {-1, -1};
    // The focus stays in the grid, or Qt would move it to another control.
    if (hadFocus && View()) View()->setFocus();
    editor_->ClosePickList();
    editor_->hide();
    InvalidateCell(cell.X, cell.Y);
}

// A cell scrolled out of view hides the editor window but keeps inplace_, so the next call after
// scrolling back shows it again.
void TCustomGrid::PlaceEditor() {
    if (!EditorShowing()) return;
    const TRect r = CellRect(inplace_.X, inplace_.Y);
    if (r.Width() <= 0 || r.Height() <= 0) {
        if (EditorHasFocus() && View()) View()->setFocus();
        editor_->hide();
        return;
    }
    editor_->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    editor_->show();
}

void TCustomGrid::RefreshEditor() {
    if (!EditorShowing()) return;
    UpdateScope scope(editUpdating_);
    editor_->SetText(ToDisplay(GetEditText(inplace_.X, inplace_.Y)));
}

// For subclasses to call when a cell's data changes. The editor is not refreshed while the change
// comes from the grid's own editing, which is the case when editUpdating_ is non-zero.
void TCustomGrid::CellTextChanged(int col, int row) {
    InvalidateCell(col, row);
    if (editUpdating_ == 0 && EditorShowing() && inplace_ == TGridCoord{col, row}) RefreshEditor();
}

// The typed text is written under the counter, so a CellTextChanged caused by SetEditText does not
// overwrite the editor.
void TCustomGrid::EditorTextEdited(const AnsiString& text) {
    if (!EditorShowing() || !CanEditModify()) return;
    UpdateScope scope(editUpdating_);
    SetEditText(inplace_.X, inplace_.Y, text);
}

// Returns whether a visible editor is ready to take the typed key.
bool TCustomGrid::BeginTyping() {
    if (!options_.Contains(goEditing) || !CanEditModify()) return false;
    if (!EditorShowing()) ShowEditor();
    return EditorShowing() && editor_->isVisible();
}

// --- keys -----------------------------------------------------------------------------------

bool TCustomGrid::WantsKey(Word key, TShiftState shift) const {
    // Arrow keys always belong to the grid, Tab only with goTabs and without Alt, and every key
    // belongs to it while the pick list is open.
    if (EditorShowing() && editor_->PickListOpen()) return true;
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return true;
    if (key == VK_TAB) return options_.Contains(goTabs) && !shift.Contains(ssAlt);
    return false;
}

// Runs the base handler first; a handler that sets key to 0 stops all further handling. While the
// pick list is open, only Escape is handled, by closing the list.
void TCustomGrid::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0) return;
    if (EditorShowing() && editor_->PickListOpen()) {
        // The list has the keys; Escape closes it.
        if (key == VK_ESCAPE) {
            editor_->ClosePickList();
            key = 0;
        }
        return;
    }
    const bool ctrl = shift.Contains(ssCtrl);
    // While the editor has focus, most keys stay with the editor. Left, Right, Home and End move
    // between cells only with Ctrl, or, when the editor is always shown, from the matching end of
    // the text.
    if (EditorShowing() && EditorHasFocus()) {
        const QLineEdit* line = editor_->Line();
        const int length = static_cast<int>(line->text().size());
        const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const int end = line->hasSelectedText() ? start + static_cast<int>(line->selectedText().size()) : start;
        // For the text "abc": a caret at 0 gives start 0 and end 0, so leftSide is true. A caret
        // at 3 gives start 3 and end 3, and selecting all gives start 0 and end 3; both make
        // rightSide true.
        const bool leftSide = start == 0 && (end == 0 || end == length);
        const bool rightSide = (start == 0 || end == start) && end == length;
        const bool forward = options_.Contains(goAlwaysShowEditor);
        switch (key) {
        case VK_LEFT:
        case VK_HOME:
            if (!ctrl && !(forward && leftSide)) return;
            break;
        case VK_RIGHT:
        case VK_END:
            if (!ctrl && !(forward && rightSide)) return;
            break;
        case VK_DELETE:
        case VK_INSERT:
        case VK_BACK:
            if (!ctrl) return;
            break;
        // Plain Enter leaves key set, so KeyPress toggles editor mode. Ctrl+Enter clicks the edit
        // button when there is one.
        case VK_RETURN:
            if (ctrl && editor_->HasEditButton()) {
                key = 0;
                EditButtonClick();
            }
            return;
        case VK_DOWN:
            if (shift.Contains(ssAlt) && editor_->HasPickList()) {
                key = 0;
                editor_->OpenPickList();
                return;
            }
            break;
        // Puts back the text the cell had when the edit began, in both the editor and the cell,
        // then closes the editor unless it is always shown.
        case VK_ESCAPE:
            key = 0;
            // The cell gets back the text it had when the edit began.
            if (CanEditModify() && editor_->Text() != ToDisplay(editStartText_)) {
                UpdateScope scope(editUpdating_);
                editor_->SetText(ToDisplay(editStartText_));
                SetEditText(inplace_.X, inplace_.Y, editStartText_);
            }
            if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
            return;
        default: break;
        }
    }
    // Targets are computed and then clamped, and FocusCell runs only when the cell really changes.
    // PgUp and PgDn move by the number of fully visible rows. Shift keeps the anchor when range
    // select is on.
    TGridCoord target = current_;
    const int page = std::max(1, VisibleRowCount());
    bool moveAnchor = !(shift.Contains(ssShift) && options_.Contains(goRangeSelect));
    switch (key) {
    case VK_UP: --target.Y; break;
    case VK_DOWN: ++target.Y; break;
    case VK_PRIOR: target.Y -= page; break;
    case VK_NEXT: target.Y += page; break;
    // With row select, Left and Right scroll horizontally instead of moving the current cell.
    case VK_LEFT:
        if (options_.Contains(goRowSelect)) {
            key = 0;
            SetLeftCol(topLeft_.X - 1);
            return;
        }
        --target.X;
        break;
    case VK_RIGHT:
        if (options_.Contains(goRowSelect)) {
            key = 0;
            SetLeftCol(topLeft_.X + 1);
            return;
        }
        ++target.X;
        break;
    case VK_HOME:
        target.X = fixedCols_;
        if (ctrl) target.Y = fixedRows_;
        break;
    case VK_END:
        target.X = colCount_ - 1;
        if (ctrl) target.Y = rowCount_ - 1;
        break;
    // Tab always collapses the selection. The search stops at a tab stop, or on reaching the
    // current column in another row. For example, with 3 columns, 1 fixed, current (1,1), and
    // column 2 not a tab stop, Tab goes to (1,2). Past the last row, it wraps to the first
    // scrollable row.
    case VK_TAB:
        if (!options_.Contains(goTabs) || shift.Contains(ssAlt)) return;
        moveAnchor = true;
        // The next (previous) tab stop, row by row, wrapping around the grid.
        do {
            if (shift.Contains(ssShift)) {
                if (--target.X < fixedCols_) {
                    target.X = colCount_ - 1;
                    if (--target.Y < fixedRows_) target.Y = rowCount_ - 1;
                }
            } else if (++target.X >= colCount_) {
                target.X = fixedCols_;
                if (++target.Y >= rowCount_) target.Y = fixedRows_;
            }
        } while (!TabStops(target.X) && target.X != current_.X);
        break;
    case VK_F2:
        key = 0;
        ShowEditor();
        return;
    default: return;
    }
    key = 0;
    // For example, PgDn near the end stops on the last row.
    target.X = std::clamp(target.X, fixedCols_, colCount_ - 1);
    target.Y = std::clamp(target.Y, fixedRows_, rowCount_ - 1);
    if (!(target == current_)) FocusCell(target.X, target.Y, moveAnchor);
}

void TCustomGrid::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    // With the pick list open its keys are the list's.
    if (EditorShowing() && editor_->PickListOpen()) return;
    // Enter toggles editor mode unless the editor is always shown.
    if (key == '\r' && !options_.Contains(goAlwaysShowEditor)) {
        key = 0;
        if (editorMode_) HideEditor();
        else ShowEditor();
    }
}

// The editor reappears if editor mode is on, and the repaint shows the focus state.
void TCustomGrid::DoEnter() {
    TWinControl::DoEnter();
    UpdateEdit();
    InvalidateGrid();
}

void TCustomGrid::DoExit() {
    // Leaving the grid closes the editor and ends editor mode, unless the editor is always shown.
    if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
    InvalidateGrid();
    TWinControl::DoExit();
}

// --- mouse ----------------------------------------------------------------------------------

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Converts to client coordinates first and passes those to the base handler. Presses inside
    // the visible editor are left to the editor.
    const TPoint p = WidgetToClient(x, y);
    // A click in the editor is the editor's.
    if (EditorShowing() && editor_->isVisible() && editor_->geometry().contains(QPoint(p.X, p.Y))) return;
    if (button == mbLeft && !shift.Contains(ssDouble)) {
        // A single left click first takes the focus. Column and row sizing hit tests are checked
        // before cells.
        if (CanFocus() && !Focused() && !EditorHasFocus()) {
            SetFocus();
            if (!IsActiveControl()) return; // an exit handler kept the focus elsewhere
        }
        if (const int col = ColSizingIndex(p.X, p.Y); col >= 0) {
            gridState_ = TGridState::ColSizing;
            sizingIndex_ = col;
            sizingStart_ = p.X;
            sizingOrigin_ = colWidths_[static_cast<std::size_t>(col)];
        } else if (const int row = RowSizingIndex(p.X, p.Y); row >= 0) {
            gridState_ = TGridState::RowSizing;
            sizingIndex_ = row;
            sizingStart_ = p.Y;
            sizingOrigin_ = rowHeights_[static_cast<std::size_t>(row)];
        } else {
            const TGridCoord cell = ClientToCell(p.X, p.Y);
            // Presses on fixed cells or outside all cells select nothing.
            if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
                // With editing on, a click on the current cell opens the editor, and a click
                // elsewhere moves there and updates the editor. Without editing, a drag selection
                // starts, and Shift with range select extends it from the anchor.
                if (options_.Contains(goEditing)) {
                    if (cell == current_ && !options_.Contains(goRowSelect)) ShowEditor();
                    else {
                        MoveCurrent(cell.X, cell.Y, true, true);
                        UpdateEdit();
                    }
                    Click();
                } else {
                    gridState_ = TGridState::Selecting;
                    if (shift.Contains(ssShift) && options_.Contains(goRangeSelect))
                        MoveCurrent(cell.X, cell.Y, false, true);
                    else MoveCurrent(cell.X, cell.Y, true, true);
                }
            }
        }
    }
    TWinControl::MouseDown(button, shift, p.X, p.Y);
}

// While selecting, positions over fixed cells are pulled to the first scrollable column or row,
// and positions outside all cells are ignored. While sizing, the new size is the starting size
// plus the drag distance, at least 1: a width of 64 pressed at x=100 and moved to x=90 becomes 54.
// With no button held, only the cursor shape changes.
void TCustomGrid::MouseMove(TShiftState shift, int x, int y) {
    const TPoint p = WidgetToClient(x, y);
    detail::GridWidget* view = View();
    switch (gridState_) {
    case TGridState::Selecting: {
        TGridCoord cell = ClientToCell(p.X, p.Y);
        if (cell.X < 0) break;
        cell.X = std::max(cell.X, fixedCols_);
        cell.Y = std::max(cell.Y, fixedRows_);
        if (!(cell == current_) && options_.Contains(goRangeSelect)) MoveCurrent(cell.X, cell.Y, false, true);
        break;
    }
    case TGridState::ColSizing:
        SetColWidths(sizingIndex_, std::max(1, sizingOrigin_ + p.X - sizingStart_));
        break;
    case TGridState::RowSizing:
        SetRowHeights(sizingIndex_, std::max(1, sizingOrigin_ + p.Y - sizingStart_));
        break;
    case TGridState::Normal:
        if (view) {
            if (ColSizingIndex(p.X, p.Y) >= 0) view->viewport()->setCursor(Qt::SplitHCursor);
            else if (RowSizingIndex(p.X, p.Y) >= 0) view->viewport()->setCursor(Qt::SplitVCursor);
            else view->viewport()->unsetCursor();
        }
        break;
    }
    TWinControl::MouseMove(shift, p.X, p.Y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const TPoint p = WidgetToClient(x, y);
    const TGridState state = gridState_;
    // The state is reset before the handlers run. Ending a drag selection updates the editor and
    // fires Click.
    gridState_ = TGridState::Normal;
    if (state == TGridState::Selecting) {
        UpdateEdit();
        Click();
    }
    // Releases over the visible editor are not forwarded.
    if (state == TGridState::Normal && EditorShowing() && editor_->isVisible() &&
        editor_->geometry().contains(QPoint(p.X, p.Y)))
        return;
    TWinControl::MouseUp(button, shift, p.X, p.Y);
}

// --- form resources -------------------------------------------------------------------------

bool TCustomGrid::ReadFormData(std::string_view name, const TFormValue& value) {
    // Reads ColWidths or RowHeights as a list of integers. The column or row count must already be
    // set, because extra values throw. Fewer values leave the remaining sizes untouched. Each
    // value goes through the setter, so a negative value becomes 0.
    const bool widths = AnsiSameText(name, "ColWidths", CP_WESTERN);
    const bool heights = AnsiSameText(name, "RowHeights", CP_WESTERN);
    if (!widths && !heights) return false;
    if (value.Kind != TFormValueKind::List) throw EPropertyError("a list of integers expected");
    const int count = widths ? colCount_ : rowCount_;
    if (static_cast<int>(value.Items.size()) > count)
        throw EPropertyError(std::to_string(value.Items.size()) + " values for " + std::to_string(count) +
                             (widths ? " columns" : " rows"));
    for (std::size_t i = 0; i < value.Items.size(); ++i) {
        const TFormValue& item = value.Items[i];
        if (item.Kind != TFormValueKind::Integer) throw EPropertyError("a list of integers expected");
        if (widths) SetColWidths(static_cast<int>(i), static_cast<int>(item.Integer));
        else SetRowHeights(static_cast<int>(i), static_cast<int>(item.Integer));
    }
    return true;
}

} // namespace qmx
