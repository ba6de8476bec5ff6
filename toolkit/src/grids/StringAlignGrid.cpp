/*
 * Extends the string grid with per-cell, per-row and per-column settings (alignment, fonts, hints,
 * pick lists, an edit button and tick-box columns), kept in three sparse maps that hold entries
 * only for lines and cells given a setting. Lookups run from the most specific to the least: the
 * cell, then its row, then its column, then the grid default. Tick-box columns hook into text
 * storage (StoredText), keys, mouse and drawing, so their scrolling cells are kept to one of two
 * values. Moves and resizes remap or prune the maps so that settings stay with their cells.
 */
#include "qmx/toolkit/StringAlignGrid.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

namespace {

// Where a position goes when the line at fromIndex moves to toIndex.
int MovedIndex(int index, int fromIndex, int toIndex) {
    // Example for a move from 1 to 3: index 1 becomes 3, 2 becomes 1 and 3 becomes 2, while 0 and
    // 4 stay. A move from 3 to 1 maps 3 to 1, 1 to 2 and 2 to 3.
    if (index == fromIndex) return toIndex;
    // Moving forward shifts the lines between the old and new place back by one, to fill the gap.
    if (fromIndex < toIndex && index > fromIndex && index <= toIndex) return index - 1;
    // Moving backward shifts the lines between the new and old place forward by one.
    if (fromIndex > toIndex && index >= toIndex && index < fromIndex) return index + 1;
    return index;
}

// Builds a new map with every key passed through newKey. The values are moved out of the source,
// so the caller must replace the source with the result. Keys stay distinct because MovedIndex is
// a permutation.
template <class Map, class F>
Map Remapped(Map& map, F newKey) {
    Map result;
    for (auto& [key, value] : map) result.emplace(newKey(key), std::move(value));
    return result;
}

} // namespace

const TClassInfo& TStringAlignGrid::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TStringAlignGrid>("TStringAlignGrid", &inherited::StaticClassInfo())
            .Property("Alignment", &TStringAlignGrid::Alignment, &TStringAlignGrid::SetAlignment).Default(taLeftJustify)
            .Property("OnEditButtonClick", &TStringAlignGrid::OnEditButtonClick)
            .Property("OnShowHintCell", &TStringAlignGrid::OnShowHintCell)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TStringAlignGrid);

TStringAlignGrid::TStringAlignGrid(TComponent* owner) : TStringGrid(owner) {}

TStringAlignGrid::~TStringAlignGrid() = default;

// Throws rather than clamping, so setters given a bad column never create a map entry.
void TStringAlignGrid::CheckCol(int col) const {
    if (col < 0 || col >= ColCount()) throw EInvalidGridOperation("Grid index out of range");
}

void TStringAlignGrid::CheckRow(int row) const {
    if (row < 0 || row >= RowCount()) throw EInvalidGridOperation("Grid index out of range");
}

// Unlike operator[] on the map, this never creates an entry and returns null when the column has
// no settings. The const_cast lets const getters and the Reset methods share one lookup.
TStringAlignGrid::TLineExtra* TStringAlignGrid::FindCol(int col) const {
    const auto it = colExtras_.find(col);
    return it == colExtras_.end() ? nullptr : const_cast<TLineExtra*>(&it->second);
}

TStringAlignGrid::TLineExtra* TStringAlignGrid::FindRow(int row) const {
    const auto it = rowExtras_.find(row);
    return it == rowExtras_.end() ? nullptr : const_cast<TLineExtra*>(&it->second);
}

TStringAlignGrid::TCellExtra* TStringAlignGrid::FindCell(int col, int row) const {
    const auto it = cellExtras_.find({col, row});
    return it == cellExtras_.end() ? nullptr : const_cast<TCellExtra*>(&it->second);
}

// Each new font starts as a copy of the grid font, so it looks the same until changed. Any later
// change repaints the whole grid. The caller takes ownership by wrapping it in a smart pointer.
TFont* TStringAlignGrid::NewFont() {
    auto* font = new TFont;
    font->Assign(Font());
    font->OnChange = TNotifyEvent(this, [this](TObject*) { InvalidateGrid(); });
    return font;
}

TStringList* TStringAlignGrid::NewPickList() { return new TStringList; }

// --- alignment ------------------------------------------------------------------------------

