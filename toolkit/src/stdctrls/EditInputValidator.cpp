/*
 * Checks what the user types into a QLineEdit. It folds letter case, limits the text to MaxBytes
 * code-page bytes, and freezes masked edits. It compares each proposed text against the last
 * accepted text, which is tracked through textChanged.
 */
#include "stdctrls/EditInputValidator.h"

#include <QLineEdit>

#include <algorithm>

#include "qmx/toolkit/DisplayText.h"

namespace qmx::detail {

namespace {

// Counts the size of the code-page conversion, not the number of QChars.
qsizetype ByteLength(const QString& text, CodePage codePage) {
    return static_cast<qsizetype>(QStringToAnsi(text, codePage).size());
}

} // namespace

QString FoldCase(const QString& text, TEditCharCase charCase, CodePage codePage) {
    if (charCase == ecNormal) return text;
    const bool latin1 = !IsDoubleByteCodePage(codePage);
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        // Skips characters outside the foldable range: below 0x100 in single-byte pages, below
        // 0x80 otherwise.
        if (u >= 0x80 && !(latin1 && u < 0x100)) continue;
        const QChar folded = charCase == ecUpperCase ? c.toUpper() : c.toLower();
        // A fold that leaves the range is dropped. For example, ÿ (0xFF) uppercases to U+0178, so
        // it stays as it is.
        if (folded.unicode() < (latin1 ? 0x100 : 0x80)) c = folded;
    }
    return result;
}

// accepted_ follows every textChanged, so during validate it holds the text from before the edit.
EditInputValidator::EditInputValidator(QLineEdit* edit) : QValidator(edit), accepted_(edit->text()) {
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
    edit->setValidator(this);
}

QValidator::State EditInputValidator::validate(QString& input, int& pos) const {
    if (Bypass) return Acceptable;
    if (Locked) return input == accepted_ ? Acceptable : Invalid;
    if (CharCase != ecNormal) input = FoldCase(input, CharCase, Page);
    // A MaxBytes of zero or less means there is no limit.
    if (MaxBytes <= 0 || ByteLength(input, Page) <= MaxBytes) return Acceptable;
    // Over the limit: a text that does not grow (a deletion in a text the program made too long)
    // passes; otherwise the inserted part is cut to what fits.
    if (ByteLength(input, Page) <= ByteLength(accepted_, Page)) return Acceptable;
    // Finds the inserted span as whatever lies between the common prefix and suffix. For example,
    // with accepted "abc" and input "aXYbc", the prefix is 1, the suffix is 2 and the inserted
    // span is "XY".
    qsizetype prefix = 0;
    const qsizetype common = std::min(input.size(), accepted_.size());
    while (prefix < common && input[prefix] == accepted_[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix &&
           input[input.size() - 1 - suffix] == accepted_[accepted_.size() - 1 - suffix])
        ++suffix;
    QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    const QString head = input.left(prefix);
    const QString tail = input.right(suffix);
    while (!inserted.isEmpty() && ByteLength(head + inserted + tail, Page) > MaxBytes) {
        qsizetype cut = inserted.size() - 1;
        // Cuts a surrogate pair as a whole, never half of it.
        if (cut > 0 && inserted[cut].isLowSurrogate() && inserted[cut - 1].isHighSurrogate()) --cut;
        inserted.truncate(cut);
    }
    // If not even one character of the insertion fits, the edit is refused.
    if (inserted.isEmpty()) return Invalid;
    input = head + inserted + tail;
    // The caret goes right after the part of the insertion that was kept.
    pos = static_cast<int>(prefix + inserted.size());
    return Acceptable;
}

} // namespace qmx::detail
