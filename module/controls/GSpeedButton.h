#pragma once
// TGSpeedButton: a speed button whose picture comes by number from the shared picture store
// (GlyphStore.h), so that a form keeps only the number (GlyphIndex), never the bitmap.
//
// Setting GlyphIndex shows the number as caption until a picture replaces it: 0, a number above
// the store's highest, or a picture the store cannot give leave the number as caption and no
// picture (a button showing "0" has no glyph on purpose). A loaded strip of images says by its
// width div height how many images it holds (two: the normal and the disabled look). An error
// raised while loading is shown in an error box ("读取 BMP 发生错误"); the number stays.
#include "qmx/toolkit/SpeedButton.h"

namespace qmx {

class TGSpeedButton : public TSpeedButton {
    QMX_CLASS(TGSpeedButton, TSpeedButton)

public:
    explicit TGSpeedButton(TComponent* owner);

    int GlyphIndex() const { return glyphIndex_; }
    void SetGlyphIndex(int index);
    // A number kept for the forms; the button does nothing with it.
    int HintIndex() const { return hintIndex_; }
    void SetHintIndex(int index) { hintIndex_ = index; }

private:
    void LoadGlyph();

    int glyphIndex_ = 0;
    int hintIndex_ = 0;
};

} // namespace qmx
