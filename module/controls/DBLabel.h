#pragma once
// TDBLabel: a label attached to a control (FocusControl). It places itself beside the control
// (Pos, Gap) and, for a data-aware control, takes the bound field's display label as caption.
// Only one TDBLabel may point at a control: a second one is refused with an error message and
// keeps its old focus control. At run time the label does not watch the control; it is placed
// when one of its own properties is set.
#include <cstdint>

#include "qmx/toolkit/Label.h"

namespace qmx {

enum TPos { psTop, psLeft, psRight, psBottom };
QMX_ENUM(TPos, "psTop", "psLeft", "psRight", "psBottom")

class TDBLabel : public TLabel {
    QMX_CLASS(TDBLabel, TLabel)

public:
    explicit TDBLabel(TComponent* owner);

    void SetFocusControl(TWinControl* control) override;

    bool AutoAlign() const { return autoAlign_; }
    void SetAutoAlign(bool autoAlign);
    bool AutoCaption() const { return autoCaption_; }
    void SetAutoCaption(bool autoCaption);
    std::uint8_t Gap() const { return gap_; }
    void SetGap(std::uint8_t gap);
    TPos Pos() const { return pos_; }
    void SetPos(TPos pos);

    // Caption from the bound field, then the place beside the focus control.
    void Reattach();

    // A label read from a form resource takes its size from its caption only when loading ends,
    // after its focus control was set: it is placed again then.
    void Loaded() override;

private:
    // Another TDBLabel of this label's surroundings that points at control; null when none.
    TDBLabel* OtherLabelOf(const TWinControl* control) const;
    void TakeCaption();
    void AlignToControl();

    bool autoAlign_ = true;
    bool autoCaption_ = true;
    std::uint8_t gap_ = 4;
    TPos pos_ = psLeft;
};

} // namespace qmx
