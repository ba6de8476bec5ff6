/*
 * A push button that paints its own glyph and caption. An event filter on the Qt widget takes each
 * paint event and calls Paint, which draws the frame with the shared face helpers and hands glyph,
 * caption and state to a ButtonGlyph. Setting Kind fills Default, Cancel, ModalResult, the caption
 * and a stock two-image glyph from one table row. Reading Kind gives bkCustom once any of those
 * has been changed. Each setter that alters the look calls Invalidate so the next paint picks up
 * the change.
 */
#include "qmx/toolkit/BitBtn.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

#include <array>

#include "buttons/ButtonFace.h"
#include "buttons/ButtonGlyph.h"
#include "buttons/StockGlyphs.h"
#include "controls/ToolkitHook.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/CustomForm.h"

namespace qmx {

// Built once on the first call and shared afterwards. NumGlyphs is published under the type name
// TNumGlyphs. Margin defaults to -1, the value that makes the layout centre glyph and caption.
const TClassInfo& TBitBtn::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TBitBtn>("TBitBtn", &inherited::StaticClassInfo())
            .Publish("Align")
            .Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph)
            .Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom)
            .Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft)
            .Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1)
            .Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Type("TNumGlyphs").Default(1)
            .Property("Style", &TBitBtn::Style, &TBitBtn::SetStyle).Default(bsAutoDetect)
            .Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TBitBtn);

namespace {

struct KindInfo {
    const char* Caption;
    TModalResult Result;
};

// Indexed by TBitBtnKind cast to size_t, so the row order must follow the enum; both Kind() and
// SetKind() read Caption and Result at that index. An ampersand in a caption marks its accelerator
// letter.
constexpr std::array<KindInfo, 11> kKinds{{
    {"", mrNone},          {"OK", mrOk},           {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},       {"&No", mrNo},          {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry},   {"&Ignore", mrIgnore},  {"&All", mrAll},
}};

// Paints the push button in place of Qt.
class BitBtnPainter : public QObject {
public:
    BitBtnPainter(TBitBtn* owner, QObject* parent) : QObject(parent), owner_(owner) {}
    void Detach() { owner_ = nullptr; }

protected:
    // Consumes only paint events, returning true so that Qt does not draw its own button over this
    // one. Every other event, and every event after Detach, passes through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !owner_) return false;
        QPainter painter(static_cast<QWidget*>(watched));
        TBitBtn* owner = owner_;
        detail::Guarded(owner, [&] { owner->Paint(painter); });
        return true;
    }

private:
    // Cleared by Detach when the TBitBtn goes first. The filter itself is a QObject child of the
    // Qt widget and is deleted with it.
    TBitBtn* owner_;
};

} // namespace

TBitBtn::TBitBtn(TComponent* owner)
    : TButton(owner), glyph_(std::make_unique<detail::ButtonGlyph>([this] { GlyphChanged(); })) {
    // Without a widget no filter is installed, and the destructor finds no painter_ to detach.
    if (QWidget* button = Widget()) {
        painter_ = new BitBtnPainter(this, button);
        button->installEventFilter(painter_);
    }
}

// The filter can outlive this object as a child of the widget, so it is told to stop calling
// Paint.
TBitBtn::~TBitBtn() {
    if (painter_) static_cast<BitBtnPainter*>(painter_)->Detach();
}

TBitmap* TBitBtn::Glyph() const { return glyph_->Glyph(); }

// Sets modifiedGlyph_ so that Kind() reports bkCustom from now on, even when the assignment itself
// raised no change notice.
void TBitBtn::SetGlyph(TBitmap* glyph) {
    glyph_->Glyph()->Assign(glyph);
    modifiedGlyph_ = true;
}

TNumGlyphs TBitBtn::NumGlyphs() const { return glyph_->NumGlyphs(); }

void TBitBtn::SetNumGlyphs(TNumGlyphs count) { glyph_->SetNumGlyphs(count); }

// Runs on every change to the glyph bitmap or its image count. While SetKind loads a stock glyph
// settingKind_ is set, so that load is not counted as a user change.
void TBitBtn::GlyphChanged() {
    if (!settingKind_) modifiedGlyph_ = true;
    Invalidate();
}

// Reports the stored kind only while the button still matches it. For bkOK, Default must be true,
// Cancel false, ModalResult mrOk and the glyph unmodified. Any mismatch turns kind_ into bkCustom,
// and it stays so until SetKind picks a kind again.
TBitBtnKind TBitBtn::Kind() const {
    if (kind_ == bkCustom) return kind_;
    const bool defaultKind = kind_ == bkOK || kind_ == bkYes;
    const bool cancelKind = kind_ == bkCancel || kind_ == bkNo;
    if (defaultKind != Default() || cancelKind != Cancel() ||
        ModalResult() != kKinds[static_cast<std::size_t>(kind_)].Result || modifiedGlyph_)
        kind_ = bkCustom;
    return kind_;
}

