/*
 * Turns a line edit into a masked editor: while a mask is set, all typing, deletion, clipboard and
 * context-menu edits go through the TEditMask engine instead of the Qt widget's own editing. The
 * formatted text is held in text_. Engine edits come back as a TMaskEditResult and are applied by
 * ApplyEdit, while programmatic text goes through PutEditText. While the component is loading, the
 * mask string and the text are only stored, and Loaded applies them. Entering the control saves
 * the text in oldValue_ so Escape can restore it, and leaving it runs ValidateEdit, which can
 * refocus the control and throw EDBEditError.
 */
#include "qmx/toolkit/CustomMaskEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include <memory>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/DisplayText.h"
#include "stdctrls/EditInputValidator.h"

namespace qmx {

// Registers EditMask as a published property of type TEditMask and marks the class abstract.
const TClassInfo& TCustomMaskEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomMaskEdit>("TCustomMaskEdit", &inherited::StaticClassInfo())
            .Declare("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask).Type("TEditMask")
            .Abstract()
            .Build();
    return info;
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {
    if (QLineEdit* edit = LineEdit()) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        // The widget's standard menu is replaced by ShowContextMenu, so masked edits from the menu
        // also go through the engine; the call runs inside detail::Guarded with this control.
        QObject::connect(edit, &QWidget::customContextMenuRequested, edit, [this](const QPoint& position) {
            detail::Guarded(this, [&] { ShowContextMenu(position); });
        });
    }
}

// --- mask and texts -------------------------------------------------------------------------

void TCustomMaskEdit::SetEditMask(const AnsiString& editMask) {
    // Skips work when the mask string is unchanged and either loading is in progress or mask_ was
    // already built from that same string.
    if (editMask == editMask_ && (ComponentState().Contains(csLoading) ||
                                  mask_.EditMask() == editMask))
        return;
    editMask_ = editMask;
    // During loading only the string is kept; Loaded builds the mask once all properties are read.
    if (ComponentState().Contains(csLoading)) return;
    BuildMask(editMask);
}

void TCustomMaskEdit::BuildMask(const AnsiString& editMask) {
    // The old mask and the current cursor are taken before mask_ is replaced, because Reformat
    // needs the old layout to carry text_ over into the new one.
    const TEditMask previous = mask_;
    std::size_t cursor = 0, selLength = 0;
    EngineSelection(cursor, selLength);
    mask_ = TEditMask(editMask, DisplayCodePage());
    // Dropping text onto the widget is allowed only while no mask is active.
    if (QLineEdit* edit = LineEdit()) edit->setAcceptDrops(!mask_.IsMasked());
    UpdateInputRules();
    // Between two unmasked states the text is kept as it is; in every other case it is reformatted
    // from the old layout into the new one.
    const AnsiString reformatted =
        previous.IsMasked() || mask_.IsMasked() ? mask_.Reformat(previous, text_) : text_;
    PutEditText(reformatted);
    if (mask_.IsMasked()) SetCursor(cursor);
}

AnsiString TCustomMaskEdit::EditText() const { return text_; }

void TCustomMaskEdit::SetEditText(const AnsiString& editText) {
    // Without a mask, the edit text and the plain text are the same thing.
    if (!IsMasked()) {
        SetText(editText);
        return;
    }
    PutEditText(mask_.ApplyText(editText));
}

AnsiString TCustomMaskEdit::GetText() const {
    // While loading, the stored text is returned, because the mask may not be built yet.
    if (textPending_) return pendingText_;
    return mask_.TextFromEditText(text_);
}

void TCustomMaskEdit::SetTextValue(const AnsiString& text) {
    // Deferred until Loaded, where the mask is built first and the text is then put through it.
    if (ComponentState().Contains(csLoading)) {
        pendingText_ = text;
        textPending_ = true;
        return;
    }
    if (!IsMasked()) {
        TCustomEdit::SetTextValue(text);
        return;
    }
    PutEditText(mask_.ApplyText(text));
}

void TCustomMaskEdit::PutEditText(const AnsiString& editText) {
    // Programmatic text counts as unmodified, even when it matches the current text.
    SetModified(false);
    if (editText == text_) return;
    text_ = editText;
    Perform(CM_TEXTCHANGED);
    // OnChange is suppressed while silent_ is set (in Loaded) and while the component is loading.
    if (!silent_ && !ComponentState().Contains(csLoading)) Change();
}

void TCustomMaskEdit::Loaded() {
    TCustomEdit::Loaded();
    // The state read from the resource is no change of the user's: no OnChange.
    silent_ = true;
    // The destructor clears silent_ on every way out of Loaded, including an exception from
    // BuildMask or SetTextValue.
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{silent_};
    if (editMask_ != mask_.EditMask()) BuildMask(editMask_);
    if (textPending_) {
        // Cleared before SetTextValue, so that GetText reports the applied text rather than the
        // pending copy.
        textPending_ = false;
        SetTextValue(pendingText_);
        pendingText_.clear();
    }
}

void TCustomMaskEdit::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    // Double-byte characters are told apart with the code page the bytes are shown in.
    if (!editMask_.empty()) mask_ = TEditMask(editMask_, newPage);
    TCustomEdit::DisplayCodePageChanged(oldPage, newPage);
}

