#pragma once
// A shown form for the common-control tests, and helpers to build controls on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/Form.h"

namespace qmx::test {

class ComCtrlsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Make(const char* name, TWinControl* parent = nullptr) {
        auto* control = new T(form);
        control->SetName(name);
        control->SetParent(parent ? parent : form);
        return control;
    }

    // Shows the form as the active window, so that Qt's focus follows the toolkit's.
    void ShowForm();
    // Sends a key to the widget with the focus, through the toolkit's event hook.
    static void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    TForm* form = nullptr;
    // Events as handlers saw them.
    std::vector<std::string> log;
};

} // namespace qmx::test
