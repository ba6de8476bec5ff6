#pragma once
// Private: what a line edit accepts from the user, in the original toolkit's terms: at most
// MaxBytes code-page bytes (a paste is cut at a character boundary to fit, a typed character that
// does not fit is refused), letters folded by CharCase, and, for a masked edit, no change at all
// except those the control makes itself. Texts set by the program are not checked, as the
// original's length limit held for typing only.
#include <QValidator>

#include "qmx/CodePage.h"
#include "qmx/toolkit/StdCtrlsTypes.h"

class QLineEdit;

namespace qmx::detail {

class EditInputValidator : public QValidator {
public:
    // Watches the edit's text and installs itself on it.
    explicit EditInputValidator(QLineEdit* edit);

    int MaxBytes = 0;
    TEditCharCase CharCase = ecNormal;
    // Masked edits: only the text the control shows itself is valid.
    bool Locked = false;
    CodePage Page = CP_WESTERN;
    // Set while the control itself puts a text in (Qt checks those too).
    bool Bypass = false;

    State validate(QString& input, int& pos) const override;

private:
    // The text the edit had before the change being checked.
    QString accepted_;
};

// Letters folded as the original's upper/lower case edits did: ASCII, and Latin-1 letters in
// single-byte code pages; everything else is left alone.
QString FoldCase(const QString& text, TEditCharCase charCase, CodePage codePage);

} // namespace qmx::detail
