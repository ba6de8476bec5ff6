// Start-up from the host's parameters, the host's services, the application server and the
// host's later parameters, with the reference system object and server in a demo environment.
#include <QString>

#include "GeneFixture.h"
#include "qmx/CodePage.h"
#include "qmx/Dispatch.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/MaskEdit.h"
#include "qmx/toolkit/SocketConnection.h"
#include "qmx/toolkit/TabSheet.h"

namespace qmx::test {
namespace {

using StartUp = GeneFixture;

// Turns a UTF-8 literal into the GB2312 bytes the form holds, so expectations compare with the
// form's own text.
std::string Gb936(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }

TEST_F(StartUp, FiveParametersAndTheRightFormNameConnectToTheInProcessServer) {
    MakeDemo();
    NewForm();
    ASSERT_TRUE(form_->InitFromHost(StartParams()));
    Application->ProcessMessages();
    ASSERT_TRUE(Alive());
    EXPECT_TRUE(dialogs_.empty()) << DialogTexts()[0];
    EXPECT_EQ(form_->MsgCodes, "");
    EXPECT_EQ(form_->HostWindow, 77u);
    EXPECT_EQ(form_->UserId, "796");
    EXPECT_EQ(form_->CompanyId, "DODaza60");
    EXPECT_EQ(form_->DataSource, "DODaza60");
    EXPECT_EQ(form_->ProgramCode, "KLNB07");
    EXPECT_EQ(form_->ServerClass, "KLNB07S.Class1");
    EXPECT_EQ(form_->ProgramName, Gb936("销项发票底稿导出"));
    EXPECT_EQ(form_->SystemTitle, Gb936("诺维克演示公司"));
    EXPECT_EQ(form_->Caption(), form_->ProgramName + "[" + form_->SystemTitle + "]");
    EXPECT_EQ(form_->ProductId, 60);
    EXPECT_FALSE(form_->Counter.IsEmpty());
    EXPECT_FALSE(form_->Validator.IsEmpty());
    EXPECT_TRUE(form_->LookupWindow.IsEmpty()) << "the base form does not ask for the lookup window";
    EXPECT_TRUE(form_->InProcServer);
    EXPECT_TRUE(form_->ServerObject.IsDispatch());
    EXPECT_EQ(form_->MainMidas->Address(), "127.0.0.1");
    EXPECT_EQ(form_->MainMidas->Port(), 211);
    EXPECT_FALSE(form_->Visible());
    // Once only.
    EXPECT_FALSE(form_->InitFromHost(StartParams()));
}

// With three parameters the company is read but the host window stays 0. The shortage message is
// shown when recorded and again before the connection failure; the form stays alive until pending
// messages are processed.
TEST_F(StartUp, ThreeParametersAreTakenButTheFormGoes) {
    MakeDemo();
    NewForm();
    EXPECT_FALSE(form_->InitFromHost(StartParams(3)));
    EXPECT_EQ(form_->HostWindow, 0u);
    EXPECT_EQ(form_->CompanyId, "DODaza60");
    // The recorded message comes again before the connection's failure.
    EXPECT_EQ(DialogTexts(), (std::vector<std::string>{"启动参数不足!", "启动参数不足!",
                                                       "无法连接应用服务器, 程序即将关闭!"}));
    EXPECT_EQ(form_->MsgCodes, "E;000038; E;000006; ");
    EXPECT_TRUE(Alive());
    Application->ProcessMessages();
    EXPECT_FALSE(Alive());
}

// With two parameters the shortage code comes first, and a read failure is recorded as E;-1 after
// it.
TEST_F(StartUp, TooFewToReadIsAnErrorRecorded) {
    MakeDemo();
    NewForm();
    EXPECT_FALSE(form_->InitFromHost(StartParams(2)));
    EXPECT_EQ(form_->MsgCodes.substr(0, 10), "E;000038; ");
    EXPECT_NE(form_->MsgCodes.find("E;-1; "), std::string::npos);
    Application->ProcessMessages();
    EXPECT_FALSE(Alive());
}

// frmBaseGene belongs to no program here: InitFromHost still returns true, but it shows the
// wrong-form message, makes no server connection, and the form goes.
TEST_F(StartUp, AFormOfAnotherProgramGoesWithoutConnecting) {
    MakeDemo();
    NewForm("frmBaseGene");
    EXPECT_TRUE(form_->InitFromHost(StartParams()));
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"此窗体不属于当前程序!"});
    EXPECT_TRUE(form_->ServerObject.IsEmpty());
    Application->ProcessMessages();
    EXPECT_FALSE(Alive());
}

