/*
 * A toolbar-style button painted wholly on a PaintWidget, whose paint and hover callbacks lead
 * back to Paint and MouseEntered. With GroupIndex 0 it only presses and releases. With a group it
 * latches, and UpdateExclusive keeps one down button among that group's buttons under the same
 * parent. The mouse handlers move state_ between up, down and exclusive while the left button is
 * held. Paint then draws the frame, the exclusive pattern, and the glyph with its caption
 * according to State.
 */
#include "qmx/toolkit/SpeedButton.h"

#include <QPainter>

#include "buttons/ButtonFace.h"
#include "buttons/ButtonGlyph.h"
#include "buttons/PaintWidget.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/WinControl.h"

namespace qmx {

const TClassInfo& TSpeedButton::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TSpeedButton>("TSpeedButton", &inherited::StaticClassInfo())
            .Publish("Align")
            .Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false)
            .Publish("Anchors")
            .Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0)
            .Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false)
            .Publish("Caption")
            .Publish("Enabled")
            .Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false)
            .Publish("Font")
            .Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph)
            .Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft)
            .Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1)
            .Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Type("TNumGlyphs").Default(1)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4)
            .Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true)
            .Publish("Visible")
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TSpeedButton);

TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner, new detail::PaintWidget),
      glyph_(std::make_unique<detail::ButtonGlyph>([this] { GlyphChanged(); })) {
    auto* widget = static_cast<detail::PaintWidget*>(Widget());
    widget->OnPaint = [this](QPainter& painter) { Paint(painter); };
    widget->OnHover = [this](bool inside) { MouseEntered(inside); };
    widget->setAutoFillBackground(false);
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() {
    // The widget may still paint while the control goes: it must not reach the glyph.
    if (auto* widget = static_cast<detail::PaintWidget*>(Widget())) {
        widget->OnPaint = nullptr;
        widget->OnHover = nullptr;
    }
}

TBitmap* TSpeedButton::Glyph() const { return glyph_->Glyph(); }

void TSpeedButton::SetGlyph(TBitmap* glyph) { glyph_->Glyph()->Assign(glyph); }

TNumGlyphs TSpeedButton::NumGlyphs() const { return glyph_->NumGlyphs(); }

void TSpeedButton::SetNumGlyphs(TNumGlyphs count) { glyph_->SetNumGlyphs(count); }

void TSpeedButton::GlyphChanged() { Invalidate(); }

void TSpeedButton::SetAllowAllUp(bool allowAllUp) {
    if (allowAllUp == allowAllUp_) return;
    allowAllUp_ = allowAllUp;
    UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int groupIndex) {
    if (groupIndex == groupIndex_) return;
    groupIndex_ = groupIndex;
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool down) {
    // Buttons outside a group never stay down. In a group without AllowAllUp, the down button
    // cannot be raised, so SetDown(false) returns without change. Going down raises the rest of
    // the group.
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    // The one down button of a group comes up only when the group allows all up.
    if (down_ && !allowAllUp_) return;
    down_ = down;
    state_ = down ? bsExclusive : bsUp;
    Invalidate();
    if (down) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
    // Also while a form is read: the parent is set before the properties, so the last button
    // read down wins, as in the original.
    if (groupIndex_ == 0 || !Parent()) return;
    // Visits only buttons of the same group under the same parent. While this one is down, any
    // other down button is raised directly, without its own SetDown.
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (!other || other == this || other->groupIndex_ != groupIndex_) continue;
        if (down_ && other->down_) {
            other->down_ = false;
            other->state_ = bsUp;
            other->Invalidate();
        }
        // The group's buttons all end up sharing this button's AllowAllUp.
        other->allowAllUp_ = allowAllUp_;
    }
}

void TSpeedButton::SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    Invalidate();
}

void TSpeedButton::SetMargin(int margin) {
    // -1 is the lowest margin accepted; smaller values are ignored.
    if (margin == margin_ || margin < -1) return;
    margin_ = margin;
    Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Invalidate();
}

