#pragma once
// A base option form in a demo environment with the reference system object and the in-process
// application server; the message dialogs it shows are answered and recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScopedDemo.h"
#include "forms/BaseGene.h"
#include "qmx/toolkit/Application.h"

namespace qmx::test {

// A message dialog as the user saw it.
struct SeenDialog {
    std::string Text;               // code-page bytes
    std::vector<std::string> Buttons; // component names of the visible buttons, in creation order
    std::vector<std::string> Captions;
};

// Records what the base form hands to its descendants.
class TGeneProbe : public TfrmBaseGene {
    QMX_CLASS(TGeneProbe, TfrmBaseGene)
public:
    explicit TGeneProbe(TComponent* owner) : TfrmBaseGene(owner) {}
    std::vector<std::int32_t> hostCommands;
    std::vector<std::pair<Word, TWinControl*>> lookups;
    using TfrmBaseGene::ConnectServer;
    using TfrmBaseGene::OpenServerObject;

protected:
    bool RunHostCommand(std::int32_t command) override {
        hostCommands.push_back(command);
        return true;
    }
    void F2Pressed(Word key, TWinControl* control) override { lookups.emplace_back(key, control); }
};

class GeneFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes the demo (options as given), a form named `formName` for the module file, with the
    // reference system object as its host object.
    void MakeDemo(reference::DemoOptions options = {});
    TGeneProbe* NewForm(const std::string& formName = "frmKlnb07", const std::string& moduleFile = "/opt/qmx/KLNB07C.so",
                        bool withHost = true);
    // Five start parameters, the host window 77 at index 3.
    static Variant StartParams(int count = 5);
    // The form still exists (it frees itself on close).
    bool Alive() const { return destroyed_ == 0; }
    // The dialogs' texts in UTF-8.
    std::vector<std::string> DialogTexts() const;

    std::unique_ptr<ScopedDemo> demo_;
    TGeneProbe* form_ = nullptr;
    std::vector<SeenDialog> dialogs_;
    // The button the handler presses: the first visible one when empty.
    std::string press_;
    int destroyed_ = 0;
};

std::string Utf8(const std::string& gb);

} // namespace qmx::test