int TCustomMaskEdit::MaxLength() const {
    return IsMasked() ? static_cast<int>(mask_.MaxLength()) : TCustomEdit::MaxLength();
}

void TCustomMaskEdit::SetMaxLength(int maxLength) { TCustomEdit::SetMaxLength(maxLength); }

// --- cursor ---------------------------------------------------------------------------------

void TCustomMaskEdit::SetCursor(std::size_t pos) {
    if (!IsMasked()) return;
    const CodePage page = DisplayCodePage();
    // The loop walks whole characters from the start; if pos falls inside a double-byte character,
    // start stops at that character's lead byte. Example: for text 'A', a two-byte character at
    // bytes 1 and 2, then 'B', pos 2 gives start 1 and stop 3.
    pos = std::min(pos, text_.size());
    // Never inside a double-byte character.
    std::size_t start = 0;
    while (start < pos) {
        const std::size_t len = CharLengthAt(text_, start, page);
        if (start + len > pos) break;
        start += len;
    }
    // At or past the end there is nothing to highlight, so the caret is placed at the end with no
    // selection.
    if (start >= text_.size()) {
        SetSel(text_.size(), text_.size());
        return;
    }
    const std::size_t stop = start + CharLengthAt(text_, start, page);
    // The highlighted character, with the cursor at its start.
    SetSel(stop, start);
}

void TCustomMaskEdit::CheckCursor() {
    if (!IsMasked()) return;
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    // Only a bare caret is snapped to a highlighted character; a real selection made by the user
    // is left alone.
    if (start == end) SetCursor(start);
}

void TCustomMaskEdit::EngineSelection(std::size_t& cursor, std::size_t& selLength) const {
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    cursor = start;
    selLength = end - start;
    // A selection no longer than the character at the cursor is the highlight that SetCursor
    // makes, so it counts as no selection. Example: a one-byte 'A' highlighted gives a selLength
    // of 1, which becomes 0.
    if (start < text_.size() && selLength <= CharLengthAt(text_, start, DisplayCodePage())) selLength = 0;
}

void TCustomMaskEdit::ApplyEdit(const TMaskEditResult& result) {
    // Unlike PutEditText, a user edit sets Modified and fires Change even while silent_ is set;
    // the cursor is moved even when the text did not change.
    if (result.editText != text_) {
        text_ = result.editText;
        Perform(CM_TEXTCHANGED);
        SetModified(true);
        Change();
    }
    SetCursor(result.cursor);
}

// --- keys -----------------------------------------------------------------------------------

bool TCustomMaskEdit::WantsKey(Word key, TShiftState shift) const {
    // Escape is claimed only when there is something for Reset to undo; otherwise it is left to
    // the form.
    if (key == VK_ESCAPE && IsMasked() && Modified()) return true;
    return TCustomEdit::WantsKey(key, shift);
}

