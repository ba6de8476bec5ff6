/*
 * Implements a button that sits on a TToolBar and paints itself through a painting widget's
 * callbacks. The bar decides placement, so setters that affect size end in RefreshToolBar or
 * ArrangeButtons, while purely visual state only invalidates. Mouse handling keeps a pressed flag
 * from left-button down to up, toggles Down for check styles, and fires Click only on a release
 * inside the button. Grouped check buttons form runs of neighbouring tool buttons, and
 * SetDown(true) on one releases the rest of its run. Paint reads the bar's Flat, ShowCaptions,
 * List and image lists, and with no bar it draws a framed button with no image or caption.
 */
#include "qmx/toolkit/ToolButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "buttons/ButtonFace.h"
#include "buttons/PaintWidget.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/ImageList.h"
#include "qmx/toolkit/PopupMenu.h"
#include "qmx/toolkit/ToolBar.h"

namespace qmx {

const TClassInfo& TToolButton::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TToolButton>("TToolButton", &inherited::StaticClassInfo())
            .Property("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).Default(false)
            .Property("AutoSize", &TToolButton::AutoSize, &TToolButton::SetAutoSize).Default(false)
            .Publish("Caption")
            .Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false)
            .Property("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu)
            .Publish("Enabled")
            .Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false)
            .Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Type("TImageIndex").Default(-1)
            .Property("Indeterminate", &TToolButton::Indeterminate, &TToolButton::SetIndeterminate).Default(false)
            .Property("Marked", &TToolButton::Marked, &TToolButton::SetMarked).Default(false)
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Property("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap).Default(false)
            .Publish("ShowHint")
            .Property("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton)
            .Publish("Visible")
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TToolButton);

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner, new detail::PaintWidget) {
    auto* widget = static_cast<detail::PaintWidget*>(Widget());
    widget->OnPaint = [this](QPainter& painter) { Paint(painter); };
    widget->OnHover = [this](bool inside) { MouseEntered(inside); };
    // With no background fill, the bar's face shows around the drawn frame.
    widget->setAutoFillBackground(false);
    SetBounds(0, 0, 23, 22);
}

// Both callbacks capture this, so they are cleared to keep the widget from calling into a
// destroyed button.
TToolButton::~TToolButton() {
    if (auto* widget = static_cast<detail::PaintWidget*>(Widget())) {
        widget->OnPaint = nullptr;
        widget->OnHover = nullptr;
    }
}

void TToolButton::BeforeDestruction() {
    // The bar is looked up before the base step runs. It is rearranged afterwards to close the
    // gap, unless the bar itself is being destroyed.
    TToolBar* bar = ToolBar();
    TGraphicControl::BeforeDestruction();
    if (bar && !bar->ComponentState().Contains(csDestroying)) bar->ArrangeButtons();
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// Returns the position among the bar's tool buttons only, or -1 off a bar. LetGroupUp walks
// neighbours by this index.
int TToolButton::Index() const {
    const TToolBar* bar = ToolBar();
    if (!bar) return -1;
    for (int i = 0; i < bar->ButtonCount(); ++i)
        if (bar->Buttons(i) == this) return i;
    return -1;
}

void TToolButton::RefreshToolBar() {
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
    Invalidate();
}

void TToolButton::SetParent(TWinControl* parent) {
    TToolBar* old = ToolBar();
    TGraphicControl::SetParent(parent);
    // Both the bar left and the bar joined are rearranged. A move within the same bar rearranges
    // it only once.
    if (old && old != parent) old->ArrangeButtons();
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetBounds(int left, int top, int width, int height) {
    // Any bounds change on a button on a bar triggers a rearrange, which overwrites the position.
    // The bar's own SetBounds calls, made while arranging_ is set, do not recurse.
    TGraphicControl::SetBounds(left, top, width, height);
    // The bar decides where its buttons stand; only a separator's width is its own.
    if (TToolBar* bar = ToolBar(); bar && !bar->arranging_) bar->ArrangeButtons();
}

void TToolButton::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    RefreshToolBar();
}

void TToolButton::SetDown(bool down) {
    if (down == down_) return;
    // Neighbours are released before this button goes down. Going up touches no other button.
    if (down && grouped_ && style_ == tbsCheck) LetGroupUp();
    down_ = down;
    Invalidate();
}

void TToolButton::LetGroupUp() {
    TToolBar* bar = ToolBar();
    const int index = Index();
    if (!bar || index < 0) return;
    // A run stops at the first button that is not a grouped check button. With buttons 1..3
    // grouped and 0 and 4 plain, pressing 2 releases 1 and 3 only.
    auto inGroup = [](const TToolButton* b) { return b->grouped_ && b->style_ == tbsCheck; };
    // The group: the run of grouped check buttons around this one.
    for (int i = index - 1; i >= 0 && inGroup(bar->Buttons(i)); --i) {
        // down_ is written directly, so SetDown's group logic does not run again for each
        // neighbour.
        bar->Buttons(i)->down_ = false;
        bar->Buttons(i)->Invalidate();
    }
    for (int i = index + 1; i < bar->ButtonCount() && inGroup(bar->Buttons(i)); ++i) {
        bar->Buttons(i)->down_ = false;
        bar->Buttons(i)->Invalidate();
    }
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu) {
    if (menu == dropdownMenu_) return;
    // The free notification lets Notification clear the pointer when the menu is destroyed.
    if (dropdownMenu_) dropdownMenu_->RemoveFreeNotification(this);
    dropdownMenu_ = menu;
    if (dropdownMenu_) dropdownMenu_->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == dropdownMenu_) dropdownMenu_ = nullptr;
}

void TToolButton::SetImageIndex(int imageIndex) {
    if (imageIndex == imageIndex_) return;
    imageIndex_ = imageIndex;
    Invalidate();
}

void TToolButton::SetIndeterminate(bool indeterminate) {
    if (indeterminate == indeterminate_) return;
    indeterminate_ = indeterminate;
    Invalidate();
}

void TToolButton::SetMarked(bool marked) {
    if (marked == marked_) return;
    marked_ = marked;
    Invalidate();
}

void TToolButton::SetStyle(TToolButtonStyle style) {
    if (style == style_) return;
    const bool wasSeparator = IsSeparator();
    style_ = style;
    // A new separator is a narrow gap unless it was given a width of its own.
    if (IsSeparator() && !wasSeparator) {
        const TToolBar* bar = ToolBar();
        // For example, on a bar with ButtonWidth 23, a button still 23 wide becomes 8. One set to
        // 12 keeps 12, which ButtonExtent then uses as its width.
        if (Width() == (bar ? bar->ButtonWidth() : 23)) SetWidth(8);
    }
    RefreshToolBar();
}

void TToolButton::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    RefreshToolBar();
}

