// A language file applied to a small form: captions, fonts, list lines, columns, items and
// nodes, the exclusion list, the load events, and files full of things that cannot apply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LangFiles.h"
#include "language/LanguageController.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/Form.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/ListBox.h"
#include "qmx/toolkit/ListView.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/TreeView.h"
#include "qmx/toolkit/WwDBComboBox.h"

namespace qmx {
namespace {

using testing::LangFiles;

// The controller is set to CP_GB2312, so applied texts arrive as GB2312 bytes; expectations are
// converted the same way.
AnsiString Gb(const char* utf8) { return Utf8ToAnsi(utf8, CP_GB2312); }

class LangApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created without owner and deleted in TearDown; each control made by Make is owned by the
        // form and freed with it.
        form = New<TForm>(nullptr);
        form->SetName("frmMain");
        form->SetCaption("Main");
        lblName = Make<TLabel>("lblName");
        lblName->SetCaption("Name");
        lbItems = Make<TListBox>("lbItems");
        lbItems->Items()->Add("one");
        lvList = Make<TListView>("lvList");
        for (const char* caption : {"c0", "c1", "c2"}) lvList->Columns()->Add()->SetCaption(caption);
        for (const char* caption : {"i0", "i1"}) lvList->Items()->Add()->SetCaption(caption);
        tvTree = Make<TTreeView>("tvTree");
        tvTree->Items()->AddChild(tvTree->Items()->AddChild(nullptr, "root"), "leaf");
        cboKind = Make<TComboBox>("cboKind");
        for (const char* item : {"a", "b", "c"}) cboKind->Items()->Add(item);
        cboKind->SetItemIndex(1);
        wwKind = Make<TwwDBComboBox>("wwKind");
        wwKind->SetMapList(true);
        for (const char* item : {"One\t1", "Two\t2"}) wwKind->Items()->Add(item);
        wwKind->SetItemIndex(1);
        pnlTop = Make<TPanel>("pnlTop");
        pnlTop->SetCaption("Top");
        // Owned by the panel, not by the form.
        lblInner = new TLabel(pnlTop);
        lblInner->SetName("lblInner");
        lblInner->SetParent(pnlTop);
        lblInner->SetCaption("Inner");

        // Owned by the form, so deleting the form in TearDown frees it too.
        controller = new TLanguageController(form);
        controller->SetTextCodePage(CP_GB2312);
    }
    void TearDown() override { delete form; }

    template <class T>
    T* Make(const char* name) {
        // Owner and parent are both the form, so the control is freed with the form and found
        // among its owned components by name.
        auto* control = new T(form);
        control->SetName(name);
        control->SetParent(form);
        return control;
    }

    void Apply(const std::string& xml) {
        // Switching the controller off and on around the file name makes each call load the file
        // just written; the file name is the same each time.
        controller->SetActive(false);
        controller->SetLangFileName(files.Write("TfrmMain.Lng", xml));
        controller->SetActive(true);
        // The root element applies to the form itself, each child element to the component of that
        // name.
        controller->ApplyLanguage(form);
    }

    LangFiles files;
    TForm* form = nullptr;
    TLabel* lblName = nullptr;
    TListBox* lbItems = nullptr;
    TListView* lvList = nullptr;
    TTreeView* tvTree = nullptr;
    TComboBox* cboKind = nullptr;
    TwwDBComboBox* wwKind = nullptr;
    TPanel* pnlTop = nullptr;
    TLabel* lblInner = nullptr;
    TLanguageController* controller = nullptr;
};

