// The code converter's rules for grids: the plain string grid and the align grid with its
// per-cell, per-column and per-row settings.
#include "language/CodeConverter.h"
#include "language/CodeConverterRules.h"
#include "qmx/toolkit/StringAlignGrid.h"

namespace qmx::code_conversion {

namespace {

void ConvertCell(TStringGrid* grid, int col, int row, const TextConversion& convert) {
    const AnsiString text = grid->Cells(col, row);
    if (!text.empty()) grid->SetCells(col, row, convert(text));
}

} // namespace

void ConvertStringGrid(TStringGrid* grid, const TextConversion& convert) {
    for (int col = 0; col < grid->ColCount(); ++col)
        for (int row = 0; row < grid->RowCount(); ++row) ConvertCell(grid, col, row, convert);
}

void ConvertAlignGrid(TStringAlignGrid* grid, const TextConversion& convert, std::uint8_t fontMode) {
    // Fonts and pick lists are converted where the grid has them: asking for a missing one would
    // create it, which would freeze the grid's font into every column and row and give every
    // cell's editor an empty drop-down list.
    for (int col = 0; col < grid->ColCount(); ++col) {
        for (int row = 0; row < grid->RowCount(); ++row) {
            // A tick-box cell holds the column's ticked or unticked value, never a converted one
            // (it would read as unticked afterwards).
            if (!grid->IsCheckCell(col, row)) ConvertCell(grid, col, row, convert);
            const AnsiString hint = grid->CellHint(col, row);
            if (!hint.empty()) grid->SetCellHint(col, row, convert(hint));
            if (grid->HasCellFont(col, row)) TCodeConverter::ApplyFontRule(fontMode, grid->CellFont(col, row));
            if (grid->HasCellPickList(col, row)) ConvertListText(grid->CellPickList(col, row), convert);
        }
        if (grid->HasColFont(col)) TCodeConverter::ApplyFontRule(fontMode, grid->ColFont(col));
        if (grid->HasFixedColFont(col)) TCodeConverter::ApplyFontRule(fontMode, grid->FixedColFont(col));
        if (grid->HasColPickList(col)) ConvertListText(grid->ColPickList(col), convert);
    }
    for (int row = 0; row < grid->RowCount(); ++row) {
        if (grid->HasRowFont(row)) TCodeConverter::ApplyFontRule(fontMode, grid->RowFont(row));
        if (grid->HasFixedRowFont(row)) TCodeConverter::ApplyFontRule(fontMode, grid->FixedRowFont(row));
        if (grid->HasRowPickList(row)) ConvertListText(grid->RowPickList(row), convert);
    }
}

} // namespace qmx::code_conversion