// FRMkLnSomething is accepted, so the check ignores case and does not require the full name
// frmKlnb07.
TEST_F(StartUp, TheFormNameIsComparedWithoutRegardToCase) {
    MakeDemo();
    NewForm("FRMkLnSomething");
    EXPECT_TRUE(form_->InitFromHost(StartParams()));
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_TRUE(form_->ServerObject.IsDispatch());
}

// The client settings name an address that cannot be reached. The failure is recorded as E;-1 with
// the address in its text, followed by the connection error, and only the latter is shown.
TEST_F(StartUp, ARemoteServerThatCannotBeReachedClosesTheForm) {
    MakeDemo();
    demo_->WriteFile("client/TaskoraC.ini", "[Server Information]\nComputerName=192.0.2.7\nServerPort=211\n");
    NewForm();
    EXPECT_FALSE(form_->InitFromHost(StartParams()));
    EXPECT_FALSE(form_->InProcServer);
    EXPECT_EQ(form_->MsgCodes, "E;-1; E;000006; ");
    EXPECT_NE(form_->MsgTexts.find("192.0.2.7"), std::string::npos) << form_->MsgTexts;
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"无法连接应用服务器, 程序即将关闭!"});
    Application->ProcessMessages();
    EXPECT_FALSE(Alive());
}

// Without a demo there is no host text, so the fall-back names the type and ID. ProductId keeps 3,
// and Counter, Validator and ProgramName stay empty.
TEST_F(StartUp, WithoutAnyConfigurationThereIsNoServer) {
    // No demo: no registry, no client settings, no address.
    NewForm("frmKlnb07", "/opt/qmx/KLNB07C.so", false);
    EXPECT_FALSE(form_->InitFromHost(StartParams()));
    // Without a host the message still says which one it is.
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Can not Get Message\rType= E, ID= 000006 "});
    EXPECT_TRUE(form_->Counter.IsEmpty());
    EXPECT_TRUE(form_->Validator.IsEmpty());
    EXPECT_EQ(form_->ProgramName, "");
    EXPECT_EQ(form_->ProductId, 3);
}

// Names match without regard to case. A cached value wins, a cached empty value falls back to the
// fixed label, and unknown or empty names give "".
TEST_F(StartUp, SystemParametersAndTheirFixedLabels) {
    MakeDemo();
    NewForm();
    ASSERT_TRUE(form_->InitFromHost(StartParams()));
    EXPECT_EQ(form_->GetSysParam("Sys007"), Gb936("品牌"));            // cached value first
    EXPECT_EQ(form_->GetSysParam("sys009"), Gb936("商品分类方式三")); // cached but empty
    EXPECT_EQ(form_->GetSysParam("SYS010"), Gb936("商品分类方式四")); // not cached
    EXPECT_EQ(form_->GetSysParam("SYS011"), "");
    EXPECT_EQ(form_->GetSysParam(""), "");
    EXPECT_EQ(form_->DateSep(), "/");
    EXPECT_EQ(form_->DateStyle(), 1);
}

TEST_F(StartUp, EnglishInterfaceLabelsAndProgramName) {
    reference::DemoOptions english;
    english.UICodePage = "437";
    MakeDemo(english);
    NewForm();
    ASSERT_TRUE(form_->InitFromHost(StartParams()));
    EXPECT_EQ(form_->GetSysParam("sys009"), "Inv.Cate.3");
    EXPECT_EQ(form_->GetSysParam("SYS010"), "Inv.Cate.4");
    EXPECT_EQ(form_->ProgramName, "Export of Sales Invoice Drafts");
}

