/*
 * Implements a bar that lays out its tool-button children in rows and draws edges along chosen
 * sides. Each setter stores its value, then calls ArrangeButtons, Invalidate or ImagesChanged,
 * depending on whether layout, the bar's own edges or the buttons' painting depends on it.
 * ArrangeButtons sizes each visible button through ButtonExtent and places it inside the client
 * area shrunk by AdjustClientRect. It can also resize the bar to fit its rows. Buttons read the
 * three image lists while painting, so the bar registers for the lists' change callbacks and free
 * notifications to repaint or drop them.
 */
#include "qmx/toolkit/ToolBar.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "buttons/PaintWidget.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/ImageList.h"
#include "qmx/toolkit/ToolButton.h"

namespace qmx {

// Registers the published properties with their default values. The Align and Color defaults agree
// with what the constructor sets.
const TClassInfo& TToolBar::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TToolBar>("TToolBar", &inherited::StaticClassInfo())
            .Publish("Align").Default(alTop)
            .Publish("Anchors")
            .Property("AutoSize", &TToolBar::AutoSize, &TToolBar::SetAutoSize).Default(false)
            .Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22)
            .Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23)
            .Publish("Caption")
            .Publish("Color").Default(clBtnFace)
            .Property("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages).Type("TCustomImageList")
            .Property("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders).Type("TEdgeBorders")
                .Default(TEdgeBorders{ebTop}.Bits())
            .Property("EdgeInner", &TToolBar::EdgeInner, &TToolBar::SetEdgeInner).Default(esRaised)
            .Property("EdgeOuter", &TToolBar::EdgeOuter, &TToolBar::SetEdgeOuter).Default(esLowered)
            .Publish("Enabled")
            .Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false)
            .Publish("Font")
            .Property("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages).Type("TCustomImageList")
            .Property("Images", &TToolBar::Images, &TToolBar::SetImages).Type("TCustomImageList")
            .Property("Indent", &TToolBar::Indent, &TToolBar::SetIndent).Default(0)
            .Property("List", &TToolBar::List, &TToolBar::SetList).Default(false)
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false)
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop")
            .Property("Transparent", &TToolBar::Transparent, &TToolBar::SetTransparent).Default(false)
            .Publish("Visible")
            .Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).Default(true)
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Publish("OnResize")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TToolBar);

namespace {

// Pixels an edge style takes.
int EdgeWidth(TEdgeStyle style) { return style == esNone ? 0 : 1; }

} // namespace

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner, new detail::PaintWidget) {
    auto* widget = static_cast<detail::PaintWidget*>(Widget());
    widget->OnPaint = [this](QPainter& painter) {
        const int w = Width(), h = Height();
        auto edge = [&](TEdgeStyle style, int inset) {
            if (style == esNone) return;
            // A lowered outer edge and a raised inner one make the usual etched line.
            const bool raised = style == esRaised;
            const QColor first = ColorToQColor(raised ? clBtnHighlight : clBtnShadow);
            const QColor second = ColorToQColor(raised ? clBtnShadow : clBtnHighlight);
            if (edgeBorders_.Contains(ebTop)) painter.fillRect(QRect(0, inset, w, 1), first);
            if (edgeBorders_.Contains(ebLeft)) painter.fillRect(QRect(inset, 0, 1, h), first);
            if (edgeBorders_.Contains(ebBottom)) painter.fillRect(QRect(0, h - 1 - inset, w, 1), second);
            if (edgeBorders_.Contains(ebRight)) painter.fillRect(QRect(w - 1 - inset, 0, 1, h), second);
        };
        // The outer edge hugs the border and the inner one starts just inside it. For example, an
        // esLowered outer and an esRaised inner on ebTop give a shadow row at y 0 and a highlight
        // row at y 1. In both edges, top and left use the first colour and bottom and right the
        // second.
        edge(edgeOuter_, 0);
        edge(edgeInner_, EdgeWidth(edgeOuter_));
    };
    SetColor(clBtnFace);
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
}

TToolBar::~TToolBar() = default;

