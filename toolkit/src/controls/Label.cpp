/*
 * Implements a text label drawn by a QLabel-based widget. The caption text_ is converted with
 * ToDisplay each time it is shown. UpdateAlignment maps Alignment and Layout to Qt flags.
 * UpdateWidgetText decides how "&" marks are handled: with a focus control, QLabel gets it as
 * buddy and handles the accelerator; otherwise the marks are stripped or shown as typed. With
 * AutoSize on, AdjustBounds measures the shown text and resizes the label. For GB2312 and Big5
 * fonts with a negative Height, each line counts as one cell of that character height rather than
 * Qt's line height. The cell height is pushed to the widget and re-derived whenever the font
 * changes.
 */
#include "qmx/toolkit/Label.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/WinControl.h"
#include "LabelWidget.h"

namespace qmx {

const TClassInfo& TLabel::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TLabel>("TLabel", &inherited::StaticClassInfo())
            .Publish("Align")
            .Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).Default(taLeftJustify)
            .Publish("Anchors")
            .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true)
            .Publish("Caption")
            .Publish("Color")
            .Publish("Enabled")
            .Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
            .Publish("Font")
            .Property("Layout", &TLabel::Layout, &TLabel::SetLayout).Default(tlTop)
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true)
            .Publish("ShowHint")
            .Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false)
            .Publish("Visible")
            .Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false)
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TLabel);

namespace {

// "&&" is an ampersand, "&x" marks the accelerator x.
QString WithoutAccelMarks(const QString& text) {
    // "&&Save &As" becomes "&Save As": a doubled mark keeps one ampersand, a single one is
    // dropped, and so is a lone trailing "&".
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        else if (text[i] == u'&') continue;
        result += text[i];
    }
    return result;
}

// The original measured text cells: for the Chinese character sets a line is as high as the
// character height. 0 for the other fonts, whose lines Qt measures.
int CjkCellHeight(const TFont& font) {
    // Only GB2312 and Big5 with a negative Height give a cell height. Height -12 gives 12, while a
    // positive Height or any other charset gives 0.
    const bool cjk = font.Charset() == GB2312_CHARSET || font.Charset() == CHINESEBIG5_CHARSET;
    return cjk && font.Height() < 0 ? -font.Height() : 0;
}

} // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner, new detail::LabelWidget) {
    QLabel* label = LabelWidget();
    // Plain text, so a caption is never taken as rich text.
    label->setTextFormat(Qt::PlainText);
    // The widget gets the cell height of the starting font; ApplyFont updates it on later changes.
    static_cast<detail::LabelWidget*>(label)->SetCellHeight(CjkCellHeight(*Font()));
    // Starts at 65 by 17; AdjustBounds then fits it to the text when AutoSize is on.
    SetBounds(0, 0, 65, 17);
    UpdateAlignment();
    AdjustBounds();
}

QLabel* TLabel::LabelWidget() const { return static_cast<QLabel*>(Widget()); }

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    UpdateAlignment();
}

void TLabel::SetLayout(TTextLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    UpdateAlignment();
}

void TLabel::UpdateAlignment() {
    QLabel* label = LabelWidget();
    if (!label) return;
    // Horizontal and vertical parts are combined into one set of Qt flags; any other value falls
    // back to left or top.
    Qt::Alignment a = alignment_ == taRightJustify ? Qt::AlignRight
                      : alignment_ == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    a |= layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    label->setAlignment(a);
}

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_) return;
    wordWrap_ = wordWrap;
    // The widget wraps to its width, and AdjustBounds then recomputes the height.
    if (LabelWidget()) LabelWidget()->setWordWrap(wordWrap);
    AdjustBounds();
}

void TLabel::SetShowAccelChar(bool show) {
    if (show == showAccelChar_) return;
    showAccelChar_ = show;
    UpdateWidgetText();
}

void TLabel::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    ApplyColor();
}

void TLabel::SetFocusControl(TWinControl* control) {
    if (control == focusControl_) return;
    // Moves the free notification to the new control, so a freed control is reported to
    // Notification.
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusControl_ = control;
    if (focusControl_) focusControl_->FreeNotification(this);
    UpdateWidgetText();
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == focusControl_) {
        // The text is rebuilt without a buddy once the control is gone.
        focusControl_ = nullptr;
        UpdateWidgetText();
    }
}

void TLabel::UpdateWidgetText() {
    QLabel* label = LabelWidget();
    if (!label) return;
    const QString text = ToDisplay(text_);
    // With a focus control Qt underlines the accelerator and focuses its buddy.
    if (showAccelChar_ && focusControl_ && focusControl_->Widget()) {
        label->setBuddy(focusControl_->Widget());
        label->setText(text);
    } else {
        label->setBuddy(nullptr);
        // With ShowAccelChar off, every "&" is shown as typed.
        label->setText(showAccelChar_ ? WithoutAccelMarks(text) : text);
    }
    AdjustBounds();
}

void TLabel::ApplyFont() {
    TGraphicControl::ApplyFont();
    // A new font may change whether cells are used and how high they are.
    if (LabelWidget()) static_cast<detail::LabelWidget*>(LabelWidget())->SetCellHeight(CjkCellHeight(*Font()));
    AdjustBounds();
}

void TLabel::ApplyColor() {
    TGraphicControl::ApplyColor();
    // The background is filled only for an opaque label whose color is not clNone.
    if (Widget()) Widget()->setAutoFillBackground(!transparent_ && Color() != clNone);
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while loading, so it runs here once all properties are in.
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    // With AutoSize off, or during loading, the current bounds are kept.
    if (!autoSize_ || !LabelWidget() || ComponentState().Contains(csLoading)) return;
    QString text = ToDisplay(text_);
    if (showAccelChar_) text = WithoutAccelMarks(text);
    // An empty caption is measured as a space, so the label keeps one line's height instead of 0.
    if (text.isEmpty()) text = QStringLiteral(" ");
    const QFontMetrics metrics(Font()->ToQFont());
    // The widget draws each line in a cell of this height.
    const int cell = CjkCellHeight(*Font());
    const int lineHeight = cell > 0 ? cell : metrics.height();
    int width = 0;
    int height = 0;
    if (wordWrap_) {
        // Wraps at the current width inside a very tall box, so only the height is measured.
        const QRect r = metrics.boundingRect(QRect(0, 0, std::max(1, Width()), 100000),
                                             Qt::TextWordWrap, text);
        width = Width();
        // Turns Qt's height into a line count, then into cells. If the measured height is 45 with
        // a 15-pixel line, that is 3 lines; with a 16-pixel cell, the label is 48 high.
        height = std::max(lineHeight, r.height() / std::max(1, metrics.height()) * lineHeight);
    } else {
        // CRLF, LF and CR each end a line, so "a\r\nb" gives 2 lines; the width is that of the
        // widest line.
        const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
        height = static_cast<int>(lines.size()) * lineHeight;
    }
    int left = Left();
    // Right-justified labels keep their right edge. Left 100 and width 80 with text 50 wide gives
    // left 130.
    if (alignment_ == taRightJustify) left += Width() - width;
    SetBounds(left, Top(), width, height);
}

} // namespace qmx
