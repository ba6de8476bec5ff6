// Combo boxes of every style: items and the selected index as the widget shows them, the user's
// selection and typing with their events, sorting, owner drawing, and the data-aware stand-in.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>

#include "ControlFixture.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/StringList.h"
#include "qmx/toolkit/WwDBComboBox.h"

namespace qmx::test {
namespace {

// Each test starts with a combo box at fixed bounds, holding three GB2312-encoded items and no
// selection.
class ComboBoxTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        combo = Make<TComboBox>("cbType");
        combo->SetBounds(10, 10, 160, 21);
        combo->Items()->Add(Gb("全部"));
        combo->Items()->Add(Gb("已开票"));
        combo->Items()->Add(Gb("未开票"));
    }
    // The QComboBox is a child of the control's widget, not the widget itself, so it is found with
    // findChild.
    QComboBox* Box() const { return combo->Widget()->findChild<QComboBox*>(); }
    // In csSimple style the text the user sees is in a QLineEdit child, so that style reads the
    // edit and every other style reads currentText.
    QString Shown() const {
        if (combo->Style() == csSimple) return combo->Widget()->findChild<QLineEdit*>()->text();
        return Box()->currentText();
    }

    // Records the events of the combo box in order.
    void Watch() {
        // Both handlers push into the same vector, so the tests check the order in which click and
        // change arrive.
        combo->OnClick = TNotifyEvent(nullptr, [this](TObject*) { events.push_back("click"); });
        combo->OnChange = TNotifyEvent(nullptr, [this](TObject*) { events.push_back("change"); });
    }

    TComboBox* combo = nullptr;
    std::vector<std::string> events;
};

// Each TEST_P below runs once for every style listed in INSTANTIATE_TEST_SUITE_P.
class ComboStyles : public ComboBoxTest, public ::testing::WithParamInterface<TComboBoxStyle> {};

// Checked for every style: no selection at first, selecting sets Text and the shown text, and
// inserting at 0 moves the selection from 1 to 2. Deleting the selected item clears the selection
// rather than moving it to a neighbour.
TEST_P(ComboStyles, ItemsAndItemIndexAsShown) {
    combo->SetStyle(GetParam());
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), Gb("已开票"));
    EXPECT_EQ(Shown(), QString::fromUtf8("已开票"));
    // An item inserted before the selected one keeps the selection on its item.
    combo->Items()->Insert(0, "A");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), Gb("已开票"));
    combo->Items()->Delete(2);
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(7); // out of range: no selection, no error
    EXPECT_EQ(combo->ItemIndex(), -1);
    // Selecting again before Clear shows that Clear itself resets both Text and the shown text.
    combo->SetItemIndex(0);
    combo->Items()->Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(Shown(), "");
}

// Setting the style after a selection must carry over all three items and index 2, and the widget
// must show that item.
TEST_P(ComboStyles, TheStyleChangeKeepsItemsAndSelection) {
    combo->SetItemIndex(2);
    combo->SetStyle(GetParam());
    EXPECT_EQ(combo->Items()->Count(), 3);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(Shown(), QString::fromUtf8("未开票"));
}

INSTANTIATE_TEST_SUITE_P(All, ComboStyles,
                         ::testing::Values(csDropDown, csSimple, csDropDownList, csOwnerDrawFixed,
                                           csOwnerDrawVariable));

// A key press from the user in csDropDownList fires OnClick and then OnChange. From index -1, the
// first Down selects 0. Once OnSelect is assigned, the next key fires select in place of change.
TEST_F(ComboBoxTest, UserSelectionFiresClickThenSelectOrChange) {
    combo->SetStyle(csDropDownList);
    Watch();
    Key(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "change"}));
    combo->OnSelect = TNotifyEvent(nullptr, [this](TObject*) { events.push_back("select"); });
    events.clear();
    Key(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "select"}));
    // The program's changes fire nothing.
    events.clear();
    combo->SetItemIndex(2);
    // Setting Text to an item's text selects that item (index 0). This fires nothing, the same as
    // SetItemIndex.
    combo->SetText(Gb("全部"));
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_TRUE(events.empty());
}

// The fixture's default style has an editable line. Each typed key fires change, and ItemIndex
// drops to -1 because "abc" matches no item.
TEST_F(ComboBoxTest, TypingInTheEditLeavesNoItemSelected) {
    combo->SetItemIndex(0);
    Watch();
    QLineEdit* edit = Box()->lineEdit();
    // Selecting all lets the first typed key replace the item's text instead of adding to it.
    edit->selectAll();
    Type(combo, "abc");
    EXPECT_EQ(combo->Text(), "abc");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(events, (std::vector<std::string>{"change", "change", "change"}));
    // Typed text never becomes an item.
    Key(combo, Qt::Key_Return);
    EXPECT_EQ(combo->Items()->Count(), 3);
}

