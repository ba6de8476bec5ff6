// What the controller relies on in every form of the framework, on TfrmBaseGene directly:
// construction, the start parameters taken once, the host parameters, closing that frees the
// form, and the destroy event with the result still readable.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "forms/BaseGene.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Screen.h"

using namespace qmx;

namespace {

// An input control with a published Text, as the state record's rows name them.
class TTestEdit : public TWinControl {
    // The published Text, set up in StaticClassInfo below, is what lets edName take a value from a
    // state record. btnOk has no such property and is refused.
    QMX_CLASS(TTestEdit, TWinControl)
public:
    explicit TTestEdit(TComponent* owner) : TWinControl(owner) {}
};

// Records what the base form hands to its descendants.
class TContractForm : public TfrmBaseGene {
    // StaticClassInfo below adds no published properties of its own.
    QMX_CLASS(TContractForm, TfrmBaseGene)
public:
    explicit TContractForm(TComponent* owner) : TfrmBaseGene(owner) {}

    // Every value ApplyHostData received, in order of arrival.
    std::vector<Variant> hostData;
    std::vector<std::int32_t> hostCommands;
    // The answer ApplyHostData gives. Setting it to false shows how the base form handles a
    // refused value.
    bool acceptHostData = true;

protected:
    bool ApplyHostData(const Variant& data) override {
        hostData.push_back(data);
        return acceptHostData;
    }
    // Records each command and reports success every time.
    bool RunHostCommand(std::int32_t command) override {
        hostCommands.push_back(command);
        return true;
    }
};

// The function-local static builds the class information once, on the first call. Here inherited
// is TWinControl.
const TClassInfo& TTestEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TTestEdit>("TTestEdit", &inherited::StaticClassInfo()).Publish("Text").Build();
    return info;
}

const TClassInfo& TContractForm::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TContractForm>("TContractForm", &inherited::StaticClassInfo()).Build();
    return info;
}

Variant Params(std::initializer_list<Variant> values) { return VarArrayOf(values); }

// Five elements, read as user id, company id, data source, host window handle and an empty fifth
// text, as StartParametersAreTakenOnce checks them.
Variant StartParams(std::int32_t hostWindow = 0) {
    return Params({Variant("796"), Variant("DODaza60"), Variant("DODB"), Variant(hostWindow), Variant("")});
}

// What a watcher of the form's events saw.
struct Watch {
    int destroyed = 0;
    int hiddenBeforeDestroy = 0;
    int hidden = 0;
    bool destroyingFlagSet = false;
    std::int32_t resultCode = 0;
    Variant resultData;
};

class BaseGeneContract : public ::testing::Test {
protected:
    void SetUp() override {
        // Dialogs are answered with their first button.
        Application->SetModalHandler([](TCustomForm&) { return mrOk; });
        // The form has no owner, so it is freed either by its own closing or by TearDown.
        form_ = New<TContractForm>(nullptr);
        // A program form of KLNB07 (frmKlnb07) in KLNB07C.
        form_->SetName("frmKlnb07");
        // The module file name is where ProgramCode comes from, here KLNB07.
        form_->SetModuleFile("/opt/qmx/KLNB07C.so");
        auto* edit = New<TTestEdit>(form_);
        edit->SetName("edName");
        edit->SetParent(form_);
        // btnOk comes from TfrmBaseGene itself. Its click counter shows whether host parameters
        // pressed it.
        ASSERT_NE(form_->btnOk, nullptr);
        form_->btnOk->OnClick = TNotifyEvent(nullptr, [this](TObject*) { ++okClicks_; });
        // The watch is shared and captured by value, so the event lambdas can still write to it
        // while the form is being freed, and TearDown can read it afterwards.
        watch_ = std::make_shared<Watch>();
        auto watch = watch_;
        // The form pointer is copied into a local so that the OnDestroy lambda captures it rather
        // than the fixture.
        TContractForm* form = form_;
        form_->OnHide = TNotifyEvent(nullptr, [watch](TObject*) { ++watch->hidden; });
        form_->OnDestroy = TNotifyEvent(nullptr, [watch, form](TObject*) {
            ++watch->destroyed;
            watch->hiddenBeforeDestroy = watch->hidden;
            // Records whether csDestroying is already set when the event runs. It also copies the
            // result to show that ResultCode and ResultData can still be read at that point.
            watch->destroyingFlagSet = form->ComponentState().Contains(csDestroying);
            watch->resultCode = form->ResultCode;
            watch->resultData = form->ResultData;
        });
    }
    void TearDown() override {
        Application->SetModalHandler(nullptr);
        // A form that closed itself is already freed and must not be deleted again.
        // ProcessMessages afterwards runs any frees that are still pending.
        if (watch_->destroyed == 0) delete form_;
        Application->ProcessMessages();
    }

