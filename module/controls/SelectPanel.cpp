/*
 * Implements a group box for entering either a range of two bounds or a list of values. It builds
 * a range page with begin and end labels, masked edits and lookup buttons, a list page with a list
 * view and its lookup, delete and clear buttons, and a check box. sp_Range shows the range page,
 * sp_UserChoice shows it only while the check box is checked, and any other style shows the list
 * page. Events of the inner controls are forwarded as the panel's own, and leaving the panel puts
 * the bounds in order. The string lists the panel owns notify it of changes, so words, hints and
 * column captions reach the parts.
 */
#include "controls/SelectPanel.h"

#include "controls/LookupRequest.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

namespace {

// Converts UTF-8 text to the GB2312 code page, in which the panel's default captions and hints are
// held.
AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }

// This is the panel's starting size in range style; ExchangeSize swaps it with OtherWidth and
// OtherHeight when the style enters or leaves range.
constexpr int kPanelWidth = 353;
constexpr int kPanelHeight = 45;
constexpr int kButtonSize = 23;
constexpr int kEditHeight = 24;
// These are picture numbers: the first for the three lookup buttons, and it is also the published
// default of GlyphIndex; the others are for the delete and clear buttons.
constexpr int kDefaultGlyph = 8;
constexpr int kDeleteGlyph = 47;
constexpr int kClearGlyph = 4;

} // namespace

const TClassInfo& TSelectPanel::StaticClassInfo() {
    using P = TSelectPanel;
    // OnExit and the key events are the base's own events, only published here; the On properties
    // after them are events of the panel.
    static const TClassInfo info =
        TClassInfoBuilder<P>("TSelectPanel", &inherited::StaticClassInfo())
            .Property("AutoChangeDateSite", &P::AutoChangeDateSite, &P::SetAutoChangeDateSite).Default(true)
            .Property("BeginWords", &P::BeginWords, &P::SetBeginWords)
            .Property("ColumnsAutoSize", &P::ColumnsAutoSize, &P::SetColumnsAutoSize).Default(true)
            .Property("CanOpenWin", &P::CanOpenWin, &P::SetCanOpenWin).Default(true)
            .Property("CheckDuplicate", &P::CheckDuplicate, &P::SetCheckDuplicate).Default(cd_None)
            .Property("ChildHints", &P::ChildHints, &P::SetChildHints)
            .Property("ColumnCaptions", &P::ColumnCaptions, &P::SetColumnCaptions)
            .Property("Columns", &P::Columns, &P::SetColumns)
            .Property("DateType", &P::DateType, &P::SetDateType).Default(dt_NoneCare)
            .Property("DateSign", &P::DateSign, &P::SetDateSign)
            .Property("Discard", &P::Discard, &P::SetDiscard)
            .Property("EditMask", &P::EditMask, &P::SetEditMask)
            .Property("FinalWords", &P::FinalWords, &P::SetFinalWords)
            .Property("GlyphIndex", &P::GlyphIndex, &P::SetGlyphIndex).Default(kDefaultGlyph)
            .Property("HintWord", &P::HintWord, &P::SetHintWord)
            .Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(false)
            .Property("Items", &P::Items, &P::SetItems)
            .Property("OtherHeight", &P::OtherHeight, &P::SetOtherHeight).Default(105)
            .Property("OtherWidth", &P::OtherWidth, &P::SetOtherWidth).Default(200)
            .Property("ShowColumnHeader", &P::ShowColumnHeader, &P::SetShowColumnHeader).Default(false)
            .Property("SortListBox", &P::SortListBox, &P::SetSortListBox).Default(false)
            .Property("Style", &P::Style, &P::SetStyle).Default(sp_Range)
            .Property("UseDiscard", &P::UseDiscard, &P::SetUseDiscard).Default(false)
            .Property("UserChoice", &P::UserChoice, &P::SetUserChoice).Default(true)
            .Property("UseVertical", &P::UseVertical, &P::SetUseVertical).Default(false)
            .Property("ValueType", &P::ValueType, &P::SetValueType).Default(vt_String)
            .Publish("OnExit")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Property("OnOpenWinClick", &P::OnOpenWinClick)
            .Property("OnClearClick", &P::OnClearClick)
            .Property("OnDeleteClick", &P::OnDeleteClick)
            .Property("OnTypeClick", &P::OnTypeClick)
            .Property("OnStyleChanging", &P::OnStyleChanging)
            .Property("OnStyleChange", &P::OnStyleChange)
            .Property("OnItemSelect", &P::OnItemSelect)
            .Property("OnItemChange", &P::OnItemChange)
            .Property("OnItemChanging", &P::OnItemChanging)
            .Build();
    return info;
}