// A disabled control shows bsDisabled. A stored bsDisabled on an enabled control falls back to
// exclusive for a down grouped button and to up otherwise.
TButtonState TSpeedButton::State() const {
    if (!Enabled()) return bsDisabled;
    if (state_ == bsDisabled) return down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
    return state_;
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled()) return;
    // A button already down keeps its exclusive look while pressed again.
    if (!down_) {
        state_ = bsDown;
        Invalidate();
    }
    // Marks a left press this button accepted, so only such a press drives MouseMove and MouseUp.
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_) return;
    const bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
    // While held, the look follows the pointer: an up button shows bsDown inside and returns to
    // its resting state outside.
    TButtonState state = down_ ? bsExclusive : bsUp;
    if (inside && !down_) state = bsDown;
    if (state != state_) {
        state_ = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!dragging_ || button != mbLeft) return;
    dragging_ = false;
    // A release outside neither toggles nor clicks. For a grouped button released inside, SetDown
    // may refuse: the only down button without AllowAllUp stays down, yet Click still fires.
    const bool doClick = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
    if (groupIndex_ == 0) {
        state_ = bsUp;
        Invalidate();
    } else if (doClick) {
        SetDown(!down_);
        state_ = down_ ? bsExclusive : bsUp;
        Invalidate();
    } else {
        state_ = down_ ? bsExclusive : bsUp;
        Invalidate();
    }
    if (doClick) Click();
}

void TSpeedButton::MouseEntered(bool inside) {
    if (inside == mouseInControl_) return;
    mouseInControl_ = inside;
    // Only flat buttons look different when hovered, so only they repaint.
    if (flat_ && Enabled()) Invalidate();
}

void TSpeedButton::UpdateWidgetText() { Invalidate(); }

void TSpeedButton::ApplyFont() {
    TGraphicControl::ApplyFont();
    Invalidate();
}

void TSpeedButton::ApplyColor() {
    // Painted by the button itself: transparent buttons show their parent.
    if (Widget()) Widget()->setAutoFillBackground(false);
    Invalidate();
}

void TSpeedButton::CMEnabledChanged(TMessage& message) {
    TGraphicControl::CMEnabledChanged(message);
    // Disabling ends a press, so a later release does not click.
    if (!Enabled()) dragging_ = false;
    Invalidate();
}

// Raised buttons get a full frame and a 2-pixel inset. Flat buttons show a thin edge only when
// pressed, or when hovered while enabled. Otherwise they fill with Color unless transparent, and
// they are inset by 1. The exclusive pattern is skipped while a flat button is hovered. Pressed
// content shifts one pixel right and down.
void TSpeedButton::Paint(QPainter& painter) {
    const TButtonState state = State();
    QRect paintRect(0, 0, Width(), Height());
    const bool pressed = state == bsDown || state == bsExclusive;
    if (!flat_) {
        detail::DrawButtonFrame(painter, paintRect, pressed);
        paintRect.adjust(2, 2, -2, -2);
    } else {
        if (pressed || (mouseInControl_ && state != bsDisabled))
            detail::DrawThinEdge(painter, paintRect, pressed, transparent_ ? QColor() : ColorToQColor(Color()));
        else if (!transparent_)
            painter.fillRect(paintRect, ColorToQColor(Color()));
        paintRect.adjust(1, 1, -1, -1);
    }
    if (state == bsExclusive && (!flat_ || !mouseInControl_)) detail::FillExclusivePattern(painter, paintRect);
    const QPoint offset = pressed ? QPoint(1, 1) : QPoint(0, 0);
    glyph_->Draw(painter, paintRect, offset, ToDisplay(text_), layout_, margin_, spacing_, state,
                 Font()->ToQFont(), ColorToQColor(Font()->Color()));
}

} // namespace qmx
