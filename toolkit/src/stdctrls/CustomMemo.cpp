/*
 * Provides a multi-line text editor built on detail::MemoWidget, a QPlainTextEdit. The text is
 * stored with CRLF line breaks and shown with LF breaks: ToWidgetLines converts on the way in, and
 * TextFromWidget converts on the way out. Updates made through lines_ are bracketed by
 * LinesUpdating, whose nesting counter holds back widget refreshes and Change until the outermost
 * update ends. Alignment, scroll bars, wrapping, tabs, returns, read-only state and the border are
 * each mapped onto the editor's settings.
 */
#include "qmx/toolkit/CustomMemo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/DisplayText.h"
#include "stdctrls/MemoLines.h"
#include "stdctrls/MemoWidget.h"
#include "stdctrls/TextPositions.h"

namespace qmx {

const TClassInfo& TCustomMemo::StaticClassInfo() {
    // Registers the memo properties and their defaults, and marks the class abstract.
    static const TClassInfo info =
        TClassInfoBuilder<TCustomMemo>("TCustomMemo", &inherited::StaticClassInfo())
            .Declare("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(taLeftJustify)
            .Declare("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines)
            .Declare("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(ssNone)
            .Declare("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(true)
            .Declare("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false)
            .Declare("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true)
            .Abstract()
            .Build();
    return info;
}

namespace {

// CRLF (and a CR or LF alone) is one line break in the widget.
QString ToWidgetLines(QString text) {
    // CRLF has to be replaced first; otherwise each CRLF would become two breaks, so "a\r\nb"
    // would turn into "a\n\nb" instead of "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

} // namespace

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner, new detail::MemoWidget) {
    lines_ = new detail::MemoLines(this);
    QPlainTextEdit* editor = Editor();
    // Tab moves focus at the start, which matches the WantTabs default of false.
    editor->setTabChangesFocus(true);
    editor->setFocusPolicy(Qt::StrongFocus);
    // Text set programmatically is bracketed by SettingText, so only real edits reach
    // WidgetTextEdited.
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [this] {
        if (!SettingText()) WidgetTextEdited();
    });
    SetAutoSize(false);
    // Gives the memo a default size of 185 by 89 at its current position.
    SetBounds(Left(), Top(), 185, 89);
    UpdateInputRules();
    ApplyWrap();
    ApplyBorder();
}

// The memo owns lines_.
TCustomMemo::~TCustomMemo() { delete lines_; }

QPlainTextEdit* TCustomMemo::Editor() const { return static_cast<QPlainTextEdit*>(Widget()); }

// --- text -----------------------------------------------------------------------------------

QString TCustomMemo::WidgetText() const { return Editor() ? Editor()->toPlainText() : QString(); }

AnsiString TCustomMemo::TextFromWidget() const {
    // Every '\n' gets a '\r' in front of it, so "a\nb" becomes "a\r\nb"; the reserve leaves one
    // extra byte for every 16 bytes of text.
    AnsiString bytes = FromDisplay(WidgetText());
    AnsiString text;
    text.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

void TCustomMemo::PutWidgetText(const QString& text) {
    QPlainTextEdit* editor = Editor();
    if (!editor) return;
    const QString shown = ToWidgetLines(text);
    // When the text is identical, the widget is not reloaded and no textChanged is produced.
    if (editor->toPlainText() == shown) return;
    // The bracket makes the textChanged handler treat the reload as programmatic.
    BeginSettingText();
    editor->setPlainText(shown);
    EndSettingText();
    // Alignment is applied again after the reload, so the new document shows the current setting.
    ApplyAlignment();
}

void TCustomMemo::UpdateWidgetText() {
    // While the lines are updating the widget is filled once at the end.
    if (linesUpdating_ == 0) TCustomEdit::UpdateWidgetText();
}

void TCustomMemo::ReplaceText(const AnsiString& text) {
    // Leaves the text and Change alone when nothing differs.
    if (text == text_) return;
    SetTextValue(text);
}

void TCustomMemo::LinesUpdating(bool updating) {
    // The calls nest; only the outermost end refreshes the widget. Example: two begins and two
    // ends take the counter 1, 2, 1, 0, and the update happens at 0.
    if (updating) {
        ++linesUpdating_;
        return;
    }
    // An end call without a matching begin is ignored.
    if (linesUpdating_ == 0 || --linesUpdating_ > 0) return;
    UpdateWidgetText();
    if (changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        // Changes made during the update are reported as a single Change.
        Change();
    }
}

void TCustomMemo::Change() {
    if (linesUpdating_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    TCustomEdit::Change();
}

void TCustomMemo::SetLines(TStrings* lines) {
    if (lines == lines_) return;
    // The contents are copied, and lines_ stays the memo's own object; null empties it.
    if (lines) lines_->Assign(lines);
    else lines_->Clear();
}

// --- selection and caret --------------------------------------------------------------------

void TCustomMemo::WidgetSelection(int& start, int& end) const {
    // Both positions are character positions in the editor document, not byte offsets.
    start = end = 0;
    if (!Editor()) return;
    const QTextCursor cursor = Editor()->textCursor();
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
}

void TCustomMemo::SetWidgetSelection(int anchor, int cursorPos) {
    if (!Editor()) return;
    QTextCursor cursor = Editor()->textCursor();
    const int last = static_cast<int>(Editor()->toPlainText().size());
    // The anchor is set first and the caret second with KeepAnchor; both are clamped to the
    // document length.
    cursor.setPosition(std::clamp(anchor, 0, last));
    cursor.setPosition(std::clamp(cursorPos, 0, last), QTextCursor::KeepAnchor);
    Editor()->setTextCursor(cursor);
}

TPoint TCustomMemo::CaretPos() const {
    if (!Editor()) return {};
    const QTextCursor cursor = Editor()->textCursor();
    const QTextBlock block = cursor.block();
    // X counts the bytes of the line before the caret in the display code page, so a double-byte
    // character counts as 2; Y is the line (block) number.
    const int column = cursor.position() - block.position();
    const AnsiString line = FromDisplay(block.text().left(column));
    return {static_cast<int>(line.size()), block.blockNumber()};
}

void TCustomMemo::SetCaretPos(TPoint position) {
    QPlainTextEdit* editor = Editor();
    if (!editor) return;
    QTextDocument* document = editor->document();
    // The line index is clamped to the existing blocks, and the byte column is clamped to the
    // line's byte length before TextPositions converts it to a character index.
    const int lineIndex = std::clamp(position.Y, 0, std::max(0, document->blockCount() - 1));
    const QTextBlock block = document->findBlockByNumber(lineIndex);
    const AnsiString line = FromDisplay(block.text());
    const detail::TextPositions positions(line, DisplayCodePage());
    const auto column = static_cast<std::size_t>(std::max(0, position.X));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(block.position() + positions.CharIndex(std::min(column, line.size())));
    editor->setTextCursor(cursor);
}

void TCustomMemo::CopyToClipboard() {
    if (Editor()) Editor()->copy();
}

void TCustomMemo::CutToClipboard() {
    // Cut and paste use the widget's own clipboard handling and do nothing when the memo is
    // read-only.
    if (Editor() && !ReadOnly()) Editor()->cut();
}

void TCustomMemo::PasteFromClipboard() {
    if (Editor() && !ReadOnly()) Editor()->paste();
}

// --- properties -----------------------------------------------------------------------------

void TCustomMemo::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    ApplyAlignment();
}

void TCustomMemo::ApplyAlignment() {
    QPlainTextEdit* editor = Editor();
    if (!editor) return;
    QTextOption option = editor->document()->defaultTextOption();
    // Any alignment other than right-justified or centered shows as left-aligned; it is set as the
    // document's default text option.
    option.setAlignment(alignment_ == taRightJustify ? Qt::AlignRight
                        : alignment_ == taCenter     ? Qt::AlignHCenter
                                                     : Qt::AlignLeft);
    editor->document()->setDefaultTextOption(option);
}

void TCustomMemo::SetScrollBars(TScrollStyle scrollBars) {
    // No early return, so the scroll bar and wrap settings are always applied again.
    scrollBars_ = scrollBars;
    ApplyWrap();
}

void TCustomMemo::SetWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_) return;
    wordWrap_ = wordWrap;
    ApplyWrap();
}

void TCustomMemo::ApplyWrap() {
    QPlainTextEdit* editor = Editor();
    if (!editor) return;
    const bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    // Scroll bars are either always shown or never shown, with no as-needed mode.
    editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    editor->setLineWrapMode(wordWrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TCustomMemo::SetWantTabs(bool wantTabs) {
    wantTabs_ = wantTabs;
    // Tab moves focus only when the memo does not want tabs.
    if (Editor()) Editor()->setTabChangesFocus(!wantTabs);
}

void TCustomMemo::ApplyReadOnly() {
    if (Editor()) Editor()->setReadOnly(ReadOnly());
}

void TCustomMemo::ApplyBorder() {
    if (Editor()) Editor()->setFrameShape(BorderStyle() == bsSingleBorder ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TCustomMemo::UpdateInputRules() {
    auto* editor = static_cast<detail::MemoWidget*>(Widget());
    if (!editor) return;
    // The widget gets the current byte limit and code page; both are read again each time the
    // input rules change.
    editor->MaxBytes = MaxLength();
    editor->Page = DisplayCodePage();
}

void TCustomMemo::KeyPress(char& key) {
    TCustomEdit::KeyPress(key);
    // Without WantReturns, Return belongs to the form (its default button), never to the text.
    if (key == '\r' && !wantReturns_) key = 0;
}

bool TCustomMemo::WantsKey(Word key, TShiftState shift) const {
    if (key == VK_RETURN) return wantReturns_;
    // Ctrl+Tab is never taken, even with WantTabs set, so it stays with the form.
    if (key == VK_TAB) return wantTabs_ && !shift.Contains(ssCtrl);
    return TCustomEdit::WantsKey(key, shift);
}

} // namespace qmx
