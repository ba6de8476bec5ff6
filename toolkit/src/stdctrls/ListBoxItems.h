/*
 * Pairs a TCustomListBox with the ListItems it owns. This object acts as the items' owner and
 * passes each callback on to the list box.
 */
#pragma once
// Private: the bridge between a list box and its items (see ListItemsOwner.h).
#include "stdctrls/ListItems.h"

namespace qmx {
class TCustomListBox;
}

namespace qmx::detail {

class ListBoxItems : public ListItemsOwner {
public:
    // listBox_ is declared before list_, so it is already bound when list_ and its model are built
    // with *this.
    explicit ListBoxItems(TCustomListBox& listBox) : listBox_(listBox), list_(*this) {}

    ListItems& List() { return list_; }
    const ListItems& List() const { return list_; }

    QString ItemDisplay(int index) const override;
    bool ItemsSorted() const override;
    CodePage ItemsCodePage() const override;
    void ItemsChanging() override;
    void ItemsChanged(ListChange change, int index) override;
    bool OwnerDraws() const override;
    int ItemHeightOf(int index) const override;
    void PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) override;

private:
    TCustomListBox& listBox_;
    ListItems list_;
};

} // namespace qmx::detail
