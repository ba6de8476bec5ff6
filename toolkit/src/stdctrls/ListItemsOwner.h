#pragma once
// Private: what the items of a list box or combo box need from their control.
#include <QString>

#include "qmx/CodePage.h"
#include "qmx/toolkit/StdCtrlsTypes.h"

class QPainter;
class QRect;

namespace qmx::detail {

enum class ListChange { Inserted, Deleted, Changed, Cleared, Reordered };

class ListItemsOwner {
public:
    // The text Qt shows for an item.
    virtual QString ItemDisplay(int index) const = 0;
    // Sorted lists insert what is added at its place.
    virtual bool ItemsSorted() const = 0;
    virtual CodePage ItemsCodePage() const = 0;
    // After the items changed: an item inserted, deleted or replaced at index, all of them
    // removed, or their order changed (index -1).
    virtual void ItemsChanged(ListChange change, int index) = 0;
    // Before every change (paired with ItemsChanged).
    virtual void ItemsChanging() {}
    // Owner drawing: whether the control paints its items, their heights (0: the widget's
    // own), and the painting itself.
    virtual bool OwnerDraws() const = 0;
    virtual int ItemHeightOf(int index) const = 0;
    virtual void PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) = 0;

protected:
    virtual ~ListItemsOwner() = default;
};

} // namespace qmx::detail
