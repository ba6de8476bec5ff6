// The module library as a host with its own Qt application drives it: loaded with dlopen, the
// controller from GetController, the form reached only through the controller's slots (and, where
// a host would use the window system, through the form's window).
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "ModuleLibrary.h"
#include "qmx/Dispatch.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/Form.h"
#include "qmx/toolkit/Messages.h"
#include "qmx/toolkit/Screen.h"

using namespace qmx;
using namespace qmx::test;

namespace {

using Codes = std::vector<std::int32_t>;

// The form whose window the host got from GetHandle.
TCustomForm* FormOfHandle(HWND32 handle) {
    // Only forms with an allocated handle are compared, so the search creates no windows. Handle
    // 0, or a handle nobody owns, gives nullptr.
    for (TCustomForm* form : Screen->FormList())
        if (form->HandleAllocated() && static_cast<HWND32>(form->Handle()) == handle) return form;
    return nullptr;
}

// Only compares the pointer against the screen's list and never dereferences it, so it also works
// for freed forms.
bool FormExists(const TCustomForm* form) {
    const auto& forms = Screen->FormList();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// A host object that offers no service at all: every call raises.
class SilentHost : public DispatchObject {};

class ModuleController : public ::testing::Test {
protected:
    void SetUp() override {
        // The library is loaded afresh for each test from the path given by the build.
        library_ = std::make_unique<ModuleLibrary>(QMX_KLNB07C_PATH);
        controller_ = library_->NewController();
        // log_ keeps every notification code the controller sends, in order.
        controller_->OnNotify = log_.Handler();
        // The form's message dialogs are answered, so that a failing start cannot wait forever.
        Application->SetModalHandler([](TCustomForm&) { return mrOk; });
    }
    void TearDown() override {
        // The controller goes first, so its form is freed while the library is still loaded.
        // Pending events are processed before the library is released last.
        controller_.reset();
        Application->SetModalHandler(nullptr);
        Application->ProcessMessages();
        library_.reset();
    }

    // Initialize with the host's start parameters; the form's window.
    TCustomForm* OpenForm() {
        // Asking for the handle creates the form's window, which FormOfHandle then finds.
        EXPECT_EQ(controller_->Initialize(StartParams()), 0);
        TCustomForm* form = FormOfHandle(controller_->GetHandle());
        EXPECT_NE(form, nullptr);
        return form;
    }

    NotificationLog log_;
    std::unique_ptr<ModuleLibrary> library_;
    std::unique_ptr<TDLLBaseController> controller_;
};

// Before Initialize the controller answers neutrally: GetInfo returns -1 and leaves its argument
// at 42, ShowModal answers 2, both parameter calls return -1, and the handle is 0. SetVisible and
// FreeForm do nothing and send no notification.
TEST_F(ModuleController, FreshControllerAnswersNeutrally) {
    EXPECT_TRUE(controller_->HostObject.IsEmpty());
    EXPECT_EQ(controller_->ResultCode, 0);
    EXPECT_TRUE(controller_->ResultData.IsEmpty());
    EXPECT_TRUE(controller_->IsFormFreed());
    Variant info(42);
    EXPECT_EQ(controller_->GetInfo(info), -1);
    EXPECT_EQ(info, Variant(42));
    EXPECT_EQ(controller_->ShowModal(), Variant(2));
    EXPECT_EQ(controller_->SetParams(VarArrayOf({Variant(0)})), -1);
    EXPECT_EQ(controller_->SetParam(5, Variant(1)), -1);
    EXPECT_EQ(controller_->GetHandle(), 0u);
    EXPECT_EQ(controller_->GetVisible(), WORDBOOL_FALSE);
    EXPECT_TRUE(controller_->GetVersion().empty());
    controller_->SetVisible(WORDBOOL_TRUE);
    controller_->FreeForm();
    EXPECT_TRUE(controller_->IsFormFreed());
    EXPECT_TRUE(log_.Codes().empty());
}

TEST_F(ModuleController, EachCallMakesANewController) {
    // Every NewController call returns a distinct object with no form.
    auto other = library_->NewController();
    EXPECT_NE(other.get(), controller_.get());
    EXPECT_TRUE(other->IsFormFreed());
}

TEST_F(ModuleController, InitializeCreatesTheFormHiddenAndReportsItOnce) {
    const std::size_t formsBefore = Screen->FormList().size();
    EXPECT_EQ(controller_->Initialize(StartParams()), 0);
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED}));
    EXPECT_FALSE(controller_->IsFormFreed());
    // Initialize adds exactly one form to the screen's list and sends only NOTIFY_CREATED.
    EXPECT_EQ(Screen->FormList().size(), formsBefore + 1);
    EXPECT_EQ(controller_->GetVisible(), WORDBOOL_FALSE);
    EXPECT_EQ(controller_->GetVersion(), u"870401-0.00.00");

    Variant info;
    ASSERT_EQ(controller_->GetInfo(info), 0);
    ASSERT_TRUE(VarIsArray(info));
    // The info array is one-dimensional with bounds 0..3: user, company, program code, and a text.
    EXPECT_EQ(VarArrayDimCount(info), 1);
    EXPECT_EQ(VarArrayLowBound(info, 1), 0);
    EXPECT_EQ(VarArrayHighBound(info, 1), 3);
    EXPECT_EQ(info[0], Variant("796"));
    EXPECT_EQ(info[1], Variant("DODaza60"));
    // The program code comes from the library's file name KLNB07C.so.
    EXPECT_EQ(info[2], Variant("KLNB07"));
    EXPECT_TRUE(info[3].IsText());

    // The window exists once asked for, and stays the same window.
    const HWND32 handle = controller_->GetHandle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(controller_->GetHandle(), handle);
    EXPECT_NE(FormOfHandle(handle), nullptr);
}

