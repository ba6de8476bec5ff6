#pragma once
// TCustomGrid: the cell grid of the original toolkit, painted and driven by the toolkit itself
// over a Qt scroll area. Fixed rows and columns stay in place while the others scroll by whole
// cells (TopRow, LeftCol). The current cell (Col, Row) is always a scrolling cell; moving it asks
// SelectCell (OnSelectCell in TDrawGrid), which may refuse, and clicks the grid as the original
// did (also when Row or Col is set in code).
//
// Editing (goEditing, not goRowSelect): F2, Enter, typing a character or a click on the current
// cell shows the in-place editor with GetEditText; each change of its text goes to SetEditText at
// once. Enter hides it again, Escape restores the text the cell had and hides it, and moving to
// another cell hides it, unless goAlwaysShowEditor keeps an editor on every current cell. A cell
// may ask for an edit button (EditButtonClick) and a pick list (GetEditStyle).
//
// Coordinates: the client area is the part inside the border and scroll bars; CellRect, drawing,
// MouseToCell and the X, Y of the mouse events are all in it.
#include <string_view>
#include <vector>

#include "qmx/toolkit/FormResourceTargets.h"
#include "qmx/toolkit/GridTypes.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/ScrollStyle.h"
#include "qmx/toolkit/WinControl.h"

class QPainter;
class QRect;

namespace qmx {

class TCanvas;
class TStrings;

namespace detail {
class GridWidget;
class InplaceEditor;
}

class TCustomGrid : public TWinControl, public IFormResourceData {
    QMX_CLASS(TCustomGrid, TWinControl)

public:
    explicit TCustomGrid(TComponent* owner);
    ~TCustomGrid() override;

    int ColCount() const { return colCount_; }
    // At least 1; FixedCols shrinks when it no longer fits.
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    // Raises EInvalidGridOperation when not below ColCount. A change starts the grid over: the
    // first scrolling cell is shown first and becomes the current one (without events).
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);

    // The current cell; setting moves it as the user would (SelectCell, then a click).
    // An index outside the scrolling cells raises EInvalidGridOperation.
    int Col() const { return current_.X; }
    void SetCol(int col);
    int Row() const { return current_.Y; }
    void SetRow(int row);
    TGridRect Selection() const;
    void SetSelection(const TGridRect& selection);

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    // Setting a default gives every column (row) that width (height).
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width);
    bool TabStops(int col) const;
    void SetTabStops(int col, bool stop);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor color);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool defaultDrawing);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);

    // The first scrolling row / column shown.
    int TopRow() const { return topLeft_.Y; }
    void SetTopRow(int row);
    int LeftCol() const { return topLeft_.X; }
    void SetLeftCol(int col);
    // Scrolling rows / columns fully shown from TopRow / LeftCol.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool editorMode);
    // The in-place editor shows a cell right now.
    bool EditorShowing() const;
    // The text in the editor; empty when none shows.
    AnsiString EditorText() const;

    // Client coordinates of a cell; empty when it is not shown.
    TRect CellRect(int col, int row) const;
    // The cell at a client point; (-1, -1) outside the cells.
    TGridCoord MouseCoord(int x, int y) const;
    void MouseToCell(int x, int y, int& col, int& row) const;
    // What OnDrawCell paints on: while a cell is drawn it reaches the screen, with the cell's
    // font and text colour and its background brush; outside it draws nowhere.
    TCanvas* Canvas() const { return canvas_; }

    // Moves a whole column or row (with its width and contents) to another place.
    void MoveColumn(int fromIndex, int toIndex);
    void MoveRow(int fromIndex, int toIndex);
    // Removes a scrolling or fixed row / column (the last one cannot go).
    void DeleteColumn(int col);
    void DeleteRow(int row);
    void InvalidateCell(int col, int row);
    void InvalidateGrid();

    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;
    TNotifyEvent OnTopLeftChanged;

    bool WantsKey(Word key, TShiftState shift) const override;
    // ColWidths = (64 80 ...) and RowHeights = (...) in form resources.
    bool ReadFormData(std::string_view name, const TFormValue& value) override;