    TContractForm* form_ = nullptr;
    std::shared_ptr<Watch> watch_;
    int okClicks_ = 0;
};

// The defaults of a bare TfrmBaseGene: no owner, hidden, no company, result 0 with empty data, the
// version text, and Interactive on.
TEST(BaseGeneConstruction, NewFormIsHiddenUninitialisedAndWithoutResult) {
    std::unique_ptr<TfrmBaseGene, void (*)(TfrmBaseGene*)> form(New<TfrmBaseGene>(nullptr),
                                                                [](TfrmBaseGene* f) { delete f; });
    EXPECT_EQ(form->Owner(), nullptr);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(form->CompanyId.empty());
    EXPECT_EQ(form->ResultCode, 0);
    EXPECT_TRUE(form->ResultData.IsEmpty());
    EXPECT_EQ(form->ModuleVersion, "870401-0.00.00");
    EXPECT_TRUE(form->Interactive);
}

TEST_F(BaseGeneContract, StartParametersAreTakenOnce) {
    // The fourth element 0x4711 becomes HostWindow HWND(0x4711). The form stays hidden and records
    // no message.
    EXPECT_TRUE(form_->InitFromHost(StartParams(0x4711)));
    EXPECT_EQ(form_->UserId, "796");
    EXPECT_EQ(form_->CompanyId, "DODaza60");
    EXPECT_EQ(form_->DataSource, "DODB");
    EXPECT_EQ(form_->HostWindow, HWND(0x4711));
    EXPECT_TRUE(form_->MsgCodes.empty());
    EXPECT_FALSE(form_->Visible());

    // A second call returns false and keeps the first values. It does not close the form either,
    // since destroyed is still 0 after events are processed.
    EXPECT_FALSE(form_->InitFromHost(Params({Variant("900"), Variant("Other"), Variant("X"), Variant(1), Variant(0)})));
    EXPECT_EQ(form_->UserId, "796");
    EXPECT_EQ(form_->CompanyId, "DODaza60");
    Application->ProcessMessages();
    EXPECT_EQ(watch_->destroyed, 0);
}

TEST_F(BaseGeneContract, ThreeStartParametersAreTakenButTheFormClosesItself) {
    // The recorded message also keeps the form from connecting to its server.
    EXPECT_FALSE(form_->InitFromHost(Params({Variant("796"), Variant("DODaza60"), Variant("DODB")})));
    EXPECT_EQ(form_->HostWindow, HWND(0));
    EXPECT_EQ(form_->CompanyId, "DODaza60");
    EXPECT_EQ(form_->MsgCodes, "E;000038; E;000006; ");
    EXPECT_EQ(watch_->destroyed, 0);
    Application->ProcessMessages();
    EXPECT_EQ(watch_->destroyed, 1);
}

struct UnreadableCase {
    const char* name;
    Variant params;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

// The contract fixture is reused, so each case gets a fresh form with its watch.
class BaseGeneUnreadable : public BaseGeneContract, public ::testing::WithParamInterface<UnreadableCase> {};

// Each unreadable case returns false, records "E;-1; " among the codes along with some text, and
// frees the form once events run.
TEST_P(BaseGeneUnreadable, IsRefusedRecordedAndTheFormClosesItself) {
    EXPECT_FALSE(form_->InitFromHost(GetParam().params));
    EXPECT_NE(form_->MsgCodes.find("E;-1; "), AnsiString::npos) << form_->MsgCodes;
    EXPECT_FALSE(form_->MsgTexts.empty());
    Application->ProcessMessages();
    EXPECT_EQ(watch_->destroyed, 1);
}

// Cases: two elements, no array, a null company id, and a text where the window handle goes. The
// last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseGeneUnreadable,
    ::testing::Values(UnreadableCase{"TwoElements", Params({Variant("796"), Variant("DODaza60")})},
                      UnreadableCase{"NoArray", Variant(5)},
                      UnreadableCase{"NullCompany", Params({Variant("796"), Variant::Null(), Variant("D"),
                                                            Variant(0), Variant(0)})},
                      UnreadableCase{"TextWindowHandle", Params({Variant("796"), Variant("C"), Variant("D"),
                                                                 Variant("window"), Variant(0)})}),
    [](const ::testing::TestParamInfo<UnreadableCase>& param) { return std::string(param.param.name); });

struct ProgramCodeCase {
    const char* moduleFile;
    const char* programCode;
};