TEST_F(ModuleController, InitializeATimeMoreIsRefusedAndHooksOnce) {
    ASSERT_EQ(controller_->Initialize(StartParams()), 0);
    // A second Initialize returns -1. The single show and hide that follow each notify once, so
    // the form's events were hooked only once.
    EXPECT_EQ(controller_->Initialize(StartParams()), -1);
    controller_->SetVisible(WORDBOOL_TRUE);
    controller_->SetVisible(WORDBOOL_FALSE);
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_SHOWN, NOTIFY_HIDDEN}));
}

TEST_F(ModuleController, HostObjectWithoutServicesIsSurvived) {
    // The host object raises on every call. Initialize still succeeds, and the form is shown with
    // the normal notifications.
    controller_->HostObject = Variant(DispatchPtr(std::make_shared<SilentHost>()));
    EXPECT_EQ(controller_->Initialize(StartParams()), 0);
    controller_->SetVisible(WORDBOOL_TRUE);
    Application->ProcessMessages();
    EXPECT_EQ(controller_->GetVisible(), WORDBOOL_TRUE);
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_SHOWN}));
}

TEST_F(ModuleController, UserClosingAShownFormReportsHideThenDestroyWithTheResult) {
    TCustomForm* form = OpenForm();
    controller_->SetVisible(WORDBOOL_TRUE);
    EXPECT_EQ(controller_->GetVisible(), WORDBOOL_TRUE);
    Application->ProcessMessages();

    controller_->ResultCode = -7; // whatever the host left there is replaced by the form's result
    form->Widget()->close();      // the window's close button
    Application->ProcessMessages();

    // Closing through the window reports hide and then destroy. The controller takes the form's
    // result (0 and empty data) over the host's -7, and its handle goes back to 0.
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_SHOWN, NOTIFY_HIDDEN, NOTIFY_DESTROYED}));
    EXPECT_TRUE(controller_->IsFormFreed());
    EXPECT_FALSE(FormExists(form));
    EXPECT_EQ(controller_->ResultCode, 0);
    EXPECT_TRUE(controller_->ResultData.IsEmpty());
    EXPECT_EQ(controller_->GetHandle(), 0u);

    // FreeForm after the form has gone adds no notification.
    controller_->FreeForm();
    EXPECT_EQ(log_.Codes().size(), 4u);
}

