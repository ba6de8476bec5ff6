#pragma once
// TDrawGrid: a grid whose cells the form paints (OnDrawCell) and whose editing the form handles
// (OnGetEditText, OnSetEditText); OnSelectCell may refuse a cell.
#include "qmx/toolkit/CustomGrid.h"

namespace qmx {

class TDrawGrid : public TCustomGrid {
    QMX_CLASS(TDrawGrid, TCustomGrid)

public:
    explicit TDrawGrid(TComponent* owner) : TCustomGrid(owner) {}

    TDrawCellEvent OnDrawCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TSelectCellEvent OnSelectCell;

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    bool SelectCell(int col, int row) override;
    AnsiString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const AnsiString& value) override;
};

} // namespace qmx
