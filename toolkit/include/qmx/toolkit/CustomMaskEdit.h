#pragma once
// TCustomMaskEdit: an edit under an edit mask of the original toolkit's syntax
// ("9999/99/99;1; "). Every change the user makes (typing, Backspace, Delete, paste, cut) goes
// through the mask engine (MaskEngine.h); Qt's own editing of the widget is locked. The edit
// shows EditText (one byte per mask position, the blank at unfilled ones) and the cursor as the
// highlighted character it stands on, as the original did. Text is what the program reads:
// with saved literals the EditText itself, otherwise the filled positions only. While a form
// resource is read, EditMask and Text are kept and applied in Loaded, in that order. Leaving a
// modified edit whose text does not satisfy the mask raises EDBEditError and keeps the focus.
#include "qmx/toolkit/CustomEdit.h"
#include "qmx/toolkit/MaskEngine.h"

class QPoint;

namespace qmx {

// "Invalid input value. Use escape key to abandon changes".
class EDBEditError : public Exception {
public:
    using Exception::Exception;
};

class TCustomMaskEdit : public TCustomEdit {
    QMX_CLASS(TCustomMaskEdit, TCustomEdit)

public:
    explicit TCustomMaskEdit(TComponent* owner);

    const AnsiString& EditMask() const { return editMask_; }
    // The text shown is reformatted for the new mask (its data kept, old literals removed).
    void SetEditMask(const AnsiString& editMask);
    // The engine of the current mask.
    const TEditMask& Mask() const { return mask_; }
    bool IsMasked() const { return mask_.IsMasked(); }

    // The text as shown: literals in place, the blank at unfilled positions.
    AnsiString EditText() const;
    void SetEditText(const AnsiString& editText);

    // Masked: the number of mask positions.
    int MaxLength() const override;
    void SetMaxLength(int maxLength) override;

    // Raises EDBEditError (and takes the focus back) when the edit was modified and its text
    // does not satisfy the mask; the cursor goes to the first wrong position.
    virtual void ValidateEdit();

    void SetSelText(const AnsiString& text) override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;

    bool WantsKey(Word key, TShiftState shift) const override;
    void Loaded() override;

protected:
    AnsiString GetText() const override;
    void SetTextValue(const AnsiString& text) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void CMEnter(TMessage& message) override;
    void CMExit(TMessage& message) override;
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    bool InputLocked() const override { return IsMasked(); }

    virtual void ValidateError();
    // Escape: back to the text the edit had when it was entered.
    void Reset();
    // The cursor (a highlighted character) at a byte position.
    void SetCursor(std::size_t pos);
    // Highlights the character at the cursor when nothing is selected.
    void CheckCursor();

private:
    void BuildMask(const AnsiString& editMask);
    // The engine's result: shown, marked modified, OnChange, cursor placed.
    void ApplyEdit(const TMaskEditResult& result);
    // A new EditText from the program: shown, not modified, OnChange when it differs.
    void PutEditText(const AnsiString& editText);
    // The cursor and the selection length the engine edits with; a highlighted single
    // character is the cursor, not a selection.
    void EngineSelection(std::size_t& cursor, std::size_t& selLength) const;
    void CharKeys(char key);
    void DeleteKeys(Word key);
    void PasteBytes(const AnsiString& bytes);
    void ShowContextMenu(const QPoint& position);

    AnsiString editMask_;
    TEditMask mask_;
    AnsiString oldValue_;
    bool reEntering_ = false;
    // The first byte of a double-byte character typed, waiting for its second.
    bool haveLeadByte_ = false;
    char leadByte_ = 0;
    // A character that belongs to a Ctrl chord handled on key down.
    bool skipChar_ = false;
    // Text given while a form resource is read; applied in Loaded after the mask.
    bool textPending_ = false;
    AnsiString pendingText_;
    bool silent_ = false;
};

} // namespace qmx
