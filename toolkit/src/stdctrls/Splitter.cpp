/*
 * A splitter that resizes the control it touches on its aligned side. MouseDown finds that
 * control, works out its largest size and shows a rubber-band line for the line styles. MouseMove
 * clamps the dragged size, asks OnCanResize, snaps to zero at MinSize with AutoSnap, and then
 * resizes at once for rsUpdate or moves the line for the other drawing styles. MouseUp applies the
 * size and ends the drag. A non-null control_ marks a drag in progress.
 */
#include "qmx/toolkit/Splitter.h"

#include <QRubberBand>
#include <QWidget>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/WinControl.h"

namespace qmx {

const TClassInfo& TSplitter::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TSplitter>("TSplitter", &inherited::StaticClassInfo())
            .Publish("Align").Default(alLeft)
            .Property("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap).Default(true)
            .Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false)
            .Publish("Color")
            .Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Type("NaturalNumber").Default(30)
            .Publish("ParentColor")
            .Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle).Default(rsPattern)
            .Publish("Visible")
            .Property("OnCanResize", &TSplitter::OnCanResize).Type("TCanResizeEvent")
            .Property("OnMoved", &TSplitter::OnMoved)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TSplitter);

// Defaults: parent colour, left alignment and a width of 3 by 100.
TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetParentColor(true);
    SetAlign(alLeft);
    SetBounds(Left(), Top(), 3, 100);
    UpdateCursor();
}

TSplitter::~TSplitter() = default;

// Top and bottom splitters divide rows, so they get the vertical split cursor.
bool TSplitter::Horizontal() const { return Align() == alTop || Align() == alBottom; }

void TSplitter::UpdateCursor() {
    if (Widget()) Widget()->setCursor(Horizontal() ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void TSplitter::UpdateWidgetGeometry() {
    TGraphicControl::UpdateWidgetGeometry();
    // Align changes move the splitter; its cursor follows the direction it splits.
    UpdateCursor();
}

void TSplitter::Loaded() {
    TGraphicControl::Loaded();
    UpdateCursor();
}

// Probes one pixel outside the aligned edge: at Left-1 for alLeft, at Left+Width for alRight, and
// the same on Y for top and bottom. The first visible, enabled control containing that point is
// returned. Other alignments give no control.
TControl* TSplitter::FindResizeControl() const {
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    TPoint p{Left(), Top()};
    switch (Align()) {
    case alLeft: --p.X; break;
    case alRight: p.X += Width(); break;
    case alTop: --p.Y; break;
    case alBottom: p.Y += Height(); break;
    default: return nullptr;
    }
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || !c->Enabled()) continue;
        TRect r = c->BoundsRect();
        // A control closed to nothing still counts as touching.
        if (r.Width() == 0) (Align() == alTop || Align() == alLeft) ? --r.Left : ++r.Right;
        if (r.Height() == 0) (Align() == alTop || Align() == alLeft) ? --r.Top : ++r.Bottom;
        if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return c;
    }
    // A control snapped closed has no width (height) left to tell it from the splitter: an
    // alignment pass may have put it on the splitter's other side. It is still the one to open.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || !c->Enabled() || c->Align() != Align()) continue;
        const bool closed = Horizontal() ? c->Height() == 0 : c->Width() == 0;
        const bool beyond = Align() == alLeft     ? c->Left() == Left() + Width()
                            : Align() == alRight  ? c->Left() == Left()
                            : Align() == alTop    ? c->Top() == Top() + Height()
                                                  : c->Top() == Top();
        if (closed && beyond) return c;
    }
    return nullptr;
}

// The split is the mouse offset from the press, and the size is the control's size with that
// offset added or subtracted. When the size is clamped, the split is corrected to match. Example,
// alLeft with width 50, MinSize 30 and an offset of -30: the size 20 becomes 30 and the split
// becomes -20. Example, alRight with width 50 and an offset of +30: the size 20 becomes 30 and the
// split becomes 20.
void TSplitter::CalcSplitSize(int x, int y, int& newSize, int& split) const {
    split = Horizontal() ? y - downPos_.Y : x - downPos_.X;
    int size = 0;
    switch (Align()) {
    case alLeft: size = control_->Width() + split; break;
    case alRight: size = control_->Width() - split; break;
    case alTop: size = control_->Height() + split; break;
    case alBottom: size = control_->Height() - split; break;
    default: break;
    }
    newSize = size;
    if (size < minSize_) newSize = minSize_;
    else if (size > maxSize_) newSize = maxSize_;
    if (size != newSize) {
        if (Align() == alRight || Align() == alBottom) size -= newSize;
        else size = newSize - size;
        split += size;
    }
}

