#pragma once
// Private: one column or row of a TStringGrid as a string list. Its lines are the cells; it
// checks the index against the grid at every use, so a list kept after the grid shrank raises
// instead of reaching outside the cells.
#include "qmx/toolkit/Strings.h"

namespace qmx {
class TStringGrid;
}

namespace qmx::detail {

class StringGridStrings : public TStrings {
    QMX_CLASS(StringGridStrings, TStrings)

public:
    StringGridStrings(TStringGrid* grid, int index, bool column) : grid_(grid), index_(index), column_(column) {}

    int Count() const override;
    AnsiString Get(int index) const override;
    void Put(int index, const AnsiString& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    void Clear() override;
    // The first empty cell gets the text (an empty text becomes one blank, so that the cell is
    // taken); -1 when no cell is empty.
    int Add(const AnsiString& s) override;
    void Delete(int index) override;
    void Insert(int index, const AnsiString& s) override;
    void InsertObject(int index, const AnsiString& s, TObject* object) override;
    // Lines and objects of a string list into the cells, the rest emptied.
    void Assign(const TPersistent* source) override;

private:
    void CheckLine(int index) const;
    int Col(int index) const { return column_ ? index_ : index; }
    int Row(int index) const { return column_ ? index : index_; }

    TStringGrid* grid_;
    int index_;
    bool column_;
};

} // namespace qmx::detail