bool TToolButton::CheckMenuDropdown() {
    if (!dropdownMenu_) return false;
    // The menu drops from the button's bottom-left corner in screen coordinates. Returns false
    // when no menu is set.
    const TPoint at = ClientToScreen({0, Height()});
    dropdownMenu_->SetPopupComponent(this);
    dropdownMenu_->Popup(at.X, at.Y);
    return true;
}

void TToolButton::Click() {
    if (IsSeparator()) return;
    TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled() || IsSeparator()) return;
    // The arrow part is the rightmost DropDownWidth pixels. A press there skips pressed_, so the
    // matching MouseUp neither toggles nor clicks.
    if (style_ == tbsDropDown && x >= Width() - DropDownWidth) {
        // The arrow: the menu drops down at once, as the original's did.
        CheckMenuDropdown();
        return;
    }
    // pressed_ marks a press that began on the button, and MouseUp acts only when it is set.
    pressed_ = true;
    Invalidate();
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !pressed_) return;
    pressed_ = false;
    Invalidate();
    // A release outside the button cancels the press: it pops back up without toggling or
    // clicking.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    if (style_ == tbsCheck) {
        // The down button of an exclusive group stays down unless the group allows all up.
        if (!down_) SetDown(true);
        else if (!grouped_ || allowAllUp_) SetDown(false);
    }
    // Click runs after the toggle, so a handler sees the new Down. A grouped check button without
    // AllowAllUp that is already down stays down but still clicks.
    Click();
}

void TToolButton::MouseEntered(bool inside) {
    if (inside == mouseInControl_) return;
    mouseInControl_ = inside;
    Invalidate();
}

// A caption change alters ButtonExtent, so the bar rearranges.
void TToolButton::UpdateWidgetText() { RefreshToolBar(); }

void TToolButton::ApplyColor() {
    // A colour change never turns background fill back on, so the button paints only its frame and
    // content.
    if (Widget()) Widget()->setAutoFillBackground(false);
    Invalidate();
}

void TToolButton::CMEnabledChanged(TMessage& message) {
    TGraphicControl::CMEnabledChanged(message);
    // Disabling mid-press clears pressed_, so the coming MouseUp neither toggles nor clicks.
    if (!Enabled()) pressed_ = false;
    Invalidate();
}

