// ConvertForm on small forms: a BIG5 interface (mode 2) shows Traditional texts with BIG5 fonts,
// lists keep their selection, every rule of a kind of control converts each text exactly once,
// and a GB2312 interface on a BIG5 system (mode 4) changes only the caption, fonts and styles.
#include <gtest/gtest.h>

#include <QLabel>

#include <map>

#include "ConverterSetup.h"
#include "qmx/toolkit/Button.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/DBNavigator.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/GroupBox.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/ListBox.h"
#include "qmx/toolkit/ListView.h"
#include "qmx/toolkit/MainMenu.h"
#include "qmx/toolkit/Memo.h"
#include "qmx/toolkit/MenuItem.h"
#include "qmx/toolkit/PopupMenu.h"
#include "qmx/toolkit/RadioGroup.h"
#include "qmx/toolkit/Screen.h"
#include "qmx/toolkit/SpeedButton.h"
#include "qmx/toolkit/StatusBar.h"
#include "qmx/toolkit/StringAlignGrid.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/TabSet.h"
#include "qmx/toolkit/TreeView.h"

namespace qmx::test {
namespace {

// A selection panel as the framework's controls publish it, known to the converter only by its
// class name and its published properties.
class TSelectPanel : public TGroupBox {
    QMX_CLASS(TSelectPanel, TGroupBox)

public:
    // The panel creates its own list view named ValueList as owner and parent; Columns and Items
    // forward to it, so the converter reaches its texts through the panel's published properties.
    explicit TSelectPanel(TComponent* owner) : TGroupBox(owner) {
        valueList_ = new TListView(this);
        valueList_->SetName("ValueList");
        valueList_->SetParent(this);
    }
    // Const getters hand out the mutable lists; setters copy with Assign and take no ownership of
    // the list passed in.
    TStrings* ChildHints() const { return &childHints_; }
    void SetChildHints(TStrings* hints) { childHints_.Assign(hints); }
    TStrings* BeginWords() const { return &beginWords_; }
    void SetBeginWords(TStrings* words) { beginWords_.Assign(words); }
    TStrings* FinalWords() const { return &finalWords_; }
    void SetFinalWords(TStrings* words) { finalWords_.Assign(words); }
    const AnsiString& HintWord() const { return hintWord_; }
    void SetHintWord(const AnsiString& word) { hintWord_ = word; }
    TListColumns* Columns() const { return valueList_->Columns(); }
    void SetColumns(TListColumns* columns) { valueList_->SetColumns(columns); }
    TListItems* Items() const { return valueList_->Items(); }
    void SetItems(TListItems* items) { valueList_->SetItems(items); }

private:
    mutable TStringList childHints_, beginWords_, finalWords_;
    AnsiString hintWord_;
    TListView* valueList_;
};

// Publishes six properties, in alphabetical order; the converter knows the panel only through
// these and its class name.
const TClassInfo& TSelectPanel::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TSelectPanel>("TSelectPanel", &inherited::StaticClassInfo())
            .Property("BeginWords", &TSelectPanel::BeginWords, &TSelectPanel::SetBeginWords)
            .Property("ChildHints", &TSelectPanel::ChildHints, &TSelectPanel::SetChildHints)
            .Property("Columns", &TSelectPanel::Columns, &TSelectPanel::SetColumns)
            .Property("FinalWords", &TSelectPanel::FinalWords, &TSelectPanel::SetFinalWords)
            .Property("HintWord", &TSelectPanel::HintWord, &TSelectPanel::SetHintWord)
            .Property("Items", &TSelectPanel::Items, &TSelectPanel::SetItems)
            .Build();
    return info;
}

void AddLines(TStrings* list, std::initializer_list<const char*> utf8) {
    // Each literal is passed through Gb before it is added, as with every text the forms start
    // with.
    for (const char* line : utf8) list->Add(Gb(line));
}

class Big5InterfaceTest : public ::testing::Test {
protected:
    // Each test gets a fresh form and converter, with 936 as the system code page, as the caption
    // test notes.
    ConverterForm f{{936, "950", "936"}};
};

TEST_F(Big5InterfaceTest, ShowsTraditionalCaptionsWithBig5Fonts) {
    f.form->SetCaption(Gb("发票"));
    auto* label = f.Make<TLabel>("lblInvoice");
    label->SetCaption(Gb("销售发票"));
    auto* blank = f.Make<TLabel>("lblBlank");
    auto* button = f.Make<TButton>("btnOk");
    button->SetCaption(Gb("后来"));
    button->SetHint(Gb("头发"));
    auto* edit = f.Make<TEdit>("edName");
    edit->SetText(Gb("干部"));
    auto* status = f.Make<TStatusBar>("sbMain");
    status->Panels()->Add()->SetText(Gb("面条"));
    // A second panel is left empty, so an empty text must stay empty.
    status->Panels()->Add();

    // One call converts every component placed on the form through Make.
    f.converter->ConvertForm(f.form.get());

    EXPECT_EQ(label->Caption(), Big5("銷售發票"));
    EXPECT_EQ(label->Font()->Charset(), CHINESEBIG5_CHARSET);
    EXPECT_EQ(label->Font()->Name(), "SimSun");
    // The widget must show the converted text as well as the property.
    EXPECT_EQ(static_cast<QLabel*>(label->Widget())->text(), QString::fromUtf8("銷售發票"));
    EXPECT_EQ(blank->Caption(), "");
    EXPECT_EQ(button->Caption(), Big5("後來"));
    EXPECT_EQ(button->Hint(), Big5("頭髮"));
    EXPECT_EQ(edit->Text(), Big5("幹部"));
    EXPECT_EQ(status->Panels()->Items(0)->Text(), Big5("麵條"));
    EXPECT_EQ(status->Panels()->Items(1)->Text(), "");
    // The window's caption is drawn in the system's code page (936 here): left as it is.
    EXPECT_EQ(f.form->Caption(), Gb("发票"));
    // The screen's shared fonts switch to the BIG5 charset too.
    for (TFont* font : {Screen->IconFont(), Screen->HintFont(), Screen->MenuFont()})
        EXPECT_EQ(font->Charset(), CHINESEBIG5_CHARSET);
}

TEST_F(Big5InterfaceTest, ListsAreConvertedAndKeepTheirSelection) {
    auto* dropDown = f.Make<TComboBox>("cboNone");
    AddLines(dropDown->Items(), {"发票", "头发"});
    auto* pickOne = f.Make<TComboBox>("cboPicked");
    pickOne->SetStyle(csDropDownList);
    AddLines(pickOne->Items(), {"发票", "头发", "皇后"});
    pickOne->SetItemIndex(1);
    auto* typed = f.Make<TComboBox>("cboTyped");
    typed->SetStyle(csSimple);
    typed->SetText(Gb("后来"));
    auto* empty = f.Make<TComboBox>("cboEmpty");
    auto* list = f.Make<TListBox>("lstKinds");
    AddLines(list->Items(), {"干部", "面条"});
    list->SetItemIndex(1);
    auto* memo = f.Make<TMemo>("meNote");
    AddLines(memo->Lines(), {"发票", "", "后来"});
    auto* radios = f.Make<TRadioGroup>("rgKind");
    AddLines(radios->Items(), {"发票", "头发"});
    radios->SetItemIndex(1);
    auto* tabs = f.Make<TTabSet>("tsPages");
    AddLines(tabs->Tabs(), {"发票", "头发"});
    tabs->SetTabIndex(1);

    f.converter->ConvertForm(f.form.get());

    // A drop-down with items but no selection comes out owner-drawn with item 0 selected, while a
    // combo with no items keeps -1.
    EXPECT_EQ(dropDown->Style(), csOwnerDrawFixed);
    EXPECT_EQ(dropDown->ItemIndex(), 0);
    EXPECT_EQ(dropDown->Items()->Strings(1), Big5("頭髮"));
    EXPECT_EQ(pickOne->Style(), csOwnerDrawFixed);
    EXPECT_EQ(pickOne->ItemIndex(), 1);
    EXPECT_EQ(pickOne->Text(), Big5("頭髮")); // converted once, through its item
    // A simple combo keeps its style and has its typed text converted.
    EXPECT_EQ(typed->Style(), csSimple);
    EXPECT_EQ(typed->Text(), Big5("後來"));
    EXPECT_EQ(empty->ItemIndex(), -1);
    EXPECT_EQ(list->Style(), lbOwnerDrawFixed);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Items()->Strings(0), Big5("幹部"));
    // The blank middle line survives, and every line ends in CR LF.
    EXPECT_EQ(memo->Lines()->Text(), Big5("發票") + "\r\n\r\n" + Big5("後來") + "\r\n");
    EXPECT_EQ(radios->ItemIndex(), 1);
    EXPECT_EQ(radios->Items()->Strings(1), Big5("頭髮"));
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(tabs->Tabs()->Strings(0), Big5("發票"));
}

