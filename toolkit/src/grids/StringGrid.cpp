/*
 * Holds a text and an object for every cell in a row-major table, so cells_[row][col] must always
 * match RowCount and ColCount. Every write goes through SetCells, which lets a subclass normalise
 * text through StoredText and reports only real changes through CellTextChanged. Cols and Rows
 * hand out cached string-list views of single lines. Moves and resizes update the table before
 * passing on to TDrawGrid, and form loading fills cells from a "Cells" list.
 */
#include "qmx/toolkit/StringGrid.h"

#include <algorithm>

#include "grids/StringGridStrings.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TStringGrid::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TStringGrid>("TStringGrid", &inherited::StaticClassInfo()).Build();
    return info;
}

QMX_REGISTER_CLASS(TStringGrid);

TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) {
    // The table starts at the grid's initial size.
    cells_.assign(static_cast<std::size_t>(RowCount()), std::vector<TCell>(static_cast<std::size_t>(ColCount())));
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::CheckCell(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        throw EInvalidGridOperation("Grid index out of range");
}

// Index order is row first, then column, which is the reverse of the parameter order.
TStringGrid::TCell& TStringGrid::CellAt(int col, int row) {
    CheckCell(col, row);
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

const TStringGrid::TCell& TStringGrid::CellAt(int col, int row) const {
    CheckCell(col, row);
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

AnsiString TStringGrid::Cells(int col, int row) const { return CellAt(col, row).Text; }

void TStringGrid::SetCells(int col, int row, const AnsiString& text) {
    TCell& cell = CellAt(col, row);
    const AnsiString stored = StoredText(col, row, text);
    // Comparing the stored form, not the raw text, means that a write which normalises to the
    // current value reports nothing.
    if (cell.Text == stored) return;
    cell.Text = stored;
    CellTextChanged(col, row);
}

TObject* TStringGrid::Objects(int col, int row) const { return CellAt(col, row).Object; }

void TStringGrid::SetObjects(int col, int row, TObject* object) { CellAt(col, row).Object = object; }

TStrings* TStringGrid::Cols(int col) const {
    if (col < 0 || col >= ColCount()) throw EInvalidGridOperation("Grid index out of range");
    // Each line's view is created on first use and cached, so repeated calls return the same
    // object.
    auto& list = colLists_[col];
    if (!list) list = std::make_unique<detail::StringGridStrings>(const_cast<TStringGrid*>(this), col, true);
    return list.get();
}

// Copies the strings into the column's cells and does not keep the passed list.
void TStringGrid::SetCols(int col, TStrings* strings) { Cols(col)->Assign(strings); }

TStrings* TStringGrid::Rows(int row) const {
    if (row < 0 || row >= RowCount()) throw EInvalidGridOperation("Grid index out of range");
    auto& list = rowLists_[row];
    if (!list) list = std::make_unique<detail::StringGridStrings>(const_cast<TStringGrid*>(this), row, false);
    return list.get();
}

void TStringGrid::SetRows(int row, TStrings* strings) { Rows(row)->Assign(strings); }

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (DefaultDrawing()) DrawCellText(rect, Cells(col, row), taLeftJustify, false);
    TDrawGrid::DrawCell(col, row, rect, state);
}

AnsiString TStringGrid::GetEditText(int col, int row) {
    AnsiString value = Cells(col, row);
    // The handler changes only the text handed to the editor, not the cell.
    if (OnGetEditText) OnGetEditText(this, col, row, value);
    return value;
}

void TStringGrid::SetEditText(int col, int row, const AnsiString& value) {
    // The cell is stored before the base class is told of the edit.
    SetCells(col, row, value);
    TDrawGrid::SetEditText(col, row, value);
}

void TStringGrid::ColumnMoved(int fromIndex, int toIndex) {
    // Each row vector moves its cell by erasing and inserting it. For [a, b, c, d] moving 0 to 2,
    // this gives [b, c, a, d].
    for (auto& row : cells_) {
        TCell cell = row[static_cast<std::size_t>(fromIndex)];
        row.erase(row.begin() + fromIndex);
        row.insert(row.begin() + toIndex, cell);
    }
    TDrawGrid::ColumnMoved(fromIndex, toIndex);
}

void TStringGrid::RowMoved(int fromIndex, int toIndex) {
    std::vector<TCell> row = std::move(cells_[static_cast<std::size_t>(fromIndex)]);
    cells_.erase(cells_.begin() + fromIndex);
    cells_.insert(cells_.begin() + toIndex, std::move(row));
    TDrawGrid::RowMoved(fromIndex, toIndex);
}

void TStringGrid::DimensionsChanged(int oldColCount, int oldRowCount) {
    // Cells beyond the new size are dropped; new ones start empty.
    cells_.resize(static_cast<std::size_t>(RowCount()));
    for (auto& row : cells_) row.resize(static_cast<std::size_t>(ColCount()));
    TDrawGrid::DimensionsChanged(oldColCount, oldRowCount);
}

bool TStringGrid::ReadFormData(std::string_view name, const TFormValue& value) {
    // The name is matched case-insensitively, and any other name goes to the base class.
    if (!AnsiSameText(name, "Cells", CP_WESTERN)) return TDrawGrid::ReadFormData(name, value);
    if (value.Kind != TFormValueKind::List || value.Items.size() % 3 != 0)
        throw EPropertyError("a list of column, row and text triples expected");
    // The items form a flat list of triples. For example, [0, 1, "x", 2, 1, "y"] sets cells (0, 1)
    // and (2, 1). If a later triple fails, the earlier ones stay applied.
    for (std::size_t i = 0; i < value.Items.size(); i += 3) {
        const TFormValue& col = value.Items[i];
        const TFormValue& row = value.Items[i + 1];
        const TFormValue& text = value.Items[i + 2];
        if (col.Kind != TFormValueKind::Integer || row.Kind != TFormValueKind::Integer ||
            text.Kind != TFormValueKind::String)
            throw EPropertyError("a list of column, row and text triples expected");
        if (col.Integer < 0 || col.Integer >= ColCount() || row.Integer < 0 || row.Integer >= RowCount())
            throw EPropertyError("cell (" + std::to_string(col.Integer) + ", " + std::to_string(row.Integer) +
                                 ") is outside the grid");
        SetCells(static_cast<int>(col.Integer), static_cast<int>(row.Integer), text.Text);
    }
    return true;
}

} // namespace qmx
