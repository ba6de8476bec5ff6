/*
 * Keeps an edit's text as an AnsiString (text_) in the display code page and mirrors it to a
 * QLineEdit when the widget passed in is one. For any other widget lineEdit_ is null, and every
 * widget call here does nothing. Text set in code goes through SetTextValue, and UpdateWidgetText
 * writes it out via PutWidgetText. Typing arrives through the textChanged signal in
 * WidgetTextEdited, and settingText_ separates it from the control's own writes. Selections are
 * exchanged with callers as byte offsets, and TextPositions maps them to and from the widget's
 * character positions. An EditInputValidator applies MaxLength, CharCase and the lock to typed
 * input.
 */
#include "qmx/toolkit/CustomEdit.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/DisplayText.h"
#include "stdctrls/EditInputValidator.h"
#include "stdctrls/TextPositions.h"

namespace qmx {

const TClassInfo& TCustomEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomEdit>("TCustomEdit", &inherited::StaticClassInfo())
            .Declare("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true)
            .Declare("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true)
            .Declare("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingleBorder)
            .Declare("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal)
            .Declare("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true)
            .Declare("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0)
            .Declare("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).Default(0)
            .Declare("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false)
            .Declare("OnChange", &TCustomEdit::OnChange)
            .Abstract()
            .Build();
    return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomEdit(owner, new QLineEdit) {}

// qobject_cast gives null when a subclass passes a widget that is not a QLineEdit.
TCustomEdit::TCustomEdit(TComponent* owner, QWidget* widget) : TWinControl(owner, widget) {
    lineEdit_ = qobject_cast<QLineEdit*>(widget);
    Init();
}

void TCustomEdit::Init() {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    ApplyColor();
    SetBounds(Left(), Top(), 121, 21);
    // This is the baseline CMFontChanged compares against, so that only a real change of font
    // height resizes the edit.
    lastFontHeight_ = Font()->Height();
    // Without a line edit no validator is made, so UpdateInputRules returns at once.
    if (!lineEdit_) {
        UpdateInputRules();
        return;
    }
    validator_ = new detail::EditInputValidator(lineEdit_);
    QObject::connect(lineEdit_, &QLineEdit::textChanged, lineEdit_, [this] {
        // textChanged also fires for setText, so the control's own writes are filtered out and
        // only real edits reach WidgetTextEdited.
        if (!SettingText()) WidgetTextEdited();
    });
    lineEdit_->setFocusPolicy(Qt::StrongFocus);
    UpdateInputRules();
}

// --- text -----------------------------------------------------------------------------------

void TCustomEdit::SetTextValue(const AnsiString& text) {
    // Text set in code is folded to the CharCase like typed text, in the display code page.
    text_ = charCase_ == ecUpperCase   ? AnsiUpperCase(text, DisplayCodePage())
            : charCase_ == ecLowerCase ? AnsiLowerCase(text, DisplayCodePage())
                                       : text;
    Perform(CM_TEXTCHANGED);
    // Text set in code clears Modified; only typing and SetSelText set it.
    modified_ = false;
    // Texts read from a form resource are no change.
    if (!ComponentState().Contains(csLoading)) Change();
}

void TCustomEdit::UpdateWidgetText() { PutWidgetText(ToDisplay(text_)); }

void TCustomEdit::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    UpdateInputRules();
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
}

void TCustomEdit::WidgetTextEdited() {
    text_ = TextFromWidget();
    modified_ = true;
    // The call runs inside a Qt signal, so the OnChange handler is guarded.
    detail::Guarded(this, [this] { Change(); });
}

AnsiString TCustomEdit::TextFromWidget() const { return FromDisplay(WidgetText()); }

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

QString TCustomEdit::WidgetText() const { return lineEdit_ ? lineEdit_->text() : QString(); }

void TCustomEdit::PutWidgetText(const QString& text) {
    // Writing the same text again is skipped, because setText resets the cursor and the undo
    // history.
    if (!lineEdit_ || lineEdit_->text() == text) return;
    // settingText_ is raised around the control's own setText, so the textChanged signal it causes
    // is not taken as typing.
    ++settingText_;
    if (validator_) validator_->Bypass = true;
    lineEdit_->setText(text);
    if (validator_) validator_->Bypass = false;
    --settingText_;
}

// --- selection ------------------------------------------------------------------------------

void TCustomEdit::WidgetSelection(int& start, int& end) const {
    start = end = 0;
    if (!lineEdit_) return;
    if (lineEdit_->hasSelectedText()) {
        start = lineEdit_->selectionStart();
        end = lineEdit_->selectionEnd();
    } else {
        start = end = lineEdit_->cursorPosition();
    }
}

void TCustomEdit::SetWidgetSelection(int anchor, int cursor) {
    if (!lineEdit_) return;
    // Equal ends only place the cursor. Otherwise the selection runs from the anchor to the
    // cursor, and a negative length selects backwards.
    if (anchor == cursor) lineEdit_->setCursorPosition(cursor);
    else lineEdit_->setSelection(anchor, cursor - anchor);
}

void TCustomEdit::GetSel(std::size_t& start, std::size_t& end) const {
    int s = 0, e = 0;
    WidgetSelection(s, e);
    // Widget character positions become byte offsets in text_, and MultiLine is passed to the
    // mapping as well. End is kept at least at start.
    const detail::TextPositions positions(text_, DisplayCodePage(), MultiLine());
    start = positions.ByteIndex(s);
    end = std::max(start, positions.ByteIndex(e));
}

void TCustomEdit::SetSel(std::size_t start, std::size_t end) {
    const detail::TextPositions positions(text_, DisplayCodePage(), MultiLine());
    // Offsets past the text are clamped to its end. For a 5-byte text, SetSel(3, 99) selects bytes
    // 3 to 5.
    start = std::min(start, text_.size());
    end = std::min(end, text_.size());
    SetWidgetSelection(positions.CharIndex(start), positions.CharIndex(end));
}

int TCustomEdit::SelStart() const {
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int start) {
    // A negative start becomes 0.
    const auto pos = static_cast<std::size_t>(std::max(0, start));
    SetSel(pos, pos);
}

int TCustomEdit::SelLength() const {
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int length) {
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    // The length is counted from the current start; a negative length gives an empty selection
    // there.
    SetSel(start, start + static_cast<std::size_t>(std::max(0, length)));
}

AnsiString TCustomEdit::SelText() const {
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    return text_.substr(start, end - start);
}

void TCustomEdit::SetSelText(const AnsiString& text) {
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    AnsiString changed = text_;
    // The selected bytes are replaced. For "hello" with bytes 1 to 3 ("el") selected, inserting
    // "XYZ" gives "hXYZlo" with the cursor at byte 4.
    changed.replace(start, end - start, text);
    SetText(changed);
    // As typed text: the edit counts as modified, the cursor stands after the insertion.
    modified_ = true;
    SetSel(start + text.size(), start + text.size());
}

void TCustomEdit::SelectAll() {
    // The length is in the widget's characters, not in bytes.
    const int length = static_cast<int>(WidgetText().size());
    SetWidgetSelection(0, length);
}

void TCustomEdit::CopyToClipboard() {
    if (lineEdit_) lineEdit_->copy();
}

void TCustomEdit::CutToClipboard() {
    // Cut and paste are blocked for a read-only edit; copy is not.
    if (lineEdit_ && !readOnly_) lineEdit_->cut();
}

void TCustomEdit::PasteFromClipboard() {
    if (lineEdit_ && !readOnly_) lineEdit_->paste();
}

bool TCustomEdit::CanUndo() const { return lineEdit_ && lineEdit_->isUndoAvailable(); }

void TCustomEdit::Undo() {
    if (lineEdit_) lineEdit_->undo();
}

void TCustomEdit::ClearUndo() {
    // A line edit forgets its history when its text is put in again.
    if (lineEdit_) {
        std::size_t start = 0, end = 0;
        // The selection is saved as byte offsets and set again after the text is rewritten,
        // because setText moves the cursor.
        GetSel(start, end);
        ++settingText_;
        if (validator_) validator_->Bypass = true;
        lineEdit_->setText(lineEdit_->text());
        if (validator_) validator_->Bypass = false;
        --settingText_;
        SetSel(start, end);
    }
}

// --- properties -----------------------------------------------------------------------------

void TCustomEdit::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    // While loading the height is not adjusted; the stored height stands.
    if (autoSize_ && !ComponentState().Contains(csLoading)) AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    ApplyBorder();
}

void TCustomEdit::ApplyBorder() {
    // Only bsSingleBorder draws the frame.
    if (lineEdit_) lineEdit_->setFrame(borderStyle_ == bsSingleBorder);
}

void TCustomEdit::SetCharCase(TEditCharCase charCase) {
    if (charCase == charCase_) return;
    charCase_ = charCase;
    UpdateInputRules();
    if (charCase_ != ecNormal) {
        const AnsiString folded = charCase_ == ecUpperCase ? AnsiUpperCase(text_, DisplayCodePage())
                                                           : AnsiLowerCase(text_, DisplayCodePage());
        // The fold goes through SetTextValue, so OnChange fires. Text that is already in the right
        // case triggers nothing.
        if (folded != text_) SetTextValue(folded);
    }
}

void TCustomEdit::SetMaxLength(int maxLength) {
    maxLength_ = std::max(0, maxLength);
    UpdateInputRules();
}

void TCustomEdit::SetPasswordChar(char passwordChar) {
    passwordChar_ = passwordChar;
    // Only whether the character is zero matters for the echo mode here.
    if (lineEdit_) lineEdit_->setEchoMode(passwordChar_ ? QLineEdit::Password : QLineEdit::Normal);
}

void TCustomEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    ApplyReadOnly();
}

void TCustomEdit::ApplyReadOnly() {
    if (lineEdit_) lineEdit_->setReadOnly(readOnly_);
}

void TCustomEdit::UpdateInputRules() {
    if (!validator_) return;
    validator_->MaxBytes = MaxLength();
    validator_->CharCase = charCase_;
    // Locked comes from InputLocked.
    validator_->Locked = InputLocked();
    validator_->Page = DisplayCodePage();
}

// --- look -----------------------------------------------------------------------------------

void TCustomEdit::ApplyColor() {
    TWinControl::ApplyColor();
    if (QWidget* w = Widget()) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, ColorToQColor(Color()));
        w->setPalette(palette);
    }
}

void TCustomEdit::CMFontChanged(TMessage& message) {
    TWinControl::CMFontChanged(message);
    // Designed heights stand; a new font size brings the height the font needs.
    if (Font()->Height() == lastFontHeight_ || ComponentState().Contains(csLoading)) return;
    // The baseline moves on even with AutoSize off, so switching AutoSize on later does not count
    // an old change.
    lastFontHeight_ = Font()->Height();
    if (autoSize_) AdjustHeight();
}

void TCustomEdit::AdjustHeight() {
    // Only single-border edits are resized.
    if (borderStyle_ != bsSingleBorder) return;
    // The original measured text cells: for the Chinese character sets the character height is
    // the cell height.
    const bool cjk = Font()->Charset() == GB2312_CHARSET || Font()->Charset() == CHINESEBIG5_CHARSET;
    // A negative font Height gives the character height in pixels, and it is used directly. With
    // GB2312 and Height -12 the edit becomes 20 high. Other fonts use the metrics line height.
    const int textHeight = cjk && Font()->Height() < 0 ? -Font()->Height()
                                                       : QFontMetrics(Font()->ToQFont()).height();
    SetHeight(textHeight + 8);
}

void TCustomEdit::Loaded() {
    TWinControl::Loaded();
    // The font read from the resource becomes the baseline, so it is not later taken as a change.
    lastFontHeight_ = Font()->Height();
}

// --- keys and focus -------------------------------------------------------------------------

bool TCustomEdit::WantsKey(Word key, TShiftState shift) const {
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return true;
    return TWinControl::WantsKey(key, shift);
}

void TCustomEdit::DoEnter() {
    // Entered with the keyboard (not by a click into the text): the whole text is selected.
    if (autoSelect_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton) && !MultiLine()) SelectAll();
    TWinControl::DoEnter();
}

} // namespace qmx