// In csSimple style the list sits under the edit, and the height of 120 gives it room. Two Down
// keys from no selection go to rows 0 and 1. Each fires click and then change, and the list's
// current row follows.
TEST_F(ComboBoxTest, SimpleStyleSelectsWithTheList) {
    combo->SetStyle(csSimple);
    combo->SetHeight(120);
    Watch();
    auto* list = combo->Widget()->findChild<QListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 3);
    Key(combo, Qt::Key_Down);
    Key(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), Gb("已开票"));
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "change", "click", "change"}));
}

// Between Loading() and Loaded(), ItemIndex and Text are kept even though there are no items yet.
// Outside loading, index 1 would be out of range and become -1. After Loaded the items A, B and C
// exist, and index 1 and text "B" agree.
TEST_F(ComboBoxTest, ItemIndexAndTextFromAResourceWaitForTheItems) {
    // The control is made with new instead of Make, so it gets no name and no parent.
    auto* loaded = new TComboBox(form);
    loaded->Loading();
    loaded->SetStyle(csDropDownList);
    loaded->SetItemIndex(1);
    loaded->SetText("B");
    EXPECT_EQ(loaded->ItemIndex(), 1);
    loaded->Items()->SetText("A\r\nB\r\nC");
    loaded->Loaded();
    EXPECT_EQ(loaded->ItemIndex(), 1);
    EXPECT_EQ(loaded->Text(), "B");
}

// Turning Sorted on reorders the items, and the selection follows its item: "pear" moves from 0 to
// 2. Add returns the sorted position, 1 for "banana", which pushes "pear" to 3.
TEST_F(ComboBoxTest, SortedListsSortAndAddInPlace) {
    combo->Items()->SetText("pear\r\nApple\r\nfig");
    combo->SetItemIndex(0);
    combo->SetSorted(true);
    EXPECT_EQ(combo->Items()->CommaText(), "Apple,fig,pear");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Items()->Add("banana"), 1);
    EXPECT_EQ(combo->ItemIndex(), 3);
}

// MaxLength counts bytes. "AB" takes two, one double-byte GB2312 character brings the count to
// four, and the second composed character is dropped. CharCase upper-cases the typed letters.
TEST_F(ComboBoxTest, MaxLengthAndCharCaseHoldForTheEdit) {
    combo->SetMaxLength(4);
    combo->SetCharCase(ecUpperCase);
    Type(combo, "ab");
    Compose(combo, "中文");
    EXPECT_EQ(combo->Text(), "AB" + Gb("中"));
}

// OnMeasureItem sets row heights to 20 + index, so row 1 is 21 in the popup view. Grabbing the
// form makes the closed box paint, and only that paint of item 2 carries odComboBoxEdit. The
// canvas has a handle inside the handler and none afterwards.
TEST_F(ComboBoxTest, OwnerDrawnItemsArePaintedByTheHandler) {
    combo->SetStyle(csOwnerDrawVariable);
    std::vector<int> measured;
    combo->OnMeasureItem = TMeasureItemEvent(nullptr, [&](TWinControl*, int index, int& height) {
        measured.push_back(index);
        height = 20 + index;
    });
    std::vector<int> drawn;
    combo->OnDrawItem = TDrawItemEvent(nullptr, [&](TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
        TCanvas* canvas = static_cast<TComboBox*>(control)->Canvas();
        ASSERT_TRUE(canvas->HandleAllocated());
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(rect);
        if (state.Contains(odComboBoxEdit)) drawn.push_back(index);
    });
    combo->SetItemIndex(2);
    const QImage image = form->Grab();
    EXPECT_EQ(drawn, (std::vector<int>{2}));
    // A point 10 px in and half the height down, mapped into form coordinates because the grabbed
    // image is of the form.
    const QPoint inside = combo->Widget()->mapTo(form->Widget(), QPoint(10, combo->Height() / 2));
    EXPECT_EQ(QColor(image.pixel(inside)), QColor(Qt::red));
    EXPECT_EQ(Box()->view()->sizeHintForRow(1), 21);
    EXPECT_NE(std::find(measured.begin(), measured.end(), 1), measured.end());
    EXPECT_FALSE(combo->Canvas()->HandleAllocated());
}

