/*
 * Implements the check box drawn from pictures. BitCheckBoxWidget does no drawing or toggling
 * itself: it forwards paint and shortcut events to the control through two callbacks, each wrapped
 * in Guarded. The control keeps three glyph slots indexed by TCheckBoxState, each owning a bitmap
 * and an image count. SetGlyph fills a slot, from a given bitmap or the module resource, and
 * derives the count from the picture's shape. Toggle cycles the state, Click and the space key add
 * OnClick, and Paint draws the background, the chosen image with its transparent colour cleared,
 * the text and, while focused, a dotted rectangle.
 */
#include "controls/BitCheckBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Exceptions.h"
#include "qmx/toolkit/GraphicsErrors.h"

namespace qmx {

// The defaults given here equal the initial values set by the member initialisers and the
// constructor: right-justified, not grayable, unchecked, one image per picture, TabStop true.
const TClassInfo& TBitCheckBox::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TBitCheckBox>("TBitCheckBox", &inherited::StaticClassInfo())
            .Property("Alignment", &TBitCheckBox::Alignment, &TBitCheckBox::SetAlignment)
                .Type("TLeftRight").Default(taRightJustify)
            .Property("AllowGrayed", &TBitCheckBox::AllowGrayed, &TBitCheckBox::SetAllowGrayed).Default(false)
            .Property("Checked", &TBitCheckBox::Checked, &TBitCheckBox::SetChecked).Default(false)
            .Property("State", &TBitCheckBox::State, &TBitCheckBox::SetState).Default(cbUnchecked)
            .Property("CheckedGlyph", &TBitCheckBox::CheckedGlyph, &TBitCheckBox::SetCheckedGlyph).Stored(false)
            .Property("UncheckedGlyph", &TBitCheckBox::UncheckedGlyph, &TBitCheckBox::SetUncheckedGlyph).Stored(false)
            .Property("GrayedGlyph", &TBitCheckBox::GrayedGlyph, &TBitCheckBox::SetGrayedGlyph).Stored(false)
            .Property("CheckedNumGlyphs", &TBitCheckBox::CheckedNumGlyphs, &TBitCheckBox::SetCheckedNumGlyphs).Default(1)
            .Property("UncheckedNumGlyphs", &TBitCheckBox::UncheckedNumGlyphs, &TBitCheckBox::SetUncheckedNumGlyphs).Default(1)
            .Property("GrayedNumGlyphs", &TBitCheckBox::GrayedNumGlyphs, &TBitCheckBox::SetGrayedNumGlyphs).Default(1)
            .Publish("Anchors")
            .Publish("Caption")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            .Publish("Visible")
            .Publish("OnClick")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TBitCheckBox);

namespace {

// Indexed directly by TCheckBoxState, so the order must follow the enum's values from cbUnchecked
// to cbGrayed, as the constructor's loop and glyphs_ also assume.
constexpr const char* kResourceNames[] = {"UNCHECKED", "CHECKED", "GRAYED"};

// Paints through the control, takes the focus, and reports its accelerator.
class BitCheckBoxWidget : public QWidget {
public:
    std::function<void(QPainter&)> OnPaint;
    std::function<void()> OnAccelerator;

    // The old shortcut is released before a new one is grabbed, so at most one is registered. A
    // text without a mnemonic gives an empty key and leaves none, with 0 marking none.
    void SetAccelerator(const QKeySequence& key) {
        if (shortcutId_ != 0) releaseShortcut(shortcutId_);
        shortcutId_ = key.isEmpty() ? 0 : grabShortcut(key);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!OnPaint) return;
        QPainter painter(this);
        OnPaint(painter);
    }
    // A focus change repaints because Paint draws the focus rectangle only while the widget has
    // the focus.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }
    // Shortcut events are consumed only when a handler is set; every other event goes to QWidget
    // unchanged.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && OnAccelerator) {
            OnAccelerator();
            return true;
        }
        return QWidget::event(event);
    }

private:
    int shortcutId_ = 0;
};

// The cast holds because the constructor hands a BitCheckBoxWidget to TWinControl.
BitCheckBoxWidget* WidgetOf(const TBitCheckBox* box) { return static_cast<BitCheckBoxWidget*>(box->Widget()); }

