#pragma once
// A shown form with GB2312 fonts for the framework's controls; errors that reach the
// application's handler are recorded, and message dialogs are answered (OK) and recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "qmx/CodePage.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/Form.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx::test {

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application->ClearLastException();
        Application->OnException = TExceptionEvent(nullptr, [this](TObject*, const Exception& e) {
            errors.push_back(e.Message());
        });
        Application->SetModalHandler([this](TCustomForm& dialog) -> TModalResult {
            auto* message = dynamic_cast<TLabel*>(dialog.FindComponent("Message"));
            dialogs.push_back(message ? message->Caption() : dialog.Caption());
            return dialog.FindComponent("OK") ? mrOk : mrCancel;
        });
        form = New<TForm>(nullptr);
        form->SetName("frmTest");
        form->Font()->SetCharset(GB2312_CHARSET);
        form->SetBounds(10, 10, 500, 400);
        form->Show();
    }

    void TearDown() override {
        delete form;
        Application->SetModalHandler(nullptr);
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

    static QWidget* FocusWidgetOf(TControl* control) {
        QWidget* w = control->Widget();
        while (w->focusProxy()) w = w->focusProxy();
        return w;
    }
    static QImage Grab(TControl* control) { return control->Widget()->grab().toImage(); }

    TForm* form = nullptr;
    std::vector<AnsiString> errors;
    std::vector<AnsiString> dialogs;
};

// GB2312 bytes of a UTF-8 text.
inline AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }

// The published property names of a class, in table order.
inline std::vector<std::string> PublishedNames(const TClassInfo& info) {
    std::vector<std::string> names;
    for (const TPropInfo* p : info.PropertyList()) names.push_back(p->Name);
    return names;
}
// Whether `names` holds `wanted` in this order (other names may stand between).
inline bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
    std::size_t next = 0;
    for (const std::string& name : names)
        if (next < wanted.size() && name == wanted[next]) ++next;
    return next == wanted.size();
}

} // namespace qmx::test
