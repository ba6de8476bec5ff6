// Toolbars: where their buttons stand, drop-down menus answered by the pop-up handler, check
// groups and pictures from the image list.
#include "ButtonsFixture.h"
#include "qmx/toolkit/ImageList.h"
#include "qmx/toolkit/PopupMenu.h"
#include "qmx/toolkit/ToolBar.h"
#include "qmx/toolkit/ToolButton.h"

namespace qmx::test {
namespace {

// Fixture with a toolbar holding four buttons made in a fixed order, so their indexes are 0 to 3:
// a plain button, a separator, a drop-down button and a check button. Every button's clicks are
// recorded by name in clicks.
class ToolBars : public ButtonsFixture {
protected:
    void SetUp() override {
        ButtonsFixture::SetUp();
        bar = Make<TToolBar>("tbMain");
        newButton = AddButton("tbNew", tbsButton);
        separator = AddButton("tbSep", tbsSeparator);
        printButton = AddButton("tbPrint", tbsDropDown);
        checkButton = AddButton("tbCheck", tbsCheck);
    }
    // The pop-up handler is cleared before the form goes, because a test installs a lambda that
    // captures that test's locals by reference, and it must not outlive them.
    void TearDown() override {
        SetPopupMenuHandler(nullptr);
        ButtonsFixture::TearDown();
    }

    // The button is parented to the bar and so comes after those already added. Its OnClick
    // appends the sender's name to clicks, which lets tests count clicks and see which button got
    // them.
    TToolButton* AddButton(const char* name, TToolButtonStyle style) {
        auto* button = Make<TToolButton>(name, bar);
        button->SetStyle(style);
        button->OnClick = TNotifyEvent(nullptr, [this](TObject* sender) {
            clicks.push_back(static_cast<TComponent*>(sender)->Name());
        });
        return button;
    }

