// The code converter's rules for lists: string lists, list views, tab sets, combo boxes, the
// data navigator's hints and tree views.
#include <algorithm>
#include <vector>

#include "language/CodeConverterRules.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/DBNavigator.h"
#include "qmx/toolkit/ListView.h"
#include "qmx/toolkit/SpeedButton.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/TabSet.h"
#include "qmx/toolkit/TreeView.h"

namespace qmx::code_conversion {

namespace {

// The lines of a list text as TStrings::SetText splits them.
std::vector<AnsiString> SplitLines(std::string_view text) {
    // A "\r\n", a lone "\r" or a lone "\n" each ends one line, and a break at the very end adds no
    // empty line. So "a\r\nb\r\n" gives "a" and "b", "a\n\nb" gives "a", "" and "b", and an empty
    // text gives no lines.
    std::vector<AnsiString> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
        lines.emplace_back(text.substr(start, pos - start));
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    return lines;
}

// Only a TStringList with Sorted set counts; any other TStrings is taken to keep entries where
// they are put.
bool SortsItself(const TStrings* list) {
    const auto* stringList = dynamic_cast<const TStringList*>(list);
    return stringList && stringList->Sorted();
}

} // namespace

// The conversion is never called with an empty text; an empty text comes back as it is.
AnsiString ConvertNonEmpty(const TextConversion& convert, const AnsiString& text) {
    return text.empty() ? text : convert(text);
}

// Answers true only when the list was changed. A null list, an empty list or a conversion that
// leaves the whole text unchanged answers false and touches nothing.
bool ConvertListText(TStrings* list, const TextConversion& convert) {
    if (!list || list->Count() == 0) return false;
    const AnsiString text = list->Text();
    const AnsiString converted = ConvertNonEmpty(convert, text);
    if (converted == text) return false;

    // The entries are replaced where they stand, so that their objects, the control's selection
    // and its edit text survive; only a list that keeps itself sorted, or whose entries hold line
    // breaks of their own (the line count then differs), is rebuilt from the text.
    const std::vector<AnsiString> lines = SplitLines(converted);
    const int count = list->Count();
    // For example, three entries whose converted text splits into four lines cannot be matched one
    // to one, so the list is rebuilt with SetText.
    if (static_cast<int>(lines.size()) != count || SortsItself(list)) {
        list->SetText(converted);
        return true;
    }
    // The catch makes sure EndUpdate runs even if a Put raises, so the list is never left in
    // update mode.
    list->BeginUpdate();
    try {
        for (int i = 0; i < count; ++i) {
            const AnsiString& line = lines[static_cast<std::size_t>(i)];
            // Only entries that differ are written, so unchanged entries cause no change
            // notification.
            if (list->Get(i) != line) list->Put(i, line);
        }
    } catch (...) {
        list->EndUpdate();
        throw;
    }
    list->EndUpdate();
    return true;
}

// Either pointer may be null: null columns count as none, and null items give no rows. The items
// are collected before any text is set, so the conversion works on a fixed set of rows.
void ConvertListView(TListColumns* columns, TListItems* items, const TextConversion& convert) {
    const int columnCount = columns ? columns->Count() : 0;
    std::vector<TListItem*> rows;
    if (items) {
        rows.reserve(static_cast<std::size_t>(items->Count()));
        for (int r = 0; r < items->Count(); ++r) rows.push_back(items->Item(r));
    }
    auto convertColumnCaption = [&](int c) {
        TListColumn* column = columns->Items(c);
        const AnsiString caption = column->Caption();
        if (!caption.empty()) column->SetCaption(convert(caption));
    };
    // With no rows, only the column captions are converted.
    if (rows.empty()) {
        for (int c = 0; c < columnCount; ++c) convertColumnCaption(c);
        return;
    }
    // Item captions are the first column's texts even when the view has no columns (icon and
    // list views).
    const int textColumns = std::max(columnCount, 1);
    // Column c's caption is converted just before row 0's text in that column. Column 0 is each
    // item's caption, and column c > 0 is sub item c - 1. With three columns, each row has its
    // caption, then sub items 0 and 1 converted.
    for (int c = 0; c < textColumns; ++c) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r == 0 && c < columnCount) convertColumnCaption(c);
            TListItem* item = rows[r];
            if (c == 0) {
                const AnsiString caption = item->Caption();
                if (!caption.empty()) item->SetCaption(convert(caption));
            } else {
                TStrings* subItems = item->SubItems();
                // A row with fewer sub items than columns is skipped for the columns it lacks.
                if (c - 1 >= subItems->Count()) continue;
                const AnsiString text = subItems->Strings(c - 1);
                if (!text.empty()) subItems->SetStrings(c - 1, convert(text));
            }
        }
    }
}

// If replacing the tab texts moved the selected tab, the old index is restored, but only while it
// is still below the tab count.
void ConvertTabSet(TTabSet* tabSet, const TextConversion& convert) {
    const int tabIndex = tabSet->TabIndex();
    ConvertListText(tabSet->Tabs(), convert);
    if (tabSet->TabIndex() != tabIndex && tabIndex < tabSet->Tabs()->Count()) tabSet->SetTabIndex(tabIndex);
}

// A combo box that is not csSimple is switched to csOwnerDrawFixed, and its selected index is set
// again if the switch moved it. Afterwards, any combo box that has items but no selection gets the
// first item selected.
void ApplyComboBoxRule(TComboBox* comboBox) {
    if (comboBox->Style() != csSimple) {
        const int itemIndex = comboBox->ItemIndex();
        comboBox->SetStyle(csOwnerDrawFixed);
        if (itemIndex >= 0 && comboBox->ItemIndex() != itemIndex) comboBox->SetItemIndex(itemIndex);
    }
    if (comboBox->ItemIndex() < 0 && comboBox->Items()->Count() > 0) comboBox->SetItemIndex(0);
}

void ConvertNavigatorHints(TDBNavigator* navigator, const TextConversion& convert) {
    for (int i = 0; i < TDBNavigator::ButtonCount; ++i) {
        TSpeedButton* button = navigator->Buttons(static_cast<TNavigateBtn>(i));
        // A navigator button that is not there is skipped.
        if (!button) continue;
        const AnsiString hint = button->Hint();
        if (!hint.empty()) button->SetHint(convert(hint));
    }
}

// The nodes are collected in index order before any text is set. Nodes with an empty text are left
// as they are.
void ConvertTreeView(TCustomTreeView* treeView, const TextConversion& convert) {
    TTreeNodes* nodes = treeView->Items();
    std::vector<TTreeNode*> ordered;
    ordered.reserve(static_cast<std::size_t>(nodes->Count()));
    for (int i = 0; i < nodes->Count(); ++i) ordered.push_back(nodes->Item(i));
    for (TTreeNode* node : ordered) {
        const AnsiString text = node->Text();
        if (!text.empty()) node->SetText(convert(text));
    }
}

} // namespace qmx::code_conversion
