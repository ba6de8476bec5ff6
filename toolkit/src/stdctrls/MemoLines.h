#pragma once
// Private: a memo's Lines. The lines are the memo's text split at CRLF (CR or LF alone also
// end a line); a final line break adds no empty line. Every change rewrites the memo's text, so
// the memo and its lines never disagree. As in the original, a line added to an empty memo or
// after a final line break ends with a line break of its own, and deleting the last line leaves
// the break before it.
#include <vector>

#include "qmx/toolkit/Strings.h"

namespace qmx {
class TCustomMemo;
}

namespace qmx::detail {

class MemoLines : public TStrings {
public:
    explicit MemoLines(TCustomMemo* memo) : memo_(memo) {}

    int Count() const override;
    AnsiString Get(int index) const override;
    void Put(int index, const AnsiString& s) override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const AnsiString& s) override;
    AnsiString Text() const override;
    void SetText(std::string_view text) override;

protected:
    void SetUpdateState(bool updating) override;

private:
    struct Split {
        std::vector<AnsiString> Lines;
        bool TrailingBreak = false;
    };
    Split Read() const;
    void Write(const Split& split);

    TCustomMemo* memo_;
};

} // namespace qmx::detail