// The size is accepted unless the handler refuses it, and the handler may also change newSize.
bool TSplitter::CanResize(int& newSize) {
    bool accept = true;
    if (OnCanResize) OnCanResize(this, newSize, accept);
    return accept;
}

bool TSplitter::DoCanResize(int& newSize) {
    const bool accept = CanResize(newSize);
    // Because sizes are clamped to at least MinSize, a drag that reaches MinSize snaps to 0 when
    // AutoSnap is on.
    if (accept && newSize <= minSize_ && autoSnap_) newSize = 0;
    return accept;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    // Only the left button starts a drag. Without a control found, control_ stays null and later
    // moves do nothing.
    if (button != mbLeft || !Parent()) return;
    control_ = FindResizeControl();
    downPos_ = {x, y};
    if (!control_) return;
    // The room: the parent's client size less the other aligned controls of this direction.
    TWinControl* parent = Parent();
    const bool horizontal = Horizontal();
    // The parent's client extent, less MinSize, less every visible control aligned in this
    // direction (the splitter and the resized control included), and then plus the control's own
    // size. Example: 400 - 30 - (100 + 3) + 100 = 367.
    maxSize_ = (horizontal ? parent->ClientHeight() : parent->ClientWidth()) - minSize_;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible()) continue;
        if (horizontal && (c->Align() == alTop || c->Align() == alBottom)) maxSize_ -= c->Height();
        if (!horizontal && (c->Align() == alLeft || c->Align() == alRight)) maxSize_ -= c->Width();
    }
    maxSize_ += horizontal ? control_->Height() : control_->Width();
    oldSize_ = horizontal ? control_->Height() : control_->Width();
    newSize_ = oldSize_;
    split_ = 0;
    // The line appears at the press only for rsLine and rsPattern.
    if (resizeStyle_ == rsLine || resizeStyle_ == rsPattern) ShowLine();
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    // Moves count only while a drag is active and the left button is down.
    if (!control_ || !shift.Contains(ssLeft)) return;
    int newSize = 0, split = 0;
    CalcSplitSize(x, y, newSize, split);
    // A refused move keeps the last accepted size and split.
    if (!DoCanResize(newSize)) return;
    newSize_ = newSize;
    split_ = split;
    if (resizeStyle_ == rsUpdate) UpdateControlSize();
    else if (resizeStyle_ != rsNone) ShowLine();
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !control_) return;
    // rsUpdate has already resized during the moves.
    if (resizeStyle_ != rsUpdate) UpdateControlSize();
    StopSizing();
}

void TSplitter::StopSizing() {
    // Resetting line_ deletes the rubber band, and clearing control_ ends the drag.
    line_.reset();
    control_ = nullptr;
}

void TSplitter::ShowLine() {
    TWinControl* parent = Parent();
    if (!parent || !parent->ContainerWidget()) return;
    // The line is created on first use inside the parent's container, so it uses the same
    // coordinates as the splitter's bounds.
    if (!line_) line_ = std::make_unique<QRubberBand>(QRubberBand::Line, parent->ContainerWidget());
    QRect r(Left(), Top(), Width(), Height());
    if (Horizontal()) r.translate(0, split_);
    else r.translate(split_, 0);
    line_->setGeometry(r);
    line_->show();
}

void TSplitter::UpdateControlSize() {
    // No change in size means no resize and no OnMoved.
    if (!control_ || newSize_ == oldSize_) return;
    TWinControl* parent = Parent();
    // The control is given its new size on the splitter's side of it, so that the alignment
    // keeps it there (also a control that was closed and now opens again).
    parent->DisableAlign();
    switch (Align()) {
    case alLeft: control_->SetBounds(Left() - newSize_, control_->Top(), newSize_, control_->Height()); break;
    case alTop: control_->SetBounds(control_->Left(), Top() - newSize_, control_->Width(), newSize_); break;
    case alRight: control_->SetBounds(Left() + Width(), control_->Top(), newSize_, control_->Height()); break;
    case alBottom: control_->SetBounds(control_->Left(), Top() + Height(), control_->Width(), newSize_); break;
    default: break;
    }
    parent->EnableAlign();
    // oldSize_ follows each applied size, so later moves under rsUpdate act only on a real change.
    oldSize_ = newSize_;
    if (OnMoved) OnMoved(this);
}

} // namespace qmx
