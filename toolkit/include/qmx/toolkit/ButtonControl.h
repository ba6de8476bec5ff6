#pragma once
// TButtonControl: the base of check boxes and radio buttons: a caption shown on a Qt button
// widget, Checked, and clicks that come from the widget (not from the mouse hook).
#include "qmx/toolkit/WinControl.h"

namespace qmx {

class TButtonControl : public TWinControl {
    QMX_CLASS(TButtonControl, TWinControl)

public:
    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool checked) { (void)checked; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }

protected:
    TButtonControl(TComponent* owner, QWidget* widget);

    // While set, changes of the checked state made by the program fire no OnClick.
    bool ClicksDisabled() const { return clicksDisabled_; }
    void SetClicksDisabled(bool disabled) { clicksDisabled_ = disabled; }

    void UpdateWidgetText() override;
    bool ClicksOnMouseUp() const override { return false; }

private:
    bool clicksDisabled_ = false;
    bool wordWrap_ = false;
};

} // namespace qmx
