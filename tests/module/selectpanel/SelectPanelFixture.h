#pragma once
// A shown form that records the lookup requests it receives, with a selection panel on it.
// Errors that reach the application's handler and message dialogs are recorded, not shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LookupRequest.h"
#include "controls/SelectPanel.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/Form.h"

namespace qmx::test {

inline AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }

// A form that answers the lookup request by noting the control it came for.
class LookupForm : public TForm {
public:
    explicit LookupForm(TComponent* owner) : TForm(owner) {}
    void WndProc(TMessage& message) override {
        if (message.Msg == LookupRequestMessage) {
            requests.push_back(reinterpret_cast<TObject*>(message.LParam));
            wParams.push_back(message.WParam);
            return;
        }
        TForm::WndProc(message);
    }
    std::vector<TObject*> requests;
    std::vector<WPARAM> wParams;
};

class SelectPanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application->ClearLastException();
        Application->OnException = TExceptionEvent(nullptr, [this](TObject*, const Exception& e) {
            errors.push_back(e.Message());
        });
        Application->SetModalHandler([this](TCustomForm& dialog) -> TModalResult {
            dialogs.push_back(dialog.Caption());
            return mrOk;
        });
        form = New<LookupForm>(nullptr);
        form->SetName("frmPanel");
        form->Font()->SetCharset(GB2312_CHARSET);
        form->SetBounds(10, 10, 520, 420);
        form->Show();
        other = new TEdit(form);
        other->SetName("edOther");
        other->SetParent(form);
        other->SetBounds(400, 380, 80, 21);
    }

    void TearDown() override {
        delete form;
        Application->SetModalHandler(nullptr);
        Application->OnException = nullptr;
        Application->ProcessMessages();
    }

    TSelectPanel* MakePanel(const char* name, int left = 8, int top = 8) {
        auto* panel = new TSelectPanel(form);
        panel->SetName(name);
        panel->SetParent(form);
        panel->SetLeft(left);
        panel->SetTop(top);
        return panel;
    }

    // Focus into the panel's begin edit, then out of the panel: the exit check runs.
    void EnterAndLeave(TSelectPanel* panel) {
        panel->BeginEdit()->SetFocus();
        other->SetFocus();
    }

    LookupForm* form = nullptr;
    TEdit* other = nullptr;
    std::vector<AnsiString> errors;
    std::vector<AnsiString> dialogs;
};

} // namespace qmx::test
