#pragma once
// A shown form with GB2312 fonts for the tests of the standard controls; errors that reach the
// application's handler are recorded instead of shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/Form.h"

namespace qmx::test {

class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application->ClearLastException();
        Application->OnException = TExceptionEvent(nullptr, [this](TObject*, const Exception& e) {
            errors.push_back(e.Message());
        });
        form = New<TForm>(nullptr);
        form->SetName("frmTest");
        form->Font()->SetCharset(GB2312_CHARSET);
        form->SetBounds(10, 10, 500, 400);
        form->Show();
    }

    void TearDown() override {
        delete form;
        Application->OnException = nullptr;
        Application->ProcessMessages();
    }

    template <class T>
    T* Make(const char* name, TWinControl* parent = nullptr) {
        auto* control = new T(form);
        control->SetName(name);
        control->SetParent(parent ? parent : form);
        return control;
    }

    // Typed key by key into the control's focus widget (Qt's own key events, through the
    // toolkit's event hook and the form).
    static void Type(TControl* control, const char* keys) {
        QTest::keyClicks(FocusWidgetOf(control), QString::fromLatin1(keys));
    }
    static void Key(TControl* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(FocusWidgetOf(control), key, modifiers);
    }
    // Text composed by an input method (how Chinese characters arrive).
    static void Compose(TControl* control, const char* utf8) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(utf8));
        QApplication::sendEvent(FocusWidgetOf(control), &event);
    }
    static QWidget* FocusWidgetOf(TControl* control) {
        QWidget* w = control->Widget();
        while (w->focusProxy()) w = w->focusProxy();
        return w;
    }

    TForm* form = nullptr;
    std::vector<AnsiString> errors;
};

// GB2312 bytes of a UTF-8 text.
inline AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }

} // namespace qmx::test
