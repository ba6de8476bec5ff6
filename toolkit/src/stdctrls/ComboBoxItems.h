/*
 * Pairs a ListItems list with the combo box it serves. The list is built with this object as its
 * owner, so every query the list makes comes back here and is forwarded to the combo box.
 */
#pragma once
// Private: the bridge between a combo box and its items (see ListItemsOwner.h).
#include "stdctrls/ListItems.h"

namespace qmx {
class TCustomComboBox;
}

namespace qmx::detail {

class ComboBoxItems : public ListItemsOwner {
public:
    // combo_ is held by reference, so the combo box must outlive this object. list_ receives this
    // object while it is still being constructed.
    explicit ComboBoxItems(TCustomComboBox& combo) : combo_(combo), list_(*this) {}

    ListItems& List() { return list_; }
    const ListItems& List() const { return list_; }

    QString ItemDisplay(int index) const override;
    bool ItemsSorted() const override;
    CodePage ItemsCodePage() const override;
    void ItemsChanged(ListChange change, int index) override;
    bool OwnerDraws() const override;
    int ItemHeightOf(int index) const override;
    void PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) override;

private:
    TCustomComboBox& combo_;
    ListItems list_;
};

} // namespace qmx::detail
