#pragma once
// TBevel: a drawn frame or line (Shape) that looks lowered or raised (Style); it takes no input.
#include "qmx/toolkit/GraphicControl.h"
#include "qmx/toolkit/StdCtrlsTypes.h"

namespace qmx {

class TBevel : public TGraphicControl {
    QMX_CLASS(TBevel, TGraphicControl)

public:
    explicit TBevel(TComponent* owner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

protected:
    void ApplyColor() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace qmx