// A module file without a library suffix puts the form in program mode at once. It finds its
// company, host and server by itself, marks the caption, and stays alive.
TEST_F(StartUp, StandAloneModeStartsItselfAndMarksTheCaption) {
    MakeDemo();
    form_ = New<TGeneProbe>(nullptr);
    form_->SetName("frmKlnb07");
    form_->OnDestroy = TNotifyEvent(nullptr, [this](TObject*) { ++destroyed_; });
    form_->SetModuleFile("/opt/qmx/KLNB07C");
    EXPECT_TRUE(dialogs_.empty()) << DialogTexts()[0];
    EXPECT_EQ(form_->CompanyId, "DODaza60");
    EXPECT_EQ(form_->ProgramCode, "KLNB07");
    EXPECT_TRUE(form_->HostObject.IsDispatch());
    EXPECT_TRUE(form_->ServerObject.IsDispatch());
    EXPECT_NE(Utf8(form_->Caption()).find("[您现在运行的是Exe版本!]"), std::string::npos);
    Application->ProcessMessages();
    EXPECT_TRUE(Alive());
}

// CallValidator fills row and returns true only when the table has the key. It returns false for
// an unknown key and when Validator is empty.
TEST_F(StartUp, ValidatorChecksTablesAndAnswersFalseWithoutOne) {
    MakeDemo();
    NewForm();
    ASSERT_TRUE(form_->InitFromHost(StartParams()));
    Variant row;
    EXPECT_TRUE(form_->CallValidator("ADMMB", "01", false, row, VarArrayOf({Variant("KLNB07")})));
    ASSERT_TRUE(VarIsArray(row));
    EXPECT_EQ(row[0].AsString(), Gb936("销项发票底稿导出"));
    EXPECT_FALSE(form_->CallValidator("ADMMB", "01", false, row, VarArrayOf({Variant("NOSUCH")})));
    form_->Validator = Variant();
    EXPECT_FALSE(form_->CallValidator("ADMMB", "01", false, row, VarArrayOf({Variant("KLNB07")})));
}

// A host object that records the help it is asked for.
class HelpHost : public DispatchObject {
public:
    // CallHelp receives the pair [subsystem, topic] as its first argument and records it as
    // "subsystem/topic".
    HelpHost() {
        DefineMethod("CallHelp", [this](DispatchArgs& args) {
            calls.push_back(args.at(0)[0].AsString() + "/" + args.at(0)[1].AsString());
            return Variant();
        });
    }
    std::vector<std::string> calls;
};

