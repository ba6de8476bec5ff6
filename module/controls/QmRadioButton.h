#pragma once
// TQmRadioButton: a radio button that paints its own caption over what the style painted, at
// an offset right of the check mark that grows with the font's point size, so large fonts do
// not run into the mark. Otherwise it behaves as the toolkit's radio button: checking one
// unchecks the other radio buttons of its parent, a checked button is a tab stop, the
// accelerator character focuses and checks it, a click checks it.
#include "qmx/toolkit/RadioButton.h"

class QPainter;

namespace qmx {

class TQmRadioButton : public TRadioButton {
    QMX_CLASS(TQmRadioButton, TRadioButton)

public:
    explicit TQmRadioButton(TComponent* owner);

    // Distance of the caption from the client's left edge for a font of that many points.
    static int CaptionOffset(int points);
    // Where the caption is drawn, and the area painted over before it (in client coordinates).
    TRect CaptionRect() const;
    TRect CaptionBackgroundRect() const;

private:
    // Paints the caption area over the style's painting.
    void PaintCaption(QPainter& painter) const;
};

} // namespace qmx
