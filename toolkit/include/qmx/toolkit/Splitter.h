#pragma once
// TSplitter: a bar between aligned controls. Dragging it resizes the control it touches on the
// side of its Align (alLeft: the control at its left, ...) within MinSize and the room the
// other aligned controls leave; with AutoSnap a size at or below MinSize closes the control.
// OnCanResize may change or refuse each new size; OnMoved follows a change.
#include <memory>

#include "qmx/toolkit/GraphicControl.h"
#include "qmx/toolkit/StdCtrlsTypes.h"

class QRubberBand;

namespace qmx {

class TSplitter : public TGraphicControl {
    QMX_CLASS(TSplitter, TGraphicControl)

public:
    explicit TSplitter(TComponent* owner);
    ~TSplitter() override;

    bool AutoSnap() const { return autoSnap_; }
    void SetAutoSnap(bool autoSnap) { autoSnap_ = autoSnap; }
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool beveled) { beveled_ = beveled; }
    int MinSize() const { return minSize_; }
    void SetMinSize(int minSize) { minSize_ = std::max(1, minSize); }
    TResizeStyle ResizeStyle() const { return resizeStyle_; }
    void SetResizeStyle(TResizeStyle style) { resizeStyle_ = style; }

    // The control the splitter resizes; null when none touches it.
    TControl* FindResizeControl() const;

    TCanResizeEvent OnCanResize;
    TNotifyEvent OnMoved;

    void Loaded() override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void UpdateWidgetGeometry() override;
    virtual bool CanResize(int& newSize);

private:
    bool Horizontal() const;
    void UpdateCursor();
    void CalcSplitSize(int x, int y, int& newSize, int& split) const;
    bool DoCanResize(int& newSize);
    void UpdateControlSize();
    void ShowLine();
    void StopSizing();

    bool autoSnap_ = true;
    bool beveled_ = false;
    int minSize_ = 30;
    TResizeStyle resizeStyle_ = rsPattern;
    // Sizing state.
    TControl* control_ = nullptr;
    TPoint downPos_;
    int maxSize_ = 0;
    int newSize_ = 0;
    int oldSize_ = -1;
    int split_ = 0;
    std::unique_ptr<QRubberBand> line_;
};

} // namespace qmx