void TCustomMaskEdit::KeyDown(Word& key, TShiftState shift) {
    TCustomEdit::KeyDown(key, shift);
    // Cleared on every key, so only a character that directly follows a Ctrl chord is dropped.
    skipChar_ = false;
    // Alt combinations and unmasked edits keep the base behaviour; the cases below set key to 0 so
    // the widget never moves or edits on its own.
    if (!IsMasked() || key == 0 || shift.Contains(ssAlt)) return;
    const bool shifted = shift.Contains(ssShift);
    const bool ctrl = shift.Contains(ssCtrl);
    std::size_t cursor = 0, selLength = 0;
    EngineSelection(cursor, selLength);
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        if (shifted || ctrl) return; // Qt extends the selection
        SetCursor(key == VK_LEFT ? mask_.CursorLeft(text_, cursor) : mask_.CursorRight(text_, cursor));
        key = 0;
        return;
    case VK_UP:
    case VK_DOWN:
        // Up and Down are swallowed, so the widget cannot move the caret outside the mask's rules.
        key = 0;
        return;
    case VK_HOME:
    case VK_END:
        if (shifted) return;
        SetCursor(key == VK_HOME ? mask_.CursorHome() : mask_.CursorEnd());
        key = 0;
        return;
    case VK_BACK:
        DeleteKeys(key);
        key = 0;
        return;
    case VK_DELETE:
        // Shift+Delete cuts, as in the standard edit shortcuts.
        if (shifted) CutToClipboard();
        else DeleteKeys(key);
        key = 0;
        return;
    case VK_INSERT:
        if (shifted) {
            PasteFromClipboard();
            key = 0;
        }
        return;
    default: break;
    }
    if (!ctrl) return;
    // Ctrl chords: their character is no input.
    skipChar_ = true;
    if (key == 'V') {
        PasteFromClipboard();
        key = 0;
    } else if (key == 'X') {
        CutToClipboard();
        key = 0;
    } else if (key == 'Z' || key == 'Y') {
        key = 0; // undoing the widget's history would bypass the mask
    }
}

void TCustomMaskEdit::KeyPress(char& key) {
    TCustomEdit::KeyPress(key);
    // Every character that reaches this point is consumed by setting key to 0, so only the engine
    // inserts text.
    if (!IsMasked() || key == 0) return;
    if (skipChar_) {
        skipChar_ = false;
        key = 0;
        return;
    }
    CharKeys(key);
    key = 0;
}

void TCustomMaskEdit::CharKeys(char key) {
    const auto byte = static_cast<unsigned char>(key);
    // Escape can arrive as a character, and that runs Reset.
    if (byte == VK_ESCAPE) {
        Reset();
        return;
    }
    // Control characters, DEL, and a read-only edit also discard a half-received double-byte
    // character.
    if (ReadOnly() || byte < 0x20 || byte == 0x7F) {
        haveLeadByte_ = false;
        return;
    }
    AnsiString character;
    if (haveLeadByte_) {
        character = {leadByte_, key};
        haveLeadByte_ = false;
    } else if (IsLeadByte(byte, DisplayCodePage())) {
        // A lead byte is held until its trail byte arrives; the pair is then inserted as one
        // character.
        leadByte_ = key;
        haveLeadByte_ = true;
        return;
    } else {
        character = AnsiString(1, key);
        // Case conversion applies only to single-byte characters.
        if (CharCase() == ecUpperCase) character = AnsiUpperCase(character, DisplayCodePage());
        else if (CharCase() == ecLowerCase) character = AnsiLowerCase(character, DisplayCodePage());
    }
    std::size_t cursor = 0, selLength = 0;
    EngineSelection(cursor, selLength);
    const TMaskEditResult result = mask_.InsertChar(text_, cursor, character, selLength);
    // A rejected character beeps and leaves both the text and the cursor unchanged.
    if (!result.accepted) {
        QApplication::beep();
        return;
    }
    ApplyEdit(result);
}

void TCustomMaskEdit::DeleteKeys(Word key) {
    if (ReadOnly()) return;
    std::size_t cursor = 0, selLength = 0;
    EngineSelection(cursor, selLength);
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    // Delete takes the highlighted character; Backspace the one before the cursor.
    if (key == VK_DELETE) selLength = end - start;
    const TMaskEditResult result = key == VK_BACK ? mask_.Backspace(text_, cursor, selLength)
                                                  : mask_.Delete(text_, cursor, selLength);
    if (!result.accepted) return;
    ApplyEdit(result);
}

void TCustomMaskEdit::Reset() {
    // Restores the text that was saved when focus arrived, and then highlights a character at the
    // caret again.
    if (!Modified()) return;
    PutEditText(oldValue_);
    SetModified(false);
    CheckCursor();
}

// --- clipboard ------------------------------------------------------------------------------

