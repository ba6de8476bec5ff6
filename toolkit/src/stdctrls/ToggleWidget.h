#pragma once
// Private: a check box widget whose click asks the control for the next state instead of
// toggling on its own, so that the control's rules (the grey state) decide and OnClick runs
// where the original ran it.
#include <functional>

namespace qmx::detail {

template <class Button>
class ToggleWidget : public Button {
public:
    std::function<void()> OnToggle;

protected:
    void nextCheckState() override {
        if (OnToggle) OnToggle();
        else Button::nextCheckState();
    }
};

} // namespace qmx::detail
