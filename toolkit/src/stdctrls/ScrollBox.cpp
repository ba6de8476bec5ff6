/*
 * A scroll box on a QScrollArea whose content widget is sized by the box rather than by Qt.
 * Measure works out the client rectangle and the scroll range from the border, the bar width and
 * the placed children. UpdateRange applies that range to the content widget and realigns the
 * aligned children when the client rectangle changes. UpdateRange runs when the content reports
 * child changes, and after size, AutoScroll and border changes.
 */
#include "qmx/toolkit/ScrollBox.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "stdctrls/ScrollBoxContent.h"

namespace qmx {

const TClassInfo& TScrollBox::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TScrollBox>("TScrollBox", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Anchors")
            .Property("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll).Default(true)
            .Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingleBorder)
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop")
            .Publish("Visible")
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Publish("OnResize")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TScrollBox);

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner, new QScrollArea) {
    auto* content = new detail::ScrollBoxContent;
    content->setAutoFillBackground(true);
    // Child changes in the content widget reach the box through this callback, which runs inside
    // Guarded.
    content->OnChildrenChanged = [this] { detail::Guarded(this, [this] { UpdateRange(); }); };
    content_ = content;
    QScrollArea* area = Area();
    area->setWidget(content_);
    // With resizing off, the content keeps the size that UpdateRange gives it.
    area->setWidgetResizable(false);
    area->viewport()->setAutoFillBackground(true);
    SetParentColor(true);
    SetBounds(Left(), Top(), 185, 41);
    SetBorderStyle(bsSingleBorder);
    ApplyColor();
}

TScrollBox::~TScrollBox() {
    // Clearing the callback keeps later child events in the content from calling back into the
    // box.
    if (auto* content = dynamic_cast<detail::ScrollBoxContent*>(content_)) content->OnChildrenChanged = nullptr;
}

QScrollArea* TScrollBox::Area() const { return static_cast<QScrollArea*>(Widget()); }

// A single border takes 2 pixels on each side.
int TScrollBox::FrameWidth() const { return borderStyle_ == bsSingleBorder ? 2 : 0; }

// When AutoScroll is off, right and bottom stay 0, so no bar is counted and the range equals the
// client size. Hidden and aligned children never extend the range.
void TScrollBox::Measure(TRect& client, TPoint& range) const {
    const int frame = FrameWidth();
    int width = std::max(0, Width() - 2 * frame);
    int height = std::max(0, Height() - 2 * frame);
    int right = 0;
    int bottom = 0;
    if (autoScroll_) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            // Aligned children fill the client area; only placed ones extend the range.
            if (!c->Visible() || c->Align() != alNone) continue;
            right = std::max(right, c->Left() + c->Width());
            bottom = std::max(bottom, c->Top() + c->Height());
        }
    }
    // The style's bar width is used, or 16 when there is no widget.
    const int bar = Widget() ? Widget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Widget()) : 16;
    // One bar can force the other, so horizontal is checked again once vertical is known. Example:
    // client 181×37, bar 16, child extent 170×50. Horizontal is first false (170 ≤ 181) and
    // vertical is true (50 > 37). Horizontal then becomes true (170 > 165). The client shrinks to
    // 165×21 and the range is 170×50.
    bool horizontal = right > width;
    bool vertical = bottom > height - (horizontal ? bar : 0);
    horizontal = right > width - (vertical ? bar : 0);
    if (horizontal) height = std::max(0, height - bar);
    if (vertical) width = std::max(0, width - bar);
    client = Rect(0, 0, width, height);
    // The range is never smaller than the client area.
    range = {std::max(width, right), std::max(height, bottom)};
}

TRect TScrollBox::ClientRect() const {
    TRect client;
    TPoint range;
    Measure(client, range);
    return client;
}

// Returns the content widget's current size, or 0,0 without a content widget.
TPoint TScrollBox::Range() const {
    return content_ ? TPoint{content_->width(), content_->height()} : TPoint{};
}

void TScrollBox::UpdateRange() {
    // Skipped while the box is being destroyed.
    if (!content_ || ComponentState().Contains(csDestroying)) return;
    TRect client;
    TPoint range;
    Measure(client, range);
    // The content is resized only when its size differs from the range.
    if (content_->width() != range.X || content_->height() != range.Y) content_->resize(range.X, range.Y);
    // A scroll bar that comes or goes changes the room of the aligned children.
    if (!(client == lastClient_)) {
        lastClient_ = client;
        Realign();
    }
}

void TScrollBox::SetAutoScroll(bool autoScroll) {
    autoScroll_ = autoScroll;
    if (QScrollArea* area = Area()) {
        // When AutoScroll is false, both bars are always off.
        const Qt::ScrollBarPolicy policy = autoScroll_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        area->setHorizontalScrollBarPolicy(policy);
        area->setVerticalScrollBarPolicy(policy);
    }
    UpdateRange();
}

void TScrollBox::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    // The border changes FrameWidth and so the client area, which is why the range and the
    // alignment are worked out again.
    if (QScrollArea* area = Area()) area->setFrameShape(style == bsSingleBorder ? QFrame::StyledPanel : QFrame::NoFrame);
    UpdateRange();
    Realign();
}

void TScrollBox::ScrollInView(TControl* control) {
    // Only a direct child that has a widget is scrolled to, with no margin around it.
    if (!control || control->Parent() != this || !Area() || !control->Widget()) return;
    Area()->ensureWidgetVisible(control->Widget(), 0, 0);
}

void TScrollBox::SizeChanged() {
    // The range is updated before the base size handling runs.
    UpdateRange();
    TWinControl::SizeChanged();
}

// The viewport and the content share a Window colour of Color, so the area outside the content
// matches it.
void TScrollBox::ApplyColor() {
    TWinControl::ApplyColor();
    if (QScrollArea* area = Area()) {
        QPalette palette = area->viewport()->palette();
        palette.setColor(QPalette::Window, ColorToQColor(Color()));
        area->viewport()->setPalette(palette);
        if (content_) content_->setPalette(palette);
    }
}

} // namespace qmx
