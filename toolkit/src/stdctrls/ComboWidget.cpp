/*
 * Tells its callbacks when the list drops down and closes up. For owner-drawn combo boxes that are
 * not editable, it draws the closed box's frame itself and lets the owner paint the current item
 * in the edit field.
 */
#include "stdctrls/ComboWidget.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace qmx::detail {

void ComboWidget::showPopup() {
    if (OnDropDown) OnDropDown();
    // The handler may have replaced this widget (a new style).
    if (!parentWidget()) return;
    // dropped_ ties each OnCloseUp to an earlier drop-down, so a hidePopup call without an open
    // list fires nothing.
    dropped_ = true;
    QComboBox::showPopup();
}

void ComboWidget::hidePopup() {
    QComboBox::hidePopup();
    if (!dropped_) return;
    dropped_ = false;
    if (OnCloseUp) OnCloseUp();
}

void ComboWidget::paintEvent(QPaintEvent* event) {
    if (!owner_.OwnerDraws() || isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared, so the style draws only the frame and the button.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const int index = currentIndex();
    if (index < 0) return;
    const QRect rect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state{odComboBoxEdit};
    // When the box has focus, the current item is painted as both selected and focused.
    if (hasFocus()) state += TOwnerDrawState{odSelected, odFocused};
    if (!isEnabled()) state += odDisabled;
    // save and restore keep the clip rectangle from affecting any painting after the owner's.
    painter.save();
    painter.setClipRect(rect);
    owner_.PaintItem(painter, index, rect, state);
    painter.restore();
}

} // namespace qmx::detail
