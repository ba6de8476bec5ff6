#pragma once
// TVaskMaskEdit: the masked edit of a selection panel. Its change notification can be held back
// while the panel swaps the edit mask, so that emptying the edit and putting its text back under
// the new mask is not seen as the user's change.
#include "qmx/toolkit/MaskEdit.h"

namespace qmx {

class TVaskMaskEdit : public TMaskEdit {
    QMX_CLASS(TVaskMaskEdit, TMaskEdit)

public:
    explicit TVaskMaskEdit(TComponent* owner);

    // Nested: changes are reported again after the last EndQuiet.
    void BeginQuiet() { ++quiet_; }
    void EndQuiet() {
        if (quiet_ > 0) --quiet_;
    }
    bool Quiet() const { return quiet_ > 0; }

protected:
    void Change() override;

private:
    int quiet_ = 0;
};

} // namespace qmx