// With no OnDrawItem, an owner-drawn style falls back to writing the item text itself. Pixels are
// counted instead of comparing the rendered text, which depends on the font.
TEST_F(ComboBoxTest, OwnerDrawnWithoutHandlerWritesTheItemText) {
    combo->SetStyle(csOwnerDrawFixed);
    combo->SetColor(clYellow);
    combo->SetItemIndex(0);
    const QImage image = form->Grab();
    // The closed box shows the selected item on the control's colour (highlighted while the box
    // has the focus); some pixels carry the text in the font's colour.
    const QRect box = combo->Widget()->geometry();
    // The scan covers a strip 4 px inside the box and 56 px wide. It expects more than 100 pixels
    // of the yellow background and more than 5 dark text pixels (lightness under 100).
    int yellow = 0, dark = 0;
    for (int x = box.left() + 4; x < box.left() + 60; ++x)
        for (int y = box.top() + 4; y < box.bottom() - 4; ++y) {
            const QColor c(image.pixel(x, y));
            if (c == QColor(Qt::yellow)) ++yellow;
            else if (c.lightness() < 100) ++dark;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(dark, 5);
}

TEST_F(ComboBoxTest, DropDownAndCloseUp) {
    combo->SetStyle(csDropDownList);
    combo->OnDropDown = TNotifyEvent(nullptr, [this](TObject*) { events.push_back("dropdown"); });
    combo->OnCloseUp = TNotifyEvent(nullptr, [this](TObject*) { events.push_back("closeup"); });
    // Opening and closing from the program fires OnDropDown and OnCloseUp once each, in that
    // order.
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown());
    combo->SetDroppedDown(false);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(events, (std::vector<std::string>{"dropdown", "closeup"}));
}

// The items are Big5 bytes under the form's GB2312 font. The shown text is wrong until the font's
// charset changes, and then the closed box and the list items are both re-decoded.
TEST_F(ComboBoxTest, Big5ItemsAreShownOnceTheCharsetIs136) {
    combo->SetStyle(csDropDownList);
    combo->Items()->SetText(Utf8ToAnsi("查詢\r\n確定", CP_BIG5));
    combo->SetItemIndex(1);
    EXPECT_NE(Shown(), QString::fromUtf8("確定"));
    combo->Font()->SetCharset(CHINESEBIG5_CHARSET);
    EXPECT_EQ(Shown(), QString::fromUtf8("確定"));
    EXPECT_EQ(Box()->itemText(0), QString::fromUtf8("查詢"));
}

// --- the data-aware stand-in ----------------------------------------------------------------

class WwDBComboBoxTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        combo = Make<TwwDBComboBox>("cbUserType");
        combo->SetStyle(csDropDownList);
        // Each item is display text, a tab, and then a stored code.
        combo->Items()->Add(Gb("内部") + "\tI");
        combo->Items()->Add(Gb("外部") + "\tO");
    }
    TwwDBComboBox* combo = nullptr;
};

// With MapList, the part before the tab is the display text and Text, and the part after is Value.
// SetValue and SetText both select the matching item. An unknown value clears the selection and
// leaves Value empty.
TEST_F(WwDBComboBoxTest, MapListShowsDisplayPartsAndAnswersValues) {
    combo->SetMapList(true);
    combo->SetValue("O");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), Gb("外部"));
    EXPECT_EQ(combo->Value(), "O");
    auto* box = combo->Widget()->findChild<QComboBox*>();
    EXPECT_EQ(box->itemText(0), QString::fromUtf8("内部"));
    combo->SetText(Gb("内部"));
    EXPECT_EQ(combo->Value(), "I");
    combo->SetValue("X");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Value(), "");
}

// Without MapList the whole item, tab and code included, serves as both Text and Value.
TEST_F(WwDBComboBoxTest, WithoutMapListTheItemIsTheValue) {
    combo->SetItemIndex(0);
    EXPECT_EQ(combo->Value(), Gb("内部") + "\tI");
    EXPECT_EQ(combo->Text(), Gb("内部") + "\tI");
}

// Delete does nothing until AllowClearKey is set. Then it clears the selection and fires OnChange
// exactly once.
TEST_F(WwDBComboBoxTest, ClearKeyEmptiesTheSelection) {
    combo->SetMapList(true);
    combo->SetItemIndex(1);
    int changes = 0;
    combo->OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    Key(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetAllowClearKey(true);
    Key(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(changes, 1);
}

// Freeing the data source sets DataSource back to null, while the DataField string stays.
// GetObjectProp shows that DataSource is a published property.
TEST_F(WwDBComboBoxTest, DataSourceIsForgottenWhenFreed) {
    auto* source = new TComponent(form);
    combo->SetDataSource(source);
    combo->SetDataField("UTYPE");
    EXPECT_EQ(GetObjectProp(combo, "DataSource"), source);
    delete source;
    EXPECT_EQ(combo->DataSource(), nullptr);
    EXPECT_EQ(GetStrProp(combo, "DataField"), "UTYPE");
}

} // namespace
} // namespace qmx::test
