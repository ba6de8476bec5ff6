#pragma once
// TF2Button: a glyph button bound to an edit (F2Control). Clicking it asks the edit's form for
// the F2 lookup of that edit, exactly as F2 pressed in the edit would (LookupRequest.h). With
// AutoAlign it stands beside the edit: a square of the edit's height, Gap pixels to its right.
//
// One button per edit: binding an edit that another TF2Button of the same parent or owner is
// already bound to is refused with an error box ("不能同时有两个 F2Button 指到同一个 Edit.").
// The button forgets an edit that is freed. While the form is designed the button follows its
// edit when the edit moves or changes size; at run time it is placed only when F2Control,
// AutoAlign or Gap is set.
#include <memory>

#include "controls/GSpeedButton.h"

class QObject;

namespace qmx {

class TWinControl;

class TF2Button : public TGSpeedButton {
    QMX_CLASS(TF2Button, TGSpeedButton)

public:
    explicit TF2Button(TComponent* owner);
    ~TF2Button() override;

    bool AutoAlign() const { return autoAlign_; }
    void SetAutoAlign(bool autoAlign);
    TWinControl* F2Control() const { return f2Control_; }
    void SetF2Control(TWinControl* control);
    Byte Gap() const { return gap_; }
    void SetGap(Byte gap);

    // The toolkit's click (OnClick), then the lookup request for an enabled edit that has, or
    // can take, the focus.
    void Click() override;
    // Puts the button beside F2Control when AutoAlign is on.
    void AlignToControl();

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // A form read for designing starts following its edits here.
    void Loaded() override;

private:
    // Another TF2Button already bound to the control, among the components of the button's
    // parent and owner and the parent's children; null when none.
    TF2Button* BoundElsewhere(const TWinControl* control) const;
    // Watches the edit's moves and size changes while designing.
    void UpdateFollowing();

    bool autoAlign_ = true;
    TWinControl* f2Control_ = nullptr;
    Byte gap_ = 2;
    std::unique_ptr<QObject> follower_;
};

} // namespace qmx