void TToolBar::BeforeDestruction() {
    // Drops the change callbacks before a list could call back into a bar that is going away.
    for (TImageList* list : {images_, hotImages_, disabledImages_})
        if (list) list->UnRegisterChanges(this);
    TWinControl::BeforeDestruction();
}

// Counts only TToolButton children and skips other controls, so a button's index can differ from
// its control index.
int TToolBar::ButtonCount() const {
    int count = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TToolButton*>(Controls(i))) ++count;
    return count;
}

TToolButton* TToolBar::Buttons(int index) const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* button = dynamic_cast<TToolButton*>(Controls(i)); button && n++ == index) return button;
    throw EListError("Button index out of bounds (" + std::to_string(index) + ")");
}

void TToolBar::SetButtonWidth(int width) {
    // Clamps to at least 1, so 0 or a negative value stores 1.
    width = std::max(1, width);
    if (width == buttonWidth_) return;
    buttonWidth_ = width;
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int height) {
    height = std::max(1, height);
    if (height == buttonHeight_) return;
    buttonHeight_ = height;
    ArrangeButtons();
}

// field is a reference to one of images_, hotImages_ or disabledImages_, so assigning it changes
// that member in place before the others are compared with old.
void TToolBar::SetImageList(TImageList*& field, TImageList* images) {
    if (images == field) return;
    TImageList* old = field;
    field = images;
    // Another of the three lists may still be the old one.
    if (old && old != images_ && old != hotImages_ && old != disabledImages_) {
        old->UnRegisterChanges(this);
        old->RemoveFreeNotification(this);
    }
    // Through these calls the new list reports its destruction to Notification and its changes to
    // ImagesChanged.
    if (images) {
        images->FreeNotification(this);
        images->RegisterChanges(this, [this] { ImagesChanged(); });
    }
    ImagesChanged();
}

void TToolBar::SetImages(TImageList* images) { SetImageList(images_, images); }
void TToolBar::SetHotImages(TImageList* images) { SetImageList(hotImages_, images); }
void TToolBar::SetDisabledImages(TImageList* images) { SetImageList(disabledImages_, images); }

// Repaints every button, because buttons choose their images and flat look from the bar while
// painting.
void TToolBar::ImagesChanged() {
    for (int i = 0; i < ButtonCount(); ++i) Buttons(i)->Invalidate();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    bool changed = false;
    // All three members are checked because one list may fill several roles.
    for (TImageList** field : {&images_, &hotImages_, &disabledImages_})
        if (*field == component) {
            *field = nullptr;
            changed = true;
        }
    // While the bar itself is being destroyed, its buttons are not repainted.
    if (changed && !ComponentState().Contains(csDestroying)) ImagesChanged();
}

void TToolBar::SetEdgeBorders(TEdgeBorders borders) {
    if (borders == edgeBorders_) return;
    edgeBorders_ = borders;
    // Edges shrink the client area in AdjustClientRect, so the buttons move as well as the edges
    // being redrawn.
    ArrangeButtons();
    Invalidate();
}

void TToolBar::SetEdgeInner(TEdgeStyle style) {
    if (style == edgeInner_) return;
    edgeInner_ = style;
    ArrangeButtons();
    Invalidate();
}

void TToolBar::SetEdgeOuter(TEdgeStyle style) {
    if (style == edgeOuter_) return;
    edgeOuter_ = style;
    ArrangeButtons();
    Invalidate();
}

void TToolBar::SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    // Flat changes only how buttons paint, not the layout.
    ImagesChanged();
}

void TToolBar::SetIndent(int indent) {
    if (indent == indent_) return;
    indent_ = indent;
    ArrangeButtons();
}

void TToolBar::SetList(bool list) {
    if (list == list_) return;
    list_ = list;
    ArrangeButtons();
}

void TToolBar::SetShowCaptions(bool showCaptions) {
    if (showCaptions == showCaptions_) return;
    showCaptions_ = showCaptions;
    ArrangeButtons();
}