TSelectPanel::TSelectPanel(TComponent* owner) : TGroupBox(owner) {
    hintWord_ = Gb("区间选择");
    // Each word list starts with two entries, the most that WordsChanged keeps.
    beginWords_ = new TStringList;
    beginWords_->Add(Gb("起"));
    beginWords_->Add(Gb("起"));
    finalWords_ = new TStringList;
    finalWords_->Add(Gb("止"));
    finalWords_->Add(Gb("止"));
    childHints_ = new TStringList;
    // There are nine hints, in the order of the target array in HintsChanged.
    for (const char* hint : {"用户自定输入方式", "区间选择-起始信息", "区间选择-起始信息开窗", "区间选择-截止信息",
                             "区间选择-截止信息开窗", "多选-己选择的信息", "多选-信息开窗", "多选-删除一笔信息",
                             "多选-删除己选信息"})
        childHints_->Add(Gb(hint));
    columnCaptions_ = new TStringList;

    // The size is set before any part exists. Any Relayout reached from here returns at once while
    // building_ is still set.
    SetBounds(Left(), Top(), kPanelWidth, kPanelHeight);
    BuildParts();
    WireEvents();
    // HintsChanged is called directly because the OnChange handlers are attached only below, after
    // the lists were filled.
    HintsChanged(childHints_);
    beginEdit_->Clear();
    endEdit_->Clear();

    // The handlers come after the initial filling, so that filling triggers no trimming, hint or
    // caption update.
    beginWords_->OnChange = TNotifyEvent(this, &TSelectPanel::WordsChanged);
    finalWords_->OnChange = TNotifyEvent(this, &TSelectPanel::WordsChanged);
    childHints_->OnChange = TNotifyEvent(this, &TSelectPanel::HintsChanged);
    columnCaptions_->OnChange = TNotifyEvent(this, &TSelectPanel::CaptionsChanged);

    // Relayout may run only from here on, and the first layout is done directly for the current
    // style.
    building_ = false;
    ShowParts(style_);
    LayoutFor(style_);
}

TSelectPanel::~TSelectPanel() {
    // The parts go with the panel as its components; the lists are the panel's own.
    delete beginWords_;
    delete finalWords_;
    delete childHints_;
    delete columnCaptions_;
}