protected:
    // A cell's look beyond the default drawing; rect in client coordinates.
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    // false refuses to make the cell current.
    virtual bool SelectCell(int col, int row);
    virtual AnsiString GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const AnsiString& value);
    // Whether the editor may show on the current cell now.
    virtual bool CanEditShow() const;
    // Whether the editor may change the current cell's text.
    virtual bool CanEditModify() const;

    // What the in-place editor of a cell offers.
    struct TInplaceEditStyle {
        bool EditButton = false;
        const TStrings* PickList = nullptr; // null or empty: none
        TAlignment Alignment = taLeftJustify;
        const TFont* Font = nullptr; // null: the grid's
    };
    virtual TInplaceEditStyle GetEditStyle(int col, int row) const;
    virtual void EditButtonClick() {}

    // Contents follow a moved column / row; after DimensionsChanged the counts are the new ones.
    virtual void ColumnMoved(int fromIndex, int toIndex);
    virtual void RowMoved(int fromIndex, int toIndex);
    virtual void DimensionsChanged(int oldColCount, int oldRowCount) {
        (void)oldColCount;
        (void)oldRowCount;
    }
    virtual void TopLeftChanged();

    // Moves the current cell; false when SelectCell refused. Raises for a cell outside the grid.
    bool MoveCurrent(int col, int row, bool moveAnchor, bool show);
    // MoveCurrent as a user action: then the editor follows and the grid is clicked.
    void FocusCell(int col, int row, bool moveAnchor);
    void ShowEditor();
    void HideEditor();
    // The editor shows the current cell's text again (after the cell changed under it).
    void RefreshEditor();
    // Cells changed where the editor may stand: shows its new text unless the editor wrote it.
    void CellTextChanged(int col, int row);
    bool IsEditUpdating() const { return editUpdating_ > 0; }
    // Paints a cell's text with the canvas's font and brush, as the string grids do: at the top
    // left with a margin, or aligned and vertically centred.
    void DrawCellText(const TRect& rect, const AnsiString& text, TAlignment alignment, bool vCenter);
    // The control's widget coordinates (where the toolkit's mouse messages and hints point) to
    // client coordinates, and back.
    TPoint WidgetToClient(int x, int y) const;
    TPoint ClientToWidget(int x, int y) const;
    bool IsActiveControl() const;

    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool ClicksOnMouseUp() const override { return false; }
    void DoExit() override;
    void DoEnter() override;
    void ApplyColor() override;
    void ApplyFont() override;
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    void SizeChanged() override;
    void Loaded() override;

private:
    friend class detail::GridWidget;
    enum class TGridState { Normal, Selecting, ColSizing, RowSizing };

    detail::GridWidget* View() const;
    // Geometry.
    int FixedWidth() const;
    int FixedHeight() const;
    int ColLine(int col) const;
    int RowLine(int row) const;
    int ClientW() const;
    int ClientH() const;
    int LastFullCol(int leftCol) const;
    int LastFullRow(int topRow) const;
    // The smallest first scrolling column / row with which col / row is the last fully shown.
    int MinLeftColShowing(int col) const;
    int MinTopRowShowing(int row) const;
    void ClampInView(TGridCoord coord);
    void SetTopLeft(int col, int row);
    void UpdateScrollBars();
    void ClampCurrent();
    // Top-left and current cell on the first scrolling cell.
    void Initialize();
    TGridCoord ClientToCell(int x, int y) const;
    // Sizing: the column / row whose line is at x / y in the fixed area; -1 when none.
    int ColSizingIndex(int x, int y) const;
    int RowSizingIndex(int x, int y) const;

    // Painting (called by the widget).
    void Paint(QPainter& painter, const QRect& area);

    // The editor.
    detail::InplaceEditor* Editor() const { return editor_; }
    void UpdateEdit();
    void HideEdit();
    void PlaceEditor();
    void EditorTextEdited(const AnsiString& text);
    // A character was typed without an editor: shows one (true) when the cell may be edited.
    bool BeginTyping();
    bool EditorHasFocus() const;

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    std::vector<bool> tabStops_;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TColor fixedColor_ = clBtnFace;
    TScrollStyle scrollBars_ = ssBoth;
    bool defaultDrawing_ = true;
    TBorderStyle borderStyle_ = bsSingleBorder;
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    TGridCoord topLeft_{1, 1};
    bool editorMode_ = false;
    TGridCoord inplace_{-1, -1};
    AnsiString editStartText_;
    int editUpdating_ = 0;
    TGridState gridState_ = TGridState::Normal;
    int sizingIndex_ = -1;
    int sizingOrigin_ = 0;
    int sizingStart_ = 0;
    bool updatingScrollBars_ = false;
    detail::InplaceEditor* editor_ = nullptr;
    TCanvas* canvas_ = nullptr;
};

} // namespace qmx
