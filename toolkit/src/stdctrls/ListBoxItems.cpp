/*
 * Answers the ListItemsOwner questions by forwarding each one to the owning TCustomListBox.
 * Display text comes from the list box's ToDisplay of the stored string.
 */
#include "stdctrls/ListBoxItems.h"

#include "qmx/toolkit/CustomListBox.h"

namespace qmx::detail {

QString ListBoxItems::ItemDisplay(int index) const { return listBox_.ToDisplay(list_.Get(index)); }

bool ListBoxItems::ItemsSorted() const { return listBox_.Sorted(); }

CodePage ListBoxItems::ItemsCodePage() const { return listBox_.DisplayCodePage(); }

void ListBoxItems::ItemsChanging() { listBox_.ItemsChanging(); }

// The change kind is passed on as a plain int.
void ListBoxItems::ItemsChanged(ListChange change, int index) {
    listBox_.ItemsChanged(static_cast<int>(change), index);
}

// Any Style other than lbStandard counts as owner drawing.
bool ListBoxItems::OwnerDraws() const { return listBox_.Style() != lbStandard; }

int ListBoxItems::ItemHeightOf(int index) const { return listBox_.ItemHeightOf(index); }

void ListBoxItems::PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) {
    listBox_.PaintItem(painter, index, rect, state);
}

} // namespace qmx::detail
