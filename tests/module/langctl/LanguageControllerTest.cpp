// Loading and unloading language files: events, errors, the package name, form loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LangFiles.h"
#include "TaskoraInstall.h"
#include "language/LangControllerRegistration.h"
#include "language/LanguageControllerError.h"
#include "language/QmLangController.h"
#include "qmx/toolkit/Form.h"
#include "qmx/toolkit/StringList.h"

namespace qmx {
namespace {

using testing::LangFiles;

// Uses a controller owned by a form, with all four open and close events writing into log.
class LanguageControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = New<TForm>(nullptr);
        controller = new TLanguageController(form);
        controller->SetName("LangController");
        // Each handler checks that the sender is the controller. It then logs the event name, with
        // "+" or "-" for Active at the moment the event fires. This shows that Before events run
        // before the state changes and After events run after it.
        for (auto [event, name] : {std::pair{&controller->BeforeOpen, "BeforeOpen"}, {&controller->AfterOpen, "AfterOpen"},
                                   {&controller->BeforeClose, "BeforeClose"}, {&controller->AfterClose, "AfterClose"}}) {
            *event = TNotifyEvent(nullptr, [this, name = std::string(name)](TObject* sender) {
                EXPECT_EQ(sender, controller);
                log.push_back(name + (controller->Active() ? "+" : "-"));
            });
        }
    }
    void TearDown() override { delete form; }

    // The text of the LanguageControllerError that activating raises.
    std::string ActivationError() {
        try {
            controller->SetActive(true);
        } catch (const LanguageControllerError& e) {
            return e.Message();
        }
        return "(none)";
    }

    LangFiles files;
    TForm* form = nullptr;
    TLanguageController* controller = nullptr;
    std::vector<std::string> log; // event name, "+" when active at that moment
};

// Events fire only on a real change, so repeating SetActive with the same value adds nothing to
// the log. Closing releases the document, which leaves its root element null.
TEST_F(LanguageControllerTest, OpenAndCloseFireEventsAroundTheDocument) {
    controller->SetLangFileName(files.Write("TfrmA.Lng", "<frmA Caption=\"A\"/>"));
    controller->SetActive(true);
    EXPECT_TRUE(controller->Active());
    EXPECT_EQ(controller->Document().DocumentElement().NodeName(), "frmA");
    controller->SetActive(true); // no change, no events
    controller->SetActive(false);
    controller->SetActive(false);
    EXPECT_FALSE(controller->Active());
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeOpen-", "AfterOpen+", "BeforeClose+", "AfterClose-"}));
    EXPECT_TRUE(controller->Document().DocumentElement().IsNull());
}

// Covers three kinds of failure: no file name at all, a path that does not exist, and files that
// exist but are not one well-formed document in a known encoding. Every one raises and leaves
// Active false.
TEST_F(LanguageControllerTest, ActivationFailuresRaiseAndLeaveItInactive) {
    EXPECT_EQ(ActivationError(), "Cannot Find File !");
    EXPECT_FALSE(controller->Active());

    controller->SetLangFileName(files.Path("Missing.Lng"));
    const std::string missing = ActivationError();
    // Only a nonempty message is required here; its exact text is not fixed.
    EXPECT_NE(missing, "(none)");
    EXPECT_FALSE(missing.empty());

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"unclosed", "<frmA><lblA Caption=\"x\"></frmA>"},
        {"two roots", "<a/><b/>"},
        {"bad encoding", "<?xml version=\"1.0\" encoding=\"X-NOSUCH\"?><a/>"},
        {"binary", std::string("\x00\xff\xfe<", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetLangFileName(files.Write("Bad.Lng", c.bytes));
        const std::string error = ActivationError();
        EXPECT_NE(error, "(none)");
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(controller->Active());
    }
    // A good file after bad ones still loads.
    controller->SetLangFileName(files.Write("Good.Lng", "<frmA/>"));
    controller->SetActive(true);
    EXPECT_TRUE(controller->Active());
}

// While inactive, GetReader raises with the shown message and ApplyLanguage raises the same type.
// After activation a reader is available.
TEST_F(LanguageControllerTest, ReaderOnlyWhileActive) {
    try {
        controller->GetReader();
        FAIL() << "no error";
    } catch (const LanguageControllerError& e) {
        EXPECT_EQ(e.Message(), "No active LanguageController!");
    }
    EXPECT_THROW(controller->ApplyLanguage(form), LanguageControllerError);
    controller->SetLangFileName(files.Write("TfrmA.Lng", "<frmA/>"));
    controller->SetActive(true);
    EXPECT_NE(controller->GetReader(), nullptr);
}

