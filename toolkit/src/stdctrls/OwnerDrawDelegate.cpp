/*
 * Lets a list control paint its own items. paint hands each row to the owner's PaintItem with the
 * state from StateOf when the owner draws, and otherwise leaves the row to Qt. sizeHint uses the
 * owner's height for the row when that height is positive.
 */
#include "stdctrls/OwnerDrawDelegate.h"

#include <QPainter>


namespace qmx::detail {

// Selection, focus and a missing enabled flag are mapped, and every other style flag is dropped.
TOwnerDrawState OwnerDrawDelegate::StateOf(const QStyleOptionViewItem& option) {
    TOwnerDrawState state;
    if (option.state & QStyle::State_Selected) state += odSelected;
    if (option.state & QStyle::State_HasFocus) state += odFocused;
    if (!(option.state & QStyle::State_Enabled)) state += odDisabled;
    return state;
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (!owner_.OwnerDraws()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Saving and restoring keeps the owner's painter changes from carrying over to the next item.
    painter->save();
    owner_.PaintItem(*painter, index.row(), option.rect, StateOf(option));
    painter->restore();
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A height of zero or less keeps Qt's hinted height.
    if (const int height = owner_.ItemHeightOf(index.row()); height > 0) size.setHeight(height);
    return size;
}

} // namespace qmx::detail