// Runs fn; what it raises goes to the application's handler, never into Qt.
template <class F>
void Guarded(TObject* sender, F&& fn) {
    try {
        fn();
    } catch (...) {
        // Without an Application object the exception is swallowed.
        if (Application) Application->HandleException(sender);
    }
}

// The part of the picture as drawn: its transparent colour left out.
QImage ImagePart(const TBitmap& picture, const QRect& part) {
    // Converted to ARGB32 so that each pixel can be read and written as one QRgb.
    QImage image = picture.Image().copy(part).convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced opaque on both sides of the comparison, so only RGB decides. A pixel
    // matching the transparent colour becomes 0, fully transparent, whatever its alpha was.
    const QRgb transparent = ColorToQColor(ColorToRGB(picture.TransparentColor())).rgb() | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == transparent) line[x] = 0;
    }
    return image;
}

} // namespace

TBitCheckBox::TBitCheckBox(TComponent* owner) : TWinControl(owner, new BitCheckBoxWidget) {
    BitCheckBoxWidget* widget = WidgetOf(this);
    widget->setFocusPolicy(Qt::StrongFocus);
    // Both callbacks capture this; exceptions from Paint or AcceleratorPressed reach the
    // application's handler rather than Qt's event loop.
    widget->OnPaint = [this](QPainter& painter) { Guarded(this, [&] { Paint(painter); }); };
    widget->OnAccelerator = [this] { Guarded(this, [this] { AcceleratorPressed(); }); };
    // Each slot gets its own bitmap, freed in the destructor; this must come before SetGlyph,
    // which writes into Picture.
    for (GlyphSlot& slot : glyphs_) slot.Picture = new TBitmap;
    // A nil glyph loads the module's picture for each state and sets its image count from the
    // picture's shape.
    for (int state = cbUnchecked; state <= cbGrayed; ++state) SetGlyph(static_cast<TCheckBoxState>(state), nullptr);
    SetTabStop(true);
    // Drawn on the colour of what it stands on, as the toolkit's check box.
    SetParentColor(true);
    // Keeps the position and gives the default size of 97 by 17.
    SetBounds(Left(), Top(), 97, 17);
}

TBitCheckBox::~TBitCheckBox() {
    for (GlyphSlot& slot : glyphs_) delete slot.Picture;
}

void TBitCheckBox::SetAlignment(TAlignment alignment) {
    // Raises before anything is stored, so a rejected value leaves the alignment as it was.
    if (alignment == taCenter) throw EPropertyError("taCenter is no value of TLeftRight");
    alignment_ = alignment;
    Invalidate();
}

void TBitCheckBox::SetAllowGrayed(bool allowGrayed) {
    allowGrayed_ = allowGrayed;
    Invalidate();
}

void TBitCheckBox::SetState(TCheckBoxState state) {
    // An unchanged state skips the repaint. No OnClick fires here.
    if (state == state_) return;
    state_ = state;
    Invalidate();
}

void TBitCheckBox::SetGlyph(TCheckBoxState state, TBitmap* glyph) {
    GlyphSlot& slot = glyphs_[state];
    if (glyph) {
        // Assign copies the picture; the caller keeps its own bitmap.
        slot.Picture->Assign(glyph);
    } else {
        // The module's own picture; without it (a library built without its pictures) the box
        // shows its text only.
        try {
            slot.Picture->LoadFromResourceName(kResourceNames[state]);
        } catch (const EResNotFound&) {
            // Empties the picture; Paint then skips the image and draws the text alone.
            slot.Picture->Assign(nullptr);
        }
    }
    const int width = slot.Picture->Width(), height = slot.Picture->Height();
    // The count changes only when the width is a whole multiple of the height. A 32x16 picture
    // gives 2, a 48x16 gives 3 (clamped to 2), and 30x16 or an empty picture leaves the count as
    // it was.
    if (height > 0 && width % height == 0) SetNumGlyphs(state, width / height);
    Invalidate();
}

void TBitCheckBox::SetNumGlyphs(TCheckBoxState state, int count) {
    // Clamped to 1..2, which also keeps ImageWidth from dividing by zero.
    glyphs_[state].Count = std::clamp(count, 1, 2);
    Invalidate();
}