void PrintTo(const ProgramCodeCase& c, std::ostream* out) { *out << c.moduleFile; }

class BaseGeneProgramCode : public ::testing::TestWithParam<ProgramCodeCase> {};

// Traced: "klnb07c.DLL" gives "KLNB07", "KLNB07.so" stays "KLNB07", "VARB0512C.so" gives
// "VARB0512" and "ABC.so" stays "ABC". ServerClass appends "S.Class1" to the program code.
TEST_P(BaseGeneProgramCode, ComesFromTheLibraryName) {
    std::unique_ptr<TfrmBaseGene, void (*)(TfrmBaseGene*)> form(New<TfrmBaseGene>(nullptr),
                                                                [](TfrmBaseGene* f) { delete f; });
    form->SetModuleFile(GetParam().moduleFile);
    // The result of InitFromHost is not checked here. Only the derived names are checked.
    form->InitFromHost(StartParams());
    EXPECT_EQ(form->ProgramCode, GetParam().programCode);
    EXPECT_EQ(form->ServerClass, std::string(GetParam().programCode) + "S.Class1");
}

INSTANTIATE_TEST_SUITE_P(Names, BaseGeneProgramCode,
                         ::testing::Values(ProgramCodeCase{"/opt/qmx/KLNB07C.so", "KLNB07"},
                                           ProgramCodeCase{"/opt/qmx/klnb07c.DLL", "KLNB07"},
                                           ProgramCodeCase{"/opt/qmx/KLNB07.so", "KLNB07"},
                                           ProgramCodeCase{"/opt/qmx/ABC.so", "ABC"},
                                           ProgramCodeCase{"/opt/qmx/VARB0512C.so", "VARB0512"}));

// With a module file that is not a library, the form starts at once with built-in values: user
// 796, company and data source DODaza60, and program code KLNB07 taken from "KLNB07CX". A later
// InitFromHost is refused.
TEST(BaseGeneStandAlone, AFileThatIsNoLibraryStartsTheFormWithTestParameters) {
    std::unique_ptr<TfrmBaseGene, void (*)(TfrmBaseGene*)> form(New<TfrmBaseGene>(nullptr),
                                                                [](TfrmBaseGene* f) { delete f; });
    form->SetModuleFile("/opt/qmx/KLNB07CX");
    EXPECT_FALSE(form->IsLibraryModule());
    EXPECT_EQ(form->UserId, "796");
    EXPECT_EQ(form->CompanyId, "DODaza60");
    EXPECT_EQ(form->DataSource, "DODaza60");
    EXPECT_EQ(form->ProgramCode, "KLNB07");
    // The host's own parameters come too late.
    EXPECT_FALSE(form->InitFromHost(StartParams()));
}

// Empty, null, a number, a text and an empty array are all ignored. Interactive and AutoRun keep
// the values set just before, nothing reaches ApplyHostData, and OK is never pressed.
TEST_F(BaseGeneContract, HostParametersThatAreNoNonEmptyArrayAreIgnored) {
    form_->Interactive = false;
    form_->AutoRun = true;
    for (const Variant& value : {Variant(), Variant::Null(), Variant(1), Variant("1"), VarArrayOf(std::vector<Variant>{})}) {
        form_->ApplyHostParams(value);
        EXPECT_FALSE(form_->Interactive) << VarTypeName(value.Type());
        EXPECT_TRUE(form_->AutoRun);
    }
    EXPECT_TRUE(form_->hostData.empty());
    EXPECT_EQ(okClicks_, 0);
}

// A state record whose rows name controls: rows [[0, name], ...], values [...].
Variant StateRecord(std::initializer_list<const char*> names) {
    // Each name gives a row [0, name] and a matching value "v". The record is [rows, values].
    std::vector<Variant> rows;
    std::vector<Variant> values;
    for (const char* name : names) {
        rows.push_back(Params({Variant(0), Variant(name)}));
        values.push_back(Variant("v"));
    }
    return Params({VarArrayOf(rows), VarArrayOf(values)});
}

struct CommandCase {
    std::int32_t command;
    bool interactive;
    int okClicks;
    bool runsHostCommand;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << "command " << c.command; }

class BaseGeneHostCommand : public BaseGeneContract, public ::testing::WithParamInterface<CommandCase> {};