void TToolBar::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    // A transparent bar stops filling its background, so the parent shows through.
    if (Widget()) Widget()->setAutoFillBackground(!transparent);
    Invalidate();
}

void TToolBar::SetWrapable(bool wrapable) {
    if (wrapable == wrapable_) return;
    wrapable_ = wrapable;
    ArrangeButtons();
}

void TToolBar::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    ArrangeButtons();
}

void TToolBar::AdjustClientRect(TRect& rect) const {
    // Each style other than esNone takes one pixel, so edge is 0, 1 or 2. With both styles set and
    // ebTop, the top moves down by 2.
    const int edge = EdgeWidth(edgeOuter_) + EdgeWidth(edgeInner_);
    if (edgeBorders_.Contains(ebLeft)) rect.Left += edge;
    if (edgeBorders_.Contains(ebTop)) rect.Top += edge;
    if (edgeBorders_.Contains(ebRight)) rect.Right -= edge;
    if (edgeBorders_.Contains(ebBottom)) rect.Bottom -= edge;
}

// Gives the width a button gets in the layout. With ButtonWidth 23 and a caption 40 pixels wide,
// the result is 48. In List mode with 16-pixel images it becomes 68, and a drop-down style adds
// DropDownWidth on top.
int TToolBar::ButtonExtent(const TToolButton* button) const {
    // A separator keeps the width it was given.
    if (button->IsSeparator()) return button->Width();
    int width = buttonWidth_;
    if (showCaptions_ && !button->Caption().empty()) {
        const QFontMetrics metrics(button->Font()->ToQFont());
        int textWidth = metrics.size(Qt::TextShowMnemonic, button->ToDisplay(button->Caption())).width() + 8;
        if (list_ && images_) textWidth += images_->Width() + 4;
        width = std::max(width, textWidth);
    }
    if (button->Style() == tbsDropDown) width += TToolButton::DropDownWidth;
    return width;
}

void TToolBar::ArrangeButtons() {
    // Returns at once when already arranging, because button SetBounds calls back here. It also
    // returns while loading, since Loaded arranges afterwards, and while the bar is being
    // destroyed.
    if (arranging_ || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    arranging_ = true;
    // Clears arranging_ on every exit, including an exception thrown by a button.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{arranging_};
    TRect client = ClientRect();
    AdjustClientRect(client);
    int x = client.Left + indent_;
    int y = client.Top;
    int rows = 1;
    for (int i = 0; i < ButtonCount(); ++i) {
        TToolButton* button = Buttons(i);
        // Hidden buttons take no space, and their Wrap flag is ignored.
        if (!button->Visible()) continue;
        const int width = ButtonExtent(button);
        // A button that does not fit starts a new row (never the first of a row).
        if (wrapable_ && x > client.Left + indent_ && x + width > client.Right) {
            x = client.Left + indent_;
            y += buttonHeight_;
            ++rows;
        }
        button->SetBounds(x, y, width, buttonHeight_);
        x += width;
        // Wrap on the last tool button opens no empty row, so AutoSize does not count one.
        if (button->Wrap() && i + 1 < ButtonCount()) {
            x = client.Left + indent_;
            y += buttonHeight_;
            ++rows;
        }
    }
    // Only a bar not aligned left or right is resized. Its height is the rows plus everything
    // outside the adjusted client area, e.g. Height 29 with a 27-pixel client gives edges 2, so
    // two rows of 22 make the bar 46 high.
    if (autoSize_ && Align() != alLeft && Align() != alRight) {
        const int edges = Height() - (client.Bottom - client.Top);
        const int height = rows * buttonHeight_ + edges;
        // If resizing calls back into ArrangeButtons, arranging_ is still set and that call
        // returns at once.
        if (height != Height()) SetHeight(height);
    }
}

// A new size can change where rows wrap.
void TToolBar::SizeChanged() {
    TWinControl::SizeChanged();
    ArrangeButtons();
}

void TToolBar::Loaded() {
    TWinControl::Loaded();
    ArrangeButtons();
}

} // namespace qmx
