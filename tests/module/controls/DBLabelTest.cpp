// TDBLabel: placement beside its control for every Pos (clamped at 0), the refusal of a second
// label for one control, and the caption taken from the bound field's display label.
#include "controls/DBLabel.h"

#include "ControlsFixture.h"
#include "TestDataLink.h"
#include "controls/QmDBEdit.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/Panel.h"

namespace qmx::test {
namespace {

class DBLabelTest : public ControlsFixture {
protected:
    TDBLabel* MakeLabel(const char* name, int width, int height, TWinControl* parent = nullptr) {
        auto* label = Make<TDBLabel>(name, parent);
        label->SetAutoSize(false);
        label->SetBounds(0, 0, width, height);
        return label;
    }
};

struct Placement {
    TPos Pos;
    int Gap;
    TRect Edit;
    int LabelWidth, LabelHeight;
    int Left, Top;
};

TEST_F(DBLabelTest, StandsBesideItsControlAndNeverAtANegativePlace) {
    const Placement cases[] = {
        {psLeft, 4, Bounds(84, 8, 121, 21), 52, 13, 28, 12},
        {psLeft, 0, Bounds(84, 8, 121, 21), 52, 13, 32, 12},
        {psLeft, 4, Bounds(84, 8, 121, 13), 52, 13, 28, 8},    // same height: same top
        {psLeft, 4, Bounds(10, 40, 100, 21), 60, 13, 0, 44},   // would stand at -54
        {psLeft, 4, Bounds(84, 0, 100, 5), 52, 13, 28, 0},     // centred top would be -4
        {psRight, 4, Bounds(84, 8, 100, 21), 52, 13, 188, 12},
        {psTop, 4, Bounds(84, 30, 100, 21), 52, 13, 84, 13},
        {psTop, 4, Bounds(84, 5, 100, 21), 52, 13, 84, 0},
        {psBottom, 4, Bounds(84, 8, 100, 21), 52, 13, 84, 33},
    };
    for (const Placement& c : cases) {
        auto* edit = Make<TEdit>("edPrintDate");
        edit->SetBoundsRect(c.Edit);
        auto* label = MakeLabel("lblToday", c.LabelWidth, c.LabelHeight);
        label->SetGap(static_cast<std::uint8_t>(c.Gap));
        label->SetPos(c.Pos);
        label->SetFocusControl(edit);
        EXPECT_EQ(label->BoundsRect(), Bounds(c.Left, c.Top, c.LabelWidth, c.LabelHeight))
            << GetEnumName(EnumTypeInfo(c.Pos), c.Pos) << " gap " << c.Gap;
        delete label;
        delete edit;
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(DBLabelTest, PropertyChangesPlaceTheLabelAgainUnlessAutoAlignIsOff) {
    auto* edit = Make<TEdit>("edPrintDate");
    edit->SetBounds(84, 8, 121, 21);
    auto* label = MakeLabel("lblToday", 52, 13);
    label->SetFocusControl(edit);
    label->SetPos(psRight);
    EXPECT_EQ(label->Left(), 84 + 121 + 4);
    label->SetGap(10);
    EXPECT_EQ(label->Left(), 84 + 121 + 10);
    // The label does not watch the control at run time.
    edit->SetLeft(200);
    EXPECT_EQ(label->Left(), 84 + 121 + 10);
    label->SetAutoAlign(false);
    label->SetPos(psLeft);
    EXPECT_EQ(label->Left(), 84 + 121 + 10);
    label->SetAutoAlign(true);
    EXPECT_EQ(label->Left(), 200 - 52 - 10);
}

TEST_F(DBLabelTest, ALabelReadFromAResourceIsPlacedByItsFinalSize) {
    auto* edit = Make<TEdit>("edPrintDate");
    edit->SetBounds(84, 8, 121, 21);
    auto* label = Make<TDBLabel>("lblToday");
    // As the form reader does: properties while loading, the size from the caption afterwards.
    label->Loading();
    label->SetFocusControl(edit);
    label->SetCaption("Today");
    label->Loaded();
    EXPECT_EQ(label->Left(), 84 - label->Width() - 4);
    EXPECT_NE(label->Width(), 65);
}

TEST_F(DBLabelTest, ASecondLabelForOneControlIsRefused) {
    auto* panel = Make<TPanel>("pnlDates");
    panel->SetBounds(0, 100, 400, 100);
    auto* edit = Make<TEdit>("edPrintDate", panel);
    auto* other = Make<TEdit>("edOther", panel);
    edit->SetBounds(84, 8, 121, 21);
    auto* first = MakeLabel("lblToday", 52, 13, panel);
    first->SetFocusControl(edit);
    auto* second = MakeLabel("lblSecond", 52, 13, panel);
    second->SetFocusControl(other);
    second->SetLeft(300);

    // Both labels stand on the panel but belong to the form.
    second->SetFocusControl(edit);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], Gb("不能同时有两个 DBLabel 指到同一个 Control."));
    EXPECT_EQ(second->FocusControl(), other) << "the old focus control stays";
    EXPECT_EQ(first->FocusControl(), edit);

    // Pointing the first label at its own control again is no second label.
    first->SetFocusControl(edit);
    EXPECT_EQ(dialogs.size(), 1u);
    // Once the first lets go, the second may take the control.
    first->SetFocusControl(nullptr);
    second->SetFocusControl(edit);
    EXPECT_EQ(second->FocusControl(), edit);
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(DBLabelTest, CaptionComesFromTheBoundFieldsDisplayLabel) {
    auto* dataSet = new TTestDataSet(form);
    auto* source = new TTestDataSource(form);
    source->DataSet = dataSet;
    auto* field = new TTestField(form);
    field->DataSet = dataSet;
    field->FieldName = "INV_NO";
    field->DisplayLabel = Gb("发票号码");
    auto* edit = Make<TQmDBEdit>("edInvNo");
    edit->SetBounds(84, 8, 121, 21);
    edit->SetDataSource(source);
    edit->SetDataField("inv_no");

    auto* label = Make<TDBLabel>("lbl07");
    EXPECT_EQ(label->Caption(), Gb("挂靠标签"));
    label->SetFocusControl(edit);
    EXPECT_EQ(label->Caption(), Gb("发票号码"));
    EXPECT_EQ(label->Left(), 84 - label->Width() - 4) << "placed with the width of the new caption";

    // A field the data set does not have, or AutoCaption off: the caption stays.
    label->SetCaption("Kept");
    edit->SetDataField("NO_SUCH_FIELD");
    label->SetPos(psTop);
    EXPECT_EQ(label->Caption(), "Kept");
    edit->SetDataField("INV_NO");
    label->SetAutoCaption(false);
    EXPECT_EQ(label->Caption(), "Kept");
    label->SetAutoCaption(true);
    EXPECT_EQ(label->Caption(), Gb("发票号码"));

    // An empty display label reads as the field name; a data source without data set gives none.
    field->DisplayLabel.clear();
    label->SetPos(psLeft);
    EXPECT_EQ(label->Caption(), "INV_NO");
    source->DataSet = nullptr;
    label->SetCaption("Kept");
    label->SetPos(psTop);
    EXPECT_EQ(label->Caption(), "Kept");
}

TEST_F(DBLabelTest, PublishesItsPropertiesInOrderWithTheirDefaults) {
    const TClassInfo& info = TDBLabel::StaticClassInfo();
    EXPECT_TRUE(InOrder(PublishedNames(info), {"Caption", "FocusControl", "AutoAlign", "AutoCaption", "Gap", "Pos"}));
    const TPropInfo* gap = info.FindProperty("Gap");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->TypeName, "Byte");
    EXPECT_EQ(gap->Default, 4);
    const TPropInfo* pos = info.FindProperty("Pos");
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->TypeName, "TPos");
    EXPECT_EQ(GetEnumName(*pos, psBottom), "psBottom");
    EXPECT_EQ(pos->Default, psLeft);
    auto* label = Make<TDBLabel>("lblToday");
    SetEnumProp(label, "Pos", "psRight");
    EXPECT_EQ(label->Pos(), psRight);
}

} // namespace
} // namespace qmx::test