// The parameters are [command, [true, record]], where true marks a state record. Per the cases, 0
// presses nothing, 1 presses OK once, 2 presses OK and turns Interactive off, and 5 turns
// Interactive off and passes the command to RunHostCommand without pressing OK. AutoRun is on for
// every non-zero command.
TEST_P(BaseGeneHostCommand, AcceptedStateRecordRunsAsTheCommandSays) {
    const CommandCase& c = GetParam();
    form_->ApplyHostParams(Params({Variant(c.command), Params({Variant(true), StateRecord({"edName"})})}));
    EXPECT_EQ(form_->Interactive, c.interactive);
    EXPECT_EQ(form_->AutoRun, c.command != 0);
    EXPECT_EQ(okClicks_, c.okClicks);
    EXPECT_EQ(form_->hostCommands, c.runsHostCommand ? std::vector<std::int32_t>{c.command}
                                                     : std::vector<std::int32_t>{});
    EXPECT_TRUE(form_->MsgCodes.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, BaseGeneHostCommand,
                         ::testing::Values(CommandCase{0, true, 0, false}, CommandCase{1, true, 1, false},
                                           CommandCase{2, false, 1, false}, CommandCase{5, false, 0, true}));

// A single unknown name refuses the whole record with "W;000014; ", even though edName exists.
// AutoRun stays off and OK is not pressed.
TEST_F(BaseGeneContract, StateRecordNamingAMissingControlIsRejected) {
    form_->ApplyHostParams(Params({Variant(1), Params({Variant(true), StateRecord({"edName", "edNowhere"})})}));
    EXPECT_EQ(form_->MsgCodes, "W;000014; ");
    EXPECT_FALSE(form_->AutoRun);
    EXPECT_EQ(okClicks_, 0);
    // A control without an input property (the button) does not carry state either.
    form_->ShowMessageCode("");
    form_->ApplyHostParams(Params({Variant(1), Params({Variant(true), StateRecord({"btnOk"})})}));
    EXPECT_EQ(form_->MsgCodes, "W;000014; ");
    EXPECT_EQ(okClicks_, 0);
}

TEST_F(BaseGeneContract, HostDataThatIsNoStateRecordGoesToTheDescendant) {
    // What the controller builds for SetParam(5, value): [False, value].
    const Variant data = Params({Variant(7), Variant("x")});
    // With false as the first element of the option pair, the data reaches ApplyHostData
    // unchanged. A false command leaves Interactive on and AutoRun off.
    form_->ApplyHostParams(Params({Variant(false), Params({Variant(false), data})}));
    ASSERT_EQ(form_->hostData.size(), 1u);
    EXPECT_EQ(form_->hostData[0], data);
    EXPECT_TRUE(form_->Interactive);
    EXPECT_FALSE(form_->AutoRun);
    EXPECT_EQ(okClicks_, 0);

    form_->acceptHostData = false;
    // When the descendant refuses the data, command 1 neither sets AutoRun nor presses OK.
    form_->ApplyHostParams(Params({Variant(1), Params({Variant(false), data})}));
    EXPECT_FALSE(form_->AutoRun);
    EXPECT_EQ(okClicks_, 0);
}

TEST_F(BaseGeneContract, ClosingFreesTheFormWithTheResultReadableInItsDestroyEvent) {
    form_->ResultCode = 1;
    form_->ResultData = Params({Variant("job"), Variant(42)});
    form_->Show();
    // Close does not free the form at once. The free happens during the next ProcessMessages,
    // after OnHide has run.
    form_->Close();
    EXPECT_EQ(watch_->destroyed, 0);
    Application->ProcessMessages();
    EXPECT_EQ(watch_->destroyed, 1);
    EXPECT_TRUE(watch_->destroyingFlagSet);
    EXPECT_EQ(watch_->resultCode, 1);
    EXPECT_EQ(watch_->resultData, Params({Variant("job"), Variant(42)}));
    // The shown form was hidden before it went.
    EXPECT_EQ(watch_->hiddenBeforeDestroy, 1);
}

// The handler closes the form inside the modal call and answers mrNone. ShowModal then answers
// mrCancel after one hide, and the form is freed on the next events.
TEST_F(BaseGeneContract, ModalFormClosedByTheUserAnswersCancelAndFreesItself) {
    Application->SetModalHandler([](TCustomForm& shown) {
        shown.Close();
        return mrNone;
    });
    EXPECT_EQ(form_->ShowModal(), mrCancel);
    EXPECT_EQ(watch_->hidden, 1);
    Application->ProcessMessages();
    EXPECT_EQ(watch_->destroyed, 1);
}

// Deleting a form that was never shown runs OnDestroy but not OnHide.
TEST_F(BaseGeneContract, FreeingAHiddenFormRunsNoHideEvent) {
    delete form_;
    EXPECT_EQ(watch_->destroyed, 1);
    EXPECT_EQ(watch_->hidden, 0);
}

} // namespace
