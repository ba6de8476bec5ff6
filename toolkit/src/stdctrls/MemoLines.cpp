/*
 * Presents a memo's text as a list of lines without storing any lines itself. Each read splits the
 * memo's current Text, and each change rebuilds the whole text and hands it to ReplaceText. Every
 * call therefore costs time in proportion to the text's length.
 */
#include "stdctrls/MemoLines.h"

#include "qmx/toolkit/CustomMemo.h"

namespace qmx::detail {

MemoLines::Split MemoLines::Read() const {
    Split split;
    const AnsiString text = memo_->Text();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR, LF and CRLF each end a line. For example, "a\r\nb\n" gives ["a","b"] with
        // TrailingBreak set.
        if (text[i] != '\r' && text[i] != '\n') continue;
        split.Lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) split.Lines.push_back(text.substr(start));
    else split.TrailingBreak = !text.empty();
    return split;
}

void MemoLines::Write(const Split& split) {
    AnsiString text;
    for (std::size_t i = 0; i < split.Lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += split.Lines[i];
    }
    // A trailing break is written only when there is at least one line.
    if (split.TrailingBreak && !split.Lines.empty()) text += "\r\n";
    memo_->ReplaceText(text);
}

int MemoLines::Count() const { return static_cast<int>(Read().Lines.size()); }

AnsiString MemoLines::Get(int index) const {
    const Split split = Read();
    if (index < 0 || index >= static_cast<int>(split.Lines.size())) IndexError(index);
    return split.Lines[static_cast<std::size_t>(index)];
}

void MemoLines::Put(int index, const AnsiString& s) {
    Split split = Read();
    if (index < 0 || index >= static_cast<int>(split.Lines.size())) IndexError(index);
    split.Lines[static_cast<std::size_t>(index)] = s;
    Write(split);
}

void MemoLines::Clear() { memo_->ReplaceText(AnsiString()); }

void MemoLines::Delete(int index) {
    Split split = Read();
    if (index < 0 || index >= static_cast<int>(split.Lines.size())) IndexError(index);
    // The line goes with its own break; a last line without one leaves the break before it.
    if (index == static_cast<int>(split.Lines.size()) - 1 && index > 0) split.TrailingBreak = true;
    split.Lines.erase(split.Lines.begin() + index);
    if (split.Lines.empty()) split.TrailingBreak = false;
    Write(split);
}

void MemoLines::Insert(int index, const AnsiString& s) {
    Split split = Read();
    if (index < 0 || index > static_cast<int>(split.Lines.size())) IndexError(index);
    // Inserted before an existing (possibly empty last) line, the new line brings its break.
    const bool atEnd = index == static_cast<int>(split.Lines.size());
    // Inserting into an empty memo ends the line with a break, so inserting "x" gives "x\r\n".
    if (atEnd && split.Lines.empty()) split.TrailingBreak = true;
    split.Lines.insert(split.Lines.begin() + index, s);
    Write(split);
}

AnsiString MemoLines::Text() const {
    AnsiString text;
    // Every line is followed by CRLF, whatever TrailingBreak says.
    for (const AnsiString& line : Read().Lines) text += line + "\r\n";
    return text;
}

// The text is passed on as it is, with no line splitting or normalising.
void MemoLines::SetText(std::string_view text) { memo_->ReplaceText(AnsiString(text)); }

void MemoLines::SetUpdateState(bool updating) { memo_->LinesUpdating(updating); }

} // namespace qmx::detail