void TBitCheckBox::Toggle() {
    switch (state_) {
    // Unchecked goes to grey only with AllowGrayed.
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TBitCheckBox::Click() {
    // Toggling first means OnClick already sees the new state.
    Toggle();
    TWinControl::Click();
}

void TBitCheckBox::AcceleratorPressed() {
    // A box that cannot take the focus ignores its accelerator entirely.
    if (!CanFocus()) return;
    SetFocus();
    Toggle();
}

void TBitCheckBox::KeyPress(char& key) {
    // The base handler runs first, so an OnKeyPress handler can see or replace the key. Only a key
    // that is still a space is cleared and clicks.
    TWinControl::KeyPress(key);
    if (key == ' ') {
        key = 0;
        Click();
    }
}

void TBitCheckBox::UpdateWidgetText() {
    if (BitCheckBoxWidget* widget = WidgetOf(this)) {
        // The accelerator is rebuilt from the caption's & mnemonic each time the text changes.
        widget->SetAccelerator(QKeySequence::mnemonic(ToDisplay(text_)));
        widget->update();
    }
}

void TBitCheckBox::CMEnabledChanged(TMessage& message) {
    TWinControl::CMEnabledChanged(message);
    // Repaints so that the disabled image and the embossed text appear or go away.
    Invalidate();
}

int TBitCheckBox::ImageWidth(TCheckBoxState state) const {
    const GlyphSlot& slot = glyphs_[state];
    // Integer division: a picture 33 wide holding 2 images gives 16.
    return slot.Picture->Width() / slot.Count;
}

// With a 13-pixel image, right-justified text starts at 17; otherwise it starts at 1.
int TBitCheckBox::TextLeft() const { return alignment_ == taRightJustify ? ImageWidth(state_) + 4 : 1; }

// Centred, then raised by 2: a client height of 17 and a text height of 13 give (17 - 13) / 2 - 2
// = 0. A short client can give a negative top.
int TBitCheckBox::TextTop(int textHeight) const { return (ClientHeight() - textHeight) / 2 - 2; }

void TBitCheckBox::Paint(QPainter& painter) {
    const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
    painter.fillRect(0, 0, clientWidth, clientHeight, ColorToQColor(Color()));

    const GlyphSlot& slot = glyphs_[state_];
    const int imageWidth = ImageWidth(state_);
    if (!slot.Picture->Empty() && imageWidth > 0) {
        // The second image is used only while disabled, and only if the picture holds two.
        const int index = !Enabled() && slot.Count == 2 ? 1 : 0;
        const int left = alignment_ == taRightJustify ? 0 : clientWidth - imageWidth;
        // Centred on the full picture height, not on one image.
        const int top = (clientHeight - slot.Picture->Height()) / 2;
        painter.drawImage(left, top, ImagePart(*slot.Picture, QRect(index * imageWidth, 0, imageWidth,
                                                                    slot.Picture->Height())));
    }

    const QString text = ToDisplay(text_);
    const QFont font = Font()->ToQFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    // Measured with the same flags as the drawing so that the width accounts for the mnemonic.
    // Only the width is used; the height comes from the metrics, to match TextTop.
    const QRect measured = metrics.boundingRect(QRect(0, 0, 0x7FFF, 0x7FFF), flags | Qt::AlignLeft | Qt::AlignTop, text);
    const int x = TextLeft();
    const int y = TextTop(metrics.height());
    const QRect textRect(x, y, measured.width(), metrics.height());
    if (Enabled()) {
        painter.setPen(ColorToQColor(Font()->Color()));
        painter.drawText(textRect, flags, text);
    } else {
        // Disabled text is drawn twice, highlight offset by one pixel and then grey, giving an
        // embossed look.
        painter.setPen(ColorToQColor(clBtnHighlight));
        painter.drawText(textRect.translated(1, 1), flags, text);
        painter.setPen(ColorToQColor(clGrayText));
        painter.drawText(textRect, flags, text);
    }
    if (Widget() && Widget()->hasFocus()) {
        // One pixel around the text, clipped to the client area. The -1 adjustment below offsets
        // drawRect, which reaches one pixel past the rectangle's width and height.
        const QRect focus = textRect.adjusted(-1, -1, 1, 1).intersected(QRect(0, 0, clientWidth, clientHeight));
        painter.setPen(QPen(ColorToQColor(Font()->Color()), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(focus.adjusted(0, 0, -1, -1));
    }
}

} // namespace qmx