void TStringAlignGrid::SetAlignment(TAlignment alignment) {
    // There is no range to check, because this is the fallback used by every cell that lacks its
    // own alignment.
    alignment_ = alignment;
    InvalidateGrid();
}

// Order of precedence: the cell, then the row, then the column, then the grid default. A row
// setting therefore beats a column setting: with row 2 set to right and column 1 set to centre,
// cell (1, 2) is drawn right-aligned.
TAlignment TStringAlignGrid::AlignCell(int col, int row) const {
    CheckCell(col, row);
    if (const TCellExtra* cell = FindCell(col, row); cell && cell->Alignment) return *cell->Alignment;
    if (const TLineExtra* line = FindRow(row); line && line->Alignment) return *line->Alignment;
    if (const TLineExtra* line = FindCol(col); line && line->Alignment) return *line->Alignment;
    return alignment_;
}

void TStringAlignGrid::SetAlignCell(int col, int row, TAlignment alignment) {
    CheckCell(col, row);
    // operator[] creates the cell's entry if this is its first setting.
    cellExtras_[{col, row}].Alignment = alignment;
    InvalidateCell(col, row);
}

bool TStringAlignGrid::HasAlignCell(int col, int row) const {
    const TCellExtra* cell = FindCell(col, row);
    return cell && cell->Alignment;
}

// No range check: resetting a cell that has no entry only repaints it.
void TStringAlignGrid::ResetAlignCell(int col, int row) {
    if (TCellExtra* cell = FindCell(col, row)) {
        cell->Alignment.reset();
        // An entry left with no settings is removed, so the map holds only cells that have some
        // override.
        if (cell->Empty()) cellExtras_.erase({col, row});
    }
    InvalidateCell(col, row);
}

// Unlike AlignCell, this looks only at the column and ignores row and cell settings.
TAlignment TStringAlignGrid::AlignCol(int col) const {
    CheckCol(col);
    const TLineExtra* line = FindCol(col);
    return line && line->Alignment ? *line->Alignment : alignment_;
}

void TStringAlignGrid::SetAlignCol(int col, TAlignment alignment) {
    CheckCol(col);
    colExtras_[col].Alignment = alignment;
    InvalidateGrid();
}

void TStringAlignGrid::ResetAlignCol(int col) {
    if (TLineExtra* line = FindCol(col)) line->Alignment.reset();
    InvalidateGrid();
}

TAlignment TStringAlignGrid::AlignRow(int row) const {
    CheckRow(row);
    const TLineExtra* line = FindRow(row);
    return line && line->Alignment ? *line->Alignment : alignment_;
}

void TStringAlignGrid::SetAlignRow(int row, TAlignment alignment) {
    CheckRow(row);
    rowExtras_[row].Alignment = alignment;
    InvalidateGrid();
}

void TStringAlignGrid::ResetAlignRow(int row) {
    if (TLineExtra* line = FindRow(row)) line->Alignment.reset();
    InvalidateGrid();
}

// --- fonts ----------------------------------------------------------------------------------

TFont* TStringAlignGrid::CellFont(int col, int row) {
    CheckCell(col, row);
    // Simply asking for a cell's font gives the cell its own font object, created and owned here,
    // and later changes to that object repaint the grid through NewFont's change handler.
    TCellExtra& cell = cellExtras_[{col, row}];
    if (!cell.Font) {
        cell.Font.reset(NewFont());
        InvalidateCell(col, row);
    }
    return cell.Font.get();
}

bool TStringAlignGrid::HasCellFont(int col, int row) const {
    const TCellExtra* cell = FindCell(col, row);
    return cell && cell->Font;
}

void TStringAlignGrid::ResetCellFont(int col, int row) {
    if (TCellExtra* cell = FindCell(col, row)) {
        cell->Font.reset();
        if (cell->Empty()) cellExtras_.erase({col, row});
    }
    InvalidateGrid();
}

TFont* TStringAlignGrid::ColFont(int col) {
    CheckCol(col);
    TLineExtra& line = colExtras_[col];
    if (!line.Font) line.Font.reset(NewFont());
    return line.Font.get();
}

bool TStringAlignGrid::HasColFont(int col) const {
    const TLineExtra* line = FindCol(col);
    return line && line->Font;
}

void TStringAlignGrid::ResetColFont(int col) {
    if (TLineExtra* line = FindCol(col)) line->Font.reset();
    InvalidateGrid();
}

