/*
 * Holds what the user types, composes or pastes to a byte budget in the control's code page. Bytes
 * measures text as the control would store it. Room takes the budget, subtracts the current text
 * and adds back the selection that the input will replace. Fit trims input from its end until it
 * fits. The key, input-method and paste handlers each ask Room first, and a MaxBytes of zero or
 * less makes Room -1, so every path then falls through to the base class unchanged.
 */
#include "stdctrls/MemoWidget.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "qmx/toolkit/DisplayText.h"

namespace qmx::detail {

// The converted size is taken first, and then one more is added for each LF, CR or paragraph
// separator. With a single-byte page, "ab\ncd" gives 5 converted bytes plus 1, which is 6.
qsizetype MemoWidget::Bytes(const QString& text) const {
    // Each line break is CRLF in the control's text; a Qt paragraph separator counts as one.
    const qsizetype breaks = text.count(QChar(u'\n')) + text.count(QChar(u'\r')) +
                             text.count(QChar(0x2029));
    return static_cast<qsizetype>(QStringToAnsi(text, Page).size()) + breaks;
}

// Example: with MaxBytes 10, a text of 8 bytes and a selection of 3 bytes, the room is 10 - 8 + 3
// = 5.
qsizetype MemoWidget::Room() const {
    if (MaxBytes <= 0) return -1;
    const QString selected = textCursor().selectedText();
    return MaxBytes - Bytes(toPlainText()) + Bytes(selected);
}

// Each pass drops the last UTF-16 unit, or both halves of a surrogate pair, and measures again. A
// room of zero or less yields an empty string.
QString MemoWidget::Fit(const QString& text, qsizetype room) const {
    QString fitted = text;
    while (!fitted.isEmpty() && Bytes(fitted) > room) {
        qsizetype cut = fitted.size() - 1;
        if (cut > 0 && fitted[cut].isLowSurrogate() && fitted[cut - 1].isHighSurrogate()) --cut;
        fitted.truncate(cut);
    }
    return fitted;
}

// Only key text that starts with CR, LF or a printable character is checked, and only for a
// writable control with a limit. Return's CR is measured as LF, so it counts as one break. A key
// that does not fit is beeped and accepted, so the base class never inserts it.
void MemoWidget::keyPressEvent(QKeyEvent* event) {
    const qsizetype room = Room();
    const QString text = event->text();
    const bool inserts = !text.isEmpty() && (text[0] == u'\r' || text[0] == u'\n' || text[0].isPrint());
    if (room >= 0 && inserts && !isReadOnly()) {
        const QString typed = text[0] == u'\r' ? QStringLiteral("\n") : text;
        if (Bytes(typed) > room) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A commit that fits is passed on as it is. Otherwise a new event keeps the preedit, the
// attributes and the replacement range, and carries only the part of the commit that fits.
void MemoWidget::inputMethodEvent(QInputMethodEvent* event) {
    const qsizetype room = Room();
    if (room < 0 || event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const QString fitted = Fit(event->commitString(), room);
    if (fitted == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QApplication::beep();
    QInputMethodEvent shortened(event->preeditString(), event->attributes());
    shortened.setCommitString(fitted, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&shortened);
}

// CRLF and lone CR are turned into LF before measuring, because Bytes counts every CR and LF as a
// break: an unconverted CRLF would be counted twice. The fitted text is inserted at the cursor in
// place of the selection. A beep marks a cut, and nothing is inserted when nothing fits.
void MemoWidget::insertFromMimeData(const QMimeData* source) {
    const qsizetype room = Room();
    if (room < 0 || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    const QString fitted = Fit(text, room);
    if (fitted.size() < text.size()) QApplication::beep();
    if (fitted.isEmpty()) return;
    QTextCursor cursor = textCursor();
    cursor.insertText(fitted);
    setTextCursor(cursor);
}

} // namespace qmx::detail