// Order matters: the label and edit helpers parent their controls to rangePage_, and listButton
// parents to listPage_, so each page must exist before its children.
void TSelectPanel::BuildParts() {
    auto page = [this](const char* name) {
        auto* p = new TPanel(this);
        p->SetName(name);
        p->SetParent(this);
        p->SetBevelOuter(bvNone);
        p->SetBevelInner(bvNone);
        p->SetCaption(" ");
        return p;
    };
    auto label = [this](const char* name) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(rangePage_);
        l->SetAutoSize(true);
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new TVaskMaskEdit(this);
        e->SetName(name);
        e->SetParent(rangePage_);
        e->SetHeight(kEditHeight);
        return e;
    };
    auto lookupButton = [this](const char* name, TWinControl* parent, bool autoAlign) {
        auto* b = new TF2Button(this);
        b->SetName(name);
        b->SetParent(parent);
        b->SetFlat(true);
        b->SetAutoAlign(autoAlign);
        b->SetBounds(0, 0, kButtonSize, kButtonSize);
        b->SetGlyphIndex(glyphIndex_);
        return b;
    };
    auto listButton = [this](const char* name, int glyph, int glyphCount) {
        auto* b = new TGSpeedButton(this);
        b->SetName(name);
        b->SetParent(listPage_);
        b->SetFlat(true);
        b->SetBounds(0, 0, kButtonSize, kButtonSize);
        b->SetGlyphIndex(glyph);
        b->SetNumGlyphs(glyphCount);
        return b;
    };

    choiceBox_ = new TVaskCheckBox(this);
    choiceBox_->SetName("ChoiceBox");
    choiceBox_->SetParent(this);
    choiceBox_->SetLeft(ChoiceBoxLeft);
    choiceBox_->SetCaption(hintWord_);
    choiceBox_->SetChecked(userChoice_);
    // The box stays hidden until ShowParts shows it for the user-choice style.
    choiceBox_->SetVisible(false);

    rangePage_ = page("RangePage");
    beginLabel_ = label("BeginLabel");
    beginEdit_ = edit("BeginEdit");
    beginButton_ = lookupButton("BeginButton", rangePage_, true);
    endLabel_ = label("EndLabel");
    endEdit_ = edit("EndEdit");
    endButton_ = lookupButton("EndButton", rangePage_, true);

    listPage_ = page("ListPage");
    valueList_ = new TVaskListView(this);
    valueList_->SetName("ValueList");
    valueList_->SetParent(listPage_);
    listButton_ = lookupButton("ListButton", listPage_, false);
    deleteButton_ = listButton("DeleteButton", kDeleteGlyph, 1);
    // The clear button gets two glyphs for its picture, the delete button one.
    clearButton_ = listButton("ClearButton", kClearGlyph, 2);
}

// --- forwarded events ---------------------------------------------------------------------------

namespace {

// A point of an inner control in the panel's client coordinates.
TPoint ToPanel(const TControl* panel, const TControl* inner, int x, int y) {
    // Example: an edit at (8, 5) on a page at (2, 16) turns a mouse point (3, 4) into (13, 25) in
    // panel coordinates. An inner control not below the panel adds every ancestor's offset until
    // the chain ends.
    for (const TControl* c = inner; c && c != panel; c = c->Parent()) {
        x += c->Left();
        y += c->Top();
    }
    return {x, y};
}

} // namespace

