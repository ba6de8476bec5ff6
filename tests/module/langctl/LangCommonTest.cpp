// The language folder after the installation and interface code page, and single texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "TaskoraInstall.h"
#include "language/LangCommon.h"

namespace qmx {
namespace {

using testing::TaskoraInstall;

// Gives each test an installation through TaskoraInstall. The tests then reach that installation
// only through GetLanguageFolder and LookupLangText.
class LangCommonTest : public ::testing::Test {
protected:
    // Runs before each test, so every case starts from the installation that UseFolder sets up.
    void SetUp() override { install.UseFolder(); }

    // Writes the same [CodePage] section, with CRLF line ends, into both the client ini file and
    // the server ini file, so dtClient and dtServer see the same interface code page.
    void SetUICodePage(const std::string& codePage) {
        install.WriteFile("TaskoraC.ini", "[CodePage]\r\nUICodePage=" + codePage + "\r\n");
        install.WriteFile("TaskoraS.ini", "[CodePage]\r\nUICodePage=" + codePage + "\r\n");
    }
    // Builds the folder expected for a language code, with the trailing slash that
    // GetLanguageFolder returns. For example, "CHS" gives Folder() + "MultiLanguage/CHS/".
    std::string Folder(const std::string& code) const { return install.Folder() + "MultiLanguage/" + code + "/"; }

    TaskoraInstall install;
};

// Each code page is checked before and after its folder exists. Folders from earlier cases are
// left in place, so the empty answer for 1252 shows that the code page mapping decides the result,
// not which folders exist.
TEST_F(LangCommonTest, FolderFollowsInterfaceCodePageAndMustExist) {
    struct Case {
        std::string uiCodePage, code;
    };
    for (const Case& c : {Case{"936", "CHS"}, Case{"950", "CHT"}, Case{"437", "ENG"}}) {
        SCOPED_TRACE(c.uiCodePage);
        SetUICodePage(c.uiCodePage);
        EXPECT_EQ(GetLanguageFolder(dtClient), "") << "folder not there yet";
        // The empty file "keep" only serves to make the folder exist.
        install.WriteFile("MultiLanguage/" + c.code + "/keep", "");
        EXPECT_EQ(GetLanguageFolder(dtClient), Folder(c.code));
        EXPECT_EQ(GetLanguageFolder(dtServer), Folder(c.code));
    }
    // A code page without a language, even with folders present.
    SetUICodePage("1252");
    EXPECT_EQ(GetLanguageFolder(dtClient), "");
}

TEST_F(LangCommonTest, FolderEmptyWithoutInstallation) {
    SetUICodePage("936");
    install.WriteFile("MultiLanguage/CHS/keep", "");
    // With no registry values there is no installation path, so even an existing CHS folder gives
    // an empty answer.
    install.SetRegistryValues({});
    EXPECT_EQ(GetLanguageFolder(dtClient), "");
    // A registry value of the wrong type is no installation either, not an error.
    install.SetRegistryValues({"\"ClientPath\"=dword:00000001"});
    EXPECT_EQ(GetLanguageFolder(dtClient), "");
}

TEST_F(LangCommonTest, ServerSideUsesServerPath) {
    // ClientPath points at a folder that does not exist, while ServerPath is the installation
    // folder. As a result only dtServer finds the CHT folder.
    install.SetRegistryValues({"\"ClientPath\"=\"/nonexistent-client/\"", "\"ServerPath\"=\"" + install.Folder() + "\""});
    SetUICodePage("950");
    install.WriteFile("MultiLanguage/CHT/keep", "");
    EXPECT_EQ(GetLanguageFolder(dtServer), Folder("CHT"));
    EXPECT_EQ(GetLanguageFolder(dtClient), "");
}

TEST_F(LangCommonTest, LookupLangTextAnswersMsgOrDefault) {
    SetUICodePage("936");
    // The first Cells00 holds the text. Cells10 is nested inside Group and is still found. NoMsg
    // has no Msg attribute. The second Cells00 must not override the first.
    install.WriteFile("MultiLanguage/CHS/TfrmNotify.Lng",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<frmNotify><Cells00 Msg=\"接收者\"/><Group><Cells10 Msg=\"\"/></Group>"
                      "<NoMsg Caption=\"x\"/><Cells00 Msg=\"second\"/></frmNotify>");
    // The Cells00 element is never closed, so the file cannot be parsed and every lookup in it
    // falls back to the default.
    install.WriteFile("MultiLanguage/CHS/TfrmBroken.Lng", "<frmBroken><Cells00 Msg=\"x\"></frmBroken>");
    struct Case {
        const char* className;
        const char* key;
        std::string expected;
    };
    // The expected text is converted from UTF-8 to GB2312 because the 936 interface answers in
    // that code page. An unknown class, an empty key and a malformed key all give the default.
    const Case cases[] = {
        {"TfrmNotify", "Cells00", Utf8ToAnsi("接收者", CP_GB2312)}, // the first element of the name
        {"TfrmNotify", "Cells10", ""},                              // an empty Msg is a text
        {"TfrmNotify", "NoMsg", "dflt"},
        {"TfrmNotify", "Missing", "dflt"},
        {"TfrmNotify", "", "dflt"},
        {"TfrmNotify", "bad key]", "dflt"},
        {"TfrmNone", "Cells00", "dflt"},
        {"TfrmBroken", "Cells00", "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "/" + c.key);
        EXPECT_EQ(LookupLangText(dtClient, c.className, c.key, "dflt"), c.expected);
    }
}

// Each file declares its own encoding, and the answer comes back in the code page of the chosen
// language folder: BIG5 bytes in gives BIG5 bytes out, and the same holds for GB2312.
TEST_F(LangCommonTest, LookupReadsDeclaredEncodingsIntoTheLanguagesCodePage) {
    SetUICodePage("950");
    const std::string big5 = Utf8ToAnsi("繁體中文", CP_BIG5);
    install.WriteFile("MultiLanguage/CHT/TfrmA.Lng",
                      "<?xml version=\"1.0\" encoding=\"BIG5\"?><frmA><Title Msg=\"" + big5 + "\"/></frmA>");
    EXPECT_EQ(LookupLangText(dtClient, "TfrmA", "Title", "dflt"), big5);

    SetUICodePage("936");
    const std::string gb = Utf8ToAnsi("简体中文", CP_GB2312);
    install.WriteFile("MultiLanguage/CHS/TfrmA.Lng",
                      "<?xml version=\"1.0\" encoding=\"GB2312\"?><frmA><Title Msg=\"" + gb + "\"/></frmA>");
    EXPECT_EQ(LookupLangText(dtClient, "TfrmA", "Title", "dflt"), gb);
}

// With no installation there is no language folder, so the bare name TfrmHere.Lng is resolved
// against the working directory.
TEST_F(LangCommonTest, WithoutFolderTheBareNameIsLookedUpInTheCurrentFolder) {
    install.SetRegistryValues({});
    install.WriteFile("TfrmHere.Lng", "<frmHere><Key Msg=\"here\"/></frmHere>");
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(install.Folder());
    const AnsiString text = LookupLangText(dtClient, "TfrmHere", "Key", "dflt");
    // The working directory is restored before the assertion, so later tests run in the original
    // directory whatever the result.
    std::filesystem::current_path(saved);
    EXPECT_EQ(text, "here");
}

} // namespace
} // namespace qmx
