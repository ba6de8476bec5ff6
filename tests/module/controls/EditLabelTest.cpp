// TQmEdit and TQmDBEdit: where the attached label stands for each LabelPosition, what moves it,
// what it follows, and what happens when it is destroyed before its edit.
#include "controls/QmDBEdit.h"
#include "controls/QmEdit.h"

#include "ControlsFixture.h"
#include "TestDataLink.h"
#include "qmx/toolkit/Panel.h"

namespace qmx::test {
namespace {

using EditLabelTest = ControlsFixture;

struct LabelPlace {
    TLabelPosition Position;
    int Spacing;
    int Left, Top; // for an edit at (100, 50) of 120 x 21 and a label of 40 x 13
};

template <class Edit>
void CheckPlaces(Edit* edit) {
    edit->SetBounds(100, 50, 120, 21);
    TLabel* label = edit->EditLabel();
    ASSERT_NE(label, nullptr);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 40, 13);
    const LabelPlace cases[] = {
        {lpAbove, 4, 100, 50 - 13 - 4}, {lpBelow, 4, 100, 50 + 21 + 4}, {lpLeft, 4, 100 - 40 - 4, 50 + 4},
        {lpRight, 4, 100 + 120 + 4, 50 + 4}, {lpLeft, 0, 60, 54}, {lpAbove, 10, 100, 27},
    };
    for (const LabelPlace& c : cases) {
        edit->SetLabelSpacing(c.Spacing);
        edit->SetLabelPosition(c.Position);
        EXPECT_EQ(label->BoundsRect(), Bounds(c.Left, c.Top, 40, 13))
            << GetEnumName(EnumTypeInfo(c.Position), c.Position) << " spacing " << c.Spacing;
    }
}

TEST_F(EditLabelTest, TheLabelStandsWhereLabelPositionAndSpacingSay) {
    CheckPlaces(Make<TQmEdit>("edEveryHour"));
    CheckPlaces(Make<TQmDBEdit>("edInvNo"));
}

TEST_F(EditLabelTest, TheLabelIsTheEditsOwnAndFollowsIt) {
    auto* edit = Make<TQmEdit>("edEveryHour");
    TLabel* label = edit->EditLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Name(), "EditLabel");
    EXPECT_EQ(label->Owner(), edit);
    EXPECT_EQ(label->FocusControl(), edit);
    EXPECT_EQ(label->Parent(), form);
    EXPECT_EQ(edit->Caption(), "");

    // Caption is the label's text; the edit keeps its own text.
    edit->SetText("12");
    edit->SetCaption(Gb("每隔小时"));
    EXPECT_EQ(label->Caption(), Gb("每隔小时"));
    EXPECT_EQ(edit->Text(), "12");
    EXPECT_EQ(GetStrProp(edit, "Caption"), Gb("每隔小时"));
    EXPECT_EQ(GetStrProp(edit, "Text"), "12");

    // Moves, a longer caption (the label grows to the left), negative spacing ignored.
    edit->SetBounds(150, 60, 80, 21);
    EXPECT_EQ(label->Left() + label->Width() + 4, 150);
    edit->SetCaption(Gb("每隔多少小时执行一次"));
    EXPECT_EQ(label->Left() + label->Width() + 4, 150);
    edit->SetLabelSpacing(-3);
    EXPECT_EQ(edit->LabelSpacing(), 4);
    EXPECT_EQ(label->Left() + label->Width() + 4, 150);

    // Parent, enabled state and visibility.
    auto* panel = Make<TPanel>("pnlSchedule");
    edit->SetParent(panel);
    EXPECT_EQ(label->Parent(), panel);
    edit->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(label->Enabled());
    edit->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    edit->SetVisible(true);
    EXPECT_TRUE(label->Visible());
}

TEST_F(EditLabelTest, AnEditWhoseLabelWasDestroyedWorksOn) {
    auto* edit = Make<TQmDBEdit>("edInvNo");
    delete edit->EditLabel();
    EXPECT_EQ(edit->EditLabel(), nullptr);
    edit->SetCaption("x");
    edit->SetBounds(10, 10, 100, 21);
    edit->SetLabelPosition(lpAbove);
    edit->SetEnabled(false);
    EXPECT_EQ(edit->Caption(), "");
    // The label's parent going first also leaves the edit without label.
    auto* panel = Make<TPanel>("pnl");
    auto* other = Make<TQmEdit>("edOther", panel);
    other->SetParent(form);
    other->EditLabel()->SetParent(panel);
    delete panel;
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditLabelTest, DataAwareEditPublishesItsDataLinkAndTakesTheFieldLabelWhileDesigned) {
    const TClassInfo& info = TQmDBEdit::StaticClassInfo();
    const TPropInfo* source = info.FindProperty("DataSource");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Kind, tkClass);
    EXPECT_EQ(source->TypeName, "TDataSource");
    const TPropInfo* field = info.FindProperty("DataField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Kind, tkString);
    for (const TClassInfo* edit : {&TQmEdit::StaticClassInfo(), &TQmDBEdit::StaticClassInfo()}) {
        EXPECT_TRUE(InOrder(PublishedNames(*edit), {"Text", "Caption", "LabelPosition", "LabelSpacing"}))
            << edit->Name;
        EXPECT_EQ(edit->FindProperty("LabelPosition")->Default, lpLeft);
        EXPECT_EQ(edit->FindProperty("LabelSpacing")->Default, 4);
    }

    auto* dataSet = new TTestDataSet(form);
    auto* dataSource = new TTestDataSource(form);
    dataSource->DataSet = dataSet;
    auto* invNo = new TTestField(form);
    invNo->DataSet = dataSet;
    invNo->FieldName = "INV_NO";
    invNo->DisplayLabel = Gb("发票号码");
    auto* edit = Make<TQmDBEdit>("edInvNo");
    edit->SetDataSource(dataSource);
    // At run time DataField is only stored.
    edit->SetDataField("INV_NO");
    EXPECT_EQ(edit->DataField(), "INV_NO");
    EXPECT_EQ(edit->Caption(), "");
    // While designed, the field's display label becomes the caption; an unknown field keeps it.
    edit->SetDesigning(true);
    edit->SetDataField("inv_no");
    EXPECT_EQ(edit->Caption(), Gb("发票号码"));
    edit->SetDataField("NO_SUCH_FIELD");
    EXPECT_EQ(edit->Caption(), Gb("发票号码"));
    edit->SetDesigning(false);
    delete dataSource;
    EXPECT_EQ(edit->DataSource(), nullptr);
}

} // namespace
} // namespace qmx::test