TEST_F(LangApplyTest, FileChangesCaptionsFontsAndListItems) {
    Apply("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<TfrmMain Caption=\"主窗口\" Color=\"clRed\">\n"
          "  <lblName Caption=\"名称\" Font.Name=\"SimSun\" Font.Size=\"12\"/>\n"
          "  <lbItems Items_2=\"三\" Items=\"not a line\" Items_x=\"not a line\"/>\n"
          "  <lvList Columns_1.Caption=\"金额\" Columns_9.Caption=\"beyond\" Items_1.Caption=\"第二\"/>\n"
          "  <tvTree Items_1.Text=\"叶\" Items_7.Text=\"beyond\"/>\n"
          "  <cboKind Items_1=\"乙\" Items_0=\"甲\"/>\n"
          "  <wwKind Items_1=\"贰&#9;2\"/>\n"
          "  <Nested><lblInner Caption=\"内\"/></Nested>\n"
          "  <lblInner Caption=\"only the first element of a name counts\"/>\n"
          "</TfrmMain>");
    EXPECT_EQ(form->Caption(), Gb("主窗口"));
    EXPECT_EQ(form->Color(), clRed);
    EXPECT_EQ(lblName->Caption(), Gb("名称"));
    EXPECT_EQ(lblName->Font()->Name(), "SimSun");
    EXPECT_EQ(lblName->Font()->Size(), 12);
    ASSERT_EQ(lbItems->Items()->Count(), 3);
    EXPECT_EQ(lbItems->Items()->Strings(0), "one");
    EXPECT_EQ(lbItems->Items()->Strings(1), "");
    EXPECT_EQ(lbItems->Items()->Strings(2), Gb("三"));
    // Columns_9 lies past the three columns and is skipped; Columns_1 renames only the middle one.
    ASSERT_EQ(lvList->Columns()->Count(), 3);
    EXPECT_EQ(lvList->Column(0)->Caption(), "c0");
    EXPECT_EQ(lvList->Column(1)->Caption(), Gb("金额"));
    EXPECT_EQ(lvList->Column(2)->Caption(), "c2");
    EXPECT_EQ(lvList->Items()->Item(0)->Caption(), "i0");
    EXPECT_EQ(lvList->Items()->Item(1)->Caption(), Gb("第二"));
    EXPECT_EQ(tvTree->Items()->Item(0)->Text(), "root");
    EXPECT_EQ(tvTree->Items()->Item(1)->Text(), Gb("叶"));
    // Items_0 and Items_1 replace lines in place whatever their order in the file; "c" stays, and
    // Text ends each line with CR LF.
    EXPECT_EQ(cboKind->Items()->Text(), Gb("甲") + "\r\n" + Gb("乙") + "\r\nc\r\n");
    EXPECT_EQ(cboKind->ItemIndex(), 1) << "the selection survives its line being replaced";
    EXPECT_EQ(wwKind->ItemIndex(), 1);
    EXPECT_EQ(wwKind->Value(), "2");
    EXPECT_EQ(wwKind->Items()->Strings(1), Gb("贰") + "\t2");
    // lblInner is owned by the panel yet found from the nested element; the later element with the
    // same name changes nothing.
    EXPECT_EQ(lblInner->Caption(), Gb("内"));
}

TEST_F(LangApplyTest, ExcludedComponentKeepsItsTextsButItsOwnedOnesChange) {
    TStringList names;
    // Case and surrounding spaces differ from "pnlTop", and the kept caption shows the match
    // ignores both.
    names.Add("  PNLTOP ");
    controller->SetExcludeControls(&names);
    Apply("<TfrmMain><pnlTop Caption=\"changed\"/><lblInner Caption=\"inner changed\"/></TfrmMain>");
    EXPECT_EQ(pnlTop->Caption(), "Top");
    // Exclusion covers only the named component: lblInner, owned by the panel, still changes.
    EXPECT_EQ(lblInner->Caption(), "inner changed");

    // A change of the list reaches the loaded reader at once.
    controller->ExcludeControls()->Clear();
    controller->ApplyLanguage(form);
    EXPECT_EQ(pnlTop->Caption(), "changed");
    controller->ExcludeControls()->Add("lblInner");
    // lblInner is now excluded, so this caption survives the next apply.
    lblInner->SetCaption("again");
    controller->ApplyLanguage(form);
    EXPECT_EQ(lblInner->Caption(), "again");
    // A null list empties the exclusion list rather than leaving it unset, so lblInner changes
    // again below.
    controller->SetExcludeControls(nullptr);
    EXPECT_EQ(controller->ExcludeControls()->Count(), 0);
    controller->ApplyLanguage(form);
    EXPECT_EQ(lblInner->Caption(), "inner changed");
}

