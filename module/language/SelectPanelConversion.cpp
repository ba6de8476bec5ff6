// The selection panel's rule. The panel is a control of the framework built on top of this unit,
// so it is recognised by its class name and reached only through its published properties:
// ChildHints, BeginWords, FinalWords (string lists), HintWord (text), and the inner list's
// Columns and Items. A panel that does not publish the list's parts has its own list view (an
// owned component) converted instead.
#include "language/CodeConverter.h"
#include "language/CodeConverterRules.h"
#include "qmx/toolkit/ListView.h"
#include "qmx/toolkit/StringList.h"

namespace qmx::code_conversion {

namespace {

constexpr std::string_view kSelectPanelClass = "TSelectPanel";

TStrings* StringsProperty(TComponent* panel, std::string_view name) {
    if (!HasTypedProperty(panel, name, "TStrings")) return nullptr;
    return dynamic_cast<TStrings*>(GetObjectProp(panel, name));
}

// Converted entry by entry into a new list that replaces the panel's (the panel lays itself out
// again once per assignment, not per entry).
void ConvertWordsList(TComponent* panel, std::string_view name, const TextConversion& convert) {
    TStrings* words = StringsProperty(panel, name);
    if (!words || words->Count() == 0) return;
    TStringList converted;
    bool changed = false;
    for (int i = 0; i < words->Count(); ++i) {
        const AnsiString entry = words->Strings(i);
        converted.Add(ConvertNonEmpty(convert, entry));
        changed = changed || converted.Strings(i) != entry;
    }
    const TPropInfo* info = GetPropInfo(panel, name);
    if (changed && info && !info->ReadOnly()) SetObjectProp(panel, name, &converted);
}

TCustomListView* OwnedListView(TComponent* panel) {
    for (TComponent* part : panel->ComponentList())
        if (auto* listView = dynamic_cast<TCustomListView*>(part)) return listView;
    return nullptr;
}

} // namespace

bool IsSelectPanel(const TComponent* component) {
    return component && component->InheritsFrom(kSelectPanelClass);
}

void ConvertSelectPanel(TComponent* panel, const TextConversion& convert) {
    if (TStrings* hints = StringsProperty(panel, "ChildHints")) {
        // In place: the panel hands the entries to its inner controls again on the change.
        hints->BeginUpdate();
        try {
            for (int i = 0; i < hints->Count(); ++i) {
                const AnsiString hint = hints->Strings(i);
                const AnsiString converted = ConvertNonEmpty(convert, hint);
                if (converted != hint) hints->SetStrings(i, converted);
            }
        } catch (...) {
            hints->EndUpdate();
            throw;
        }
        hints->EndUpdate();
    }
    ConvertWordsList(panel, "BeginWords", convert);
    ConvertWordsList(panel, "FinalWords", convert);
    const TPropInfo* hintWordInfo = GetPropInfo(panel, "HintWord");
    if (hintWordInfo && hintWordInfo->Kind == tkString && !hintWordInfo->ReadOnly()) {
        const AnsiString hintWord = GetStrProp(panel, "HintWord");
        if (!hintWord.empty()) SetStrProp(panel, "HintWord", convert(hintWord));
    }

    auto* columns = HasTypedProperty(panel, "Columns", "TListColumns")
                        ? dynamic_cast<TListColumns*>(GetObjectProp(panel, "Columns"))
                        : nullptr;
    auto* items = HasTypedProperty(panel, "Items", "TListItems")
                      ? dynamic_cast<TListItems*>(GetObjectProp(panel, "Items"))
                      : nullptr;
    if (!columns && !items) {
        if (TCustomListView* listView = OwnedListView(panel)) {
            columns = listView->Columns();
            items = listView->Items();
        }
    }
    if (columns || items) ConvertListView(columns, items, convert);
}

} // namespace qmx::code_conversion
