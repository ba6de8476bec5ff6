#pragma once
// TSelectPanel: the input control of one condition of a batch-job form, a captioned group box
// holding both forms a condition can take and showing one of them by Style:
//   sp_Range       two edits ("from", "to") with a lookup button beside each;
//   sp_Discrete    a list of chosen values with a lookup, a delete and a clear button;
//   sp_UserChoice  a check box (HintWord) switches between the two at run time.
// The panel keeps no value of its own: the bounds live in BeginEdit and EndEdit, the discrete
// values in ValueList. A lookup button never opens a lookup itself: it focuses its edit or the
// list and asks the form (LookupRequest.h), then fires OnOpenWinClick. Leaving the panel puts
// begin and end in order for the value type before OnExit runs.
#include <vector>

#include "controls/SelectPanelChecks.h"
#include "controls/F2Button.h"
#include "controls/GSpeedButton.h"
#include "controls/SelectPanelTypes.h"
#include "controls/VaskCheckBox.h"
#include "controls/VaskListView.h"
#include "controls/VaskMaskEdit.h"
#include "qmx/toolkit/GroupBox.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/StringList.h"

namespace qmx {

class TSelectPanel : public TGroupBox {
    QMX_CLASS(TSelectPanel, TGroupBox)

public:
    // Where the user-choice box stands from the panel's left edge.
    static constexpr int ChoiceBoxLeft = 16;

    explicit TSelectPanel(TComponent* owner);
    ~TSelectPanel() override;

    // --- parts (owned by the panel) ---------------------------------------------------------
    TVaskCheckBox* ChoiceBox() const { return choiceBox_; }
    TPanel* RangePage() const { return rangePage_; }
    TLabel* BeginLabel() const { return beginLabel_; }
    TLabel* EndLabel() const { return endLabel_; }
    TVaskMaskEdit* BeginEdit() const { return beginEdit_; }
    TVaskMaskEdit* EndEdit() const { return endEdit_; }
    TF2Button* BeginButton() const { return beginButton_; }
    TF2Button* EndButton() const { return endButton_; }
    TPanel* ListPage() const { return listPage_; }
    TVaskListView* ValueList() const { return valueList_; }
    TF2Button* ListButton() const { return listButton_; }
    TGSpeedButton* DeleteButton() const { return deleteButton_; }
    TGSpeedButton* ClearButton() const { return clearButton_; }

    // --- published properties, in their stored order --------------------------------------
    bool AutoChangeDateSite() const { return rules_.AutoChangeDateSite; }
    void SetAutoChangeDateSite(bool value) { rules_.AutoChangeDateSite = value; }
    // Entry 1: side-by-side range; entry 2: one above the other and user choice. At most two.
    TStrings* BeginWords() const { return beginWords_; }
    void SetBeginWords(TStrings* words) { beginWords_->Assign(words); }
    bool ColumnsAutoSize() const;
    void SetColumnsAutoSize(bool value);
    bool CanOpenWin() const { return canOpenWin_; }
    void SetCanOpenWin(bool value);
    TCheckDuplicate CheckDuplicate() const;
    // Any mode but cd_None also sorts the list; while the list is in force repeats go at once.
    void SetCheckDuplicate(TCheckDuplicate mode);
    // Hints of ChoiceBox, BeginEdit, BeginButton, EndEdit, EndButton, ValueList, ListButton,
    // DeleteButton, ClearButton, in that order.
    TStrings* ChildHints() const { return childHints_; }
    void SetChildHints(TStrings* hints) { childHints_->Assign(hints); }
    // Reading gives the current captions; writing (or changing the list read) rebuilds the columns.
    TStrings* ColumnCaptions() const;
    void SetColumnCaptions(TStrings* captions);
    TListColumns* Columns() const { return valueList_->Columns(); }
    void SetColumns(TListColumns* columns) { valueList_->SetColumns(columns); }
    TDateType DateType() const { return rules_.DateType; }
    void SetDateType(TDateType type) { rules_.DateType = type; }
    const AnsiString& DateSign() const { return rules_.DateSign; }
    void SetDateSign(const AnsiString& sign) { rules_.DateSign = sign; }
    const AnsiString& Discard() const { return rules_.Discard; }
    void SetDiscard(const AnsiString& discard) { rules_.Discard = discard; }
    const AnsiString& EditMask() const { return editMask_; }
    void SetEditMask(const AnsiString& mask);
    TStrings* FinalWords() const { return finalWords_; }
    void SetFinalWords(TStrings* words) { finalWords_->Assign(words); }
    int GlyphIndex() const { return glyphIndex_; }
    void SetGlyphIndex(int index);
    const AnsiString& HintWord() const { return hintWord_; }
    void SetHintWord(const AnsiString& word);
    bool HideSelection() const { return valueList_->HideSelection(); }
    void SetHideSelection(bool hide) { valueList_->SetHideSelection(hide); }
    TListItems* Items() const { return valueList_->Items(); }
    void SetItems(TListItems* items) { valueList_->SetItems(items); }
    int OtherHeight() const { return otherHeight_; }
    void SetOtherHeight(int height) { otherHeight_ = height; }
    int OtherWidth() const { return otherWidth_; }
    void SetOtherWidth(int width) { otherWidth_ = width; }
    bool ShowColumnHeader() const { return valueList_->ShowColumnHeaders(); }
    void SetShowColumnHeader(bool show) { valueList_->SetShowColumnHeaders(show); }
    bool SortListBox() const { return valueList_->SortRows(); }
    void SetSortListBox(bool sort) { valueList_->SetSortRows(sort); }
    TSelectStyle Style() const { return style_; }
    void SetStyle(TSelectStyle style);
    bool UseDiscard() const { return rules_.UseDiscard; }
    void SetUseDiscard(bool value) { rules_.UseDiscard = value; }
    // Only in sp_UserChoice: the range is in force while checked.
    bool UserChoice() const { return userChoice_; }
    void SetUserChoice(bool value);
    // Only in sp_Range.
    bool UseVertical() const { return useVertical_; }
    void SetUseVertical(bool value);
    TValueType ValueType() const { return rules_.ValueType; }
    void SetValueType(TValueType type) { rules_.ValueType = type; }

