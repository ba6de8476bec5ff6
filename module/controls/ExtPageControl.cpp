/*
 * Draws the tabs of an owner-drawn page control. DrawTab takes each tab's caption from
 * VisibleTabCaption, which counts only the pages whose tab is visible. It then fills the tab and
 * writes the caption in the caption colours. When OnDrawTab is assigned, the base class draws the
 * tab instead.
 */
#include "controls/ExtPageControl.h"


#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TExtPageControl::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TExtPageControl>("TExtPageControl", &inherited::StaticClassInfo())
            .Publish("OnDrawTab")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TExtPageControl);

TExtPageControl::TExtPageControl(TComponent* owner) : TPageControl(owner) { SetOwnerDraw(true); }

AnsiString TExtPageControl::VisibleTabCaption(int tabIndex) const {
    if (tabIndex < 0) return AnsiString();
    // The counter starts at -1 and rises only on visible tabs, so it matches tabIndex on the right
    // page: with pages A (hidden), B and C, tab 1 is C, because B brings the counter to 0 and C
    // brings it to 1.
    int visible = -1;
    for (int i = 0; i < PageCount(); ++i) {
        TTabSheet* page = Pages(i);
        if (page->TabVisible() && ++visible == tabIndex) return page->Caption();
    }
    return AnsiString();
}

void TExtPageControl::DrawTab(int tabIndex, const TRect& rect, bool active) {
    if (OnDrawTab) {
        // With a handler assigned, none of the colours and styles below are applied.
        TPageControl::DrawTab(tabIndex, rect, active);
        return;
    }
    TCanvas* canvas = Canvas();
    TRect face = rect;
    // The active face is inset 2 pixels on every side: a tab of 0..80 by 0..20 is filled as 2..78
    // by 2..18.
    if (active) face = Rect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
    const AnsiString caption = VisibleTabCaption(tabIndex);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(active ? clActiveCaption : clInactiveCaption);
    canvas->FillRect(face);
    canvas->Font()->SetColor(active ? clCaptionText : clInactiveCaptionText);
    TFontStyles style = canvas->Font()->Style();
    // Bold is also removed explicitly, because the same canvas font still carries the style of the
    // tab drawn before.
    if (active) style += fsBold;
    else style -= fsBold;
    canvas->Font()->SetStyle(style);
    // Single line, centred both ways; the text of an inactive tab sits 2 pixels lower.
    const int x = face.Left + (face.Width() - canvas->TextWidth(caption)) / 2;
    // Example: a face 16 high with text 13 high gives y = Top + 1 for the active tab and Top + 3
    // for an inactive one.
    const int y = face.Top + (face.Height() - canvas->TextHeight(caption)) / 2 + (active ? 0 : 2);
    canvas->TextRect(face, x, y, caption);
}

} // namespace qmx
