/*
 * Presents one column or one row of a TStringGrid as a string list by mapping each list index onto
 * a cell: in a column list the index is the row, and in a row list it is the column. Count is
 * always the grid's other dimension. Every access first checks that the line still exists and then
 * checks the index. The list's length follows the grid, so Delete and the inserts always throw.
 */
#include "grids/StringGridStrings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/StringGrid.h"

namespace qmx::detail {

const TClassInfo& StringGridStrings::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<StringGridStrings>("TStringGridStrings", &inherited::StaticClassInfo()).Build();
    return info;
}

int StringGridStrings::Count() const { return column_ ? grid_->RowCount() : grid_->ColCount(); }

void StringGridStrings::CheckLine(int index) const {
    // A line removed when the grid shrank raises the grid's range error before the index is looked
    // at.
    if (index_ >= (column_ ? grid_->ColCount() : grid_->RowCount()))
        throw EInvalidGridOperation("Grid index out of range");
    // A bad index within an existing line is reported through the list's own IndexError.
    if (index < 0 || index >= Count()) IndexError(index);
}

AnsiString StringGridStrings::Get(int index) const {
    CheckLine(index);
    return grid_->Cells(Col(index), Row(index));
}

void StringGridStrings::Put(int index, const AnsiString& s) {
    CheckLine(index);
    grid_->SetCells(Col(index), Row(index), s);
}

TObject* StringGridStrings::GetObject(int index) const {
    CheckLine(index);
    return grid_->Objects(Col(index), Row(index));
}

void StringGridStrings::PutObject(int index, TObject* object) {
    CheckLine(index);
    grid_->SetObjects(Col(index), Row(index), object);
}

void StringGridStrings::Clear() {
    for (int i = 0; i < Count(); ++i) {
        CheckLine(i);
        // Every cell of the line loses both its text and its object.
        grid_->SetCells(Col(i), Row(i), AnsiString());
        grid_->SetObjects(Col(i), Row(i), nullptr);
    }
}

int StringGridStrings::Add(const AnsiString& s) {
    for (int i = 0; i < Count(); ++i) {
        CheckLine(i);
        if (grid_->Cells(Col(i), Row(i)).empty()) {
            grid_->SetCells(Col(i), Row(i), s.empty() ? AnsiString(" ") : s);
            return i;
        }
    }
    return -1;
}

void StringGridStrings::Delete(int) { throw EInvalidGridOperation("Cannot insert or delete rows from grid"); }

void StringGridStrings::Insert(int, const AnsiString&) {
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
}

void StringGridStrings::InsertObject(int, const AnsiString&, TObject*) {
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
}

void StringGridStrings::Assign(const TPersistent* source) {
    const auto* strings = dynamic_cast<const TStrings*>(source);
    if (!strings) {
        TStrings::Assign(source);
        return;
    }
    // Self-assignment returns early, because Clear would otherwise wipe the source.
    if (strings == this) return;
    // Read first: the source may be another line of the same grid.
    const int count = std::min(Count(), strings->Count());
    std::vector<std::pair<AnsiString, TObject*>> lines;
    for (int i = 0; i < count; ++i) lines.emplace_back(strings->Get(i), strings->GetObject(i));
    TUpdateScope scope(*this);
    // Cells past the copied count end up empty.
    Clear();
    for (int i = 0; i < count; ++i) {
        Put(i, lines[static_cast<std::size_t>(i)].first);
        PutObject(i, lines[static_cast<std::size_t>(i)].second);
    }
}

} // namespace qmx::detail
