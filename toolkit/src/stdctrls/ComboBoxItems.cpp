/*
 * Answers each question from the item list by forwarding it to the combo box: display text,
 * sorting, code page, change notices, owner drawing, item height and painting.
 */
#include "stdctrls/ComboBoxItems.h"

#include "qmx/toolkit/CustomComboBox.h"

namespace qmx::detail {

QString ComboBoxItems::ItemDisplay(int index) const { return combo_.ToDisplay(combo_.ItemText(index)); }

bool ComboBoxItems::ItemsSorted() const { return combo_.Sorted(); }

CodePage ComboBoxItems::ItemsCodePage() const { return combo_.DisplayCodePage(); }

void ComboBoxItems::ItemsChanged(ListChange change, int index) {
    // The ListChange value is passed to the combo box as a plain int.
    combo_.ItemsChanged(static_cast<int>(change), index);
}

bool ComboBoxItems::OwnerDraws() const {
    // Only the two owner-drawn styles count as owner drawing.
    return combo_.Style() == csOwnerDrawFixed || combo_.Style() == csOwnerDrawVariable;
}

int ComboBoxItems::ItemHeightOf(int index) const { return combo_.ItemHeightOf(index); }

void ComboBoxItems::PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) {
    combo_.PaintItem(painter, index, rect, state);
}

} // namespace qmx::detail
