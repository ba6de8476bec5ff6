/*
 * Sets up the base option form's tests. The suite registers the form and the reference classes
 * once. Each test installs a modal handler that records every dialog's message, visible button
 * names and captions, and presses the button named by press_, or the first visible one when press_
 * is empty. NewForm makes a probe form whose OnDestroy bumps destroyed_, which Alive reads, so
 * TearDown frees only a form that has not already freed itself. TearDown then flushes pending
 * messages and ends the demo.
 */
#include "GeneFixture.h"

#include <QString>

#include "controls/QmControlClasses.h"
#include "qmx/CodePage.h"
#include "qmx/Dispatch.h"
#include "qmx/platform/ClassRegistry.h"
#include "qmx/reference/ReportCounter.h"
#include "qmx/reference/WorkCenter.h"
#include "qmx/toolkit/Button.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Label.h"

namespace qmx::test {

// Built once on first call and chained to the base form's class info, so the probe is registered
// as a descendant of TfrmBaseGene.
const TClassInfo& TGeneProbe::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TGeneProbe>("TGeneProbe", &inherited::StaticClassInfo()).Build();
    return info;
}

// Goes from GB2312 bytes through UTF-16 to UTF-8, so expectations can be written as UTF-8
// literals.
std::string Utf8(const std::string& gb) {
    const WideString wide = AnsiToWide(gb, CP_GB2312);
    return QString::fromStdU16String(wide).toStdString();
}

void GeneFixture::SetUpTestSuite() {
    RegisterBaseGeneForm();
    reference::RegisterWorkCenterClass();
    reference::RegisterReportCounterClass();
}

void GeneFixture::SetUp() {
    Application->SetModalHandler([this](TCustomForm& dialog) -> TModalResult {
        SeenDialog seen;
        // A dialog without a label named Message leaves Text empty.
        if (auto* label = dynamic_cast<TLabel*>(dialog.FindComponent("Message"))) seen.Text = label->Caption();
        TButton* pressed = nullptr;
        for (int i = 0; i < dialog.ComponentCount(); ++i) {
            auto* button = dynamic_cast<TButton*>(dialog.Components(i));
            // Hidden buttons are neither recorded nor candidates for pressing.
            if (!button || !button->Visible()) continue;
            seen.Buttons.push_back(button->Name());
            seen.Captions.push_back(button->Caption());
            // Only the first match is kept: with press_ empty that is the first visible button,
            // otherwise the first whose name equals press_.
            if (!pressed && (press_.empty() || press_ == button->Name())) pressed = button;
        }
        dialogs_.push_back(seen);
        // When no visible button matches, for example press_ names a button the dialog lacks, the
        // dialog is answered with mrCancel.
        return pressed ? pressed->ModalResult() : mrCancel;
    });
}

void GeneFixture::TearDown() {
    // The handler captures this, so it is cleared before anything else can show a dialog into a
    // finished fixture.
    Application->SetModalHandler(nullptr);
    // Alive reads destroyed_, so a form that freed itself on close is not deleted a second time.
    if (form_ && Alive()) delete form_;
    Application->ProcessMessages();
    demo_.reset();
}

void GeneFixture::MakeDemo(reference::DemoOptions options) { demo_ = std::make_unique<ScopedDemo>(options); }

TGeneProbe* GeneFixture::NewForm(const std::string& formName, const std::string& moduleFile, bool withHost) {
    form_ = New<TGeneProbe>(nullptr);
    form_->SetName(formName);
    // Counting destruction is what lets Alive tell whether the form still exists.
    form_->OnDestroy = TNotifyEvent(nullptr, [this](TObject*) { ++destroyed_; });
    if (withHost) form_->HostObject = platform::CreateOleObject(reference::WorkCenterProgId);
    form_->SetModuleFile(moduleFile);
    return form_;
}

Variant GeneFixture::StartParams(int count) {
    const Variant all[] = {Variant("796"), Variant("DODaza60"), Variant("DODaza60"), Variant(77), Variant("")};
    // Takes the first count entries of the five, so count must lie between 0 and 5.
    std::vector<Variant> values(all, all + count);
    return VarArrayOf(values);
}

std::vector<std::string> GeneFixture::DialogTexts() const {
    std::vector<std::string> texts;
    for (const SeenDialog& dialog : dialogs_) texts.push_back(Utf8(dialog.Text));
    return texts;
}

} // namespace qmx::test
