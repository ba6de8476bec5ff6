#pragma once
// TSpeedButton: a non-windowed button (it never takes the focus) with a glyph strip and an
// optional caption. With a GroupIndex it stays down when clicked and buttons of the same group
// on the same parent are exclusive: pressing one lets the others up; AllowAllUp lets the down
// one come up again (the setting is shared by the whole group). Down is always false without a
// group. Flat buttons show their frame only under the mouse or when down; a disabled button
// shows the disabled image.
#include <memory>

#include "qmx/toolkit/ButtonTypes.h"
#include "qmx/toolkit/GraphicControl.h"

class QPainter;

namespace qmx {

class TBitmap;
namespace detail {
class ButtonGlyph;
}

class TSpeedButton : public TGraphicControl {
    QMX_CLASS(TSpeedButton, TGraphicControl)

public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allowAllUp);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int groupIndex);
    bool Down() const { return down_; }
    void SetDown(bool down);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    TBitmap* Glyph() const;
    // Copies the picture.
    void SetGlyph(TBitmap* glyph);
    TNumGlyphs NumGlyphs() const;
    void SetNumGlyphs(TNumGlyphs count);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // The state the button is drawn in now.
    TButtonState State() const;
    // The mouse is over the button (flat buttons show their frame then).
    bool MouseInControl() const { return mouseInControl_; }

    // Called by the button's widget.
    void Paint(QPainter& painter);
    void MouseEntered(bool inside);

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool ClicksOnMouseUp() const override { return false; }
    void UpdateWidgetText() override;
    void ApplyFont() override;
    void ApplyColor() override;
    void CMEnabledChanged(TMessage& message) override;

    // Lets the other buttons of the group up (and gives them this button's AllowAllUp).
    void UpdateExclusive();

private:
    void GlyphChanged();

    std::unique_ptr<detail::ButtonGlyph> glyph_;
    bool allowAllUp_ = false;
    int groupIndex_ = 0;
    bool down_ = false;
    bool flat_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool transparent_ = true;
    TButtonState state_ = bsUp;
    bool dragging_ = false;
    bool mouseInControl_ = false;
};

} // namespace qmx
