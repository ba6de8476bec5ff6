#pragma once
// TBrush: the fill of a canvas (Color, Style). A change fires OnChange.
#include "qmx/toolkit/Color.h"
#include "qmx/toolkit/Events.h"
#include "qmx/toolkit/Persistent.h"

namespace qmx {

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
QMX_ENUM(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
         "bsCross", "bsDiagCross")

class TBrush : public TPersistent {
    QMX_CLASS(TBrush, TPersistent)

public:
    TBrush() = default;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // bsClear: fills nothing, and text is drawn without a background.
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

} // namespace qmx