// F1 asks the host for help on HelpRequest's topic; KLNX07 has no topic, so no call is made. Each
// form is deleted in the loop, and pending messages are processed at the end.
TEST_F(StartUp, F1CallsTheHostsHelpOnTheProgramsTopic) {
    struct Case {
        const char* file;
        const char* call; // "" for none
    } const cases[] = {{"/m/KLNB07C.so", "KLN/13070000"}, {"/m/KLNAB5C.so", "KLN/63B50000"}, {"/m/KLNX07C.so", ""}};
    for (const Case& c : cases) {
        auto host = std::make_shared<HelpHost>();
        auto* form = New<TGeneProbe>(nullptr);
        form->HostObject = Variant(DispatchPtr(host));
        form->SetModuleFile(c.file);
        form->InitFromHost(StartParams());
        Word key = VK_F1;
        form->FormKeyDown(form, key, {});
        EXPECT_EQ(host->calls, c.call[0] ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.file;
        delete form;
    }
    Application->ProcessMessages();
}

// Host parameters are [command, [isState, data]], and a state record is [[rows of (0, control
// name)], [values]]. Commands 0 and false stay interactive and run nothing; 1 runs by clicking OK;
// 2 does the same without interaction; 5 is passed on as a host command without a click.
TEST_F(StartUp, HostParametersApplyStateRecordsAndRunAsCommanded) {
    MakeDemo();
    NewForm();
    ASSERT_TRUE(form_->InitFromHost(StartParams()));
    int okClicks = 0;
    form_->btnOk->OnClick = TNotifyEvent(nullptr, [&](TObject*) { ++okClicks; });
    auto row = [](const char* name) { return VarArrayOf({Variant(0), Variant(name)}); };
    const Variant good = VarArrayOf({VarArrayOf({row("edPrintDate")}), VarArrayOf({Variant("20260101")})});
    // This record names edMissing, a control the form lacks, so the form shows the mismatch
    // message and runs nothing.
    const Variant bad = VarArrayOf({VarArrayOf({row("edPrintDate"), row("edMissing")}), VarArrayOf({Variant(1), Variant(2)})});
    auto params = [](Variant command, bool isState, const Variant& data) {
        return VarArrayOf({command, VarArrayOf({Variant(isState), data})});
    };
    struct Case {
        Variant command;
        bool goodRecord;
        bool interactive;
        bool autoRun;
        int clicks;
        std::vector<std::int32_t> commands;
        std::size_t dialogs;
    } const cases[] = {
        {Variant(0), true, true, false, 0, {}, 0},
        {Variant(false), true, true, false, 0, {}, 0},
        {Variant(1), true, true, true, 1, {}, 0},
        {Variant(2), true, false, true, 1, {}, 0},
        {Variant(5), true, false, true, 0, {5}, 0},
        {Variant(1), false, true, false, 0, {}, 1},
        {Variant(5), false, false, false, 0, {}, 1},
    };
    for (const Case& c : cases) {
        okClicks = 0;
        // Each case starts from cleared clicks, commands and dialogs, so counts belong to that
        // case alone.
        form_->hostCommands.clear();
        dialogs_.clear();
        form_->ApplyHostParams(params(c.command, true, c.goodRecord ? good : bad));
        const std::string what = c.command.AsString() + (c.goodRecord ? " good" : " bad");
        EXPECT_EQ(form_->Interactive, c.interactive) << what;
        EXPECT_EQ(form_->AutoRun, c.autoRun) << what;
        EXPECT_EQ(okClicks, c.clicks) << what;
        EXPECT_EQ(form_->hostCommands, c.commands) << what;
        ASSERT_EQ(dialogs_.size(), c.dialogs) << what;
        if (c.dialogs) {
            EXPECT_EQ(DialogTexts()[0], "主机传来的状态记录与窗体不符, 不予执行!");
        }
    }
    // Host data that is no state record: this class takes none, and nothing runs.
    okClicks = 0;
    // isState false: the data is not taken as a state record, so nothing runs.
    form_->ApplyHostParams(params(Variant(1), false, VarArrayOf({Variant(1)})));
    EXPECT_FALSE(form_->AutoRun);
    EXPECT_EQ(okClicks, 0);
    // Anything but a non-empty array is ignored.
    form_->Interactive = false;
    // A scalar and an empty array are both ignored, so Interactive keeps the false set just above.
    form_->ApplyHostParams(Variant(1));
    form_->ApplyHostParams(VarArrayCreate({{0, -1}}));
    EXPECT_FALSE(form_->Interactive);
}

TEST_F(StartUp, UserRightsGiveLookupFlagsAndTheRestriction) {
    NewForm("frmKlnb07", "/m/KLNB07C.so", false);
    const Variant counted = VarArrayOf({Variant(2), Variant("C0001"), Variant("C0003")});
    // The fourth comma field of element 1 holds the flags; the N in seventh place clears flag A.
    // Element 4 and the counted list form the restriction, with each part followed by \x03.
    form_->ApplyUserRights(VarArrayOf({Variant(), Variant("a,b,c,YYYYYYNY"), Variant(), Variant(), Variant("COPMA"), counted}));
    EXPECT_FALSE(form_->LookupFlagA);
    EXPECT_TRUE(form_->LookupFlagB);
    EXPECT_EQ(form_->BaseLimitText, u"COPMA\x03" u"2\x03" u"C0001\x03" u"C0003\x03");
    // A field too short for its flag gives true.
    form_->ApplyUserRights(VarArrayOf({Variant(), Variant("a,b,c,YYY"), Variant(), Variant(), Variant(""), counted}));
    EXPECT_TRUE(form_->LookupFlagA);
    EXPECT_TRUE(form_->LookupFlagB);
}

} // namespace
} // namespace qmx::test