void TSelectPanel::WireEvents() {
    // Click, double click and mouse events keep an edit or the list as Sender; the pages and the
    // check box hand the panel. Coordinates are the panel's.
    auto forward = [this](TControl* inner, bool keepSender) {
        // With keepSender false the panel itself is reported as Sender.
        TObject* sender = keepSender ? static_cast<TObject*>(inner) : this;
        // The check box's OnClick is skipped here because it is assigned to ChoiceBoxClicked
        // below, and that handler raises the panel's OnClick itself.
        if (inner != choiceBox_)
            inner->OnClick = TNotifyEvent(this, [this, sender](TObject*) {
                if (OnClick) OnClick(sender);
            });
        inner->OnDblClick = TNotifyEvent(this, [this, sender](TObject*) {
            if (OnDblClick) OnDblClick(sender);
        });
        // Each mouse handler captures inner, so the point is converted when the event fires, using
        // the positions at that moment.
        inner->OnMouseDown = TMouseEvent(this, [this, sender, inner](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            const TPoint p = ToPanel(this, inner, x, y);
            if (OnMouseDown) OnMouseDown(sender, b, s, p.X, p.Y);
        });
        inner->OnMouseUp = TMouseEvent(this, [this, sender, inner](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            const TPoint p = ToPanel(this, inner, x, y);
            if (OnMouseUp) OnMouseUp(sender, b, s, p.X, p.Y);
        });
        inner->OnMouseMove = TMouseMoveEvent(this, [this, sender, inner](TObject*, TShiftState s, int x, int y) {
            const TPoint p = ToPanel(this, inner, x, y);
            if (OnMouseMove) OnMouseMove(sender, s, p.X, p.Y);
        });
    };
    forward(rangePage_, false);
    forward(listPage_, false);
    forward(choiceBox_, false);
    forward(beginEdit_, true);
    forward(endEdit_, true);
    forward(valueList_, true);

    // Keys of the edits and the list, with the inner control as Sender.
    for (TWinControl* inner : {static_cast<TWinControl*>(beginEdit_), static_cast<TWinControl*>(endEdit_),
                               static_cast<TWinControl*>(valueList_)}) {
        // Key events pass on the Sender they receive, which is the inner control.
        inner->OnKeyDown = TKeyEvent(this, [this](TObject* sender, Word& key, TShiftState shift) {
            if (OnKeyDown) OnKeyDown(sender, key, shift);
        });
        inner->OnKeyUp = TKeyEvent(this, [this](TObject* sender, Word& key, TShiftState shift) {
            if (OnKeyUp) OnKeyUp(sender, key, shift);
        });
        inner->OnKeyPress = TKeyPressEvent(this, [this](TObject* sender, char& key) {
            if (OnKeyPress) OnKeyPress(sender, key);
        });
    }

    valueList_->OnSelectItem = TLVSelectItemEvent(this, [this](TObject*, TListItem* item, bool selected) {
        // A null item is reported with index -1.
        if (OnItemSelect) OnItemSelect(this, item, item ? item->Index() : -1, selected);
    });
    valueList_->OnChange = TLVChangeEvent(this, [this](TObject*, TListItem* item, TItemChange change) {
        if (OnItemChange) OnItemChange(this, item, change);
    });
    valueList_->OnChanging = TLVChangingEvent(this, [this](TObject*, TListItem* item, TItemChange change, bool& allow) {
        if (OnItemChanging) OnItemChanging(this, item, change, allow);
    });

    choiceBox_->OnClick = TNotifyEvent(this, &TSelectPanel::ChoiceBoxClicked);
    beginButton_->OnClick = TNotifyEvent(this, &TSelectPanel::LookupButtonClicked);
    endButton_->OnClick = TNotifyEvent(this, &TSelectPanel::LookupButtonClicked);
    listButton_->OnClick = TNotifyEvent(this, &TSelectPanel::LookupButtonClicked);
    deleteButton_->OnClick = TNotifyEvent(this, &TSelectPanel::DeleteButtonClicked);
    clearButton_->OnClick = TNotifyEvent(this, &TSelectPanel::ClearButtonClicked);
}

void TSelectPanel::ChoiceBoxClicked(TObject*) {
    // settingUserChoice_ blocks a second toggle if checking the box from SetUserChoice comes back
    // here, because SetUserChoice calls Toggle itself. Other styles never toggle.
    if (!settingUserChoice_ && style_ == sp_UserChoice) Toggle();
    if (OnClick) OnClick(this);
}

void TSelectPanel::LookupButtonClicked(TObject* sender) {
    // The begin button targets the begin edit and the end button the end edit; any other sender,
    // meaning the list's button, targets the value list.
    TWinControl* target = sender == beginButton_ ? static_cast<TWinControl*>(beginEdit_)
                          : sender == endButton_ ? static_cast<TWinControl*>(endEdit_)
                                                 : static_cast<TWinControl*>(valueList_);
    RequestLookup(target);
}

void TSelectPanel::RequestLookup(TWinControl* target) {
    if (!target) return;
    // The focus moves before the request is sent, and OnOpenWinClick is raised after it with the
    // same target.
    if (target->CanFocus()) target->SetFocus();
    SendLookupRequest(target);
    if (OnOpenWinClick) OnOpenWinClick(this, target);
}

void TSelectPanel::DeleteButtonClicked(TObject*) {
    bool accept = true;
    // OnDeleteClick can set accept to false to keep the rows.
    if (OnDeleteClick) OnDeleteClick(this, accept);
    if (!accept) return;
    // Marks first: the view hands the focus on to a neighbour of a deleted row.
    std::vector<TListItem*> marked;
    // Only rows whose Focused flag is set are deleted.
    for (int i = 0; i < Items()->Count(); ++i)
        if (Items()->Item(i)->Focused()) marked.push_back(Items()->Item(i));
    for (TListItem* item : marked) item->Delete();
}

