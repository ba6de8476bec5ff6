/*
 * Builds the radio button on a Qt widget subclass whose paint event first lets the style paint and
 * then calls back into the control. The control fills a rectangle around the caption area with its
 * own color and draws the caption there, covering whatever the style drew. The caption's left
 * offset comes from a step table keyed by the font's point size.
 */
#include "controls/QmRadioButton.h"

#include <QPainter>
#include <QRadioButton>

#include <functional>

#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TQmRadioButton::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TQmRadioButton>("TQmRadioButton", &inherited::StaticClassInfo())
                                       .Publish("Alignment")
                                       .Publish("Checked")
                                       .Build();
    return info;
}

QMX_REGISTER_CLASS(TQmRadioButton);

namespace {

// The style paints the button; the control then paints the caption over it.
class CaptionPaintingRadioButton : public QRadioButton {
public:
    // The constructor sets this; while it is empty the style does all the painting.
    std::function<void(QPainter&)> OnPaintCaption;

protected:
    void paintEvent(QPaintEvent* event) override {
        QRadioButton::paintEvent(event);
        if (!OnPaintCaption) return;
        QPainter painter(this);
        try {
            OnPaintCaption(painter);
        } catch (...) {
            // No exception leaves the Qt paint event. An exception goes to the application when
            // there is one and is dropped otherwise.
            if (Application) Application->HandleException(nullptr);
        }
    }
};

struct OffsetStep {
    int UpToPoints;
    int Offset;
};

// The steps are in rising point order, and the first step whose UpToPoints is at least the size
// decides the offset.
constexpr OffsetStep kOffsets[] = {{8, 17}, {15, 19}, {17, 20}, {23, 21}, {29, 23}, {35, 25},
                                   {41, 27}, {43, 29}, {60, 31}, {80, 39}};

} // namespace

TQmRadioButton::TQmRadioButton(TComponent* owner) : TRadioButton(owner, new CaptionPaintingRadioButton) {
    static_cast<CaptionPaintingRadioButton*>(Widget())->OnPaintCaption = [this](QPainter& painter) {
        PaintCaption(painter);
    };
}

// Example: 10 points passes the 8 step and stops at 15, giving 19; 80 points gives 39. Sizes of 81
// and above, and sizes below 1, give 44.
int TQmRadioButton::CaptionOffset(int points) {
    if (points < 1) return 44;
    for (const OffsetStep& step : kOffsets)
        if (points <= step.UpToPoints) return step.Offset;
    return 44;
}

TRect TQmRadioButton::CaptionRect() const {
    const int offset = CaptionOffset(Font()->Size());
    const TRect client = ClientRect();
    // With the button at the right (taLeftJustify) the caption keeps the same distance from it.
    if (Alignment() == taLeftJustify) return Rect(client.Left, client.Top, client.Right - offset, client.Bottom);
    return Rect(client.Left + offset, client.Top, client.Right, client.Bottom);
}

TRect TQmRadioButton::CaptionBackgroundRect() const {
    const TRect caption = CaptionRect();
    // The background reaches 4 pixels beyond the caption rect on every side.
    return Rect(caption.Left - 4, caption.Top - 4, caption.Right + 4, caption.Bottom + 4);
}

void TQmRadioButton::PaintCaption(QPainter& painter) const {
    const TRect back = CaptionBackgroundRect();
    const QColor color = ColorToQColor(Color());
    painter.setPen(color);
    painter.setBrush(color);
    // With a pen set, drawRect covers one pixel more than the width and height it is given, so 1
    // is taken off each to stay inside the background rect.
    painter.drawRect(QRect(back.Left, back.Top, back.Width() - 1, back.Height() - 1));

    const TRect caption = CaptionRect();
    painter.setFont(Font()->ToQFont());
    // A disabled button draws its caption in the gray-text color, whatever color its font has.
    painter.setPen(ColorToQColor(Enabled() ? Font()->Color() : clGrayText));
    // TextShowMnemonic underlines the character after an ampersand instead of drawing the
    // ampersand.
    painter.drawText(QRect(caption.Left, caption.Top, caption.Width(), caption.Height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     ToDisplay(Caption()));
}

} // namespace qmx
