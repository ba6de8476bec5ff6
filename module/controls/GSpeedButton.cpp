#include "controls/GSpeedButton.h"

#include <string>

#include "controls/GlyphStore.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Dialogs.h"

namespace qmx {

const TClassInfo& TGSpeedButton::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TGSpeedButton>("TGSpeedButton", &inherited::StaticClassInfo())
            .Property("GlyphIndex", &TGSpeedButton::GlyphIndex, &TGSpeedButton::SetGlyphIndex).Default(0)
            .Property("HintIndex", &TGSpeedButton::HintIndex, &TGSpeedButton::SetHintIndex).Default(0)
            // Always reloaded from GlyphIndex, so a form never stores the picture.
            .Publish("Glyph").Stored(false)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TGSpeedButton);

TGSpeedButton::TGSpeedButton(TComponent* owner) : TSpeedButton(owner) {}

void TGSpeedButton::SetGlyphIndex(int index) {
    if (index == glyphIndex_) return;
    glyphIndex_ = index;
    SetCaption(std::to_string(index));
    LoadGlyph();
}

void TGSpeedButton::LoadGlyph() {
    try {
        // A picture of the previous number must not stay beside the new number.
        Glyph()->Assign(nullptr);
        SetNumGlyphs(1);
        const TGlyphStore& store = GlyphStore();
        if (glyphIndex_ <= 0 || glyphIndex_ > store.GetMaxBmpID()) return;
        if (!store.LoadBmp(Glyph(), glyphIndex_)) return;
        // A store that says yes but gives no pixels leaves the number showing.
        if (Glyph()->Empty()) return;
        SetCaption("");
        SetNumGlyphs(Glyph()->Width() / Glyph()->Height());
    } catch (...) {
        // Whatever the store left half done goes; the number stays as caption.
        Glyph()->Assign(nullptr);
        SetNumGlyphs(1);
        SetCaption(std::to_string(glyphIndex_));
        MessageDlg(Utf8ToAnsi("读取 BMP 发生错误", CP_GB2312), mtError, TMsgDlgButtons{mbOK});
    }
}

} // namespace qmx
