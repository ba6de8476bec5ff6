#pragma once
// TExtPageControl: the page control of the option forms, with owner-drawn tabs. Without an
// OnDrawTab handler the active tab is drawn in the active-caption colours, bold, and the other
// tabs in the inactive-caption colours with their text 2 pixels lower. Tab k shows the caption of
// the k-th page whose tab is visible (pages with hidden tabs do not count).
#include "qmx/toolkit/PageControl.h"

namespace qmx {

class TExtPageControl : public TPageControl {
    QMX_CLASS(TExtPageControl, TPageControl)

public:
    explicit TExtPageControl(TComponent* owner);

    // The caption of the k-th page with a visible tab; empty when there is none.
    AnsiString VisibleTabCaption(int tabIndex) const;

protected:
    void DrawTab(int tabIndex, const TRect& rect, bool active) override;
};

} // namespace qmx