TFont* TStringAlignGrid::FixedColFont(int col) {
    CheckCol(col);
    TLineExtra& line = colExtras_[col];
    if (!line.FixedFont) line.FixedFont.reset(NewFont());
    return line.FixedFont.get();
}

bool TStringAlignGrid::HasFixedColFont(int col) const {
    const TLineExtra* line = FindCol(col);
    return line && line->FixedFont;
}

void TStringAlignGrid::ResetFixedColFont(int col) {
    if (TLineExtra* line = FindCol(col)) line->FixedFont.reset();
    InvalidateGrid();
}

TFont* TStringAlignGrid::RowFont(int row) {
    CheckRow(row);
    TLineExtra& line = rowExtras_[row];
    if (!line.Font) line.Font.reset(NewFont());
    return line.Font.get();
}

bool TStringAlignGrid::HasRowFont(int row) const {
    const TLineExtra* line = FindRow(row);
    return line && line->Font;
}

void TStringAlignGrid::ResetRowFont(int row) {
    if (TLineExtra* line = FindRow(row)) line->Font.reset();
    InvalidateGrid();
}

TFont* TStringAlignGrid::FixedRowFont(int row) {
    CheckRow(row);
    TLineExtra& line = rowExtras_[row];
    if (!line.FixedFont) line.FixedFont.reset(NewFont());
    return line.FixedFont.get();
}

bool TStringAlignGrid::HasFixedRowFont(int row) const {
    const TLineExtra* line = FindRow(row);
    return line && line->FixedFont;
}

void TStringAlignGrid::ResetFixedRowFont(int row) {
    if (TLineExtra* line = FindRow(row)) line->FixedFont.reset();
    InvalidateGrid();
}

// Fixed and scrolling cells use separate line fonts: a fixed cell never takes a row's or column's
// plain Font, and a scrolling cell never takes a FixedFont. For example, in fixed column 0, row 3,
// with a FixedFont on column 0 and a Font on row 3, the column's FixedFont wins.
const TFont* TStringAlignGrid::EffectiveFont(int col, int row) const {
    CheckCell(col, row);
    if (const TCellExtra* cell = FindCell(col, row); cell && cell->Font) return cell->Font.get();
    // A cell counts as fixed if it lies in either a fixed column or a fixed row.
    const bool fixed = col < FixedCols() || row < FixedRows();
    const TLineExtra* rowLine = FindRow(row);
    const TLineExtra* colLine = FindCol(col);
    if (fixed) {
        if (rowLine && rowLine->FixedFont) return rowLine->FixedFont.get();
        if (colLine && colLine->FixedFont) return colLine->FixedFont.get();
    } else {
        if (rowLine && rowLine->Font) return rowLine->Font.get();
        if (colLine && colLine->Font) return colLine->Font.get();
    }
    return Font();
}

// --- hints ----------------------------------------------------------------------------------

AnsiString TStringAlignGrid::CellHint(int col, int row) const {
    CheckCell(col, row);
    const TCellExtra* cell = FindCell(col, row);
    return cell ? cell->Hint : AnsiString();
}

void TStringAlignGrid::SetCellHint(int col, int row, const AnsiString& hint) {
    CheckCell(col, row);
    // An empty hint is never stored: it clears any existing hint and may drop the cell's entry,
    // and it never creates one.
    if (hint.empty()) {
        if (TCellExtra* cell = FindCell(col, row)) {
            cell->Hint.clear();
            if (cell->Empty()) cellExtras_.erase({col, row});
        }
        return;
    }
    cellExtras_[{col, row}].Hint = hint;
}

void TStringAlignGrid::WndProc(TMessage& message) {
    // Hint requests are handled here in full and are not passed on to the base grid.
    if (message.Msg == CM_HINTSHOW) {
        HintShow(message);
        return;
    }
    TStringGrid::WndProc(message);
}

