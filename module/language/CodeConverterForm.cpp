// ConvertForm: the form's own texts, the screen's fonts, then each owned component's property
// groups followed by the rule of its kind.
#include <vector>

#include "language/CodeConverter.h"
#include "language/CodeConverterRules.h"
#include "lib/LibRTTI.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/CustomForm.h"
#include "qmx/toolkit/DBNavigator.h"
#include "qmx/toolkit/ListView.h"
#include "qmx/toolkit/MainMenu.h"
#include "qmx/toolkit/PopupMenu.h"
#include "qmx/toolkit/Screen.h"
#include "qmx/toolkit/StatusBar.h"
#include "qmx/toolkit/StdCtrlsTypes.h"
#include "qmx/toolkit/StringAlignGrid.h"
#include "qmx/toolkit/TabSet.h"
#include "qmx/toolkit/TreeView.h"

namespace qmx {

using code_conversion::TextConversion;

namespace {

// Only string-kind properties that can be written count, so a read-only Caption, or a Text of
// another kind, is skipped by every text step.
bool IsWritableText(const TObject* component, std::string_view name) {
    const TPropInfo* info = GetPropInfo(component, name);
    return info && info->Kind == tkString && !info->ReadOnly();
}

// A non-empty text property converted and written back (only when the text changes, so that a
// mode that converts nothing fires no change events).
void ConvertTextProperty(TComponent* component, std::string_view name, const AnsiString& text,
                         const TextConversion& convert) {
    if (text.empty() || !IsWritableText(component, name)) return;
    const AnsiString converted = convert(text);
    // Compares with the property's current value, not with text. In the Text step these differ
    // when an earlier step already rewrote Text; the conversion of the earlier text is then
    // written.
    if (converted != GetStrPropByName(component, name)) SetStrPropByName(component, name, converted);
}

void ConvertTextProperty(TComponent* component, std::string_view name, const TextConversion& convert) {
    if (!IsWritableText(component, name)) return;
    ConvertTextProperty(component, name, GetStrPropByName(component, name), convert);
}

TStrings* StringsProperty(TComponent* component, std::string_view name) {
    if (!HasTypedProperty(component, name, "TStrings")) return nullptr;
    // The published type name is checked first; the cast still answers null when the stored object
    // is not a TStrings.
    return dynamic_cast<TStrings*>(GetObjectProp(component, name));
}

bool HasItemIndex(const TComponent* component) {
    const TPropInfo* info = GetPropInfo(component, "ItemIndex");
    return info && info->Kind == tkInteger && !info->ReadOnly();
}

// A control whose selection was lost by a change of its items or style gets it back.
void RestoreItemIndex(TComponent* component, std::int64_t itemIndex, const TStrings* items) {
    // Nothing is restored for no selection (negative) or an index the list no longer reaches:
    // index 5 on a list that now holds 3 items stays as the change left it.
    if (itemIndex < 0 || !items || itemIndex >= items->Count()) return;
    if (GetOrdPropByName(component, "ItemIndex") != itemIndex) SetOrdPropByName(component, "ItemIndex", itemIndex);
}

void ApplyStyleStep(TComponent* component) {
    if (HasTypedProperty(component, "Style", "TComboBoxStyle")) {
        const auto style = static_cast<TComboBoxStyle>(GetOrdPropByName(component, "Style"));
        TComboBoxStyle owned = style;
        // Only the two drop-down styles move to owner-drawn ones; simple and already owner-drawn
        // styles end the step here.
        if (style == csDropDown) owned = csOwnerDrawVariable;
        else if (style == csDropDownList) owned = csOwnerDrawFixed;
        if (owned == style) return;
        // ItemIndex is read before Style is written, since the restore needs the value from before
        // the change; -1 (no ItemIndex property) means nothing is restored.
        const std::int64_t itemIndex = HasItemIndex(component) ? GetOrdPropByName(component, "ItemIndex") : -1;
        SetOrdPropByName(component, "Style", owned);
        if (HasItemIndex(component)) RestoreItemIndex(component, itemIndex, StringsProperty(component, "Items"));
    } else if (HasTypedProperty(component, "Style", "TListBoxStyle")) {
        if (GetOrdPropByName(component, "Style") == lbStandard) SetOrdPropByName(component, "Style", lbOwnerDrawFixed);
    }
}

void ConvertStatusPanels(TComponent* component, const TextConversion& convert) {
    if (!HasTypedProperty(component, "Panels", "TStatusPanels")) return;
    auto* panels = dynamic_cast<TStatusPanels*>(GetObjectProp(component, "Panels"));
    if (!panels) return;
    for (int i = 0; i < panels->Count(); ++i) {
        TStatusPanel* panel = panels->Items(i);
        const AnsiString text = panel->Text();
        // Empty panel texts are skipped; non-empty ones are written even when the conversion
        // leaves them unchanged.
        if (!text.empty()) panel->SetText(convert(text));
    }
}

} // namespace

void TCodeConverter::ConvertFormCaption(TCustomForm* form) {
    // Without a translator the caption keeps its text, even on a 950 system.
    if (!translator_ || !form) return;
    // The window's caption is drawn in the system's code page, whatever the interface's is.
    if (systemCodePage_ != "950") return;
    // Always GB2312 to BIG5, whatever the interface mode. With mode 1 on a 950 system, the caption
    // goes to BIG5 while the form's other texts go to GB2312.
    ConvertTextProperty(form, "Caption", [this](const AnsiString& text) { return GBToBig5Text(text); });
}

void TCodeConverter::ConvertForm(TCustomForm* form) {
    if (!translator_ || !form) return;
    const std::uint8_t mode = uiConvertMode_;
    // ConvertText changes nothing in modes 3 and 4, so in those modes the hint, list and Text
    // steps below write nothing.
    const TextConversion inMode = [this, mode](const AnsiString& text) { return ConvertText(mode, text); };

    ConvertFormCaption(form);
    ConvertTextProperty(form, "Hint", inMode);
    ConvertTextProperty(form, "ButtonHint", inMode);
    // These screen fonts are reached again for every form converted; ApplyFontRule leaves a
    // matching font untouched, so repeats change nothing.
    if (Screen) {
        ApplyFontRule(mode, Screen->IconFont());
        ApplyFontRule(mode, Screen->HintFont());
        ApplyFontRule(mode, Screen->MenuFont());
    }
    if (Application) {
        // Turning hints off and on again builds the hint window anew, with the new hint font.
        const bool showHint = Application->ShowHint();
        Application->SetShowHint(!showHint);
        Application->SetShowHint(showHint);
    }
    if (mode == 0) return;

    // Fixed-direction conversions for the rules of each kind below, which choose by mode
    // themselves.
    const TextConversion big5ToGb = [this](const AnsiString& text) { return Big5ToGBText(text); };
    const TextConversion gbToBig5 = [this](const AnsiString& text) { return GBToBig5Text(text); };
    // The components the form owned when the walk began.
    const std::vector<TComponent*> components = form->ComponentList();
    for (TComponent* component : components) {
        // Property groups. The Text step converts the text as it stood before the other steps:
        // where Caption, Items or Lines share their text with Text (a combo box's edit shows its
        // selected item), converting the current text again would convert it twice.
        const bool hasText = IsWritableText(component, "Text");
        const AnsiString originalText = hasText ? GetStrPropByName(component, "Text") : AnsiString();

        if (HasTypedProperty(component, "Font", "TFont"))
            ApplyFontRule(mode, dynamic_cast<TFont*>(GetObjectProp(component, "Font")));
        if (HasTypedProperty(component, "TitleFont", "TFont"))
            ApplyFontRule(mode, dynamic_cast<TFont*>(GetObjectProp(component, "TitleFont")));
        ConvertTextProperty(component, "Caption", inMode);
        ConvertTextProperty(component, "Hint", inMode);
        ConvertTextProperty(component, "ButtonHint", inMode);
        if (TStrings* items = StringsProperty(component, "Items")) {
            // A list with items keeps its selection: ItemIndex is read before the list is rebuilt
            // and set back afterwards if it is still in range.
            const bool keepsSelection = HasItemIndex(component) && items->Count() > 0;
            const std::int64_t itemIndex = keepsSelection ? GetOrdPropByName(component, "ItemIndex") : -1;
            code_conversion::ConvertListText(items, inMode);
            if (keepsSelection) RestoreItemIndex(component, itemIndex, items);
        }
        if (TStrings* lines = StringsProperty(component, "Lines")) code_conversion::ConvertListText(lines, inMode);
        if (hasText) ConvertTextProperty(component, "Text", originalText, inMode);
        ApplyStyleStep(component);
        ConvertStatusPanels(component, inMode);

        // The rule of its kind, BIG5 to GB2312 first.
        auto* listView = dynamic_cast<TCustomListView*>(component);
        auto* tabSet = dynamic_cast<TTabSet*>(component);
        auto* comboBox = dynamic_cast<TComboBox*>(component);
        auto* navigator = dynamic_cast<TDBNavigator*>(component);
        // Each chain below tests kinds in this order and takes the first match, so a list view or
        // tab set is never handled as a select panel.
        const bool selectPanel = code_conversion::IsSelectPanel(component);
        auto applyGridsAndTrees = [&](const TextConversion& convert) {
            if (auto* tree = dynamic_cast<TCustomTreeView*>(component))
                code_conversion::ConvertTreeView(tree, convert);
            else if (auto* alignGrid = dynamic_cast<TStringAlignGrid*>(component))
                code_conversion::ConvertAlignGrid(alignGrid, convert, mode);
            else if (auto* grid = dynamic_cast<TStringGrid*>(component))
                code_conversion::ConvertStringGrid(grid, convert);
        };

        // First chain: each kind acts only in mode 1, except tab sets, which convert here in both
        // directions, and menus, which become owner-drawn in every mode.
        if (listView) {
            if (mode == 1) code_conversion::ConvertListView(listView->Columns(), listView->Items(), big5ToGb);
        } else if (tabSet) {
            if (mode == 2) code_conversion::ConvertTabSet(tabSet, gbToBig5);
            else if (mode == 1) code_conversion::ConvertTabSet(tabSet, big5ToGb);
        } else if (selectPanel) {
            if (mode == 1) code_conversion::ConvertSelectPanel(component, big5ToGb);
        } else if (comboBox) {
            // The rule takes no conversion, since Items and Text were converted above. It runs
            // after ApplyStyleStep, so a csDropDown box made owner-drawn variable there ends
            // owner-drawn fixed.
            if (mode == 1) code_conversion::ApplyComboBoxRule(comboBox);
        } else if (auto* popup = dynamic_cast<TPopupMenu*>(component)) {
            popup->SetOwnerDraw(true);
        } else if (auto* mainMenu = dynamic_cast<TMainMenu*>(component)) {
            mainMenu->SetOwnerDraw(true);
        } else if (navigator) {
            if (mode == 1) code_conversion::ConvertNavigatorHints(navigator, big5ToGb);
        } else if (mode == 1) {
            // Trees and grids are reached only through this fallback: a component that matched an
            // earlier kind never gets them.
            applyGridsAndTrees(big5ToGb);
        }

        // Then GB2312 to BIG5.
        if (listView) {
            if (mode == 2) code_conversion::ConvertListView(listView->Columns(), listView->Items(), gbToBig5);
        } else if (selectPanel) {
            if (mode == 2) code_conversion::ConvertSelectPanel(component, gbToBig5);
        } else if (comboBox) {
            if (mode == 2) code_conversion::ApplyComboBoxRule(comboBox);
        } else if (navigator) {
            if (mode == 2) code_conversion::ConvertNavigatorHints(navigator, gbToBig5);
        } else if (mode == 2) {
            applyGridsAndTrees(gbToBig5);
        }
    }
}

} // namespace qmx