// Setting the stored kind again returns at once and does not reload the glyph or the caption.
void TBitBtn::SetKind(TBitBtnKind kind) {
    if (kind == kind_) return;
    if (kind != bkCustom) {
        SetDefault(kind == bkOK || kind == bkYes);
        SetCancel(kind == bkCancel || kind == bkNo);
        // A caption read from a resource before the kind stays.
        const KindInfo& info = kKinds[static_cast<std::size_t>(kind)];
        // During loading a caption already streamed in is kept. Otherwise the kind's caption
        // always replaces the current one.
        if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(info.Caption);
        SetModalResult(info.Result);
        // The catch clears the flag before rethrowing, so a failed load does not stop later glyph
        // changes from being marked.
        settingKind_ = true;
        try {
            glyph_->Glyph()->SetImage(detail::BitBtnKindGlyph(static_cast<int>(kind)), pf24bit);
            // Set after the image so that the fixed count of two wins over whatever count the
            // image's proportions implied.
            glyph_->SetNumGlyphs(2);
        } catch (...) {
            settingKind_ = false;
            throw;
        }
        settingKind_ = false;
        // The fresh stock glyph counts as unmodified, so Kind() keeps reporting this kind.
        modifiedGlyph_ = false;
    }
    kind_ = kind;
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    Invalidate();
}

void TBitBtn::SetMargin(int margin) {
    // -1 is the automatic margin that centres glyph and caption; any smaller value is ignored.
    if (margin == margin_ || margin < -1) return;
    margin_ = margin;
    Invalidate();
}

void TBitBtn::SetSpacing(int spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    Invalidate();
}

void TBitBtn::SetStyle(TButtonStyle style) {
    if (style == style_) return;
    style_ = style;
    Invalidate();
}

// Disabled takes precedence over pressed. The pressed state is read from the Qt widget, so only
// bsDisabled, bsDown or bsUp come back.
TButtonState TBitBtn::State() const {
    if (!Enabled()) return bsDisabled;
    const auto* button = static_cast<const QPushButton*>(Widget());
    return button && button->isDown() ? bsDown : bsUp;
}

void TBitBtn::Click() {
    if (kind_ == bkClose) {
        // A close button closes its form; without a form it is an ordinary button.
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            return;
        }
    }
    TButton::Click();
}

void TBitBtn::UpdateWidgetText() {
    // The caption is painted with the glyph; Qt keeps it for accessibility and mnemonics.
    TButton::UpdateWidgetText();
    Invalidate();
}

void TBitBtn::ApplyFont() {
    TButton::ApplyFont();
    Invalidate();
}

void TBitBtn::CMEnabledChanged(TMessage& message) {
    TButton::CMEnabledChanged(message);
    Invalidate();
}

// Paints from the outside in: the one-pixel default frame, then the two-pixel raised or pressed
// frame, then glyph and caption inside a rect two pixels smaller (moved one pixel right and down
// while pressed), and last the focus rectangle. Example: a 75×25 default button leaves a 69×19
// area at (3,3) for glyph and caption.
void TBitBtn::Paint(QPainter& painter) {
    const auto* button = static_cast<const QPushButton*>(Widget());
    const TButtonState state = State();
    QRect rect(0, 0, Width(), Height());
    // The default button (the one Return presses) has a dark frame around its face.
    if (button && button->isDefault()) {
        painter.fillRect(rect, ColorToQColor(cl3DDkShadow));
        rect.adjust(1, 1, -1, -1);
    }
    detail::DrawButtonFrame(painter, rect, state == bsDown);
    rect.adjust(2, 2, -2, -2);
    const QPoint offset = state == bsDown ? QPoint(1, 1) : QPoint(0, 0);
    glyph_->Draw(painter, rect, offset, ToDisplay(text_), layout_, margin_, spacing_, state,
                 Font()->ToQFont(), ColorToQColor(Font()->Color()));
    if (button && button->hasFocus()) {
        QPen pen(ColorToQColor(clBtnText));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // For a 75×25 button this gives a 66×16 rectangle at (4,4). It is measured from the full
        // button, so it lands in the same place whether or not the default frame was drawn.
        painter.drawRect(QRect(0, 0, Width(), Height()).adjusted(4, 4, -5, -5));
    }
}

} // namespace qmx