void TStringAlignGrid::HintShow(TMessage& message) {
    auto* info = reinterpret_cast<THintInfo*>(message.LParam);
    if (!info) return;
    // The cursor position arrives in widget coordinates and is converted to client coordinates for
    // the cell lookup.
    const TPoint p = WidgetToClient(info->CursorPos.X, info->CursorPos.Y);
    int col = -1;
    int row = -1;
    MouseToCell(p.X, p.Y, col, row);
    if (col < 0 || row < 0) return; // outside the cells: the grid's own hint
    AnsiString hint = CellHint(col, row);
    // A cell without its own hint falls back to the hint text already in the request.
    if (hint.empty()) hint = info->HintStr;
    bool canShow = !hint.empty();
    // The handler may rewrite the text and veto showing it through canShow.
    if (OnShowHintCell) OnShowHintCell(this, col, row, hint, canShow);
    info->HintStr = hint;
    const TRect cell = CellRect(col, row);
    const TPoint origin = ClientToWidget(cell.Left, cell.Top);
    // The hint is tied to the cell's rectangle, converted back to widget coordinates to match
    // CursorPos.
    info->CursorRect = Bounds(origin.X, origin.Y, cell.Width(), cell.Height());
    // Result is 0 only when canShow is still set and the text is non-empty; otherwise it is 1.
    message.Result = canShow && !hint.empty() ? 0 : 1;
}

// --- in-place editing -----------------------------------------------------------------------

bool TStringAlignGrid::ColEditButton(int col) const {
    // No range check: any column without an entry, including one out of range, reads as having no
    // button.
    const TLineExtra* line = FindCol(col);
    return line && line->EditButton;
}

void TStringAlignGrid::SetColEditButton(int col, bool editButton) {
    CheckCol(col);
    colExtras_[col].EditButton = editButton;
}

TStrings* TStringAlignGrid::CellPickList(int col, int row) {
    CheckCell(col, row);
    // As with fonts, asking for the list creates an empty one that the grid owns, and the caller
    // fills it in place.
    TCellExtra& cell = cellExtras_[{col, row}];
    if (!cell.PickList) cell.PickList.reset(NewPickList());
    return cell.PickList.get();
}

bool TStringAlignGrid::HasCellPickList(int col, int row) const {
    const TCellExtra* cell = FindCell(col, row);
    return cell && cell->PickList;
}

void TStringAlignGrid::ResetCellPickList(int col, int row) {
    if (TCellExtra* cell = FindCell(col, row)) {
        cell->PickList.reset();
        if (cell->Empty()) cellExtras_.erase({col, row});
    }
}

TStrings* TStringAlignGrid::ColPickList(int col) {
    CheckCol(col);
    TLineExtra& line = colExtras_[col];
    if (!line.PickList) line.PickList.reset(NewPickList());
    return line.PickList.get();
}

bool TStringAlignGrid::HasColPickList(int col) const {
    const TLineExtra* line = FindCol(col);
    return line && line->PickList;
}

void TStringAlignGrid::ResetColPickList(int col) {
    if (TLineExtra* line = FindCol(col)) line->PickList.reset();
}

TStrings* TStringAlignGrid::RowPickList(int row) {
    CheckRow(row);
    TLineExtra& line = rowExtras_[row];
    if (!line.PickList) line.PickList.reset(NewPickList());
    return line.PickList.get();
}

bool TStringAlignGrid::HasRowPickList(int row) const {
    const TLineExtra* line = FindRow(row);
    return line && line->PickList;
}

void TStringAlignGrid::ResetRowPickList(int row) {
    if (TLineExtra* line = FindRow(row)) line->PickList.reset();
}

const TStrings* TStringAlignGrid::EffectivePickList(int col, int row) const {
    CheckCell(col, row);
    // Empty lists are skipped, so an empty cell list created by CellPickList does not hide a row
    // or column list. The result is null when no level has any items.
    if (const TCellExtra* cell = FindCell(col, row); cell && cell->PickList && cell->PickList->Count() > 0)
        return cell->PickList.get();
    if (const TLineExtra* line = FindRow(row); line && line->PickList && line->PickList->Count() > 0)
        return line->PickList.get();
    if (const TLineExtra* line = FindCol(col); line && line->PickList && line->PickList->Count() > 0)
        return line->PickList.get();
    return nullptr;
}

// Only the column decides the edit button. The font is left null when it is the grid's own, so the
// editor keeps its default.
TCustomGrid::TInplaceEditStyle TStringAlignGrid::GetEditStyle(int col, int row) const {
    TInplaceEditStyle style;
    style.EditButton = ColEditButton(col);
    style.PickList = EffectivePickList(col, row);
    style.Alignment = AlignCell(col, row);
    const TFont* font = EffectiveFont(col, row);
    style.Font = font != Font() ? font : nullptr;
    return style;
}