    TToolBar* bar = nullptr;
    TToolButton* newButton = nullptr;
    TToolButton* separator = nullptr;
    TToolButton* printButton = nullptr;
    TToolButton* checkButton = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ToolBars, ButtonsStandLeftToRightInTheirWidths) {
    EXPECT_EQ(bar->Align(), alTop);
    EXPECT_EQ(bar->Width(), form->ClientWidth());
    EXPECT_EQ(bar->ButtonCount(), 4);
    EXPECT_EQ(bar->Buttons(2), printButton);
    EXPECT_EQ(printButton->Index(), 2);
    // Each x is the sum of the widths before it: 0, then 23, then 23 + 8 = 31. The check button at
    // 68 means the drop-down part adds 14 to the print button (68 - 31 - 23).
    struct Case {
        TToolButton* button;
        TRect bounds;
    };
    // Below the two-pixel etched edge at the top.
    for (const Case& c : {Case{newButton, Bounds(0, 2, 23, 22)}, Case{separator, Bounds(23, 2, 8, 22)},
                          Case{printButton, Bounds(31, 2, 23 + TToolButton::DropDownWidth, 22)},
                          Case{checkButton, Bounds(68, 2, 23, 22)}})
        EXPECT_EQ(c.button->BoundsRect(), c.bounds) << c.button->Name();

    bar->SetIndent(5);
    bar->SetButtonWidth(30);
    // After an indent of 5 and a button width of 30: the new button is at 5, the separator at 35
    // with width 8, and the print button at 43 with width 30 + 14 = 44, which puts the check
    // button at 87.
    EXPECT_EQ(checkButton->BoundsRect(), Bounds(5 + 30 + 8 + 44, 2, 30, 22));
    // A button's own moves are undone by the bar.
    newButton->SetLeft(200);
    // Left is back at the indent of 5.
    EXPECT_EQ(newButton->Left(), 5);
}

TEST_F(ToolBars, ButtonsThatDoNotFitStartANewRow) {
    bar->SetAlign(alNone);
    bar->SetWidth(60);
    // With a width of 60 the first row ends at 31. The print button would end at 31 + 37 = 68,
    // past 60, so it starts the second row at top 2 + 22 = 24. The check button fits after it and
    // ends exactly at 60.
    EXPECT_EQ(printButton->BoundsRect(), Bounds(0, 24, 37, 22));
    EXPECT_EQ(checkButton->BoundsRect(), Bounds(37, 24, 23, 22));
    bar->SetWrapable(false);
    // Without wrapping, every button stays in the first row even past the bar's width.
    EXPECT_EQ(printButton->Top(), 2);
    newButton->SetWrap(true);
    // An explicit Wrap on the new button breaks the row after it, although wrapping is off.
    EXPECT_EQ(separator->BoundsRect(), Bounds(0, 24, 8, 22));
    bar->SetAutoSize(true);
    // Two rows of 22 below the two-pixel edge make 46.
    EXPECT_EQ(bar->Height(), 2 + 2 * 22);
}

TEST_F(ToolBars, TheDropDownArrowPopsUpTheMenuBelowTheButton) {
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetName("mnuA4");
    item->SetCaption("A4");
    menu->Items()->Add(item);
    bool itemClicked = false;
    item->OnClick = TNotifyEvent(nullptr, [&](TObject*) { itemClicked = true; });
    printButton->SetDropdownMenu(menu);
    TPoint where;
    TComponent* popupFor = nullptr;
    SetPopupMenuHandler([&](TPopupMenu& shown, TPoint at) -> TMenuItem* {
        where = at;
        popupFor = shown.PopupComponent();
        return shown.Items()->Find("A4");
    });

    // The point 5 pixels from the right edge lies in the 14-pixel arrow part. The item the handler
    // returns is then clicked, so itemClicked turns true.
    Click(printButton->Widget(), QPoint(printButton->Width() - 5, 10));
    EXPECT_TRUE(itemClicked);
    EXPECT_EQ(popupFor, printButton);
    // The menu is placed at the button's bottom-left corner, in screen coordinates.
    EXPECT_EQ(where, printButton->ClientToScreen({0, printButton->Height()}));
    EXPECT_TRUE(clicks.empty()); // the arrow is no click of the button

    itemClicked = false;
    // 5 pixels from the left is the button face: OnClick fires and the menu's item is not clicked.
    Click(printButton->Widget(), QPoint(5, 10));
    EXPECT_FALSE(itemClicked);
    EXPECT_EQ(clicks, (std::vector<std::string>{"tbPrint"}));

    // Deleting the menu clears the button's reference to it, so no drop-down is left to check.
    delete menu;
    EXPECT_EQ(printButton->DropdownMenu(), nullptr);
    EXPECT_FALSE(printButton->CheckMenuDropdown());
}

// checkButton and second sit next to each other (indexes 3 and 4) and are grouped. apart comes
// after them and is not grouped.
TEST_F(ToolBars, GroupedCheckButtonsNextToEachOtherAreExclusive) {
    TToolButton* second = AddButton("tbCheck2", tbsCheck);
    TToolButton* apart = AddButton("tbCheck3", tbsCheck);
    checkButton->SetGrouped(true);
    second->SetGrouped(true);
    Click(checkButton->Widget());
    Click(apart->Widget());
    EXPECT_TRUE(checkButton->Down());
    EXPECT_TRUE(apart->Down());
    Click(second->Widget());
    // Pressing a grouped button releases the other down button in its group.
    EXPECT_FALSE(checkButton->Down());
    EXPECT_TRUE(second->Down());
    EXPECT_TRUE(apart->Down()); // not grouped: its own
    Click(second->Widget());
    EXPECT_TRUE(second->Down()); // the group keeps one down
    Click(apart->Widget());
    EXPECT_FALSE(apart->Down());
    Click(separator->Widget());
    // Five button clicks were made; the separator's OnClick did not add a sixth.
    EXPECT_EQ(clicks.size(), 5u); // a separator is no button
}

TEST_F(ToolBars, ButtonsShowTheirImageAndTheEngravedOneWhenDisabled) {
    auto* images = new TImageList(form);
    images->SetWidth(8);
    images->SetHeight(8);
    auto strip = Strip({clRed, clBlue});
    // Two 8 x 8 images are cut from a strip of red and blue; index 1 is the blue one.
    images->AddMasked(strip.get(), clDefault);
    bar->SetImages(images);
    newButton->SetImageIndex(1);
    QWidget* widget = newButton->Widget();
    // An 8 x 8 image in the middle of the 23 x 22 button.
    EXPECT_EQ(ShownColor(widget, 11, 11), clBlue);
    newButton->SetEnabled(false);
    // Disabled, the pixel at the image centre shows the button-shadow colour of the engraved
    // picture.
    EXPECT_EQ(ShownColor(widget, 11, 11), ColorToRGB(clBtnShadow));
    delete images;
    // Freeing the image list clears the bar's reference to it.
    EXPECT_EQ(bar->Images(), nullptr);
}

} // namespace
} // namespace qmx::test