void TSelectPanel::ClearButtonClicked(TObject*) {
    // The focus returns to the list after clearing, and only then does the handler run.
    valueList_->ClearValues();
    if (valueList_->CanFocus()) valueList_->SetFocus();
    if (OnClearClick) OnClearClick(this);
}

// --- properties ---------------------------------------------------------------------------------

bool TSelectPanel::ColumnsAutoSize() const { return valueList_->ColumnsAutoSize(); }
void TSelectPanel::SetColumnsAutoSize(bool value) { valueList_->SetColumnsAutoSize(value); }

// Showing or hiding the lookup buttons changes the space the parts need, which is why a relayout
// follows.
void TSelectPanel::SetCanOpenWin(bool value) {
    if (value == canOpenWin_) return;
    canOpenWin_ = value;
    beginButton_->SetVisible(value);
    endButton_->SetVisible(value);
    listButton_->SetVisible(value);
    Relayout();
}

TCheckDuplicate TSelectPanel::CheckDuplicate() const { return valueList_->CheckDuplicate(); }

void TSelectPanel::SetCheckDuplicate(TCheckDuplicate mode) {
    valueList_->SetCheckDuplicate(mode);
    // Only neighbours are compared: the list must be sorted for that to find every repeat.
    if (mode != cd_None) valueList_->SetSortRows(true);
    // Duplicates are removed at once only while the list page is in force.
    if (!RangeInForce()) valueList_->RemoveDuplicates();
}

TStrings* TSelectPanel::ColumnCaptions() const {
    // The getter rebuilds the list from the view's columns on every call. fillingCaptions_ keeps
    // the resulting OnChange from writing the captions back into the view.
    fillingCaptions_ = true;
    columnCaptions_->BeginUpdate();
    columnCaptions_->Clear();
    for (int i = 0; i < Columns()->Count(); ++i) columnCaptions_->Add(Columns()->Items(i)->Caption());
    columnCaptions_->EndUpdate();
    fillingCaptions_ = false;
    return columnCaptions_;
}

void TSelectPanel::SetColumnCaptions(TStrings* captions) {
    // Assigning the list to itself is skipped, but the view is updated in every case.
    if (captions != columnCaptions_) {
        fillingCaptions_ = true;
        columnCaptions_->Assign(captions);
        fillingCaptions_ = false;
    }
    CaptionsChanged(columnCaptions_);
}

void TSelectPanel::CaptionsChanged(TObject*) {
    if (fillingCaptions_) return;
    std::vector<AnsiString> captions;
    for (int i = 0; i < columnCaptions_->Count(); ++i) captions.push_back(columnCaptions_->Strings(i));
    valueList_->SetColumnCaptions(captions);
}

void TSelectPanel::SetEditMask(const AnsiString& mask) {
    editMask_ = mask;
    // The begin edit is emptied before the mask is applied, so its text right afterwards is the
    // mask's blank form, which is stored in rules_.BlankText for BoundIsEmpty. Its earlier text is
    // then put back.
    const AnsiString kept = beginEdit_->Text();
    beginEdit_->BeginQuiet();
    endEdit_->BeginQuiet();
    // Quiet mode is ended on both edits whether a step throws or not.
    try {
        beginEdit_->SetText(AnsiString());
        beginEdit_->SetEditMask(mask);
        endEdit_->SetEditMask(mask);
        rules_.BlankText = beginEdit_->Text();
        rules_.MaskBlank = beginEdit_->Mask().Blank();
        beginEdit_->SetText(kept);
    } catch (...) {
        beginEdit_->EndQuiet();
        endEdit_->EndQuiet();
        throw;
    }
    beginEdit_->EndQuiet();
    endEdit_->EndQuiet();
}

void TSelectPanel::SetGlyphIndex(int index) {
    if (index == glyphIndex_) return;
    // glyphIndex_ is updated only after all three buttons took the picture. On failure all three
    // fall back to picture 0 and glyphIndex_ keeps its old value.
    try {
        beginButton_->SetGlyphIndex(index);
        endButton_->SetGlyphIndex(index);
        listButton_->SetGlyphIndex(index);
        glyphIndex_ = index;
    } catch (...) {
        // All three show the same picture or none.
        beginButton_->SetGlyphIndex(0);
        endButton_->SetGlyphIndex(0);
        listButton_->SetGlyphIndex(0);
    }
}

