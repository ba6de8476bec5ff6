#pragma once
// TCustomGroupBox: a framed container with a caption. Children are placed relative to the
// group box's top left corner, as in the original; aligned children keep below the caption.
#include "qmx/toolkit/WinControl.h"

namespace qmx {

class TCustomGroupBox : public TWinControl {
    QMX_CLASS(TCustomGroupBox, TWinControl)

public:
    explicit TCustomGroupBox(TComponent* owner);

    // The height of the caption's text (character cells of the font, as the original measured).
    int CaptionHeight() const;

protected:
    void AdjustClientRect(TRect& rect) const override;
    void UpdateWidgetText() override;
};

} // namespace qmx
