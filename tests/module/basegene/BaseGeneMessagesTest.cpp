// Coded messages: texts from the host, the message record, formatting and its fall-back, the
// dialog's buttons and captions.
#include <map>

#include "GeneFixture.h"
#include "forms/BaseGeneU.h"
#include "lib/LibStrsText.h"
#include "qmx/Dispatch.h"
#include "qmx/toolkit/BitBtn.h"

namespace qmx::test {
namespace {

// A host whose message texts the test sets.
class TextHost : public DispatchObject {
public:
    // The key is the type letter followed by the number, so "E" and "000013" give "E000013".
    // Unknown keys answer "?", and every key asked for is recorded in asked.
    TextHost() {
        DefineMethod("GetMessage", [this](DispatchArgs& args) {
            const std::string key = args.at(0).AsString() + args.at(1).AsString();
            asked.push_back(key);
            const auto found = texts.find(key);
            return Variant(found == texts.end() ? std::string("?") : found->second);
        });
    }
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;
};

class Messages : public GeneFixture {
protected:
    // The demo gives the Chinese interface that the caption checks rely on. Setting HostObject
    // makes the form take its message texts from this test's map.
    void SetUp() override {
        GeneFixture::SetUp();
        MakeDemo(); // a Chinese interface
        NewForm("frmKlnb07", "/m/KLNB07C.so", false);
        form_->SetCaption("Invoice drafts");
        host = std::make_shared<TextHost>();
        host->texts = {{"I000004", "Job number: %s"}, {"E000013", "Bad value %s"}, {"W000002", "%s needs %d rows"},
                       {"D000100", "Save %s?"}, {"R000200", "Done"}};
        form_->HostObject = Variant(DispatchPtr(host));
    }
    std::shared_ptr<TextHost> host;
};

// A minus sign on the number means record only. The host is asked without the sign ("I000004"),
// and "done" fills the %s.
TEST_F(Messages, ANegativeNumberIsRecordedNotShown) {
    form_->ShowMessageCode("I;-000004;done");
    EXPECT_EQ(form_->MsgCodes, "I;-000004;done; ");
    EXPECT_EQ(form_->MsgTexts, "Job number: done; ");
    EXPECT_EQ(host->asked, std::vector<std::string>{"I000004"});
    EXPECT_TRUE(dialogs_.empty());
}

// Error codes are shown with a single OK button. MsgCodes gains every code, while MsgTexts keeps
// each distinct text once; an empty code clears both.
TEST_F(Messages, AShownCodeIsRecordedAndShownWithOKAlone) {
    form_->ShowMessageCode("E;000013;abc");
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].Text, "Bad value abc");
    EXPECT_EQ(dialogs_[0].Buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(form_->MsgCodes, "E;000013;abc; ");
    // The same text again is recorded once among the texts.
    form_->ShowMessageCode("E;000013;abc");
    EXPECT_EQ(form_->MsgCodes, "E;000013;abc; E;000013;abc; ");
    EXPECT_EQ(form_->MsgTexts, "Bad value abc; ");
    form_->ShowMessageCode("");
    EXPECT_EQ(form_->MsgCodes, "");
    EXPECT_EQ(form_->MsgTexts, "");
}

// Surrounding blanks and line ends are trimmed. Each call adds the code E;-1, but the trimmed text
// is stored once. A text of blanks clears both records, like an empty code.
TEST_F(Messages, ErrorTextsAreRecordedTrimmedAndOnce) {
    form_->RecordErrorText("  disk full \r\n");
    form_->RecordErrorText("disk full");
    EXPECT_EQ(form_->MsgCodes, "E;-1; E;-1; ");
    EXPECT_EQ(form_->MsgTexts, "disk full; ");
    EXPECT_TRUE(dialogs_.empty());
    form_->RecordErrorText("   ");
    EXPECT_EQ(form_->MsgCodes, "");
    EXPECT_EQ(form_->MsgTexts, "");
}

// %d cannot take the string "3", so the raw text is kept, followed by \r and the ten arguments
// separated by semicolons, the eight empty ones included.
TEST_F(Messages, TextsThatDoNotFitTheirArgumentsFallBackToTheArgumentList) {
    form_->ShowMessageCode("W;-000002;Buyers;3");
    EXPECT_EQ(form_->MsgTexts, "%s needs %d rows\rBuyers;3;;;;;;;;;; ");
}

// Ten arguments after the type and number are the limit; an eleventh raises EMessageCodeError.
TEST_F(Messages, MoreThanTenArgumentsAreRefused) {
    EXPECT_THROW(form_->ShowMessageCode("I;-000004;1;2;3;4;5;6;7;8;9;10;11"), EMessageCodeError);
    EXPECT_NO_THROW(form_->ShowMessageCode("I;-000004;1;2;3;4;5;6;7;8;9;10"));
}

// While Cancel has the focus, coded messages and error texts are neither shown nor recorded.
TEST_F(Messages, NothingIsRecordedWhileCancelHasTheFocus) {
    form_->Show();
    form_->btnCancel->SetFocus();
    ASSERT_EQ(form_->ActiveControl(), form_->btnCancel);
    form_->ShowMessageCode("E;000013;abc");
    form_->RecordErrorText("lost");
    EXPECT_EQ(form_->MsgCodes, "");
    EXPECT_TRUE(dialogs_.empty());
}

// press_ chooses the button the fixture's dialog answers with. Letter D gives Yes/No/Cancel unless
// buttons are passed, as mbAbortRetryIgnore is below.
TEST_F(Messages, ShowMessageIdButtonsByTypeOrAsGiven) {
    press_ = "No";
    EXPECT_EQ(form_->ShowMessageId("D", "000100", {Variant("scheme")}, 0), mrNo);
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].Text, "Save scheme?");
    EXPECT_EQ(dialogs_[0].Buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    // Chinese captions on a Chinese interface.
    EXPECT_EQ(dialogs_[0].Captions[1], LocalButtonCaption("No"));
    EXPECT_NE(dialogs_[0].Captions[1], "&No");

    press_ = "Retry";
    EXPECT_EQ(form_->ShowMessageId("R", "000200", {}, -1, mbAbortRetryIgnore), mrRetry);
    EXPECT_EQ(dialogs_[1].Buttons, (std::vector<std::string>{"Abort", "Retry", "Ignore"}));
    // Not recorded; a text that does not fit raises.
    EXPECT_EQ(form_->MsgCodes, "");
    // Unlike ShowMessageCode, ShowMessageId raises when the text does not fit: here "b" meets %d.
    EXPECT_THROW(form_->ShowMessageId("W", "000002", {Variant("a"), Variant("b")}, 1), EMessageFormatError);
}

// A separate probe is created under code page 437. There W gives OK and Cancel with the toolkit's
// own captions, and the text is filled normally.
TEST_F(Messages, EnglishInterfaceKeepsTheToolkitsCaptions) {
    reference::DemoOptions options;
    options.UICodePage = "437";
    const ScopedDemo englishDemo(options);
    auto* english = New<TGeneProbe>(nullptr);
    english->SetName("frmKlnb07");
    english->HostObject = Variant(DispatchPtr(host));
    ASSERT_EQ(english->UICodePage(), "437");
    english->ShowMessageId("W", "000002", {Variant("a"), Variant(2)}, 1);
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].Text, "a needs 2 rows");
    EXPECT_EQ(dialogs_[0].Buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(dialogs_[0].Captions[0], "OK");
    delete english;
}

} // namespace
} // namespace qmx::test
