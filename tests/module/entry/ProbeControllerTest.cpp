// The module's controller with a form that reports what reaches it (the probe library): the order
// of the form's own handlers and the host's notifications, what SetParam and SetParams hand to
// the form, and the errors of a library without class references.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ModuleLibrary.h"
#include "qmx/Dispatch.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/CustomForm.h"
#include "qmx/toolkit/Screen.h"

using namespace qmx;
using namespace qmx::test;

namespace {

using Events = std::vector<std::string>;

// The host's system object as far as the probe form uses it: "Log" appends to the event list.
class LoggingHost : public DispatchObject {
public:
    // The lambda holds events by reference, so the list must outlive this object, which the
    // controller keeps through HostObject.
    explicit LoggingHost(Events& events) {
        DefineMethod("Log", [&events](DispatchArgs& args) {
            events.push_back(Arg(args, 0, "Log").AsString());
            return Variant();
        });
    }
};

// Notifications go into the same list as the form's own lines, so one vector shows their relative
// order.
std::string NotifyEvent(std::int32_t code) { return "notify:" + std::to_string(code); }

class ProbeController : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = std::make_unique<ModuleLibrary>(QMX_PROBE_PATH);
        registerClasses_ = reinterpret_cast<void (*)(int, int)>(library_->Symbol("ProbeRegisterClasses"));
        ASSERT_NE(registerClasses_, nullptr);
        controller_ = library_->NewController();
        controller_->HostObject = Variant(DispatchPtr(std::make_shared<LoggingHost>(events_)));
        controller_->OnNotify = [this](std::int32_t code, TDLLBaseController*) {
            events_.push_back(NotifyEvent(code));
        };
    }
    void TearDown() override {
        controller_.reset();
        // Tests switch a class reference off; if the library stays mapped into the next test, that
        // reference would stay off, so both are restored before unloading.
        if (registerClasses_) registerClasses_(1, 1);
        // Pending messages are handled while the library is still mapped, before library_ is
        // reset.
        Application->ProcessMessages();
        library_.reset();
    }

    // Declared first, so it is destroyed after the controller that writes into it.
    Events events_;
    std::unique_ptr<ModuleLibrary> library_;
    void (*registerClasses_)(int, int) = nullptr;
    std::unique_ptr<TDLLBaseController> controller_;
};

TEST_F(ProbeController, FormsOwnHandlersRunBeforeEachNotification) {
    ASSERT_EQ(controller_->Initialize(StartParams()), 0);
    controller_->SetVisible(WORDBOOL_TRUE);
    controller_->SetVisible(WORDBOOL_FALSE);
    controller_->FreeForm();
    // Each handler line precedes its notification, and NOTIFY_CREATED comes before "init", the
    // form's InitFromHost.
    EXPECT_EQ(events_, Events({NotifyEvent(NOTIFY_CREATED), "init",                // created before InitFromHost
                               "form:show", NotifyEvent(NOTIFY_SHOWN),           //
                               "form:hide", NotifyEvent(NOTIFY_HIDDEN),          //
                               "form:destroy", NotifyEvent(NOTIFY_DESTROYED)}));
}

TEST_F(ProbeController, SetParam5HandsTheValueOverAsCommand0AndTheResultIsTakenBeforeDestroy) {
    ASSERT_EQ(controller_->Initialize(StartParams()), 0);
    const Variant data = VarArrayOf({Variant(7), Variant("x")});
    // [False, value]: command 0, and value is the option element [is-state-record, data].
    EXPECT_EQ(controller_->SetParam(5, VarArrayOf({Variant(false), data})), 0);
    controller_->FreeForm();
    // 1 from ApplyHostData, not the -99 that FormDestroy sets, so the controller read the result
    // before the destroy handler ran.
    EXPECT_EQ(controller_->ResultCode, 1);
    EXPECT_EQ(controller_->ResultData, data);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "data"), 1);
}

