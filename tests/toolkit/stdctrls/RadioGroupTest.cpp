// The radio group: one button per item, ItemIndex and OnClick, the column layout, and the
// state read from a form resource.
#include <QRadioButton>

#include "ControlFixture.h"
#include "qmx/toolkit/FormResourceParser.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/RadioButton.h"
#include "qmx/toolkit/RadioGroup.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx::test {
namespace {

// Each test starts from a 210 by 105 group with a 12-pixel font and five items. Every OnClick
// records ItemIndex at the moment it fires, so the tests check both the order and the value of the
// calls.
class RadioGroupTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        group = Make<TRadioGroup>("rg06");
        group->SetBounds(10, 10, 210, 105);
        group->Font()->SetHeight(-12);
        group->Items()->SetText(Gb("日\r\n周\r\n月\r\n年\r\n季"));
        group->OnClick = TNotifyEvent(nullptr, [this](TObject*) { clicks.push_back(group->ItemIndex()); });
    }
    TRadioGroup* group = nullptr;
    std::vector<int> clicks;
};

// There is one unnamed button per item. Deleting item 4 while it is selected moves ItemIndex to
// the new last item, 3, and leaves four buttons, so Buttons(4) raises EListError.
TEST_F(RadioGroupTest, ButtonsFollowTheItems) {
    ASSERT_EQ(group->ButtonCount(), 5);
    EXPECT_EQ(static_cast<QRadioButton*>(group->Buttons(1)->Widget())->text(), QString::fromUtf8("周"));
    EXPECT_EQ(group->Buttons(0)->Name(), "");
    group->SetItemIndex(4);
    group->Items()->Delete(4);
    EXPECT_EQ(group->ButtonCount(), 4);
    EXPECT_EQ(group->ItemIndex(), 3);
    EXPECT_THROW(group->Buttons(4), EListError);
}

// Setting ItemIndex from code fires OnClick, so calls are recorded for 2 and for 4 (9 clamped).
// Setting -5 gives -1, unchecks every button and records nothing. A mouse click on button 1
// selects it and records 1.
TEST_F(RadioGroupTest, ItemIndexChecksItsButtonAndFiresOnClick) {
    group->SetItemIndex(2);
    EXPECT_TRUE(group->Buttons(2)->Checked());
    group->SetItemIndex(9); // clamped to the last item
    EXPECT_EQ(group->ItemIndex(), 4);
    EXPECT_FALSE(group->Buttons(2)->Checked());
    group->SetItemIndex(-5);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_FALSE(group->Buttons(4)->Checked());
    EXPECT_EQ(clicks, (std::vector<int>{2, 4}));
    QTest::mouseClick(group->Buttons(1)->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(clicks, (std::vector<int>{2, 4, 1}));
}

// Items fill one column before the next, so items 0 to 2 sit in the first column and item 3 heads
// the second. The second column starts at 8 + 100 = 108, and the third row at 13 + 2 * 29 = 71.
TEST_F(RadioGroupTest, ButtonsStandInColumnsBelowTheCaption) {
    group->SetColumns(2);
    // Three rows of two columns: width (210 - 10) / 2, height (105 - 12 - 5) / 3, the first row
    // below the 12-pixel caption.
    EXPECT_EQ(group->Buttons(0)->BoundsRect(), Bounds(8, 13, 100, 29));
    EXPECT_EQ(group->Buttons(2)->BoundsRect(), Bounds(8, 71, 100, 29));
    EXPECT_EQ(group->Buttons(3)->BoundsRect(), Bounds(108, 13, 100, 29));
    // The Qt widget's geometry matches the control's BoundsRect.
    EXPECT_EQ(group->Buttons(3)->Widget()->geometry(), QRect(108, 13, 100, 29));
    // A column count of 40 is held to 16.
    group->SetColumns(40);
    EXPECT_EQ(group->Columns(), 16);
    // Disabling the group disables its buttons as well.
    group->SetEnabled(false);
    EXPECT_FALSE(group->Buttons(3)->Enabled());
}

// ItemIndex = 1 comes before the items in the resource. After Finish, the group has two buttons,
// the second is checked, and reading the property by name also gives 1.
TEST_F(RadioGroupTest, ItemIndexReadBeforeTheItemsIsAppliedWhenLoaded) {
    RegisterParentComponentProc([](TComponent* component, TComponent* container) {
        component->SetParentComponent(container);
    });
    auto* loaded = New<TForm>(nullptr);
    TFormResourceReader reader(loaded);
    reader.Read(ParseFormResource("object frmTest: TForm\n"
                                  "  object rg06: TRadioGroup\n"
                                  "    Columns = 2\n"
                                  "    ItemIndex = 1\n"
                                  "    Items.Strings = (\n"
                                  "      '每日'\n"
                                  "      '每周')\n"
                                  "  end\n"
                                  "end\n",
                                  "frmTest.qfm"));
    reader.Finish();
    auto* read = static_cast<TRadioGroup*>(loaded->FindComponent("rg06"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ButtonCount(), 2);
    EXPECT_EQ(read->ItemIndex(), 1);
    EXPECT_TRUE(read->Buttons(1)->Checked());
    EXPECT_EQ(GetOrdProp(read, "ItemIndex"), 1);
    delete loaded;
}

} // namespace
} // namespace qmx::test
