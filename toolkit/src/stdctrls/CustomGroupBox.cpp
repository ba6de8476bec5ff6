/*
 * Wraps a QGroupBox and shrinks the client area reported to child layout by the caption height and
 * a 2-pixel frame on each side.
 */
#include "qmx/toolkit/CustomGroupBox.h"

#include <QFontMetrics>
#include <QGroupBox>

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TCustomGroupBox::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomGroupBox>("TCustomGroupBox", &inherited::StaticClassInfo())
            .Abstract()
            .Build();
    return info;
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TWinControl(owner, new QGroupBox) {
    SetParentColor(true);
    SetBounds(Left(), Top(), 185, 105);
}

int TCustomGroupBox::CaptionHeight() const {
    // For the two Chinese character sets, a negative font Height is used as the caption height;
    // every other font uses the metrics line height.
    const bool cjk = Font()->Charset() == GB2312_CHARSET || Font()->Charset() == CHINESEBIG5_CHARSET;
    if (cjk && Font()->Height() < 0) return -Font()->Height();
    return QFontMetrics(Font()->ToQFont()).height();
}

void TCustomGroupBox::AdjustClientRect(TRect& rect) const {
    rect.Top += CaptionHeight();
    // The frame and the 3-D edge inside it.
    rect = Rect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
}

void TCustomGroupBox::UpdateWidgetText() {
    // The cast relies on the widget being the QGroupBox made in the constructor.
    if (auto* box = static_cast<QGroupBox*>(Widget())) box->setTitle(ToDisplay(text_));
}

} // namespace qmx