void TCustomMaskEdit::PasteBytes(const AnsiString& bytes) {
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    std::size_t cursor = 0, selLength = 0;
    EngineSelection(cursor, selLength);
    const TMaskEditResult result = mask_.Paste(text_, cursor, bytes, selLength);
    // A rejected paste still goes through ApplyEdit, so the text and cursor follow whatever the
    // engine returned.
    if (!result.accepted) QApplication::beep();
    ApplyEdit(result);
}

void TCustomMaskEdit::SetSelText(const AnsiString& text) {
    if (!IsMasked()) {
        TCustomEdit::SetSelText(text);
        return;
    }
    // With a mask, assigned selected text is treated like a paste and is fitted to the mask.
    PasteBytes(text);
}

void TCustomMaskEdit::PasteFromClipboard() {
    if (!IsMasked()) {
        TCustomEdit::PasteFromClipboard();
        return;
    }
    if (ReadOnly()) return;
    // The clipboard's Unicode text is converted to bytes with FromDisplay before the engine sees
    // it.
    PasteBytes(FromDisplay(QApplication::clipboard()->text()));
}

void TCustomMaskEdit::CutToClipboard() {
    if (!IsMasked()) {
        TCustomEdit::CutToClipboard();
        return;
    }
    if (ReadOnly()) return;
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    // With no selection there is nothing to copy or delete.
    if (start == end) return;
    QApplication::clipboard()->setText(ToDisplay(SelText()));
    // The selected text is copied in display form, and then the raw selection is removed through
    // the engine.
    ApplyEdit(mask_.DeleteSelection(text_, start, end - start));
}

void TCustomMaskEdit::ShowContextMenu(const QPoint& position) {
    QLineEdit* edit = LineEdit();
    if (!edit) return;
    // The menu is owned here and deleted once exec returns.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    if (IsMasked()) {
        // The widget's own editing would bypass the mask: cut, paste and delete go through it,
        // undo is not offered.
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) {
                action->setVisible(false);
                continue;
            }
            std::function<void()> run;
            if (name == QLatin1String("edit-cut")) run = [this] { CutToClipboard(); };
            else if (name == QLatin1String("edit-paste")) run = [this] { PasteFromClipboard(); };
            else if (name == QLatin1String("edit-delete")) run = [this] { DeleteKeys(VK_DELETE); };
            if (!run) continue;
            // The widget's own handlers are detached before the mask-aware action is attached;
            // actions not matched here, such as copy, keep their standard behaviour.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, edit, [this, run] { detail::Guarded(this, run); });
        }
    }
    menu->exec(edit->mapToGlobal(position));
}

// --- focus ----------------------------------------------------------------------------------

void TCustomMaskEdit::CMEnter(TMessage& message) {
    if (!IsMasked()) {
        TCustomEdit::CMEnter(message);
        return;
    }
    // Coming back after a failed validation is no new entry: the old value and OnEnter stay.
    if (!reEntering_) {
        oldValue_ = text_;
        TCustomEdit::CMEnter(message);
    }
    // Reset on every entry, so that a later refocus can no longer skip OnEnter; a pending lead
    // byte is also discarded.
    reEntering_ = false;
    haveLeadByte_ = false;
    CheckCursor();
}

void TCustomMaskEdit::CMExit(TMessage& message) {
    if (IsMasked()) {
        // Validation runs before the base exit handling; if it throws, TCustomEdit::CMExit is not
        // reached.
        ValidateEdit();
        CheckCursor();
    }
    TCustomEdit::CMExit(message);
}

void TCustomMaskEdit::ValidateEdit() {
    if (!IsMasked() || !Modified()) return;
    // Validate returns npos when the text fits the mask, or otherwise the position of the first
    // bad character.
    const std::size_t pos = mask_.Validate(text_);
    if (pos == TEditMask::npos) return;
    // Focus is forced back only at run time and only when the control can take it; reEntering_
    // makes CMEnter keep oldValue_ and skip OnEnter.
    if (!ComponentState().Contains(csDesigning) && CanFocus()) {
        reEntering_ = true;
        SetFocus();
        reEntering_ = false; // the focus walk has entered again by now
    }
    // The caret is placed on the offending character before the error is raised.
    SetCursor(pos);
    ValidateError();
}

void TCustomMaskEdit::ValidateError() {
    QApplication::beep();
    throw EDBEditError(AnsiString(TEditMask::kInvalidInputMessage));
}

} // namespace qmx
