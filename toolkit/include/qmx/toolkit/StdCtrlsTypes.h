#pragma once
// Enumerations and event types shared by the standard input controls (edits, memos, list and
// combo boxes, check boxes, bevels, splitters), named as in the original toolkit.
#include "qmx/toolkit/Events.h"
#include "qmx/toolkit/ScrollStyle.h"
#include "qmx/toolkit/Types.h"

namespace qmx {

class TWinControl;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
QMX_ENUM(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")

// The owner-drawn styles are drop-down lists whose items the program may paint.
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
QMX_ENUM(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
         "csOwnerDrawVariable")

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
QMX_ENUM(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable")

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
QMX_ENUM(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

enum TOwnerDrawStateElem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
                           odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1,
                           odReserved2, odComboBoxEdit };
QMX_ENUM(TOwnerDrawStateElem, "odSelected", "odGrayed", "odDisabled", "odChecked", "odFocused",
         "odDefault", "odHotLight", "odInactive", "odNoAccel", "odNoFocusRect", "odReserved1",
         "odReserved2", "odComboBoxEdit")
using TOwnerDrawState = TSet<TOwnerDrawStateElem>;

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
QMX_ENUM(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine",
         "bsSpacer")

enum TBevelStyle { bsLowered, bsRaised };
QMX_ENUM(TBevelStyle, "bsLowered", "bsRaised")

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
QMX_ENUM(TResizeStyle, "rsNone", "rsLine", "rsUpdate", "rsPattern")

// Owner drawing: the control paints item Index into Rect on its Canvas(), which draws on the
// item's widget during the call.
using TDrawItemEvent = TEvent<TWinControl*, int, TRect, TOwnerDrawState>;
// Owner drawing with variable heights: the handler sets the height of item Index.
using TMeasureItemEvent = TEvent<TWinControl*, int, int&>;
// A splitter asks before it resizes its neighbour; the handler may change the size or refuse.
using TCanResizeEvent = TEvent<TObject*, int&, bool&>;

} // namespace qmx
