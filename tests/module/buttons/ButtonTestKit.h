#pragma once
// Helpers of the glyph-button tests: a shown form that records the lookup requests it receives,
// a recorder of the message boxes shown, and a picture store under the test's control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/GlyphStore.h"
#include "controls/LookupRequest.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/Button.h"
#include "qmx/toolkit/Form.h"

namespace qmx::test {

inline AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }

// A form that answers the lookup request by recording it (and the order of events in `log`).
class TLookupForm : public TForm {
public:
    using TForm::TForm;

    struct Request {
        WPARAM WParam;
        TControl* Control;
    };
    std::vector<Request> requests;
    std::vector<std::string> log;

    void WndProc(TMessage& message) override {
        if (message.Msg == LookupRequestMessage) {
            requests.push_back({message.WParam, reinterpret_cast<TControl*>(message.LParam)});
            log.push_back("lookup");
            return;
        }
        TForm::WndProc(message);
    }
};

// Every modal form shown while it lives: its caption, the text of a message box and the names of
// its buttons; answered with OK.
class DialogRecorder {
public:
    struct Shown {
        AnsiString Caption;
        AnsiString Text;
        std::vector<std::string> Buttons;
    };

    DialogRecorder() {
        Application->SetModalHandler([this](TCustomForm& form) {
            Shown shown;
            shown.Caption = form.Caption();
            if (auto* message = dynamic_cast<TControl*>(form.FindComponent("Message"))) shown.Text = message->Caption();
            for (TComponent* component : form.ComponentList())
                if (dynamic_cast<TButton*>(component)) shown.Buttons.push_back(component->Name());
            dialogs.push_back(shown);
            return mrOk;
        });
    }
    ~DialogRecorder() { Application->SetModalHandler(nullptr); }

    std::vector<Shown> dialogs;
};

// A store whose answers the test decides; the library's store comes back afterwards.
class ScopedGlyphStore {
public:
    explicit ScopedGlyphStore(TGlyphStore store) : previous_(SetGlyphStore(std::move(store))) {}
    ~ScopedGlyphStore() { SetGlyphStore(previous_); }

private:
    TGlyphStore previous_;
};

// A picture width x height: square images of the height side by side, a red square on olive
// in each.
inline void PaintStrip(TBitmap* bitmap, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 0));
    for (int x = 0; x + height <= width; x += height) {
        for (int y = 2; y < height - 2; ++y)
            for (int i = 2; i < height - 2; ++i) image.setPixel(x + i, y, qRgb(255, 0, 0));
    }
    bitmap->SetImage(image);
}

// A shown form with GB2312 fonts, recording lookups; errors reaching the application's handler
// are collected instead of shown.
class ButtonsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application->ClearLastException();
        form = New<TLookupForm>(nullptr);
        form->SetName("frmLookup");
        form->Font()->SetCharset(GB2312_CHARSET);
        form->SetBounds(10, 10, 420, 240);
        form->Show();
    }
    void TearDown() override {
        delete form;
        Application->ProcessMessages();
    }

    template <class T>
    T* Make(const char* name, TWinControl* parent = nullptr, TComponent* owner = nullptr) {
        auto* control = New<T>(owner ? owner : form);
        control->SetName(name);
        control->SetParent(parent ? parent : form);
        return control;
    }

    TLookupForm* form = nullptr;
};

} // namespace qmx::test
