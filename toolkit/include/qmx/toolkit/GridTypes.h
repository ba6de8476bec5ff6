#pragma once
// Types shared by the grids: options, cell coordinates and ranges, draw states, events, errors.
#include "qmx/toolkit/Events.h"
#include "qmx/toolkit/Exceptions.h"
#include "qmx/toolkit/Set.h"
#include "qmx/toolkit/Types.h"

namespace qmx {

enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                   goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing,
                   goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking };
QMX_ENUM(TGridOption, "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
         "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving", "goEditing",
         "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking")
using TGridOptions = TSet<TGridOption>;

enum TGridDrawStateElem { gdSelected, gdFocused, gdFixed };
QMX_ENUM(TGridDrawStateElem, "gdSelected", "gdFocused", "gdFixed")
using TGridDrawState = TSet<TGridDrawStateElem>;

// A cell: X is the column, Y the row.
struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A range of cells, corners included: Left/Right are columns, Top/Bottom rows.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// "Grid index out of range", "Fixed column count must be less than column count", ...
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

// (Sender, ACol, ARow, var CanSelect)
using TSelectCellEvent = TEvent<TObject*, int, int, bool&>;
// (Sender, ACol, ARow, Rect, State): Rect in the grid's client coordinates; paint through Canvas().
using TDrawCellEvent = TEvent<TObject*, int, int, const TRect&, TGridDrawState>;
// (Sender, ACol, ARow, var Value)
using TGetEditEvent = TEvent<TObject*, int, int, AnsiString&>;
// (Sender, ACol, ARow, Value)
using TSetEditEvent = TEvent<TObject*, int, int, const AnsiString&>;
// (Sender, FromIndex, ToIndex)
using TMovedEvent = TEvent<TObject*, int, int>;
template <> constexpr const char* EventTypeName<TSelectCellEvent>() { return "TSelectCellEvent"; }
template <> constexpr const char* EventTypeName<TDrawCellEvent>() { return "TDrawCellEvent"; }
template <> constexpr const char* EventTypeName<TGetEditEvent>() { return "TGetEditEvent"; }
template <> constexpr const char* EventTypeName<TSetEditEvent>() { return "TSetEditEvent"; }
template <> constexpr const char* EventTypeName<TMovedEvent>() { return "TMovedEvent"; }

} // namespace qmx