void TSelectPanel::SetHintWord(const AnsiString& word) {
    hintWord_ = word;
    choiceBox_->SetCaption(word);
    Relayout();
}

void TSelectPanel::WordsChanged(TObject* sender) {
    // Deleting extra lines raises OnChange again, and trimmingWords_ makes that nested call
    // return. Example: a list of three words loses its last one and keeps the first two.
    if (trimmingWords_) return;
    auto* words = static_cast<TStringList*>(sender);
    trimmingWords_ = true;
    while (words->Count() > 2) words->Delete(words->Count() - 1);
    trimmingWords_ = false;
    Relayout();
}

void TSelectPanel::HintsChanged(TObject*) {
    TControl* const targets[] = {choiceBox_,  beginEdit_, beginButton_,  endEdit_,    endButton_,
                                 valueList_, listButton_, deleteButton_, clearButton_};
    // Hints beyond the ninth are ignored, and when there are fewer than nine, the controls left
    // over keep their current hints.
    const int count = std::min<int>(childHints_->Count(), static_cast<int>(std::size(targets)));
    for (int i = 0; i < count; ++i) targets[i]->SetHint(childHints_->Strings(i));
}

// --- style, user choice, vertical -------------------------------------------------------------

bool TSelectPanel::Reading() const {
    // This covers both the panel being read and its parent still loading.
    const TComponentState state = ComponentState();
    if (state.Contains(csLoading) || state.Contains(csReading)) return true;
    return Parent() && Parent()->ComponentState().Contains(csLoading);
}

void TSelectPanel::ExchangeSize() {
    // Swapping is skipped while reading, so sizes read from the form stay as stored.
    if (Reading()) return;
    // Example: a 353 by 45 range panel going to another style, with OtherWidth 200 and OtherHeight
    // 105, becomes 200 by 105 and keeps 353 by 45 for the way back.
    const int width = Width(), height = Height();
    SetBounds(Left(), Top(), otherWidth_, otherHeight_);
    otherWidth_ = width;
    otherHeight_ = height;
}

bool TSelectPanel::RangeShownFor(TSelectStyle style) const {
    // RangeShownFor also requires the box to be visible; RangeInForce below does not, so it reads
    // the box's checked state even while the box is hidden.
    return style == sp_Range || (style == sp_UserChoice && choiceBox_->Visible() && choiceBox_->Checked());
}

bool TSelectPanel::RangeInForce() const {
    return style_ == sp_Range || (style_ == sp_UserChoice && choiceBox_->Checked());
}

void TSelectPanel::ShowParts(TSelectStyle style) {
    // Relayout lays out shownStyle_, which can differ from style_ while SetStyle runs.
    shownStyle_ = style;
    choiceBox_->SetVisible(style == sp_UserChoice);
    const bool range = RangeShownFor(style);
    rangePage_->SetVisible(range);
    listPage_->SetVisible(!range);
}

void TSelectPanel::SetStyle(TSelectStyle style) {
    bool accept = true;
    TSelectStyle target = style;
    // OnStyleChanging may veto the change or replace the target style.
    if (OnStyleChanging) OnStyleChanging(this, style_, target, accept);
    if (!accept) return;
    const TSelectStyle old = style_;
    ShowParts(target);
    // Sizes are exchanged only when range style is entered or left, and not while the vertical
    // layout is on.
    if (target != old && (old == sp_Range || target == sp_Range) && !useVertical_) ExchangeSize();
    LayoutFor(target);
    if (OnStyleChange) OnStyleChange(this, old, target);
    // style_ changes last, so ShowParts, LayoutFor and OnStyleChange all run while style_ still
    // holds the old style.
    style_ = target;
}

void TSelectPanel::SetUserChoice(bool value) {
    // The call is ignored unless the style is user choice. The box is checked with
    // settingUserChoice_ set, and Toggle then applies the new state.
    if (style_ != sp_UserChoice) return;
    settingUserChoice_ = true;
    choiceBox_->SetChecked(value);
    settingUserChoice_ = false;
    Toggle();
}

