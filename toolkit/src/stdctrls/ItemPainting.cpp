/*
 * Paints one owner-drawn list item. PaintListItem sets up the control's canvas and then runs the
 * draw callback on the painter. If the item is focused, it draws the style's focus rectangle over
 * the result. DefaultDrawItem is the plain drawing.
 */
#include "stdctrls/ItemPainting.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/Control.h"

namespace qmx::detail {

void PaintListItem(TControl& control, TCanvas& canvas, QPainter& painter, const QRect& rect,
                   TOwnerDrawState state, const std::function<void()>& draw) {
    const bool selected = state.Contains(odSelected);
    canvas.Font()->Assign(control.Font());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(selected ? clHighlight : control.Color());
    if (selected) canvas.Font()->SetColor(clHighlightText);
    canvas.SetPainter(&painter);
    // The canvas is attached only for the duration of draw and detached right after.
    Guarded(&control, draw);
    canvas.SetPainter(nullptr);
    QWidget* widget = control.Widget();
    // No focus frame is drawn for the edit part of a combo box, or when the control has no widget.
    if (state.Contains(odFocused) && !state.Contains(odComboBoxEdit) && widget) {
        QStyleOptionFocusRect option;
        option.initFrom(widget);
        option.rect = rect;
        // The frame's background matches the fill: highlight when selected, base otherwise.
        option.backgroundColor = widget->palette().color(selected ? QPalette::Highlight : QPalette::Base);
        widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
    }
}

void DefaultDrawItem(TCanvas& canvas, const TRect& rect, const AnsiString& text) {
    canvas.FillRect(rect);
    // Empty text is measured as "0" so that centring uses a real line height. For example, a
    // height of 20 with text 13 high gives top + 3.
    const int top = rect.Top + (rect.Height() - canvas.TextHeight(text.empty() ? AnsiString("0") : text)) / 2;
    canvas.TextOut(rect.Left + 2, top, text);
}

} // namespace qmx::detail
