#pragma once
// TCustomMemo: the multi-line edit. Its text is lines separated by CRLF; Lines is a TStrings
// over the same text (a line per paragraph), so changing one shows in the other at once.
// CaretPos is the caret's line (Y) and byte column (X).
#include "qmx/toolkit/CustomEdit.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/Strings.h"

class QPlainTextEdit;

namespace qmx {


class TCustomMemo : public TCustomEdit {
    QMX_CLASS(TCustomMemo, TCustomEdit)

public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TStrings* Lines() const { return lines_; }
    void SetLines(TStrings* lines);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool wantReturns) { wantReturns_ = wantReturns; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool wantTabs);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    TPoint CaretPos() const;
    void SetCaretPos(TPoint position);

    void CopyToClipboard();
    void CutToClipboard() override;
    void PasteFromClipboard() override;

    bool WantsKey(Word key, TShiftState shift) const override;

    // For the memo's lines: the text changes as a whole (one OnChange per change, none while
    // the lines are updating).
    void ReplaceText(const AnsiString& text);
    void LinesUpdating(bool updating);

protected:
    void Change() override;
    QString WidgetText() const override;
    void PutWidgetText(const QString& text) override;
    void WidgetSelection(int& start, int& end) const override;
    void SetWidgetSelection(int anchor, int cursor) override;
    void ApplyReadOnly() override;
    void ApplyBorder() override;
    bool MultiLine() const override { return true; }
    AnsiString TextFromWidget() const override;
    void UpdateWidgetText() override;
    void UpdateInputRules() override;
    void KeyPress(char& key) override;

private:
    QPlainTextEdit* Editor() const;
    void ApplyWrap();
    void ApplyAlignment();

    TStrings* lines_ = nullptr;
    TAlignment alignment_ = taLeftJustify;
    TScrollStyle scrollBars_ = ssNone;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool wordWrap_ = true;
    int linesUpdating_ = 0;
    bool changedWhileUpdating_ = false;
};

} // namespace qmx
