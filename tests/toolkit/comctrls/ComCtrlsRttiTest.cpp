// What the form reader, the code converter and the language controller see of these controls:
// registered classes, published properties with their type names and stored defaults.
#include <gtest/gtest.h>

#include "qmx/toolkit/ListView.h"
#include "qmx/toolkit/PageControl.h"
#include "qmx/toolkit/StatusBar.h"
#include "qmx/toolkit/StringAlignGrid.h"
#include "qmx/toolkit/TabSet.h"
#include "qmx/toolkit/TreeView.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx::test {
namespace {

// One expected property. Class is a StaticClassInfo accessor that is called at test time, followed
// by the property name, its type kind and its type name.
struct PropCase {
    const TClassInfo& (*Class)();
    const char* Property;
    TTypeKind Kind;
    const char* TypeName;
};

TEST(ComCtrlsRttiTest, PublishedPropertiesHaveTheTypeNamesTheFrameworkAsksFor) {
    // TabVisible shows that a Boolean property has the kind tkEnumeration. Events are tkMethod,
    // while collections and string lists are tkClass.
    const PropCase cases[] = {
        {&TPageControl::StaticClassInfo, "ActivePage", tkClass, "TTabSheet"},
        {&TPageControl::StaticClassInfo, "OnChanging", tkMethod, "TCloseQueryEvent"},
        {&TPageControl::StaticClassInfo, "OnDrawTab", tkMethod, "TDrawTabEvent"},
        {&TPageControl::StaticClassInfo, "TabPosition", tkEnumeration, "TTabPosition"},
        {&TTabSheet::StaticClassInfo, "TabVisible", tkEnumeration, "Boolean"},
        {&TTabSheet::StaticClassInfo, "Caption", tkString, "TCaption"},
        {&TTabSheet::StaticClassInfo, "OnShow", tkMethod, "TNotifyEvent"},
        {&TTabSet::StaticClassInfo, "Tabs", tkClass, "TStrings"},
        {&TTabSet::StaticClassInfo, "OnChange", tkMethod, "TTabChangeEvent"},
        {&TStatusBar::StaticClassInfo, "Panels", tkClass, "TStatusPanels"},
        {&TStatusPanel::StaticClassInfo, "Text", tkString, "String"},
        {&TListView::StaticClassInfo, "Columns", tkClass, "TListColumns"},
        {&TListView::StaticClassInfo, "Items", tkClass, "TListItems"},
        {&TListView::StaticClassInfo, "ViewStyle", tkEnumeration, "TViewStyle"},
        {&TListView::StaticClassInfo, "SortType", tkEnumeration, "TSortType"},
        {&TListView::StaticClassInfo, "OnEdited", tkMethod, "TLVEditedEvent"},
        {&TListView::StaticClassInfo, "OnCompare", tkMethod, "TLVCompareEvent"},
        {&TListColumn::StaticClassInfo, "Alignment", tkEnumeration, "TAlignment"},
        {&TStringGrid::StaticClassInfo, "Options", tkSet, "TGridOptions"},
        {&TStringGrid::StaticClassInfo, "ScrollBars", tkEnumeration, "TScrollStyle"},
        {&TStringGrid::StaticClassInfo, "OnSelectCell", tkMethod, "TSelectCellEvent"},
        {&TDrawGrid::StaticClassInfo, "OnDrawCell", tkMethod, "TDrawCellEvent"},
        {&TStringAlignGrid::StaticClassInfo, "OnShowHintCell", tkMethod, "TShowHintCellEvent"},
        {&TStringAlignGrid::StaticClassInfo, "OnEditButtonClick", tkMethod, "TNotifyEvent"},
        {&TStringAlignGrid::StaticClassInfo, "Font", tkClass, "TFont"},
        {&TTreeView::StaticClassInfo, "Items", tkClass, "TTreeNodes"},
        {&TTreeView::StaticClassInfo, "OnChange", tkMethod, "TTVChangedEvent"},
    };
    // The ASSERT stops the test at the first missing property, because the next two checks read
    // through prop.
    for (const PropCase& c : cases) {
        const TClassInfo& cls = c.Class();
        const TPropInfo* prop = cls.FindProperty(c.Property);
        ASSERT_NE(prop, nullptr) << cls.Name << "." << c.Property;
        EXPECT_EQ(prop->Kind, c.Kind) << cls.Name << "." << c.Property;
        EXPECT_EQ(prop->TypeName, c.TypeName) << cls.Name << "." << c.Property;
    }
}

TEST(ComCtrlsRttiTest, ControlsAreRegisteredAndStoreOnlyWhatDiffersFromTheirDefaults) {
    for (const char* name : {"TPageControl", "TTabSheet", "TTabSet", "TStatusBar", "TListView", "TDrawGrid",
                             "TStringGrid", "TStringAlignGrid", "TTreeView"}) {
        // Each concrete control must be found by name and must have a factory.
        const TClassInfo* info = GetClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_NE(info->Factory, nullptr) << name;
    }
    EXPECT_EQ(GetClass("TCustomGrid"), nullptr) << "abstract classes are not registered";

    auto* grid = New<TStringGrid>(nullptr);
    const TPropInfo* options = GetPropInfo(grid, "Options");
    // The default options are not stored. Adding goEditing makes them differ, so they are stored
    // and written as a bracketed list of names.
    EXPECT_FALSE(IsStoredProp(grid, *options));
    grid->SetOptions(grid->Options() + goEditing);
    EXPECT_TRUE(IsStoredProp(grid, *options));
    EXPECT_EQ(GetSetProp(grid, "Options"),
              "[goFixedVertLine,goFixedHorzLine,goVertLine,goHorzLine,goRangeSelect,goEditing]");
    // Set by name through the property's setter, the value reaches the grid.
    SetOrdProp(grid, "ColCount", 8);
    EXPECT_EQ(grid->ColCount(), 8);
    // VisibleRowCount is not stored, and writing it through RTTI throws EPropertyError.
    EXPECT_FALSE(GetPropInfo(grid, "VisibleRowCount")->Stored);
    EXPECT_THROW(SetOrdProp(grid, "VisibleRowCount", 3), EPropertyError);
    delete grid;

    auto* sheet = New<TTabSheet>(nullptr);
    // A new sheet's TabVisible holds its default, so it is not stored.
    EXPECT_FALSE(IsStoredProp(sheet, *GetPropInfo(sheet, "TabVisible")));
    EXPECT_FALSE(GetPropInfo(sheet, "Left")->Stored) << "a page's bounds come from its page control";
    delete sheet;
}

} // namespace
} // namespace qmx::test
