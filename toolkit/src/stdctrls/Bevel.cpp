/*
 * A bevel control whose shape and style are kept both in its own fields and in a BevelWidget,
 * which does all the painting. Each setter copies the new value to the widget and asks it to
 * repaint.
 */
#include "qmx/toolkit/Bevel.h"

#include "qmx/toolkit/ClassBuilder.h"
#include "stdctrls/BevelWidget.h"

namespace qmx {

const TClassInfo& TBevel::StaticClassInfo() {
    // The Shape and Style defaults, bsBox and bsLowered, match the initial values of BevelWidget's
    // members.
    static const TClassInfo info =
        TClassInfoBuilder<TBevel>("TBevel", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Anchors")
            .Publish("ParentShowHint")
            .Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox)
            .Publish("ShowHint")
            .Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered)
            .Publish("Visible")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TBevel);

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner, new detail::BevelWidget) {
    // A bevel is drawing only: clicks reach what lies below it.
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    ApplyColor();
    // Keeps the current position and sets the size to 50 by 50.
    SetBounds(Left(), Top(), 50, 50);
}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    // The field is always updated, even when there is no widget to repaint.
    if (auto* w = static_cast<detail::BevelWidget*>(Widget())) {
        w->Shape = shape;
        w->update();
    }
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    if (auto* w = static_cast<detail::BevelWidget*>(Widget())) {
        w->Style = style;
        w->update();
    }
}

void TBevel::ApplyColor() {
    // Only the lines are painted; the background stays the parent's.
    if (Widget()) Widget()->setAutoFillBackground(false);
}

} // namespace qmx