TEST_F(LangApplyTest, LoadEventsSurroundEachElementInOwnershipOrder) {
    std::vector<std::string> log;
    // Each line records lblName's caption at that moment, showing when an element's attributes are
    // applied.
    controller->BeforeLoadComponent = TLoadComponentEvent(nullptr, [&](TComponent* c, const platform::XmlNode& e) {
        log.push_back("before " + c->Name() + "/" + e.NodeName() + " " + lblName->Caption());
    });
    controller->AfterLoadComponent = TLoadComponentEvent(nullptr, [&](TComponent* c, const platform::XmlNode& e) {
        log.push_back("after " + c->Name() + "/" + e.NodeName() + " " + lblName->Caption());
    });
    Apply("<TfrmMain><lblInner Caption=\"i\"/><lblName Caption=\"n\"/></TfrmMain>");
    // Root first, then owned components in creation order, lblName before lblInner, though the
    // file lists lblInner first; each element's attributes apply between its before and after.
    EXPECT_EQ(log, (std::vector<std::string>{"before frmMain/TfrmMain Name", "after frmMain/TfrmMain Name",
                                             "before lblName/lblName Name", "after lblName/lblName n",
                                             "before lblInner/lblInner n", "after lblInner/lblInner n"}));
    // A component applied alone: not a form, so the root element does not apply to it.
    log.clear();
    controller->ApplyLanguage(lblName);
    // Only lblName's own element is applied: one before and one after.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(LangApplyTest, WhatCannotApplyIsSkippedAndTheRestStillApplies) {
    lblName->SetAlign(alLeft);
    // Each unknown property or sub-property, unreadable value, bad or out-of-range index and
    // unknown component is skipped alone; valid attributes after it, like Caption and Items_1,
    // still apply.
    Apply("<TfrmMain Nope=\"x\" Caption.Length=\"1\" Font=\"SimSun\" OnClick=\"x\">"
          "<lblName Missing.Caption=\"x\" Font.Missing=\"x\" Align=\"alNowhere\" Width=\"wide\" Visible=\"maybe\""
          " Caption_x.Foo=\"x\" Font_1.Name=\"x\" Items_3=\"x\" Color=\"clNoSuch\" Caption=\"still\"/>"
          "<lbItems Items_99999999=\"too far\" Items_-1=\"x\" Items_1.Foo=\"x\" Items_1=\"two\"/>"
          "<lvList Columns_9.Caption=\"beyond\" Items_5.Caption=\"beyond\" Columns_0.Nope=\"x\" Items_0.Nope=\"x\"/>"
          "<tvTree Columns_1.Text=\"x\" Items_0.Nope=\"x\" Items_99.Text=\"x\"/>"
          "<cboKind Items_-5=\"x\" ItemIndex=\"7\"/>"
          "<lblGhost Caption=\"no such component\"/>"
          "</TfrmMain>");
    EXPECT_EQ(form->Caption(), "Main");
    EXPECT_EQ(lblName->Caption(), "still");
    // "alNowhere" and "maybe" are rejected, so Align and Visible keep their earlier values.
    EXPECT_EQ(lblName->Align(), alLeft);
    EXPECT_TRUE(lblName->Visible());
    EXPECT_EQ(lbItems->Items()->Text(), "one\r\ntwo\r\n");
    EXPECT_EQ(lvList->Column(0)->Caption(), "c0");
    EXPECT_EQ(lvList->Column(2)->Caption(), "c2");
    EXPECT_EQ(lvList->Items()->Item(0)->Caption(), "i0");
    EXPECT_EQ(tvTree->Items()->Item(0)->Text(), "root");
    EXPECT_EQ(cboKind->Items()->Count(), 3);
    EXPECT_EQ(cboKind->ItemIndex(), 1) << "the combo box puts back its own selection";
}

TEST_F(LangApplyTest, DeclaredGb2312FileAppliesItsTexts) {
    // The bytes are already GB2312 and the declaration says so, so the caption comes through
    // unchanged.
    Apply("<?xml version=\"1.0\" encoding=\"GB2312\"?><TfrmMain><lblName Caption=\"" + Gb("姓名") +
          "\" Font.Charset=\"GB2312_CHARSET\"/></TfrmMain>");
    EXPECT_EQ(lblName->Caption(), Gb("姓名"));
    // The charset is given by name in the file and read back as its number.
    EXPECT_EQ(lblName->Font()->Charset(), 134);
}

} // namespace
} // namespace qmx
