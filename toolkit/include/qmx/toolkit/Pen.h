/*
 * Holds the colour, width and style a canvas draws its lines with, and lets a listener learn of a
 * change through OnChange; the setters and Assign are the only ways to change them.
 */
#pragma once
// TPen: the lines of a canvas (Color, Width, Style). A change fires OnChange.
#include "qmx/toolkit/Color.h"
#include "qmx/toolkit/Events.h"
#include "qmx/toolkit/Persistent.h"

namespace qmx {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// The names follow the enumerators' order, so a new style must be added at the same position in
// both lists.
QMX_ENUM(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame")

class TPen : public TPersistent {
    QMX_CLASS(TPen, TPersistent)

public:
    TPen() = default;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // At least 1.
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    // A new pen draws solid black lines of width 1.
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

} // namespace qmx
