#pragma once
// TScrollBox: a container whose children may extend beyond its client area; with AutoScroll
// the scroll bars appear as soon as a child reaches beyond it. Children keep their Left and Top
// relative to the scrolled area's origin; aligned children fill the visible client area.
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/WinControl.h"

class QScrollArea;

namespace qmx {

class TScrollBox : public TWinControl {
    QMX_CLASS(TScrollBox, TWinControl)

public:
    explicit TScrollBox(TComponent* owner);
    ~TScrollBox() override;

    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool autoScroll);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);

    QWidget* ContainerWidget() const override { return content_; }
    TRect ClientRect() const override;
    // Scrolls so that the control is visible.
    void ScrollInView(TControl* control);
    // The scrolled area's size now (at least the client area).
    TPoint Range() const;

    // Recomputes the scrolled area from the children's bounds (the content widget calls it
    // whenever a child moves, resizes, appears or goes).
    void UpdateRange();

protected:
    void SizeChanged() override;
    void ApplyColor() override;

private:
    QScrollArea* Area() const;
    int FrameWidth() const;
    // The client area and the scrolled area's size, from the children's bounds: a scroll bar
    // takes room where the children reach beyond the box (with AutoScroll).
    void Measure(TRect& client, TPoint& range) const;

    QWidget* content_ = nullptr;
    TRect lastClient_;
    bool autoScroll_ = true;
    TBorderStyle borderStyle_ = bsSingleBorder;
};

} // namespace qmx