TEST_F(Big5InterfaceTest, ListViewTextsAreConvertedOnceEach) {
    auto* headersOnly = f.Make<TListView>("lvHeaders");
    for (const char* caption : {"发票", "头发", "后来"}) headersOnly->Columns()->Add()->SetCaption(Gb(caption));
    // Sorted by caption: converting captions reorders the items during the walk.
    auto* sorted = f.Make<TListView>("lvSorted");
    sorted->SetViewStyle(vsReport);
    sorted->SetSortType(stText);
    sorted->Columns()->Add()->SetCaption(Gb("干部"));
    sorted->Columns()->Add()->SetCaption(Gb("面条"));
    // 面条 sorts before 那 as GB2312 and after it as BIG5.
    const char* rows[][2] = {{"面条", "发票"}, {"那", nullptr}, {"后来", "干部"}};
    for (auto& row : rows) {
        TListItem* item = sorted->Items()->Add();
        item->SetCaption(Gb(row[0]));
        if (row[1]) item->SubItems()->Add(Gb(row[1]));
    }
    auto* icons = f.Make<TListView>("lvIcons"); // no columns: its captions still convert
    icons->Items()->Add()->SetCaption(Gb("发票"));

    f.converter->ConvertForm(f.form.get());

    const char* headers[] = {"發票", "頭髮", "後來"};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(headersOnly->Column(c)->Caption(), Big5(headers[c]));
    EXPECT_EQ(sorted->Column(0)->Caption(), Big5("幹部"));
    EXPECT_EQ(sorted->Column(1)->Caption(), Big5("麵條"));
    // Rows are compared by caption through a map, since the order may change; each caption is
    // paired with its own sub-item, so a text converted twice or a caption moved without its
    // sub-item fails.
    std::map<AnsiString, AnsiString> shown;
    for (int r = 0; r < sorted->Items()->Count(); ++r) {
        TListItem* item = sorted->Items()->Item(r);
        shown[item->Caption()] = item->SubItems()->Count() ? item->SubItems()->Strings(0) : "-";
    }
    const std::map<AnsiString, AnsiString> expected = {
        {Big5("麵條"), Big5("發票")}, {Big5("那"), "-"}, {Big5("後來"), Big5("幹部")}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(icons->Items()->Item(0)->Caption(), Big5("發票"));
}

TEST_F(Big5InterfaceTest, GridsTreesMenusAndNavigator) {
    auto* tree = f.Make<TTreeView>("tvTree");
    TTreeNode* root = tree->Items()->Add(nullptr, Gb("发票"));
    tree->Items()->AddChild(root, Gb("头发"));
    auto* grid = f.Make<TStringGrid>("sgPlain");
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetCells(1, 1, Gb("后来"));
    grid->SetCells(0, 1, Gb("干部"));

    auto* align = f.Make<TStringAlignGrid>("sgAlign");
    align->SetColCount(3);
    align->SetRowCount(3);
    align->SetCells(0, 1, Gb("面条"));
    align->SetCellHint(0, 1, Gb("发票"));
    // The cell font gets size 12, which must survive the charset change.
    align->CellFont(0, 1)->SetSize(12);
    align->ColPickList(1)->Add(Gb("头发"));
    // Row 2's font is only read here; after conversion it must still carry the BIG5 charset.
    align->RowFont(2);
    align->SetColCheckBox(2, Gb("是"), Gb("否"));
    align->SetChecked(2, 1, true);

    auto* menu = f.Make<TMainMenu>("mnMain");
    auto* item = f.Make<TMenuItem>("miFile");
    item->SetCaption(Gb("发票"));
    menu->Items()->Add(item);
    auto* popup = f.Make<TPopupMenu>("muOperation");
    auto* navigator = f.Make<TDBNavigator>("dbNav");
    navigator->Buttons(nbFirst)->SetHint(Gb("头发"));

    f.converter->ConvertForm(f.form.get());

    EXPECT_EQ(tree->Items()->Item(0)->Text(), Big5("發票"));
    EXPECT_EQ(tree->Items()->Item(1)->Text(), Big5("頭髮"));
    EXPECT_EQ(grid->Cells(1, 1), Big5("後來"));
    EXPECT_EQ(grid->Cells(0, 1), Big5("幹部"));
    EXPECT_EQ(align->Cells(0, 1), Big5("麵條"));
    EXPECT_EQ(align->CellHint(0, 1), Big5("發票"));
    EXPECT_EQ(align->CellFont(0, 1)->Charset(), CHINESEBIG5_CHARSET);
    EXPECT_EQ(align->CellFont(0, 1)->Size(), 12);
    EXPECT_EQ(align->ColPickList(1)->Strings(0), Big5("頭髮"));
    EXPECT_EQ(align->RowFont(2)->Charset(), CHINESEBIG5_CHARSET);
    EXPECT_TRUE(align->Checked(2, 1)); // a tick-box value is no interface text
    // The converter must not create column fonts or row pick lists where none were set.
    EXPECT_FALSE(align->HasColFont(0));
    EXPECT_FALSE(align->HasRowPickList(1));
    EXPECT_EQ(item->Caption(), Big5("發票"));
    EXPECT_TRUE(menu->OwnerDraw());
    // A popup with no items still becomes owner-drawn.
    EXPECT_TRUE(popup->OwnerDraw());
    EXPECT_EQ(navigator->Buttons(nbFirst)->Hint(), Big5("頭髮"));
}

TEST_F(Big5InterfaceTest, SelectionPanelIsReachedByItsClassName) {
    auto* panel = f.Make<TSelectPanel>("spDate");
    panel->SetCaption(Gb("发票日期"));
    AddLines(panel->ChildHints(), {"头发", "", "后来"});
    // A repeated line is converted in each place, and both copies stay.
    AddLines(panel->BeginWords(), {"干部", "干部"});
    AddLines(panel->FinalWords(), {"面条"});
    panel->SetHintWord(Gb("皇后"));
    panel->Columns()->Add()->SetCaption(Gb("发票"));
    panel->Items()->Add()->SetCaption(Gb("头发"));

    f.converter->ConvertForm(f.form.get());

    EXPECT_EQ(panel->Caption(), Big5("發票日期"));
    EXPECT_EQ(panel->ChildHints()->Text(), Big5("頭髮") + "\r\n\r\n" + Big5("後來") + "\r\n");
    EXPECT_EQ(panel->BeginWords()->Text(), Big5("幹部") + "\r\n" + Big5("幹部") + "\r\n");
    EXPECT_EQ(panel->FinalWords()->Strings(0), Big5("麵條"));
    EXPECT_EQ(panel->HintWord(), Big5("皇后"));
    EXPECT_EQ(panel->Columns()->Items(0)->Caption(), Big5("發票"));
    EXPECT_EQ(panel->Items()->Item(0)->Caption(), Big5("頭髮"));
}

TEST(GbInterfaceOnBig5SystemTest, ConvertsOnlyTheCaptionFontsAndStyles) {
    ConverterForm f({950, "936", "936"});
    // These settings must select mode 4.
    ASSERT_EQ(f.converter->UIConvertMode(), 4);
    f.form->SetCaption(Gb("发票"));
    auto* label = f.Make<TLabel>("lblInvoice");
    label->SetCaption(Gb("头发"));
    label->Font()->SetCharset(CHINESEBIG5_CHARSET);
    auto* combo = f.Make<TComboBox>("cboKind");
    AddLines(combo->Items(), {"后来"});
    auto* picked = f.Make<TComboBox>("cboPicked");
    picked->SetStyle(csDropDownList);
    AddLines(picked->Items(), {"后来", "干部"});
    picked->SetItemIndex(1);
    auto* list = f.Make<TListBox>("lstKinds");
    auto* menu = f.Make<TMainMenu>("mnMain");
    auto* view = f.Make<TListView>("lvRows");
    view->Columns()->Add()->SetCaption(Gb("面条"));

    f.converter->ConvertForm(f.form.get());

    // In this mode the window caption is converted, while the label keeps its GB text and its BIG5
    // charset is set back to GB2312.
    EXPECT_EQ(f.form->Caption(), Big5("發票"));
    EXPECT_EQ(label->Caption(), Gb("头发"));
    EXPECT_EQ(label->Font()->Charset(), GB2312_CHARSET);
    // A combo with items but no selection becomes variable-height owner-drawn here and keeps -1,
    // unlike the BIG5 interface.
    EXPECT_EQ(combo->Style(), csOwnerDrawVariable);
    EXPECT_EQ(combo->Items()->Strings(0), Gb("后来"));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(picked->Style(), csOwnerDrawFixed);
    EXPECT_EQ(picked->ItemIndex(), 1);
    EXPECT_EQ(list->Style(), lbOwnerDrawFixed);
    EXPECT_TRUE(menu->OwnerDraw());
    // List view captions are left as they are in this mode.
    EXPECT_EQ(view->Column(0)->Caption(), Gb("面条"));
    EXPECT_EQ(Screen->MenuFont()->Charset(), GB2312_CHARSET);
}

} // namespace
} // namespace qmx::test
