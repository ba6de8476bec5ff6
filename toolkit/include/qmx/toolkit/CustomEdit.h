#pragma once
// TCustomEdit: the single-line edit and the base of the mask edit, the memo and the spin edit.
// Text is code-page bytes; the control keeps them exactly as set (also bytes the display code
// page cannot show) until the user edits, and shows them decoded through Font.Charset. Positions
// (SelStart, SelLength) and MaxLength count bytes, as the original toolkit did on double-byte
// systems. OnChange follows every change of the text, by the user or by the program.
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/StdCtrlsTypes.h"
#include "qmx/toolkit/WinControl.h"

class QLineEdit;

namespace qmx {

namespace detail {
class EditInputValidator;
}

class TCustomEdit : public TWinControl {
    QMX_CLASS(TCustomEdit, TWinControl)

public:
    explicit TCustomEdit(TComponent* owner);

    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
    // Height follows the font when the font's size changes.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TEditCharCase CharCase() const { return charCase_; }
    // Folds the text shown now as well.
    void SetCharCase(TEditCharCase charCase);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide) { hideSelection_ = hide; }
    // Bytes the user may type (0: no limit); texts set by the program are not cut.
    virtual int MaxLength() const { return maxLength_; }
    virtual void SetMaxLength(int maxLength);
    // Set by the user's edits, cleared when the program sets the text.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char passwordChar);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // The selection in bytes; setting SelStart collapses the selection there.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    AnsiString SelText() const;
    // Replaces the selection (as if typed, without the length limit).
    virtual void SetSelText(const AnsiString& text);
    void SelectAll();
    void ClearSelection() { SetSelText(AnsiString()); }
    virtual void Clear() { SetText(AnsiString()); }
    void CopyToClipboard();
    virtual void CutToClipboard();
    virtual void PasteFromClipboard();
    bool CanUndo() const;
    void Undo();
    void ClearUndo();

    TNotifyEvent OnChange;

    bool WantsKey(Word key, TShiftState shift) const override;
    void Loaded() override;

protected:
    TCustomEdit(TComponent* owner, QWidget* widget);

    // OnChange; descendants check or adjust the text first.
    virtual void Change();
    void DoEnter() override;

    AnsiString GetText() const override { return text_; }
    void SetTextValue(const AnsiString& text) override;
    void UpdateWidgetText() override;
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    void ApplyColor() override;
    void CMFontChanged(TMessage& message) override;

    // --- the widget (a line edit here; the memo replaces these) ---------------------------
    virtual QString WidgetText() const;
    // Shows the text without taking it for an edit of the user's.
    virtual void PutWidgetText(const QString& text);
    // Qt positions, start <= end.
    virtual void WidgetSelection(int& start, int& end) const;
    // Selects from anchor to cursor (the cursor ends at cursor).
    virtual void SetWidgetSelection(int anchor, int cursor);
    virtual void ApplyReadOnly();
    virtual void ApplyBorder();
    // CRLF pairs are one Qt character (multi-line controls).
    virtual bool MultiLine() const { return false; }
    // Bytes of the widget's text, as the control keeps them.
    virtual AnsiString TextFromWidget() const;
    // Masked edits lock the widget: only the control changes its text.
    virtual bool InputLocked() const { return false; }

    // Called when the widget's text changed by the user's hand.
    void WidgetTextEdited();
    // The input rules from the properties (length, case, lock, code page).
    virtual void UpdateInputRules();
    void AdjustHeight();
    // Byte selection <-> Qt selection.
    void GetSel(std::size_t& start, std::size_t& end) const;
    void SetSel(std::size_t start, std::size_t end);

    QLineEdit* LineEdit() const { return lineEdit_; }
    // True while the control puts a text into the widget: the widget's change signals are then
    // no edits of the user's.
    bool SettingText() const { return settingText_ > 0; }
    void BeginSettingText() { ++settingText_; }
    void EndSettingText() { --settingText_; }

private:
    void Init();

    QLineEdit* lineEdit_ = nullptr;
    detail::EditInputValidator* validator_ = nullptr;
    bool autoSelect_ = true;
    bool autoSize_ = true;
    TBorderStyle borderStyle_ = bsSingleBorder;
    TEditCharCase charCase_ = ecNormal;
    bool hideSelection_ = true;
    int maxLength_ = 0;
    bool modified_ = false;
    char passwordChar_ = '\0';
    bool readOnly_ = false;
    int settingText_ = 0;
    int lastFontHeight_ = 0;
};

} // namespace qmx
