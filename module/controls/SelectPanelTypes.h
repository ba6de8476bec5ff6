#pragma once
// Enumerations and event types of the selection panel. The ordinal order of every enumeration
// is part of the stored form format: never reorder.
#include "qmx/toolkit/CustomListView.h"

namespace qmx {

class TSelectPanel;
class TWinControl;

enum TSelectStyle { sp_Range, sp_Discrete, sp_UserChoice };
QMX_ENUM(TSelectStyle, "sp_Range", "sp_Discrete", "sp_UserChoice")

enum TValueType { vt_String, vt_Number, vt_Date, vt_Time, vt_Float, vt_OtherMask };
QMX_ENUM(TValueType, "vt_String", "vt_Number", "vt_Date", "vt_Time", "vt_Float", "vt_OtherMask")

// 1..5 are the company's date styles; dt_YYMMDD and dt_YYYMMDD count years from 1911.
enum TDateType { dt_NoneCare, dt_YYYYMMDD, dt_MMDDYYYY, dt_DDMMYYYY, dt_YYMMDD, dt_YYYMMDD };
QMX_ENUM(TDateType, "dt_NoneCare", "dt_YYYYMMDD", "dt_MMDDYYYY", "dt_DDMMYYYY", "dt_YYMMDD", "dt_YYYMMDD")

enum TCheckDuplicate { cd_None, cd_CheckCase, cd_CaseInsensitive };
QMX_ENUM(TCheckDuplicate, "cd_None", "cd_CheckCase", "cd_CaseInsensitive")

// (SenderParent, Sender): the panel and the edit or list a lookup was requested for.
using TOpenWinEvent = TEvent<TSelectPanel*, TWinControl*>;
// (Sender, var Accept).
using TDeleteClickEvent = TEvent<TObject*, bool&>;
// (Sender, NowStyle, var NewStyle, var Accept).
using TStyleChangingEvent = TEvent<TObject*, TSelectStyle, TSelectStyle&, bool&>;
// (Sender, OldStyle, NewStyle).
using TStyleChangeEvent = TEvent<TObject*, TSelectStyle, TSelectStyle>;
// (Sender, xItem, xIndex, xIsSelect).
using TItemSelectEvent = TEvent<TObject*, TListItem*, int, bool>;
// (Sender, Item, Change, var AllowChange).
using TLVChangingEvent = TEvent<TObject*, TListItem*, TItemChange, bool&>;

template <> constexpr const char* EventTypeName<TOpenWinEvent>() { return "TOpenWinEvent"; }
template <> constexpr const char* EventTypeName<TDeleteClickEvent>() { return "TDeleteClickEvent"; }
template <> constexpr const char* EventTypeName<TStyleChangingEvent>() { return "TStyleChangingEvent"; }
template <> constexpr const char* EventTypeName<TStyleChangeEvent>() { return "TStyleChangeEvent"; }
template <> constexpr const char* EventTypeName<TItemSelectEvent>() { return "TItemSelectEvent"; }
template <> constexpr const char* EventTypeName<TLVChangingEvent>() { return "TLVChangingEvent"; }

} // namespace qmx