// Between Loading and Loaded, a write to Active is only remembered: no events run and Active stays
// false. Loaded then applies it.
TEST_F(LanguageControllerTest, ActiveWrittenWhileLoadingAppliesInLoaded) {
    controller->SetLangFileName(files.Write("TfrmA.Lng", "<frmA/>"));
    controller->Loading();
    controller->SetActive(true);
    EXPECT_FALSE(controller->Active());
    EXPECT_TRUE(log.empty());
    controller->Loaded();
    EXPECT_TRUE(controller->Active());
}

// Registration makes TQmLangController findable by name, with a factory and the published
// properties a form resource sets.
TEST_F(LanguageControllerTest, ClassesArePublishedForFormResources) {
    RegisterLangControllerClasses();
    const TClassInfo* qm = GetClass("TQmLangController");
    ASSERT_NE(qm, nullptr);
    EXPECT_TRUE(qm->InheritsFrom("TLanguageController"));
    ASSERT_NE(qm->Factory, nullptr);
    for (const char* name : {"Active", "ExcludeControls", "BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose",
                             "BeforeLoadComponent", "AfterLoadComponent", "DesignType", "LangPackageName"})
        EXPECT_NE(qm->FindProperty(name), nullptr) << name;
    EXPECT_EQ(qm->FindProperty("AfterLoadComponent")->TypeName, "TLoadComponentEvent");

    // Created the way the form reader does, with stored values set through the RTTI.
    TComponent* created = qm->Factory(form);
    created->Loading();
    SetEnumProp(created, "DesignType", "dtServer");
    TStringList names;
    // The spaces survive, which shows that names are not trimmed when the list is assigned. The
    // trailing CRLF is the list's line ending.
    names.Add(" pnlTop ");
    SetObjectProp(created, "ExcludeControls", &names);
    created->Loaded();
    auto* qmController = dynamic_cast<TQmLangController*>(created);
    ASSERT_NE(qmController, nullptr);
    EXPECT_EQ(qmController->DesignType(), dtServer);
    EXPECT_EQ(qmController->ExcludeControls()->Text(), " pnlTop \r\n");
    // Loaded does not activate the controller when Active was never written.
    EXPECT_FALSE(qmController->Active());
}

// For a 950 interface, SetLangPackageName builds the file path in the CHT folder and sets
// TextCodePage to BIG5. Setting the same name again keeps the open document, while a different
// name closes it and points at the new file.
TEST(QmLangControllerTest, PackageNameChoosesTheFileAndUnloadsOnChange) {
    testing::TaskoraInstall install;
    install.UseFolder();
    install.WriteFile("TaskoraC.ini", "[CodePage]\r\nUICodePage=950\r\n");
    const std::string big5 = Utf8ToAnsi("確定", CP_BIG5);
    install.WriteFile("MultiLanguage/CHT/TfrmA.Lng",
                      "<?xml version=\"1.0\" encoding=\"BIG5\"?><frmA><btnOk Caption=\"" + big5 + "\"/></frmA>");
    install.WriteFile("MultiLanguage/CHT/TfrmB.Lng", "<frmB/>");

    TForm* form = New<TForm>(nullptr);
    auto* controller = new TQmLangController(form);
    const std::string folder = install.Folder() + "MultiLanguage/CHT/";
    controller->SetLangPackageName("TfrmA");
    EXPECT_EQ(controller->LangFileName(), folder + "TfrmA.Lng");
    EXPECT_EQ(controller->TextCodePage(), CP_BIG5);
    controller->SetActive(true);
    // Reading the attribute back as BIG5 gives exactly the bytes that were written, so the
    // declared encoding is honoured.
    EXPECT_EQ(controller->Document().SelectSingleNode("//btnOk/@Caption").Text(CP_BIG5), big5);

    controller->SetLangPackageName("TfrmA"); // the same name keeps the document
    EXPECT_TRUE(controller->Active());
    controller->SetLangPackageName("TfrmB");
    EXPECT_FALSE(controller->Active());
    EXPECT_EQ(controller->LangFileName(), folder + "TfrmB.Lng");
    // Deleting the form also frees the controller it owns.
    delete form;
}

} // namespace
} // namespace qmx
