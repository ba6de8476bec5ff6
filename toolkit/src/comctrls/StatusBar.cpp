/*
 * Builds a status bar as a plain frame holding one QLabel per panel, or a single label in
 * simple-panel mode. UpdatePanels is where labels are brought in line with the panels. It adds or
 * deletes labels to match the count, then sets each label's bevel, alignment, text and geometry,
 * taking the geometry from PanelRect. It runs on construction, on a panel collection update, on
 * SimplePanel or SimpleText changes, on resize and on a display code page change; ApplyFont only
 * refreshes the fonts.
 */
#include "qmx/toolkit/StatusBar.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TStatusBar::StaticClassInfo() {
    // These defaults match what the constructor sets: bottom alignment and button-face color.
    static const TClassInfo info =
        TClassInfoBuilder<TStatusBar>("TStatusBar", &inherited::StaticClassInfo())
            .Publish("Align").Default(alBottom)
            .Publish("Anchors")
            .Property("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).Default(false)
            .Publish("Color").Default(clBtnFace)
            .Publish("Enabled")
            .Publish("Font")
            .Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels)
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false)
            .Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
            .Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true)
            .Publish("Visible")
            .Publish("OnClick")
            .Publish("OnDblClick")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Publish("OnResize")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TStatusBar);

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner, new QFrame) {
    // The collection is created before UpdatePanels runs, since UpdatePanels returns early without
    // it.
    panels_ = new TStatusPanels(this);
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 19);
    SetAlign(alBottom);
    UpdatePanels();
}

TStatusBar::~TStatusBar() {
    // The labels are children of the widget and go with it; the panels tell nobody any more.
    TStatusPanels* panels = panels_;
    // With panels_ cleared first, any update the collection sends while being destroyed reaches
    // UpdatePanels and returns at once.
    panels_ = nullptr;
    delete panels;
}

void TStatusBar::SetSimplePanel(bool simplePanel) {
    if (simplePanel == simplePanel_) return;
    simplePanel_ = simplePanel;
    UpdatePanels();
}

void TStatusBar::SetSimpleText(const AnsiString& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    UpdatePanels();
}

// Only stores the flag; UpdatePanels does not read it.
void TStatusBar::SetSizeGrip(bool sizeGrip) { sizeGrip_ = sizeGrip; }

QLabel* TStatusBar::PanelLabel(int index) const {
    // Returns nullptr for an index with no label, such as a panel index beyond the single label in
    // simple mode.
    if (index < 0 || index >= static_cast<int>(labels_.size())) return nullptr;
    return labels_[static_cast<std::size_t>(index)];
}

TRect TStatusBar::PanelRect(int index) const {
    // Simple mode, or no panel collection, counts as one panel covering the whole bar.
    const int count = simplePanel_ || !panels_ ? 1 : panels_->Count();
    if (index < 0 || index >= count) return {};
    // Panels start two pixels down and take the rest of the height, never less than zero.
    const int height = std::max(0, Height() - 2);
    if (simplePanel_ || !panels_) return Bounds(0, 2, Width(), height);
    int left = 0;
    // Each panel's left edge is the sum of the widths before it. Example: with widths 50, 80 and
    // 60 on a bar 300 wide, panel 1 sits at 50 and is 78 wide, and panel 2 sits at 130 and is 170
    // wide.
    for (int i = 0; i < index; ++i) left += panels_->Items(i)->Width();
    // The last panel reaches the right edge; the others keep a gap of two pixels.
    const int width = index == count - 1 ? std::max(0, Width() - left)
                                         : std::max(0, panels_->Items(index)->Width() - 2);
    return Bounds(left, 2, width, height);
}

void TStatusBar::UpdatePanels() {
    QWidget* widget = Widget();
    if (!widget || !panels_) return;
    // Labels past the count are deleted from the end and new ones are parented to the widget, so
    // labels_ ends with exactly count entries.
    const int count = simplePanel_ ? 1 : panels_->Count();
    while (static_cast<int>(labels_.size()) > count) {
        delete labels_.back();
        labels_.pop_back();
    }
    while (static_cast<int>(labels_.size()) < count) {
        auto* label = new QLabel(widget);
        // Plain text keeps panel text from being read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setMargin(1);
        labels_.push_back(label);
    }
    for (int i = 0; i < count; ++i) {
        QLabel* label = labels_[static_cast<std::size_t>(i)];
        TAlignment alignment = taLeftJustify;
        TStatusPanelBevel bevel = pbLowered;
        // Simple mode shows SimpleText left-aligned with no bevel; otherwise each label takes its
        // panel's alignment, bevel and text.
        AnsiString text = simpleText_;
        if (!simplePanel_) {
            const TStatusPanel* panel = panels_->Items(i);
            alignment = panel->Alignment();
            bevel = panel->Bevel();
            text = panel->Text();
        } else {
            bevel = pbNone;
        }
        label->setFrameStyle(bevel == pbNone ? QFrame::NoFrame
                                             : QFrame::Panel | (bevel == pbRaised ? QFrame::Raised : QFrame::Sunken));
        label->setAlignment((alignment == taRightJustify ? Qt::AlignRight
                             : alignment == taCenter    ? Qt::AlignHCenter
                                                        : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        // The text goes through ToDisplay, which is why DisplayCodePageChanged reruns
        // UpdatePanels.
        label->setText(ToDisplay(text));
        const TRect r = PanelRect(i);
        label->setGeometry(r.Left, r.Top, r.Width(), r.Height());
        // Labels created after the parent is already visible stay hidden unless shown explicitly.
        label->show();
    }
}

void TStatusBar::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
    UpdatePanels();
}

void TStatusBar::SizeChanged() {
    // Labels are laid out again because the last panel's width depends on the bar's width.
    UpdatePanels();
    TWinControl::SizeChanged();
}

void TStatusBar::ApplyFont() {
    TWinControl::ApplyFont();
    // The labels get the control's font explicitly, on top of the base handling.
    for (QLabel* label : labels_) label->setFont(Font()->ToQFont());
}

} // namespace qmx