void TStringAlignGrid::EditButtonClick() {
    if (OnEditButtonClick) OnEditButtonClick(this);
}

// --- tick boxes -----------------------------------------------------------------------------

bool TStringAlignGrid::ColCheckBox(int col) const {
    const TLineExtra* line = FindCol(col);
    return line && line->CheckBox;
}

void TStringAlignGrid::SetColCheckBox(int col, const AnsiString& checkedValue, const AnsiString& uncheckedValue) {
    CheckCol(col);
    // Equal values would make Checked and StoredText unable to tell the two states apart.
    if (checkedValue == uncheckedValue)
        throw EInvalidGridOperation("The ticked and unticked values of a tick box must differ");
    TLineExtra& line = colExtras_[col];
    line.CheckBox = true;
    line.CheckedValue = checkedValue;
    line.UncheckedValue = uncheckedValue;
    // Every scrolling cell of the column takes one of the two values.
    for (int row = FixedRows(); row < RowCount(); ++row) SetCells(col, row, Cells(col, row));
    // CanEditShow is now false for the current cell, so an editor open on this column is closed.
    if (Row() >= FixedRows() && Col() == col) HideEditor();
    InvalidateGrid();
}

void TStringAlignGrid::RemoveColCheckBox(int col) {
    // The two values are kept, but they are no longer reported and the cells keep their text.
    if (TLineExtra* line = FindCol(col)) line->CheckBox = false;
    InvalidateGrid();
}

AnsiString TStringAlignGrid::ColCheckedValue(int col) const {
    const TLineExtra* line = FindCol(col);
    return line && line->CheckBox ? line->CheckedValue : AnsiString();
}

AnsiString TStringAlignGrid::ColUncheckedValue(int col) const {
    const TLineExtra* line = FindCol(col);
    return line && line->CheckBox ? line->UncheckedValue : AnsiString();
}

// Fixed rows never hold tick boxes. Every bound is checked, so this is safe to call with any
// coordinates, such as -1 from a click outside the cells.
bool TStringAlignGrid::IsCheckCell(int col, int row) const {
    return row >= FixedRows() && row < RowCount() && col >= 0 && col < ColCount() && ColCheckBox(col);
}

bool TStringAlignGrid::Checked(int col, int row) const {
    // FindCol cannot be null here, because IsCheckCell already required the column's CheckBox
    // flag.
    return IsCheckCell(col, row) && Cells(col, row) == FindCol(col)->CheckedValue;
}

void TStringAlignGrid::SetChecked(int col, int row, bool checked) {
    if (!IsCheckCell(col, row)) throw EInvalidGridOperation("Not a tick-box cell");
    const TLineExtra* line = FindCol(col);
    SetCells(col, row, checked ? line->CheckedValue : line->UncheckedValue);
}

// Called by SetCells for every write. In a tick-box cell, any text other than the ticked value is
// stored as the unticked value.
AnsiString TStringAlignGrid::StoredText(int col, int row, const AnsiString& text) const {
    if (!IsCheckCell(col, row)) return text;
    const TLineExtra* line = FindCol(col);
    return text == line->CheckedValue ? line->CheckedValue : line->UncheckedValue;
}

void TStringAlignGrid::ToggleCheckBox(int col, int row) {
    // The toggle goes through SetEditText, as typed edits do, so the base grid's edit-text
    // handling runs too. It does nothing unless editing is enabled.
    if (!IsCheckCell(col, row) || !Options().Contains(goEditing)) return;
    const TLineExtra* line = FindCol(col);
    SetEditText(col, row, Checked(col, row) ? line->UncheckedValue : line->CheckedValue);
}

bool TStringAlignGrid::CanEditShow() const {
    return TStringGrid::CanEditShow() && !IsCheckCell(Col(), Row());
}

// Calling TWinControl::KeyPress instead of TStringGrid::KeyPress keeps the space from reaching the
// grid's text editing.
void TStringAlignGrid::KeyPress(char& key) {
    if (key == ' ' && IsCheckCell(Col(), Row()) && Options().Contains(goEditing)) {
        TWinControl::KeyPress(key); // OnKeyPress first
        // The handler may change or clear the key, and only a space that survives it toggles.
        if (key == ' ') {
            key = 0;
            ToggleCheckBox(Col(), Row());
        }
        return;
    }
    TStringGrid::KeyPress(key);
}

void TStringAlignGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The clicked cell is found before the base handler runs, because the base may move the
    // current cell. The toggle then fires only if that cell is current afterwards.
    const TPoint p = WidgetToClient(x, y);
    int col = -1;
    int row = -1;
    MouseToCell(p.X, p.Y, col, row);
    TStringGrid::MouseDown(button, shift, x, y);
    // A click on a tick box that became (or was) the current cell toggles it.
    if (button == mbLeft && !shift.Contains(ssDouble) && col == Col() && row == Row() && IsCheckCell(col, row) &&
        IsActiveControl())
        ToggleCheckBox(col, row);
}

// --- drawing --------------------------------------------------------------------------------

void TStringAlignGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    TCanvas* canvas = Canvas();
    if (DefaultDrawing()) {
        if (IsCheckCell(col, row)) {
            if (QWidget* widget = Widget()) {
                QStyleOptionButton option;
                option.initFrom(widget);
                // The box is at most 13 pixels and centred. For an 80 by 20 cell it is 13 by 13,
                // placed 33 pixels from the left and 3 from the top.
                const int size = std::min({13, rect.Width(), rect.Height()});
                option.rect = QRect(rect.Left + (rect.Width() - size) / 2, rect.Top + (rect.Height() - size) / 2, size, size);
                option.state = (Enabled() ? QStyle::State_Enabled : QStyle::State_None) |
                               (Checked(col, row) ? QStyle::State_On : QStyle::State_Off);
                canvas->Paint([&](QPainter& painter) {
                    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
                });
            }
        } else {
            const TFont* font = EffectiveFont(col, row);
            if (font != Font()) {
                // A selected cell keeps the highlight's text colour.
                const TColor color = canvas->Font()->Color();
                canvas->Font()->Assign(font);
                if (color != Font()->Color()) canvas->Font()->SetColor(color);
            }
            DrawCellText(rect, Cells(col, row), AlignCell(col, row), true);
        }
    }
    // The cell's own drawing: OnDrawCell, not the plain string grid's text.
    TDrawGrid::DrawCell(col, row, rect, state);
}

// --- moving and resizing --------------------------------------------------------------------

void TStringAlignGrid::ColumnMoved(int fromIndex, int toIndex) {
    // The extras are remapped before the base call moves the cell texts, so both end up keyed by
    // the new positions. Cell keys are (column, row), so only the first part moves here.
    colExtras_ = Remapped(colExtras_, [&](int col) { return MovedIndex(col, fromIndex, toIndex); });
    cellExtras_ = Remapped(cellExtras_, [&](const std::pair<int, int>& key) {
        return std::pair{MovedIndex(key.first, fromIndex, toIndex), key.second};
    });
    TStringGrid::ColumnMoved(fromIndex, toIndex);
}

void TStringAlignGrid::RowMoved(int fromIndex, int toIndex) {
    rowExtras_ = Remapped(rowExtras_, [&](int row) { return MovedIndex(row, fromIndex, toIndex); });
    cellExtras_ = Remapped(cellExtras_, [&](const std::pair<int, int>& key) {
        return std::pair{key.first, MovedIndex(key.second, fromIndex, toIndex)};
    });
    TStringGrid::RowMoved(fromIndex, toIndex);
}

void TStringAlignGrid::DimensionsChanged(int oldColCount, int oldRowCount) {
    // The base call runs first, so ColCount, RowCount and the cell storage already have the new
    // size when pruning and ticking start.
    TStringGrid::DimensionsChanged(oldColCount, oldRowCount);
    // Settings of cells, columns and rows that are gone go with them.
    std::erase_if(colExtras_, [this](const auto& entry) { return entry.first >= ColCount(); });
    std::erase_if(rowExtras_, [this](const auto& entry) { return entry.first >= RowCount(); });
    std::erase_if(cellExtras_, [this](const auto& entry) {
        return entry.first.first >= ColCount() || entry.first.second >= RowCount();
    });
    // New rows start unticked.
    for (int row = std::max(oldRowCount, FixedRows()); row < RowCount(); ++row)
        for (const auto& [col, line] : colExtras_)
            if (line.CheckBox) SetCells(col, row, line.UncheckedValue);
}

} // namespace qmx
