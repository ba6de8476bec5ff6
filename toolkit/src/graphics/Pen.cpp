/*
 * Holds a pen's colour, width and style, and calls OnChange only when one of them actually
 * changes. The width is raised to at least 1 before it is compared, so SetWidth(0) on a pen of
 * width 1 fires nothing.
 */
#include "qmx/toolkit/Pen.h"

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TPen::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TPen>("TPen", &inherited::StaticClassInfo())
            .Property("Color", &TPen::Color, &TPen::SetColor).Type("TColor").Default(clBlack)
            .Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid)
            .Property("Width", &TPen::Width, &TPen::SetWidth).Default(1)
            .Build();
    return info;
}

void TPen::Changed() {
    if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TPen::SetWidth(int width) {
    width = std::max(1, width);
    if (width == width_) return;
    width_ = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

// Copies all three fields directly from another pen and notifies once, instead of three times
// through the setters. Assigning a pen to itself does nothing, and sources of any other type go to
// TPersistent::Assign.
void TPen::Assign(const TPersistent* source) {
    if (const auto* pen = dynamic_cast<const TPen*>(source)) {
        if (pen == this) return;
        color_ = pen->color_;
        width_ = pen->width_;
        style_ = pen->style_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

} // namespace qmx
