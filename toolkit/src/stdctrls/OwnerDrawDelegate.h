#pragma once
// Private: paints the items of a list control through the control when it draws them itself
// (owner-drawn styles), and gives every item the control's item height.
#include <QStyledItemDelegate>

#include "stdctrls/ListItemsOwner.h"

namespace qmx::detail {

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(ListItemsOwner& owner, QObject* parent) : QStyledItemDelegate(parent), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static TOwnerDrawState StateOf(const QStyleOptionViewItem& option);

private:
    ListItemsOwner& owner_;
};

} // namespace qmx::detail
