#pragma once
// TBitBtn: a push button with a glyph beside its caption. Kind gives a standard button its
// glyph, caption, modal result and Default/Cancel in one (bkOK, bkCancel, ...); changing any of
// those afterwards, or the glyph, makes the button bkCustom again. A bkClose button closes its
// form instead of running OnClick. NumGlyphs images in the strip: up, disabled, down,
// exclusive; a button without a disabled image shows an engraved one made from its glyph.
#include <memory>

#include "qmx/toolkit/Button.h"
#include "qmx/toolkit/ButtonTypes.h"

class QPainter;

namespace qmx {

class TBitmap;
namespace detail {
class ButtonGlyph;
}

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
QMX_ENUM(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
         "bkRetry", "bkIgnore", "bkAll")

enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };
QMX_ENUM(TButtonStyle, "bsAutoDetect", "bsWin31", "bsNew")

class TBitBtn : public TButton {
    QMX_CLASS(TBitBtn, TButton)

public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;

    TBitmap* Glyph() const;
    // Copies the picture; the button becomes bkCustom.
    void SetGlyph(TBitmap* glyph);
    TNumGlyphs NumGlyphs() const;
    void SetNumGlyphs(TNumGlyphs count);
    // bkCustom once Default, Cancel, ModalResult or the glyph no longer match the kind.
    TBitBtnKind Kind() const;
    void SetKind(TBitBtnKind kind);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle style);

    // The state the button is drawn in now (up, disabled or down).
    TButtonState State() const;

    void Click() override;

    // Called by the button's widget when it paints.
    void Paint(QPainter& painter);

protected:
    void UpdateWidgetText() override;
    void ApplyFont() override;
    void CMEnabledChanged(TMessage& message) override;

private:
    void GlyphChanged();

    std::unique_ptr<detail::ButtonGlyph> glyph_;
    QObject* painter_ = nullptr;
    mutable TBitBtnKind kind_ = bkCustom;
    bool modifiedGlyph_ = false;
    bool settingKind_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    TButtonStyle style_ = bsAutoDetect;
};

} // namespace qmx
