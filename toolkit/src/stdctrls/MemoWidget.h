#pragma once
// Private: the memo's widget. What the user types, pastes, drops or composes is held to
// MaxBytes code-page bytes of the whole text (a line break counts as CRLF): a typed character
// that does not fit is refused, longer input is cut at a character boundary.
#include <QPlainTextEdit>

#include "qmx/CodePage.h"

namespace qmx::detail {

class MemoWidget : public QPlainTextEdit {
public:
    int MaxBytes = 0;
    CodePage Page = CP_WESTERN;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Bytes left for input that replaces the selection; -1 without a limit.
    qsizetype Room() const;
    // As much of text as fits into room bytes.
    QString Fit(const QString& text, qsizetype room) const;
    qsizetype Bytes(const QString& text) const;
};

} // namespace qmx::detail