TEST_F(ModuleController, FreeingTheControllerWithAnOpenFormReportsDestroyFirst) {
    TCustomForm* form = OpenForm();
    controller_->SetVisible(WORDBOOL_TRUE);
    bool freedSeenInNotification = false;
    TDLLBaseController* const controller = controller_.get();
    controller_->OnNotify = [&](std::int32_t code, TDLLBaseController* sender) {
        log_.Handler()(code, sender);
        if (code == NOTIFY_DESTROYED) freedSeenInNotification = sender == controller;
    };
    // Destroying the controller frees the open form. Because the form was visible, hide is
    // reported first, and destroy carries the controller itself as sender.
    controller_.reset();
    EXPECT_TRUE(freedSeenInNotification);
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_SHOWN, NOTIFY_HIDDEN, NOTIFY_DESTROYED}));
    EXPECT_FALSE(FormExists(form));
}

TEST_F(ModuleController, HostMayFreeTheControllerOnTheDestroyNotification) {
    TCustomForm* form = OpenForm();
    controller_->SetVisible(WORDBOOL_TRUE);
    // Ownership moves to a raw pointer, because the notification handler deletes the controller
    // from inside its own destroy notification.
    TDLLBaseController* raw = controller_.release();
    raw->OnNotify = [this, raw](std::int32_t code, TDLLBaseController* sender) {
        log_.Handler()(code, sender);
        if (code == NOTIFY_DESTROYED) delete raw;
    };
    form->Close();
    Application->ProcessMessages();
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_SHOWN, NOTIFY_HIDDEN, NOTIFY_DESTROYED}));
    EXPECT_FALSE(FormExists(form));
}

TEST_F(ModuleController, FreeFormReportsOnceAndLeavesTheControllerUsable) {
    OpenForm();
    controller_->FreeForm();
    // The second FreeForm does nothing. The controller stays usable but answers GetInfo with -1,
    // as before Initialize.
    controller_->FreeForm();
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_DESTROYED}));
    EXPECT_TRUE(controller_->IsFormFreed());
    Variant info;
    EXPECT_EQ(controller_->GetInfo(info), -1);
}

TEST_F(ModuleController, SetVisibleRestoresAMinimisedFormAndBringsItToTheFront) {
    TCustomForm* form = OpenForm();
    controller_->SetVisible(WORDBOOL_TRUE);
    Application->ProcessMessages();

    // The host's own window takes the foreground while the module's is minimised.
    std::unique_ptr<TForm, void (*)(TForm*)> hostWindow(New<TForm>(nullptr), [](TForm* f) { delete f; });
    form->SetWindowState(wsMinimized);
    hostWindow->Show();
    Application->ProcessMessages();
    // Precondition: the host window has the focus before SetVisible is tried.
    ASSERT_EQ(Screen->FocusedForm(), hostWindow.get());

    // SetVisible sets wsNormal, un-minimises the widget and moves the focus to the module's form.
    controller_->SetVisible(WORDBOOL_TRUE);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_FALSE(form->Widget()->isMinimized());
    EXPECT_EQ(Screen->FocusedForm(), form);

    // Minimised by the window system alone, the form is restored as well.
    form->Widget()->showMinimized();
    hostWindow->Show();
    Application->ProcessMessages();
    controller_->SetVisible(WORDBOOL_TRUE);
    EXPECT_FALSE(form->Widget()->isMinimized());
    EXPECT_EQ(Screen->FocusedForm(), form);
}

TEST_F(ModuleController, SetParamTakesOnlyCommandCode5) {
    OpenForm();
    for (const std::int32_t code : {0, 1, 4, 6, -5, 0x105})
        EXPECT_EQ(controller_->SetParam(code, VarArrayOf({Variant(false), VarArrayOf({Variant(1)})})), -1) << code;
    EXPECT_EQ(controller_->SetParam(5, VarArrayOf({Variant(false), VarArrayOf({Variant(1)})})), 0);
    // Code 5 returns 0 even with an empty value.
    EXPECT_EQ(controller_->SetParam(5, Variant()), 0);
}

