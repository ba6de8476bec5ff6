#pragma once
// TStringGrid: a grid that keeps a text and an object per cell. Cols and Rows give a column or a
// row as a string list (reading and writing the cells; Add fills the first empty cell; lines
// cannot be inserted or deleted). The in-place editor edits Cells, then OnSetEditText runs.
// A form resource may give cells as column, row, text triples: `Cells = (0 0 'Name' 1 0 'Mobile')`.
#include <map>
#include <memory>
#include <vector>

#include "qmx/toolkit/DrawGrid.h"

namespace qmx {

namespace detail {
class StringGridStrings;
}

class TStringGrid : public TDrawGrid {
    QMX_CLASS(TStringGrid, TDrawGrid)

public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    // A cell outside the grid raises EInvalidGridOperation "Grid index out of range".
    AnsiString Cells(int col, int row) const;
    void SetCells(int col, int row, const AnsiString& text);
    TObject* Objects(int col, int row) const;
    void SetObjects(int col, int row, TObject* object);
    // The grid keeps the list; it stays valid while the grid lives (an index that the grid no
    // longer has raises on use).
    TStrings* Cols(int col) const;
    void SetCols(int col, TStrings* strings);
    TStrings* Rows(int row) const;
    void SetRows(int row, TStrings* strings);

    bool ReadFormData(std::string_view name, const TFormValue& value) override;

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    AnsiString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const AnsiString& value) override;
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
    void DimensionsChanged(int oldColCount, int oldRowCount) override;
    // What a cell keeps when given text (a descendant may restrict its cells' values).
    virtual AnsiString StoredText(int col, int row, const AnsiString& text) const {
        (void)col;
        (void)row;
        return text;
    }
    void CheckCell(int col, int row) const;

private:
    struct TCell {
        AnsiString Text;
        TObject* Object = nullptr;
    };
    TCell& CellAt(int col, int row);
    const TCell& CellAt(int col, int row) const;

    std::vector<std::vector<TCell>> cells_; // [row][col]
    mutable std::map<int, std::unique_ptr<detail::StringGridStrings>> colLists_;
    mutable std::map<int, std::unique_ptr<detail::StringGridStrings>> rowLists_;
};

} // namespace qmx