    // --- values -------------------------------------------------------------------------------
    // What BeginEdit shows when empty under the current mask (empty without a mask).
    const AnsiString& BlankText() const { return rules_.BlankText; }
    // sp_Range, or sp_UserChoice with the box checked; otherwise the list is.
    bool RangeInForce() const;
    // The bound counts as empty: no text, or the mask's empty picture.
    bool BoundIsEmpty(const TVaskMaskEdit* edit) const;
    void AddValueRow(const std::vector<AnsiString>& values) { valueList_->AddValueRow(values); }
    void AddVariantRow(const Variant& values) { valueList_->AddVariantRow(values); }
    void ClearValues() { valueList_->ClearValues(); }
    // Trims the bounds (unless the mask keeps blanks, "!...") and puts them in order.
    void CheckRange();
    // A lookup button was pressed: focus its control, ask the form, then OnOpenWinClick.
    void RequestLookup(TWinControl* target);

    // The panel, and the list too when the list is in force.
    void SetFocus() override;
    // The panel and every control inside it, at any depth.
    void SetEnabled(bool enabled) override;
    // The layout for the current style.
    void Relayout();
    void Loaded() override;

    // --- events -------------------------------------------------------------------------------
    TOpenWinEvent OnOpenWinClick;
    TNotifyEvent OnClearClick;
    TDeleteClickEvent OnDeleteClick;
    TNotifyEvent OnTypeClick;
    TStyleChangingEvent OnStyleChanging;
    TStyleChangeEvent OnStyleChange;
    TItemSelectEvent OnItemSelect;
    TLVChangeEvent OnItemChange;
    TLVChangingEvent OnItemChanging;

protected:
    void DoExit() override;
    void SizeChanged() override;
    void CMFontChanged(TMessage& message) override;

private:
    void BuildParts();
    void WireEvents();
    // The parts shown for a style: ChoiceBox, then the range or the list page.
    void ShowParts(TSelectStyle style);
    // Exchanges the size with (OtherWidth, OtherHeight) unless a form is being read.
    void ExchangeSize();
    bool Reading() const;
    bool RangeShownFor(TSelectStyle style) const;
    // Layout (SelectPanelLayout.cpp).
    void LayoutFor(TSelectStyle style);
    void SizeChoiceBox();
    void PlacePages(TPanel* inForce, int left, int top, int width, int height);
    void LayoutSideBySide();
    void LayoutVertical();
    void LayoutList();
    // The label text of a words list for a style: entry 1 or 2, entry 1 when there is one.
    AnsiString WordFor(const TStrings* words, bool secondEntry) const;

    void WordsChanged(TObject* sender);
    void HintsChanged(TObject* sender);
    void CaptionsChanged(TObject* sender);
    void ChoiceBoxClicked(TObject* sender);
    void Toggle();
    void LookupButtonClicked(TObject* sender);
    void DeleteButtonClicked(TObject* sender);
    void ClearButtonClicked(TObject* sender);

    TVaskCheckBox* choiceBox_ = nullptr;
    TPanel* rangePage_ = nullptr;
    TLabel* beginLabel_ = nullptr;
    TLabel* endLabel_ = nullptr;
    TVaskMaskEdit* beginEdit_ = nullptr;
    TVaskMaskEdit* endEdit_ = nullptr;
    TF2Button* beginButton_ = nullptr;
    TF2Button* endButton_ = nullptr;
    TPanel* listPage_ = nullptr;
    TVaskListView* valueList_ = nullptr;
    TF2Button* listButton_ = nullptr;
    TGSpeedButton* deleteButton_ = nullptr;
    TGSpeedButton* clearButton_ = nullptr;

    TStringList* beginWords_ = nullptr;
    TStringList* finalWords_ = nullptr;
    TStringList* childHints_ = nullptr;
    // Scratch list behind ColumnCaptions.
    TStringList* columnCaptions_ = nullptr;

    TRangeCheckRules rules_;
    bool canOpenWin_ = true;
    AnsiString editMask_;
    int glyphIndex_ = 8;
    AnsiString hintWord_;
    int otherHeight_ = 105;
    int otherWidth_ = 200;
    TSelectStyle style_ = sp_Range;
    // The style the parts are shown and laid out for (ahead of style_ during a style change).
    TSelectStyle shownStyle_ = sp_Range;
    bool userChoice_ = true;
    bool useVertical_ = false;
    bool enabledFlag_ = true;
    bool building_ = true;
    bool trimmingWords_ = false;
    mutable bool fillingCaptions_ = false;
    bool settingUserChoice_ = false;
};

// Registers the panel and its parts with the class registry (for form resources).
void RegisterSelectPanelClasses();

} // namespace qmx
