/*
 * Publishes the inherited grid properties and events of TDrawGrid by name, adds its own read-only
 * counts and cell event properties, and registers the class. Its four cell hooks each forward to
 * the matching event handler when one is assigned. Otherwise they fall back to a fixed result:
 * nothing is drawn, selection is allowed, the edit text is empty and a finished edit is discarded.
 */
#include "qmx/toolkit/DrawGrid.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TDrawGrid::StaticClassInfo() {
    // Built once on the first call as a function-local static and chained to the inherited class
    // info. ParentColor gets default false and TabStop default true. The two visible counts are
    // readable only and not stored.
    static const TClassInfo info =
        TClassInfoBuilder<TDrawGrid>("TDrawGrid", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Anchors")
            .Publish("BorderStyle")
            .Publish("Color")
            .Publish("ColCount")
            .Publish("DefaultColWidth")
            .Publish("DefaultRowHeight")
            .Publish("DefaultDrawing")
            .Publish("Enabled")
            .Publish("FixedColor")
            .Publish("FixedCols")
            .Publish("RowCount")
            .Publish("FixedRows")
            .Publish("Font")
            .Publish("GridLineWidth")
            .Publish("Options")
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ScrollBars")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("Visible")
            .ReadOnly("VisibleColCount", &TDrawGrid::VisibleColCount).Stored(false)
            .ReadOnly("VisibleRowCount", &TDrawGrid::VisibleRowCount).Stored(false)
            .Publish("OnClick")
            .Publish("OnColumnMoved")
            .Publish("OnDblClick")
            .Property("OnDrawCell", &TDrawGrid::OnDrawCell)
            .Publish("OnEnter")
            .Publish("OnExit")
            .Property("OnGetEditText", &TDrawGrid::OnGetEditText)
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Publish("OnRowMoved")
            .Property("OnSelectCell", &TDrawGrid::OnSelectCell)
            .Property("OnSetEditText", &TDrawGrid::OnSetEditText)
            .Publish("OnTopLeftChanged")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TDrawGrid);

void TDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

bool TDrawGrid::SelectCell(int col, int row) {
    // Starts as true, so with no handler, or a handler that leaves the flag alone, every cell may
    // be selected.
    bool allow = true;
    if (OnSelectCell) OnSelectCell(this, col, row, allow);
    return allow;
}

AnsiString TDrawGrid::GetEditText(int col, int row) {
    // Stays empty unless a handler fills it in.
    AnsiString value;
    if (OnGetEditText) OnGetEditText(this, col, row, value);
    return value;
}

void TDrawGrid::SetEditText(int col, int row, const AnsiString& value) {
    // With no handler the edited text is dropped here.
    if (OnSetEditText) OnSetEditText(this, col, row, value);
}

} // namespace qmx
