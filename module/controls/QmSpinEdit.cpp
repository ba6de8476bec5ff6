/*
 * Filters the spin edit's change notification. When a sign appears after the first character, the
 * text loses its last character, and a blank text is not passed on to the base. The rewrite goes
 * through SetText with adjusting_ set, so the change it causes returns at once and only the outer
 * call reaches the base Change.
 */
#include "controls/QmSpinEdit.h"

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TQmSpinEdit::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TQmSpinEdit>("TQmSpinEdit", &inherited::StaticClassInfo()).Build();
    return info;
}

QMX_REGISTER_CLASS(TQmSpinEdit);

namespace {

// Any character at or below the space counts as blank, so an empty text or a text of spaces is
// blank; bytes above 127 count as text because of the unsigned cast.
bool IsBlank(const AnsiString& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

} // namespace

void TQmSpinEdit::Change() {
    if (adjusting_) return;
    AnsiString text = Text();
    // Each sign is looked for once; cutting is not repeated on the shortened text, so "1+2"
    // keeps its "+" and is handled as "1+".
    bool cut = false;
    for (const char sign : {'+', '-'}) {
        // Example: "-5" keeps its minus because the search starts at index 1, while "5-" loses it.
        // A one-character text is never cut.
        if (text.size() > 1 && text.find(sign, 1) != AnsiString::npos) {
            text.pop_back();
            cut = true;
        }
    }
    if (cut) {
        // The Modified flag is saved before SetText and put back after it, so the cut leaves the
        // flag as the user's typing set it.
        const bool modified = Modified();
        // The caret is clamped to the length of the shortened text.
        const int caret = std::min(SelStart(), static_cast<int>(text.size()));
        adjusting_ = true;
        try {
            SetText(text);
        } catch (...) {
            adjusting_ = false;
            // The flag is cleared before the rethrow, so later changes are not ignored.
            throw;
        }
        adjusting_ = false;
        SetModified(modified);
        SetSelStart(caret);
    }
    if (IsBlank(Text())) return;
    TSpinEdit::Change();
}

} // namespace qmx