void TToolButton::Paint(QPainter& painter) {
    const TToolBar* bar = ToolBar();
    const QRect all(0, 0, Width(), Height());
    // A separator draws a vertical shadow-and-highlight line only when it is a divider or sits on
    // a flat bar. Otherwise it is an empty gap.
    if (IsSeparator()) {
        if (style_ == tbsDivider || (bar && bar->Flat())) {
            const int x = Width() / 2 - 1;
            painter.fillRect(QRect(x, 1, 1, Height() - 2), ColorToQColor(clBtnShadow));
            painter.fillRect(QRect(x + 1, 1, 1, Height() - 2), ColorToQColor(clBtnHighlight));
        }
        return;
    }
    const bool flat = bar && bar->Flat();
    const bool hot = mouseInControl_ && Enabled();
    const bool sunken = down_ || pressed_;
    // A flat button shows a thin edge only when hovered or sunken, and none otherwise.
    if (!flat) detail::DrawButtonFrame(painter, all, sunken);
    else if (sunken || hot) detail::DrawThinEdge(painter, all, sunken, QColor());
    // The down pattern is hidden while the button is being pressed and while it is hovered on a
    // flat bar.
    if (down_ && !pressed_ && !(flat && hot)) detail::FillExclusivePattern(painter, all.adjusted(2, 2, -2, -2));

    QRect body = all;
    // The arrow strip is cut off the right of the body, so the image and caption centre in what is
    // left.
    if (style_ == tbsDropDown) {
        body.setWidth(Width() - DropDownWidth);
        const int x = body.right() + 1;
        if (!flat || hot || sunken) {
            painter.fillRect(QRect(x, 2, 1, Height() - 4), ColorToQColor(clBtnShadow));
            painter.fillRect(QRect(x + 1, 2, 1, Height() - 4), ColorToQColor(clBtnHighlight));
        }
        const int cx = x + DropDownWidth / 2;
        const int cy = Height() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorToQColor(Enabled() ? clBtnText : clGrayText));
        painter.drawPolygon(QPolygon({QPoint(cx - 3, cy - 1), QPoint(cx + 3, cy - 1), QPoint(cx, cy + 2)}));
    }
    // Content moves one pixel down and right while sunken.
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);

    TImageList* images = bar ? bar->Images() : nullptr;
    bool drawEnabled = Enabled();
    // Disabled images are drawn with drawEnabled true, so the list is not asked for a disabled
    // look. Hot images replace the normal ones on hover when the button is enabled.
    if (bar && !Enabled() && bar->DisabledImages()) {
        images = bar->DisabledImages();
        drawEnabled = true;
    } else if (bar && hot && bar->HotImages()) {
        images = bar->HotImages();
    }
    const bool showCaption = bar && bar->ShowCaptions() && !text_.empty();
    const bool list = bar && bar->List();
    // An index of -1, or one at or past the list's Count, draws no image.
    const bool hasImage = images && imageIndex_ >= 0 && imageIndex_ < images->Count();
    const QFont font = Font()->ToQFont();
    const QString caption = showCaption ? ToDisplay(text_) : QString();
    const QFontMetrics metrics(font);
    const QSize textSize = showCaption ? metrics.size(Qt::TextShowMnemonic, caption) : QSize();
    const QSize imageSize = hasImage ? QSize(images->Width(), images->Height()) : QSize();
    QPoint imagePos;
    QRect textRect;
    // List mode places the image and caption side by side with a 4-pixel gap; otherwise they are
    // stacked with a 2-pixel gap. For example, a 23 x 22 body with a 16 x 16 image and no caption
    // puts the image at (3, 3).
    if (list) {
        const int total = imageSize.width() + (hasImage && showCaption ? 4 : 0) + textSize.width();
        const int x = body.left() + (body.width() - total) / 2;
        imagePos = QPoint(x, body.top() + (body.height() - imageSize.height()) / 2);
        textRect = QRect(QPoint(x + imageSize.width() + (hasImage ? 4 : 0), body.top() + (body.height() - textSize.height()) / 2), textSize);
    } else {
        const int total = imageSize.height() + (hasImage && showCaption ? 2 : 0) + textSize.height();
        const int y = body.top() + (body.height() - total) / 2;
        imagePos = QPoint(body.left() + (body.width() - imageSize.width()) / 2, y);
        textRect = QRect(QPoint(body.left() + (body.width() - textSize.width()) / 2, y + imageSize.height() + (hasImage ? 2 : 0)), textSize);
    }
    if (hasImage) {
        TCanvas canvas(&painter);
        images->Draw(&canvas, imagePos.x() + shift.x(), imagePos.y() + shift.y(), imageIndex_, drawEnabled);
    }
    if (showCaption) {
        painter.setFont(font);
        painter.setPen(ColorToQColor(Enabled() ? Font()->Color() : clGrayText));
        painter.drawText(textRect.translated(shift), Qt::TextShowMnemonic | Qt::AlignCenter, caption);
    }
}

} // namespace qmx