TEST_F(ModuleController, SetParamsRefusesSingleValuesAndSurvivesFailingArrays) {
    TCustomForm* form = OpenForm();
    // Any value that is not an array returns -1. An empty array and [0] both return 0.
    for (const Variant& single : {Variant(), Variant::Null(), Variant(5), Variant("1"), Variant(true)})
        EXPECT_EQ(controller_->SetParams(single), -1) << VarTypeName(single.Type());
    EXPECT_EQ(controller_->SetParams(VarArrayOf(std::vector<Variant>{})), 0);
    EXPECT_EQ(controller_->SetParams(VarArrayOf({Variant(0)})), 0);

    // A command that is no number: the form raises, the controller answers -1.
    EXPECT_EQ(controller_->SetParams(VarArrayOf({Variant("run")})), -1);
    // An option element too short for its data.
    EXPECT_EQ(controller_->SetParams(VarArrayOf({Variant(1), VarArrayOf({Variant(false)})})), -1);

    // After both failures the form is still alive, and a later show notifies as usual.
    EXPECT_FALSE(controller_->IsFormFreed());
    EXPECT_TRUE(FormExists(form));
    controller_->SetVisible(WORDBOOL_TRUE);
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_SHOWN}));
}

TEST_F(ModuleController, ModalFormCancelledAnswers2AndFreesItself) {
    TCustomForm* form = OpenForm();
    int dialogs = 0;
    Application->SetModalHandler([&](TCustomForm& shown) {
        ++dialogs;
        // The handler receives the module's own form. Cancelling gives 2, with show and hide
        // notified during the call and destroy only once events are processed.
        EXPECT_EQ(&shown, form);
        return mrCancel;
    });
    EXPECT_EQ(controller_->ShowModal(), Variant(2));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_SHOWN, NOTIFY_HIDDEN}));
    Application->ProcessMessages();
    EXPECT_EQ(log_.Codes().back(), NOTIFY_DESTROYED);
    EXPECT_TRUE(controller_->IsFormFreed());
}

// Start parameters the form cannot work with: Initialize answers as the form did, and the form
// closes itself as soon as the host processes its events.
struct StartCase {
    const char* name;
    Variant params;
    std::int32_t answer;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class ModuleControllerStart : public ModuleController, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ModuleControllerStart, FormThatCannotWorkClosesItself) {
    // Initialize returns the case's answer, but the form has been created and still exists. It is
    // freed only when events are processed.
    EXPECT_EQ(controller_->Initialize(GetParam().params), GetParam().answer);
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED}));
    EXPECT_FALSE(controller_->IsFormFreed());
    Application->ProcessMessages();
    EXPECT_EQ(log_.Codes(), Codes({NOTIFY_CREATED, NOTIFY_DESTROYED}));
    EXPECT_TRUE(controller_->IsFormFreed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleControllerStart,
    ::testing::Values(
        // Too few to work, enough to read: the form goes (the message recorded also keeps it from
        // its server, so Initialize fails).
        StartCase{"ThreeElements", VarArrayOf({Variant("796"), Variant("DODaza60"), Variant("DODaza60")}), -1},
        StartCase{"TwoElements", VarArrayOf({Variant("796"), Variant("DODaza60")}), -1},
        StartCase{"NoArray", Variant("796"), -1},
        StartCase{"NullUser", VarArrayOf({Variant::Null(), Variant("A"), Variant("B"), Variant(0), Variant(0)}), -1}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

TEST(ModuleLibraryExports, OnlyGetController) {
    // Runs nm over the library's dynamic symbol table and keeps the last space-separated field of
    // each line as the symbol name.
    const std::string command = "nm -D --defined-only --extern-only '" + std::string(QMX_KLNB07C_PATH) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        const auto name = text.rfind(' ');
        if (name != std::string::npos) exported.insert(text.substr(name + 1));
    }
    // nm has to exit with 0. The symbol set must then be GetController alone.
    ASSERT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(exported, std::set<std::string>{"GetController"});
}

} // namespace
