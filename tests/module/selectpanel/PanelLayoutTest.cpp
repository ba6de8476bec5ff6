// Styles, the size exchange and the placing of the parts.
#include "SelectPanelFixture.h"

#include <QFontMetrics>

#include "qmx/toolkit/FormResourceParser.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx::test {
namespace {

// Like BoundsOf in the edit tests, these give one past the last pixel: left + width and top +
// height.
int Right(const TControl* c) { return c->Left() + c->Width(); }
int Bottom(const TControl* c) { return c->Top() + c->Height(); }

// A new panel is 353 x 45 in sp_Range, with the range page shown and the list page and choice box
// hidden.
TEST_F(SelectPanelFixture, NewPanelIsARangeWithTheDefaults) {
    TSelectPanel* panel = MakePanel("spNew");
    EXPECT_EQ(panel->Width(), 353);
    EXPECT_EQ(panel->Height(), 45);
    EXPECT_EQ(panel->Style(), sp_Range);
    EXPECT_TRUE(panel->RangePage()->Visible());
    EXPECT_FALSE(panel->ListPage()->Visible());
    EXPECT_FALSE(panel->ChoiceBox()->Visible());
    EXPECT_EQ(panel->BeginLabel()->Caption(), Gb("起"));
    EXPECT_EQ(panel->EndLabel()->Caption(), Gb("止"));
    EXPECT_EQ(panel->ChoiceBox()->Caption(), Gb("区间选择"));
    EXPECT_EQ(panel->BeginEdit()->Height(), 24);
    EXPECT_EQ(panel->BeginButton()->Width(), 23);
    EXPECT_EQ(panel->BeginButton()->Height(), 23);
    EXPECT_TRUE(panel->BeginButton()->Flat());
    EXPECT_TRUE(panel->BeginButton()->AutoAlign());
    // The begin button starts with no F2Control set.
    EXPECT_EQ(panel->BeginButton()->F2Control(), nullptr);
    // The range buttons align themselves and the list button does not.
    EXPECT_FALSE(panel->ListButton()->AutoAlign());
    EXPECT_EQ(panel->BeginButton()->GlyphIndex(), 8);
    EXPECT_EQ(panel->DeleteButton()->GlyphIndex(), 47);
    EXPECT_EQ(panel->ClearButton()->GlyphIndex(), 4);
    EXPECT_TRUE(panel->BeginEdit()->Text().empty());
    // The nine default hints, in order.
    EXPECT_EQ(panel->ChoiceBox()->Hint(), Gb("用户自定输入方式"));
    EXPECT_EQ(panel->EndButton()->Hint(), Gb("区间选择-截止信息开窗"));
    EXPECT_EQ(panel->ClearButton()->Hint(), Gb("多选-删除己选信息"));
    // The list: report view, multi-select, whole rows, read-only, no headers.
    TVaskListView* list = panel->ValueList();
    EXPECT_EQ(list->ViewStyle(), vsReport);
    EXPECT_TRUE(list->MultiSelect());
    EXPECT_TRUE(list->RowSelect());
    EXPECT_TRUE(list->ReadOnly());
    EXPECT_FALSE(list->ShowColumnHeaders());
    EXPECT_FALSE(list->HideSelection());
}

TEST_F(SelectPanelFixture, SideBySideRangeLayout) {
    TSelectPanel* panel = MakePanel("spSide");
    // Setting the default size again fixes the numbers the layout is checked against.
    panel->SetBounds(8, 8, 353, 45);
    TPanel* page = panel->RangePage();
    const int top = panel->CaptionHeight() + 3;
    EXPECT_EQ(page->Left(), 2);
    EXPECT_EQ(page->Top(), top);
    // The page keeps a 2 pixel margin at the left, and the right side loses the bevel and 2 more;
    // with a bevel of 1 it would be 353 - 2 - 1 - 2 = 348.
    EXPECT_EQ(page->Width(), 353 - 2 - page->BevelWidth() - 2);
    EXPECT_EQ(page->Height(), 45 - top - page->BevelWidth() - 2);
    // The list page takes the range page's exact bounds, so a change of style does not move the
    // content.
    EXPECT_EQ(panel->ListPage()->BoundsRect(), page->BoundsRect());

    TLabel* bl = panel->BeginLabel();
    TLabel* el = panel->EndLabel();
    // Every part of the single row is centred on the 24 pixel edit height.
    const int rowTop = (page->Height() - 24) / 2;
    // free is what is left after the left margin, both labels, two 23 pixel buttons and 8 for the
    // gaps. Each edit gets free / 2 - 1, so a free width of 201 gives two edits of 99.
    const int free = page->Width() - 2 - bl->Width() - 23 - 23 - el->Width() - 8;
    EXPECT_EQ(bl->Left(), 2);
    for (TControl* c : std::initializer_list<TControl*>{bl, el, panel->BeginEdit(), panel->EndEdit(),
                                                        panel->BeginButton(), panel->EndButton()})
        EXPECT_EQ(c->Top(), rowTop) << c->Name();
    EXPECT_EQ(panel->BeginEdit()->Left(), Right(bl) + 1);
    EXPECT_EQ(panel->BeginEdit()->Width(), free / 2 - 1);
    EXPECT_EQ(panel->BeginButton()->Left(), Right(panel->BeginEdit()) + 2);
    EXPECT_EQ(el->Left(), Right(panel->BeginButton()) + 2);
    EXPECT_EQ(panel->EndEdit()->Left(), Right(el) + 2);
    EXPECT_EQ(panel->EndEdit()->Width(), free / 2 - 1);
    EXPECT_EQ(panel->EndButton()->Left(), Right(panel->EndEdit()) + 2);

    // Without lookup buttons the edits take their room.
    panel->SetCanOpenWin(false);
    EXPECT_FALSE(panel->BeginButton()->Visible());
    EXPECT_FALSE(panel->EndButton()->Visible());
    EXPECT_FALSE(panel->ListButton()->Visible());
    const int freeNoButtons = page->Width() - 2 - bl->Width() - el->Width() - 4;
    EXPECT_EQ(panel->BeginEdit()->Width(), freeNoButtons / 2 - 1);
    EXPECT_EQ(el->Left(), Right(panel->BeginEdit()) + 4);
    EXPECT_EQ(panel->EndEdit()->Left(), Right(el) + 2);
}

// The vertical layout shows the second of the two words. Two 24 pixel rows share the page height
// with three equal gaps, so a page 60 high gives gaps of 4 and an end label top of 4 + 4 + 24 =
// 32.
TEST_F(SelectPanelFixture, VerticalRangeLayoutUsesSecondWords) {
    TSelectPanel* panel = MakePanel("spVert");
    TStringList words;
    words.Add("From");
    words.Add("Begin");
    panel->SetBeginWords(&words);
    panel->SetUseVertical(true);
    EXPECT_TRUE(panel->UseVertical());
    TPanel* page = panel->RangePage();
    const int gap = (page->Height() - 48) / 3;
    TLabel* bl = panel->BeginLabel();
    EXPECT_EQ(bl->Caption(), "Begin");
    EXPECT_EQ(bl->Left(), 2);
    EXPECT_EQ(bl->Top(), gap);
    EXPECT_EQ(panel->BeginEdit()->Left(), Right(bl) + 2);
    // The edit width is the page width less the left margin, the label, one 23 pixel button and 4
    // for the gaps.
    EXPECT_EQ(panel->BeginEdit()->Width(), page->Width() - 2 - bl->Width() - 23 - 4);
    EXPECT_EQ(panel->BeginButton()->Left(), Right(panel->BeginEdit()) + 1);
    EXPECT_EQ(panel->EndLabel()->Top(), gap + gap + 24);
    EXPECT_EQ(panel->EndLabel()->Left(), 2);
    EXPECT_EQ(panel->EndEdit()->Left(), panel->BeginEdit()->Left());
    EXPECT_EQ(panel->EndEdit()->Width(), panel->BeginEdit()->Width());
    EXPECT_EQ(panel->EndButton()->Left(), panel->BeginButton()->Left());
    EXPECT_EQ(panel->EndButton()->Top(), panel->EndLabel()->Top());
}

// The list fills the page's height, and the 23 pixel button column stands 2 pixels to its right
// with 3 left over; Delete hangs under List and Clear under Delete.
TEST_F(SelectPanelFixture, ListLayoutStacksTheButtons) {
    TSelectPanel* panel = MakePanel("spList");
    panel->SetStyle(sp_Discrete);
    TPanel* page = panel->ListPage();
    EXPECT_TRUE(page->Visible());
    EXPECT_FALSE(panel->RangePage()->Visible());
    EXPECT_EQ(page->Left(), 2);
    EXPECT_EQ(page->Top(), panel->CaptionHeight() + 3);
    TVaskListView* list = panel->ValueList();
    EXPECT_EQ(list->Top(), 0);
    EXPECT_EQ(list->Height(), page->Height());
    EXPECT_EQ(list->Width(), page->Width() - list->Left() - 23 - 3);
    EXPECT_EQ(panel->ListButton()->Left(), Right(list) + 2);
    EXPECT_EQ(panel->ListButton()->Top(), 0);
    EXPECT_EQ(panel->DeleteButton()->Left(), panel->ListButton()->Left());
    EXPECT_EQ(panel->DeleteButton()->Top(), Bottom(panel->ListButton()));
    EXPECT_EQ(panel->ClearButton()->Top(), Bottom(panel->DeleteButton()));
}

// The check box sits at 16, one pixel below the caption. It is as wide as its text plus 24 and one
// font height plus 2 tall, and the range page starts just below it.
TEST_F(SelectPanelFixture, UserChoiceLayoutAndToggle) {
    TSelectPanel* panel = MakePanel("spUser");
    panel->SetStyle(sp_UserChoice);
    TVaskCheckBox* box = panel->ChoiceBox();
    ASSERT_TRUE(box->Visible());
    const QFontMetrics metrics(box->Font()->ToQFont());
    EXPECT_EQ(box->Left(), 16);
    EXPECT_EQ(box->Top(), panel->CaptionHeight() + 1);
    EXPECT_EQ(box->Width(), metrics.horizontalAdvance(box->ToDisplay(box->Caption())) + 24);
    EXPECT_EQ(box->Height(), metrics.height() + 2);
    // Checked: the range, one above the other, with the second words.
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(panel->RangeInForce());
    TPanel* page = panel->RangePage();
    EXPECT_TRUE(page->Visible());
    EXPECT_EQ(page->Top(), metrics.height() + box->Top() + 2);
    EXPECT_EQ(page->Width(), panel->Width() - 4);
    EXPECT_EQ(page->Height(), panel->Height() - page->Top() - 2);
    EXPECT_EQ(panel->EndEdit()->Left(), panel->BeginEdit()->Left());
    EXPECT_GT(panel->EndEdit()->Top(), panel->BeginEdit()->Top());

    int typeClicks = 0;
    panel->OnTypeClick = TNotifyEvent(nullptr, [&](TObject* sender) {
        EXPECT_EQ(sender, panel);
        ++typeClicks;
    });
    // A user's click on the box raises OnTypeClick, turns the user choice off and puts the list
    // page in the range page's place.
    box->Click(); // the user's click
    EXPECT_EQ(typeClicks, 1);
    EXPECT_FALSE(panel->UserChoice());
    EXPECT_FALSE(panel->RangeInForce());
    EXPECT_TRUE(panel->ListPage()->Visible());
    EXPECT_FALSE(page->Visible());
    EXPECT_EQ(panel->ListPage()->BoundsRect(), page->BoundsRect());

    // Setting the property from code raises OnTypeClick too, which brings the count to 2.
    panel->SetUserChoice(true);
    EXPECT_EQ(typeClicks, 2);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(page->Visible());
}

// Moving between the range and a list style swaps the panel's size with OtherWidth and
// OtherHeight. A 287 x 52 range with 185 x 110 stored becomes a 185 x 110 list that stores 287 x
// 52.
TEST_F(SelectPanelFixture, SizeExchangeBetweenRangeAndList) {
    TSelectPanel* panel = MakePanel("spSize");
    panel->SetBounds(8, 8, 287, 52);
    panel->SetOtherWidth(185);
    panel->SetOtherHeight(110);
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(panel->Width(), 185);
    EXPECT_EQ(panel->Height(), 110);
    EXPECT_EQ(panel->OtherWidth(), 287);
    EXPECT_EQ(panel->OtherHeight(), 52);
    // Between the two list styles the size stays.
    panel->SetStyle(sp_UserChoice);
    EXPECT_EQ(panel->Width(), 185);
    EXPECT_EQ(panel->Height(), 110);
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(panel->Width(), 185);
    // Setting the same style again changes nothing.
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(panel->Width(), 185);
    panel->SetStyle(sp_Range);
    EXPECT_EQ(panel->Width(), 287);
    EXPECT_EQ(panel->Height(), 52);
    EXPECT_EQ(panel->OtherWidth(), 185);
    EXPECT_EQ(panel->OtherHeight(), 110);
    // A vertical range keeps its size when its style changes, but exchanges when it turns vertical.
    panel->SetUseVertical(true);
    EXPECT_EQ(panel->Width(), 185);
    EXPECT_EQ(panel->Height(), 110);
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(panel->Width(), 185);
    EXPECT_EQ(panel->Height(), 110);
}

TEST_F(SelectPanelFixture, PropertiesThatOnlyApplyInTheirStyle) {
    TSelectPanel* panel = MakePanel("spOnly");
    panel->SetUserChoice(false); // sp_Range: no effect
    EXPECT_TRUE(panel->UserChoice());
    EXPECT_TRUE(panel->ChoiceBox()->Checked());
    panel->SetStyle(sp_Discrete);
    const TRect before = panel->BoundsRect();
    // UseVertical is only taken in sp_Range, so here neither the flag nor the bounds change.
    panel->SetUseVertical(true); // not sp_Range: ignored
    EXPECT_FALSE(panel->UseVertical());
    EXPECT_EQ(panel->BoundsRect(), before);
}

// OnStyleChanging can refuse a change (accept = false) or redirect it by changing next. The
// numbers in the strings are the style values 0, 1 and 2 for sp_Range, sp_Discrete and
// sp_UserChoice.
TEST_F(SelectPanelFixture, StyleChangeCanBeRefusedOrRedirected) {
    TSelectPanel* panel = MakePanel("spVeto");
    std::vector<std::string> seen;
    panel->OnStyleChanging = TStyleChangingEvent(nullptr, [&](TObject*, TSelectStyle now, TSelectStyle& next, bool& accept) {
        seen.push_back("changing " + std::to_string(now) + ">" + std::to_string(next));
        if (next == sp_Discrete) accept = false;
        if (next == sp_UserChoice) next = sp_Range;
    });
    panel->OnStyleChange = TStyleChangeEvent(nullptr, [&](TObject*, TSelectStyle oldStyle, TSelectStyle newStyle) {
        // The layout is done, Style still holds the old one.
        EXPECT_EQ(panel->Style(), oldStyle);
        seen.push_back("change " + std::to_string(oldStyle) + ">" + std::to_string(newStyle) +
                       (panel->RangePage()->Visible() ? " range" : " list"));
    });
    const TRect before = panel->BoundsRect();
    // A refused change leaves the style and the bounds as they were, and no OnStyleChange is
    // raised for it.
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(panel->Style(), sp_Range);
    EXPECT_EQ(panel->BoundsRect(), before);
    EXPECT_TRUE(panel->RangePage()->Visible());
    // Redirected to the current style, the change still runs and raises OnStyleChange as 0 > 0.
    panel->SetStyle(sp_UserChoice);
    EXPECT_EQ(panel->Style(), sp_Range);
    EXPECT_FALSE(panel->ChoiceBox()->Visible());
    EXPECT_EQ(seen, (std::vector<std::string>{"changing 0>1", "changing 0>2", "change 0>0 range"}));

    panel->OnStyleChanging = nullptr;
    seen.clear();
    // Without a changing handler, OnStyleChange fires once, and by then the list page is already
    // shown.
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(seen, std::vector<std::string>{"change 0>1 list"});
    EXPECT_EQ(panel->Style(), sp_Discrete);
}

TEST_F(SelectPanelFixture, WordsKeepTwoEntriesAndFallBackToTheFirst) {
    TSelectPanel* panel = MakePanel("spWords");
    panel->BeginWords()->Clear();
    panel->BeginWords()->Add("A");
    panel->BeginWords()->Add("B");
    panel->BeginWords()->Add("C");
    // The words hold at most two entries: the third Add is dropped.
    EXPECT_EQ(panel->BeginWords()->Count(), 2);
    EXPECT_EQ(panel->BeginLabel()->Caption(), "A");
    panel->BeginWords()->Delete(1);
    // sp_UserChoice lays the range out vertically, which reads the second word; with one entry
    // left it falls back to "A".
    panel->SetStyle(sp_UserChoice);
    // One entry serves the layout that reads the second.
    EXPECT_EQ(panel->BeginLabel()->Caption(), "A");
    panel->FinalWords()->Clear();
    panel->FinalWords()->Add("x");
    panel->FinalWords()->Add("y");
    // The panel is still in sp_UserChoice, so the end label takes the second entry, "y".
    EXPECT_EQ(panel->EndLabel()->Caption(), "y");
}

// The hints are handed out in the default order, one per entry given: the choice box gets the
// first and the begin edit the second, and the begin button keeps its default until a third entry
// is added.
TEST_F(SelectPanelFixture, ChildHintsHandOutAsManyAsGiven) {
    TSelectPanel* panel = MakePanel("spHints");
    TStringList hints;
    hints.Add("box");
    hints.Add("[F2]");
    panel->SetChildHints(&hints);
    EXPECT_EQ(panel->ChoiceBox()->Hint(), "box");
    EXPECT_EQ(panel->BeginEdit()->Hint(), "[F2]");
    EXPECT_EQ(panel->BeginButton()->Hint(), Gb("区间选择-起始信息开窗"));
    panel->ChildHints()->Add("[F2]date");
    EXPECT_EQ(panel->BeginButton()->Hint(), "[F2]date");
}

TEST_F(SelectPanelFixture, EnabledReachesEveryInnerControl) {
    TSelectPanel* panel = MakePanel("spEnabled");
    // Disabling the panel reaches both pages and the controls on them. Setting Enabled through
    // SetOrdProp enables them again, so the published property takes the same path.
    panel->SetEnabled(false);
    EXPECT_FALSE(panel->Enabled());
    for (TControl* c : std::initializer_list<TControl*>{panel->RangePage(), panel->BeginEdit(), panel->EndButton(),
                                                        panel->ValueList(), panel->ClearButton(), panel->ChoiceBox()})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    SetOrdProp(panel, "Enabled", 1);
    EXPECT_TRUE(panel->ClearButton()->Enabled());
    EXPECT_TRUE(panel->BeginEdit()->Enabled());
}

TEST_F(SelectPanelFixture, GlyphIndexGoesToTheThreeLookupButtons) {
    TSelectPanel* panel = MakePanel("spGlyph");
    // Only the begin, end and list lookup buttons follow the panel's glyph; the delete button
    // keeps 47.
    panel->SetGlyphIndex(9);
    EXPECT_EQ(panel->GlyphIndex(), 9);
    EXPECT_EQ(panel->BeginButton()->GlyphIndex(), 9);
    EXPECT_EQ(panel->EndButton()->GlyphIndex(), 9);
    EXPECT_EQ(panel->ListButton()->GlyphIndex(), 9);
    EXPECT_EQ(panel->DeleteButton()->GlyphIndex(), 47);
}

TEST_F(SelectPanelFixture, PublishedInStoredOrder) {
    // Registering makes the classes findable by name, which GetClass and the form reader below
    // need.
    RegisterSelectPanelClasses();
    ASSERT_NE(GetClass("TSelectPanel"), nullptr);
    ASSERT_NE(GetClass("TVaskListView"), nullptr);
    TSelectPanel* panel = MakePanel("spRtti");
    const std::vector<std::string> own = {
        "AutoChangeDateSite", "BeginWords", "ColumnsAutoSize", "CanOpenWin", "CheckDuplicate", "ChildHints",
        "ColumnCaptions", "Columns", "DateType", "DateSign", "Discard", "EditMask", "FinalWords", "GlyphIndex",
        "HintWord", "HideSelection", "Items", "OtherHeight", "OtherWidth", "ShowColumnHeader", "SortListBox",
        "Style", "UseDiscard", "UserChoice", "UseVertical", "ValueType"};
    std::vector<std::string> listed;
    // The full list also holds inherited properties, so it is narrowed to the panel's own names,
    // whose order must match the stored order.
    for (const TPropInfo* p : GetPropList(panel))
        if (std::find(own.begin(), own.end(), p->Name) != own.end()) listed.push_back(p->Name);
    EXPECT_EQ(listed, own);
    for (const char* event : {"OnExit", "OnOpenWinClick", "OnClearClick", "OnDeleteClick", "OnTypeClick",
                              "OnStyleChanging", "OnStyleChange", "OnItemSelect", "OnItemChange",
                              "OnItemChanging", "OnKeyDown", "OnKeyUp", "OnKeyPress", "OnClick"})
        EXPECT_EQ(PropType(panel, event), tkMethod) << event;
    // The published defaults read through RTTI: sp_Range, dt_NoneCare, "/" and a stored other size
    // of 200 x 105.
    EXPECT_EQ(GetEnumProp(panel, "Style"), "sp_Range");
    EXPECT_EQ(GetEnumProp(panel, "DateType"), "dt_NoneCare");
    EXPECT_EQ(GetStrProp(panel, "DateSign"), "/");
    EXPECT_EQ(GetOrdProp(panel, "OtherWidth"), 200);
    EXPECT_EQ(GetOrdProp(panel, "OtherHeight"), 105);
    EXPECT_EQ(GetPropInfo(panel, "OnOpenWinClick")->TypeName, "TOpenWinEvent");
    SetEnumProp(panel, "ValueType", "vt_Float");
    EXPECT_EQ(panel->ValueType(), vt_Float);
}

TEST_F(SelectPanelFixture, ReadFromAFormKeepsTheStoredSizes) {
    RegisterSelectPanelClasses();
    auto* read = New<TForm>(nullptr);
    TFormResourceReader reader(read);
    // The resource stores the list size (185 x 110) together with the range size in OtherWidth and
    // OtherHeight. Reading Style = sp_UserChoice must not start a size exchange on top of these
    // values.
    reader.Read(ParseFormResource("object frmRead: TForm\n"
                                  "  object sp02: TSelectPanel\n"
                                  "    Left = 8\n    Top = 8\n    Width = 185\n    Height = 110\n"
                                  "    Caption = 'Buyer'\n"
                                  "    BeginWords.Strings = ('From' 'Begin')\n"
                                  "    OtherHeight = 52\n    OtherWidth = 287\n"
                                  "    Style = sp_UserChoice\n"
                                  "    UserChoice = False\n"
                                  "  end\n"
                                  "end\n",
                                  "frmRead.qfm"));
    // The panel is checked only after Finish, once reading is complete.
    reader.Finish();
    auto* panel = dynamic_cast<TSelectPanel*>(read->FindComponent("sp02"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Width(), 185);
    EXPECT_EQ(panel->Height(), 110);
    EXPECT_EQ(panel->OtherWidth(), 287);
    EXPECT_EQ(panel->OtherHeight(), 52);
    EXPECT_EQ(panel->Style(), sp_UserChoice);
    EXPECT_FALSE(panel->UserChoice());
    EXPECT_TRUE(panel->ListPage()->Visible());
    EXPECT_EQ(panel->BeginWords()->Strings(1), "Begin");
    // The read form has no owner in the fixture, so it is freed here.
    delete read;
}

} // namespace
} // namespace qmx::test
