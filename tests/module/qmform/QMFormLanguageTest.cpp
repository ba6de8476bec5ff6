// The root form's language files along its class chain, the one-time conversion of its
// interface and single language texts.
#include <gtest/gtest.h>

#include "QMFormTestKit.h"
#include "language/QmLangController.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Label.h"

namespace qmx {

const TClassInfo& TfrmQmBase::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TfrmQmBase>("TfrmQmBase", &inherited::StaticClassInfo()).Build();
    return info;
}

const TClassInfo& TfrmQmChild::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TfrmQmChild>("TfrmQmChild", &inherited::StaticClassInfo()).Build();
    return info;
}

namespace test {
namespace {

std::string Lng(const std::string& body) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body; }

// A GB2312 installation with language files for the classes of TfrmQmChild's chain and for the
// toolkit's form classes above it; TfrmQmBase has none.
class QMFormLanguage : public ::testing::Test {
protected:
    QMFormLanguage() : setup("936") {
        Write("TQMForm", "<frmQm Caption=\"root\"><lblA Caption=\"A-root\"/><lblB Caption=\"B-root\"/></frmQm>");
        Write("TfrmQmChild", "<frmQm><lblA Caption=\"A-child\"/></frmQm>");
        Write("TForm", "<frmQm><lblC Caption=\"C-toolkit\"/></frmQm>");
        Write("TCustomForm", "<frmQm><lblC Caption=\"C-toolkit\"/></frmQm>");
    }
    void TearDown() override {
        Application->OnException = nullptr;
        Application->ClearLastException();
    }

    void Write(const std::string& className, const std::string& body) {
        setup.install.WriteFile("MultiLanguage/CHS/" + className + ".Lng", Lng(body));
    }
    std::unique_ptr<TfrmQmChild> MakeForm() {
        return CreateQmForm<TfrmQmChild>([this](TfrmQmChild& f) {
            f.SetCaption("designed");
            for (const char* name : {"lblA", "lblB", "lblC"}) {
                auto* label = new TLabel(&f);
                label->SetName(name);
                label->SetParent(&f);
                label->SetCaption(name);
                labels.push_back(label);
            }
        });
    }
    std::vector<AnsiString> Captions(const TForm& form) const {
        return {form.Caption(), labels[0]->Caption(), labels[1]->Caption(), labels[2]->Caption()};
    }

    QmInstall setup;
    std::vector<TLabel*> labels;
};

TEST_F(QMFormLanguage, AppliesPackagesOfTheClassChainBaseFirst) {
    auto form = MakeForm();
    form->LoadFormLanguage(form.get());
    // The child's package comes last and wins; the missing TfrmQmBase file is skipped; the
    // toolkit's form classes have no package.
    EXPECT_EQ(Captions(*form), (std::vector<AnsiString>{"root", "A-child", "B-root", "lblC"}));
    EXPECT_EQ(form->LangController()->LangPackageName(), "TfrmQmChild");
}

TEST_F(QMFormLanguage, BelowBaseLeavesTheRootFormsPackageOut) {
    auto form = MakeForm();
    form->LoadFormLanguageBelowBase(form.get());
    EXPECT_EQ(Captions(*form), (std::vector<AnsiString>{"designed", "A-child", "lblB", "lblC"}));
}

TEST_F(QMFormLanguage, EachShowReadsTheFilesWhileLoadLanguageOnShowIsSet) {
    auto form = MakeForm();
    form->LoadLanguageOnShow = false;
    form->Show();
    form->Hide();
    EXPECT_EQ(labels[0]->Caption(), "lblA");

    form->LoadLanguageOnShow = true;
    form->Show();
    form->Hide();
    EXPECT_EQ(labels[0]->Caption(), "A-child");
    // The file as it is at the next show, although the package name is the same.
    Write("TfrmQmChild", "<frmQm><lblA Caption=\"A-changed\"/></frmQm>");
    labels[1]->SetCaption("lblB");
    form->Show();
    EXPECT_EQ(labels[0]->Caption(), "A-changed");
    EXPECT_EQ(labels[1]->Caption(), "B-root");
}

// A file that exists but cannot be read: the error reaches the application's handler, the form
// is shown and its OnShow runs.
TEST_F(QMFormLanguage, UnreadablePackageOnShowGoesToTheErrorHandler) {
    Write("TfrmQmChild", "<frmQm><lblA Caption=\"A-child\"></frmQm>");
    std::vector<AnsiString> errors;
    Application->OnException = TExceptionEvent(nullptr, [&](TObject*, const Exception& e) { errors.push_back(e.Message()); });
    auto form = MakeForm();
    bool shown = false;
    form->OnShow = TNotifyEvent(nullptr, [&](TObject*) { shown = true; });
    form->Show();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->Caption(), "root"); // the packages before it were applied
    // Called directly, the error reaches the caller.
    EXPECT_ANY_THROW(form->LoadFormLanguage(form.get()));
}

// A BIG5 interface converts the form once; a second conversion would turn BIG5 bytes again.
TEST(QMFormConvert, ConvertInterfaceOnceConvertsOnlyTheFirstTime) {
    QmInstall setup("950");
    TLabel* label = nullptr;
    auto form = CreateQmForm<TfrmQmChild>([&](TfrmQmChild& f) {
        label = new TLabel(&f);
        label->SetName("lblText");
        label->SetParent(&f);
        label->SetCaption(Gb("简体中文"));
    });
    ASSERT_EQ(form->UICodePage(), "950");
    EXPECT_EQ(form->SystemCodePage(), "936");
    form->ConvertInterfaceOnce();
    EXPECT_TRUE(form->InterfaceConverted);
    EXPECT_EQ(label->Caption(), Big5("簡體中文"));
    form->ConvertInterfaceOnce();
    EXPECT_EQ(label->Caption(), Big5("簡體中文"));
}

TEST(QMFormLangString, MessageTextOrDefaultConvertedOnRequest) {
    QmInstall setup("950");
    setup.install.WriteFile("MultiLanguage/CHT/TfrmQmChild.Lng",
                            Lng("<frmQm><msgFound Msg=\"found\"/><msgEmpty Msg=\"\"/></frmQm>"));
    auto form = CreateQmForm();
    struct Case {
        const char* key;
        bool convertDefault;
        AnsiString expected;
    };
    const Case cases[] = {
        {"msgFound", false, "found"},
        {"msgFound", true, "found"},
        {"msgEmpty", true, ""},
        {"msgMissing", false, Gb("简体")},
        {"msgMissing", true, Big5("簡體")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.convertDefault ? " converted" : ""));
        AnsiString text = "stale";
        form->GetLangString("TfrmQmChild", c.key, text, c.convertDefault, Gb("简体"));
        EXPECT_EQ(text, c.expected);
    }
    // Another class's file is not consulted.
    AnsiString text;
    form->GetLangString("TfrmOther", "msgFound", text, false, "dflt");
    EXPECT_EQ(text, "dflt");
}

} // namespace
} // namespace test
} // namespace qmx
