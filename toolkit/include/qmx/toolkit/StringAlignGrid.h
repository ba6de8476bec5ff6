#pragma once
// TStringAlignGrid: a string grid with settings per cell, per column and per row, as the
// original's add-on grid:
// - alignment: a cell's own, else its row's, else its column's, else the grid's Alignment;
// - fonts: a cell's own, else its row's, else its column's, else the grid's Font; fixed cells use
//   the fixed-cell fonts of their row and column instead;
// - hints: each cell's hint text, shown as the tool tip over the cell (OnShowHintCell may change
//   or refuse it);
// - in-place editing: an edit button per column (OnEditButtonClick, also Ctrl+Enter), a pick list
//   per cell, row or column (the cell's, else the row's, else the column's), shown with a drop-down
//   button (Alt+Down opens it);
// - tick boxes per column: every scrolling cell of the column holds the ticked or the unticked
//   value, never anything else; a click on the cell or Space toggles it (with goEditing), which
//   is an edit (OnSetEditText).
// Getting a font or pick list creates it (from the grid's font, empty); Has... tells whether one
// exists, Reset... removes it. Indexes outside the grid raise EInvalidGridOperation.
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "qmx/toolkit/StringGrid.h"
#include "qmx/toolkit/StringList.h"

namespace qmx {

// (Sender, ACol, ARow, var HintText, var CanShow)
using TShowHintCellEvent = TEvent<TObject*, int, int, AnsiString&, bool&>;
template <> constexpr const char* EventTypeName<TShowHintCellEvent>() { return "TShowHintCellEvent"; }

class TStringAlignGrid : public TStringGrid {
    QMX_CLASS(TStringAlignGrid, TStringGrid)

public:
    explicit TStringAlignGrid(TComponent* owner);
    ~TStringAlignGrid() override;

    // --- alignment
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    // The alignment a cell is shown with.
    TAlignment AlignCell(int col, int row) const;
    void SetAlignCell(int col, int row, TAlignment alignment);
    bool HasAlignCell(int col, int row) const;
    void ResetAlignCell(int col, int row);
    // A column's (row's) own alignment, else the grid's.
    TAlignment AlignCol(int col) const;
    void SetAlignCol(int col, TAlignment alignment);
    void ResetAlignCol(int col);
    TAlignment AlignRow(int row) const;
    void SetAlignRow(int row, TAlignment alignment);
    void ResetAlignRow(int row);

    // --- fonts
    TFont* CellFont(int col, int row);
    bool HasCellFont(int col, int row) const;
    void ResetCellFont(int col, int row);
    TFont* ColFont(int col);
    bool HasColFont(int col) const;
    void ResetColFont(int col);
    TFont* FixedColFont(int col);
    bool HasFixedColFont(int col) const;
    void ResetFixedColFont(int col);
    TFont* RowFont(int row);
    bool HasRowFont(int row) const;
    void ResetRowFont(int row);
    TFont* FixedRowFont(int row);
    bool HasFixedRowFont(int row) const;
    void ResetFixedRowFont(int row);
    // The font a cell is shown with.
    const TFont* EffectiveFont(int col, int row) const;

    // --- hints
    AnsiString CellHint(int col, int row) const;
    void SetCellHint(int col, int row, const AnsiString& hint);

    // --- in-place editing
    bool ColEditButton(int col) const;
    void SetColEditButton(int col, bool editButton);
    TStrings* CellPickList(int col, int row);
    bool HasCellPickList(int col, int row) const;
    void ResetCellPickList(int col, int row);
    TStrings* ColPickList(int col);
    bool HasColPickList(int col) const;
    void ResetColPickList(int col);
    TStrings* RowPickList(int row);
    bool HasRowPickList(int row) const;
    void ResetRowPickList(int row);
    // The pick list the editor of a cell offers; null when none.
    const TStrings* EffectivePickList(int col, int row) const;

    // --- tick boxes
    bool ColCheckBox(int col) const;
    // Makes the column's scrolling cells tick boxes; each cell that does not hold the ticked
    // value gets the unticked one. The two values must differ.
    void SetColCheckBox(int col, const AnsiString& checkedValue, const AnsiString& uncheckedValue);
    // The cells keep their texts.
    void RemoveColCheckBox(int col);
    AnsiString ColCheckedValue(int col) const;
    AnsiString ColUncheckedValue(int col) const;
    // A tick-box cell of a scrolling row.
    bool IsCheckCell(int col, int row) const;
    bool Checked(int col, int row) const;
    void SetChecked(int col, int row, bool checked);

    TNotifyEvent OnEditButtonClick;
    TShowHintCellEvent OnShowHintCell;

    void WndProc(TMessage& message) override;

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    bool CanEditShow() const override;
    TInplaceEditStyle GetEditStyle(int col, int row) const override;
    void EditButtonClick() override;
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
    void DimensionsChanged(int oldColCount, int oldRowCount) override;
    AnsiString StoredText(int col, int row, const AnsiString& text) const override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // The user toggles a tick box.
    void ToggleCheckBox(int col, int row);

private:
    struct TCellExtra {
        std::optional<TAlignment> Alignment;
        std::unique_ptr<TFont> Font;
        AnsiString Hint;
        std::unique_ptr<TStringList> PickList;
        bool Empty() const { return !Alignment && !Font && Hint.empty() && !PickList; }
    };
    struct TLineExtra {
        std::optional<TAlignment> Alignment;
        std::unique_ptr<TFont> Font;
        std::unique_ptr<TFont> FixedFont;
        std::unique_ptr<TStringList> PickList;
        bool EditButton = false;
        bool CheckBox = false;
        AnsiString CheckedValue;
        AnsiString UncheckedValue;
    };

    void CheckCol(int col) const;
    void CheckRow(int row) const;
    TFont* NewFont();
    TStringList* NewPickList();
    TLineExtra* FindCol(int col) const;
    TLineExtra* FindRow(int row) const;
    TCellExtra* FindCell(int col, int row) const;
    void HintShow(TMessage& message);

    TAlignment alignment_ = taLeftJustify;
    std::map<std::pair<int, int>, TCellExtra> cellExtras_; // (col, row)
    std::map<int, TLineExtra> colExtras_;
    std::map<int, TLineExtra> rowExtras_;
};

} // namespace qmx