TEST_F(ProbeController, SetParamWithAnotherCodeDoesNotReachTheForm) {
    ASSERT_EQ(controller_->Initialize(StartParams()), 0);
    // Only code 5 reaches the form: code 4 returns -1, and the result keeps its initial 0 and
    // empty data.
    EXPECT_EQ(controller_->SetParam(4, VarArrayOf({Variant(false), VarArrayOf({Variant(7)})})), -1);
    controller_->FreeForm();
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "data"), 0);
    EXPECT_EQ(controller_->ResultCode, 0);
    EXPECT_TRUE(controller_->ResultData.IsEmpty());
}

TEST_F(ProbeController, SetParamsWhoseDataRaisesKeepsTheForm) {
    ASSERT_EQ(controller_->Initialize(StartParams()), 0);
    // Builds [0, [false, [first]]]; the innermost [first] reaches ApplyHostData, whose first
    // element decides whether it throws.
    const auto hostData = [](Variant first) {
        return VarArrayOf({Variant(0), VarArrayOf({Variant(false), VarArrayOf({std::move(first)})})});
    };
    // Both SetParams and SetParam return -1 when ApplyHostData throws, and the form is kept, so
    // the later valid call still lands on it.
    EXPECT_EQ(controller_->SetParams(hostData(Variant("raise"))), -1);
    EXPECT_EQ(controller_->SetParam(5, VarArrayOf({Variant(false), VarArrayOf({Variant("raise")})})), -1);
    EXPECT_FALSE(controller_->IsFormFreed());
    EXPECT_EQ(controller_->SetParams(hostData(Variant(3))), 0);
    controller_->FreeForm();
    // [3] from the second SetParams, since the refused calls stored nothing.
    EXPECT_EQ(controller_->ResultData, VarArrayOf({Variant(3)}));
}

TEST_F(ProbeController, FormThatOutlivesItsControllerGetsItsOwnHandlersBack) {
    ASSERT_EQ(controller_->Initialize(StartParams()), 0);
    const HWND32 handle = controller_->GetHandle();
    TCustomForm* form = nullptr;
    // The form is found by comparing window handles, because the controller exposes only the
    // handle.
    for (TCustomForm* candidate : Screen->FormList())
        if (candidate->HandleAllocated() && static_cast<HWND32>(candidate->Handle()) == handle) form = candidate;
    ASSERT_NE(form, nullptr);
    // The host reports the end of the form by hand: the controller forgets it without freeing it.
    controller_->NotifyDestroyed(nullptr);
    EXPECT_TRUE(controller_->IsFormFreed());
    // The form survives this reset, since the controller no longer holds it; the test deletes it
    // itself.
    controller_.reset();
    // Drops what was logged so far, so the check below sees only what the bare form reports.
    events_.clear();

    form->Show();
    form->Hide();
    delete form;
    // The form still has the LoggingHost, so its own handlers log, but no notification follows
    // them.
    EXPECT_EQ(events_, Events({"form:show", "form:hide", "form:destroy"}));
}

TEST_F(ProbeController, MissingControllerClassRaisesItsError) {
    // Controller class off, form class on; TearDown switches both back on.
    registerClasses_(0, 1);
    try {
        library_->NewController();
        FAIL() << "GetController made a controller without a controller class";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "QMX DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
    }
}

TEST_F(ProbeController, MissingFormClassRaisesItsErrorAndCreatesNothing) {
    registerClasses_(1, 0);
    // Counted first, to show a failed Initialize leaves no form behind.
    const std::size_t formsBefore = Screen->FormList().size();
    try {
        controller_->Initialize(StartParams());
        FAIL() << "Initialize made a form without a form class";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "QMX DLL Internal Error :\rNot Assign \"frmBaseBatchClass\" varible");
    }
    EXPECT_TRUE(controller_->IsFormFreed());
    // No NOTIFY_CREATED and no "init": the error comes before any form exists.
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Screen->FormList().size(), formsBefore);
}

} // namespace
