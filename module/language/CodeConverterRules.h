#pragma once
// The code converter's rules for single kinds of component, used by ConvertForm. Each takes the
// text conversion of one direction (an empty text never reaches it) and, where fonts are touched,
// the conversion mode of the font rule. Internal to the language unit.
#include <cstdint>
#include <functional>

#include "qmx/Exception.h"

namespace qmx {

class TComboBox;
class TComponent;
class TCustomTreeView;
class TDBNavigator;
class TListColumns;
class TListItems;
class TStringAlignGrid;
class TStringGrid;
class TStrings;
class TTabSet;

namespace code_conversion {

// Converts a non-empty text of one direction.
using TextConversion = std::function<AnsiString(const AnsiString&)>;

// The text unless it is empty, converted.
AnsiString ConvertNonEmpty(const TextConversion& convert, const AnsiString& text);

// The whole list text converted and the list rebuilt from it (nothing happens when the text does
// not change). An entry that holds a line break of its own would split in the rebuild, so such a
// list is converted entry by entry. Answers whether the list changed.
bool ConvertListText(TStrings* list, const TextConversion& convert);

// Column captions and item texts of a list view's columns and items: column c's caption once,
// item captions as column 0 and sub-item c-1 as column c (items without it skipped). Items are
// taken before any caption changes, so a list that sorts itself by caption is walked completely.
// A list without columns still has its item captions converted.
void ConvertListView(TListColumns* columns, TListItems* items, const TextConversion& convert);

// All tabs as one list text; the tab index set back.
void ConvertTabSet(TTabSet* tabSet, const TextConversion& convert);

// The selection panel, reached through its published properties by name (ChildHints in place,
// BeginWords and FinalWords as whole lists, HintWord, then the inner list's Columns and Items).
bool IsSelectPanel(const TComponent* component);
void ConvertSelectPanel(TComponent* panel, const TextConversion& convert);

// Not the simple style: owner-drawn fixed, keeping the selection; then item 0 selected when none
// is and the list has items.
void ApplyComboBoxRule(TComboBox* comboBox);

// Each button's hint.
void ConvertNavigatorHints(TDBNavigator* navigator, const TextConversion& convert);

// Every node's text, by absolute index.
void ConvertTreeView(TCustomTreeView* treeView, const TextConversion& convert);

// Every cell, column by column, row by row.
void ConvertStringGrid(TStringGrid* grid, const TextConversion& convert);

// Cells (text, hint, own font, own pick list), then per column and per row their fonts, fixed-cell
// fonts and pick lists, each where the grid has one.
void ConvertAlignGrid(TStringAlignGrid* grid, const TextConversion& convert, std::uint8_t fontMode);

} // namespace code_conversion
} // namespace qmx