void TSelectPanel::Toggle() {
    // userChoice_ takes the box's state, and the user-choice layout is done before the parts are
    // shown.
    userChoice_ = choiceBox_->Checked();
    LayoutFor(sp_UserChoice);
    ShowParts(style_);
    if (OnTypeClick) OnTypeClick(this);
}

void TSelectPanel::SetUseVertical(bool value) {
    // This works only in range style and only on a real change; the size swap is the same one a
    // style change makes.
    if (style_ != sp_Range || value == useVertical_) return;
    useVertical_ = value;
    ExchangeSize();
    Relayout();
}

// --- values -------------------------------------------------------------------------------------

bool TSelectPanel::BoundIsEmpty(const TVaskMaskEdit* edit) const {
    const AnsiString text = edit->Text();
    // A bound whose text equals the mask's blank form counts as empty, just like an empty text.
    return text.empty() || text == rules_.BlankText;
}

void TSelectPanel::CheckRange() {
    // A mask that begins with "!" keeps blanks on purpose.
    if (editMask_.empty() || editMask_.front() != '!') {
        // Without that mark, both bounds are trimmed with TrimBound, and each is written back only
        // if trimming changed it.
        for (TVaskMaskEdit* edit : {beginEdit_, endEdit_}) {
            const AnsiString trimmed = TrimBound(edit->Text());
            if (trimmed != edit->Text()) edit->SetText(trimmed);
        }
    }
    AnsiString begin = beginEdit_->Text();
    AnsiString end = endEdit_->Text();
    // If either bound is empty, nothing is put in order.
    if (begin.empty() || end.empty()) return;
    // ShouldExchangeBounds decides from rules_ whether the bounds are reversed. The texts are then
    // written back only where they changed.
    const bool exchange = ShouldExchangeBounds(rules_, begin, end);
    if (exchange) std::swap(begin, end);
    if (begin != beginEdit_->Text()) beginEdit_->SetText(begin);
    if (end != endEdit_->Text()) endEdit_->SetText(end);
}

void TSelectPanel::DoExit() {
    // The bounds are checked before the base's exit handling runs.
    CheckRange();
    inherited::DoExit();
}

// --- focus, enabled, size -----------------------------------------------------------------------

void TSelectPanel::SetFocus() {
    inherited::SetFocus();
    // While the list page is in force, the focus passes on to the list after the panel has taken
    // it.
    if (!RangeInForce() && valueList_->CanFocus()) valueList_->SetFocus();
}

namespace {

void EnableTree(TWinControl* parent, bool enabled) {
    // The walk recurses into each child container, so the children of the pages follow the panel's
    // enabled state as well.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* child = parent->Controls(i);
        child->SetEnabled(enabled);
        if (auto* container = dynamic_cast<TWinControl*>(child)) EnableTree(container, enabled);
    }
}

} // namespace

void TSelectPanel::SetEnabled(bool enabled) {
    enabledFlag_ = enabled;
    inherited::SetEnabled(enabled);
    EnableTree(this, enabled);
}

void TSelectPanel::SizeChanged() {
    Relayout();
    inherited::SizeChanged();
}

void TSelectPanel::CMFontChanged(TMessage& message) {
    inherited::CMFontChanged(message);
    Relayout();
}

void TSelectPanel::Loaded() {
    inherited::Loaded();
    Relayout();
}

void TSelectPanel::Relayout() {
    // Nothing is laid out while the constructor builds the parts. After that, the layout of the
    // shown style is redone.
    if (building_) return;
    LayoutFor(shownStyle_);
}

void RegisterSelectPanelClasses() {
    // The panel is registered together with the three part classes it creates, so forms that store
    // them can be read.
    RegisterClasses({&TSelectPanel::StaticClassInfo(), &TVaskMaskEdit::StaticClassInfo(),
                     &TVaskListView::StaticClassInfo(), &TVaskCheckBox::StaticClassInfo()});
}

QMX_REGISTER_CLASS(TSelectPanel);

} // namespace qmx
