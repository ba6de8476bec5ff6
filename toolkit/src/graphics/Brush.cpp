/*
 * TBrush keeps a colour and a style and registers both as properties, with defaults clWhite and
 * bsSolid. Each real change goes through Changed to the OnChange handler.
 */
#include "qmx/toolkit/Brush.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TBrush::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TBrush>("TBrush", &inherited::StaticClassInfo())
            .Property("Color", &TBrush::Color, &TBrush::SetColor).Type("TColor").Default(clWhite)
            .Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid)
            .Build();
    return info;
}

void TBrush::Changed() {
    if (OnChange) OnChange(this);
}

void TBrush::SetColor(TColor color) {
    // Setting the same colour on a clear brush is not a no-op: the brush still switches to bsSolid
    // and notifies.
    if (color == color_ && style_ != bsClear) return;
    color_ = color;
    // Giving a clear brush a colour makes it solid again, as the original did.
    if (style_ == bsClear) style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TBrush::Assign(const TPersistent* source) {
    // Copies both fields with a single notification; assigning a brush to itself does nothing.
    if (const auto* brush = dynamic_cast<const TBrush*>(source)) {
        if (brush == this) return;
        color_ = brush->color_;
        style_ = brush->style_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

} // namespace qmx
