#pragma once
// TBitCheckBox: a check box drawn from pictures, one per state ("CHECKED", "UNCHECKED",
// "GRAYED" from the module's own image resources unless the form gives others). A picture may
// hold two images side by side: the second is shown while the box is disabled.
//
// A click and the space key toggle (unchecked -> grey with AllowGrayed, else checked; checked ->
// unchecked; grey -> checked) and then fire OnClick; the accelerator character focuses the box
// and toggles it without OnClick. Setting Checked or State from the program fires nothing.
#include <array>

#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/StdCtrlsTypes.h"
#include "qmx/toolkit/WinControl.h"

class QPainter;

namespace qmx {

class TBitCheckBox : public TWinControl {
    QMX_CLASS(TBitCheckBox, TWinControl)

public:
    explicit TBitCheckBox(TComponent* owner);
    ~TBitCheckBox() override;

    // taRightJustify: the picture at the left of the text; taLeftJustify: at the right.
    // taCenter is no value of this property and raises EPropertyError.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allowGrayed);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);

    // Assigning copies the picture; nil loads the module's own picture of that state.
    TBitmap* CheckedGlyph() const { return Glyph(cbChecked); }
    void SetCheckedGlyph(TBitmap* glyph) { SetGlyph(cbChecked, glyph); }
    TBitmap* UncheckedGlyph() const { return Glyph(cbUnchecked); }
    void SetUncheckedGlyph(TBitmap* glyph) { SetGlyph(cbUnchecked, glyph); }
    TBitmap* GrayedGlyph() const { return Glyph(cbGrayed); }
    void SetGrayedGlyph(TBitmap* glyph) { SetGlyph(cbGrayed, glyph); }
    // Images in the picture, 1..2 (other values are clamped).
    int CheckedNumGlyphs() const { return NumGlyphs(cbChecked); }
    void SetCheckedNumGlyphs(int count) { SetNumGlyphs(cbChecked, count); }
    int UncheckedNumGlyphs() const { return NumGlyphs(cbUnchecked); }
    void SetUncheckedNumGlyphs(int count) { SetNumGlyphs(cbUnchecked, count); }
    int GrayedNumGlyphs() const { return NumGlyphs(cbGrayed); }
    void SetGrayedNumGlyphs(int count) { SetNumGlyphs(cbGrayed, count); }

    TBitmap* Glyph(TCheckBoxState state) const { return glyphs_[state].Picture; }
    void SetGlyph(TCheckBoxState state, TBitmap* glyph);
    int NumGlyphs(TCheckBoxState state) const { return glyphs_[state].Count; }
    void SetNumGlyphs(TCheckBoxState state, int count);

    // The user's toggle (without OnClick).
    void Toggle();
    // Toggles, then OnClick.
    void Click() override;
    // The accelerator character: focus and toggle, without OnClick.
    void AcceleratorPressed();

    // Where Paint puts the text: its left edge, and its top for the given text height.
    int TextLeft() const;
    int TextTop(int textHeight) const;

protected:
    void KeyPress(char& key) override;
    void UpdateWidgetText() override;
    void CMEnabledChanged(TMessage& message) override;

private:
    struct GlyphSlot {
        TBitmap* Picture = nullptr;
        int Count = 1;
    };

    void Paint(QPainter& painter);
    int ImageWidth(TCheckBoxState state) const;

    std::array<GlyphSlot, 3> glyphs_{};
    TAlignment alignment_ = taRightJustify;
    bool allowGrayed_ = false;
    TCheckBoxState state_ = cbUnchecked;
};

} // namespace qmx
