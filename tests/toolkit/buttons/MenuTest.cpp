// Menus: the item tree, radio items, shortcuts, pop-up menus answered by the handler, the
// automatic pop-up, a form's menu bar and owner drawing.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>

#include "ButtonsFixture.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/MainMenu.h"
#include "qmx/toolkit/Messages.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/PopupMenu.h"
#include "qmx/toolkit/Screen.h"

namespace qmx::test {
namespace {

// Items made here are owned by the form, so FindComponent can see them by name. Their clicks
// append names to clicked, so each test can compare the exact order of clicks.
class Menus : public ButtonsFixture {
protected:
    void TearDown() override {
        // The popup handler is global, and the tests' handlers capture local variables by
        // reference. Clearing it before the base teardown keeps a later popup from calling a
        // handler whose locals are gone.
        SetPopupMenuHandler(nullptr);
        ButtonsFixture::TearDown();
    }

    TMenuItem* Item(TMenuItem* parent, const char* name, const AnsiString& caption) {
        auto* item = new TMenuItem(form);
        item->SetName(name);
        item->SetCaption(caption);
        parent->Add(item);
        item->OnClick = TNotifyEvent(nullptr, [this](TObject* sender) {
            // The sender is the clicked item, and its Name is what the tests expect in clicked.
            clicked.push_back(static_cast<TComponent*>(sender)->Name());
        });
        return item;
    }

    std::vector<std::string> clicked;
};

TEST_F(Menus, ACheckedRadioItemUnchecksTheRadioItemsOfItsGroup) {
    auto* menu = new TPopupMenu(form);
    TMenuItem* root = menu->Items();
    TMenuItem* a = Item(root, "a", "A");
    TMenuItem* b = Item(root, "b", "B");
    TMenuItem* c = Item(root, "c", "C");
    TMenuItem* other = Item(root, "other", "Other group");
    TMenuItem* plain = Item(root, "plain", "Not a radio item");
    // a, b and c form radio group 1. other is a radio item in group 2, and plain is not a radio
    // item, so neither should be touched by checks in group 1.
    for (TMenuItem* item : {a, b, c}) {
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
    }
    other->SetRadioItem(true);
    other->SetGroupIndex(2);
    other->SetChecked(true);
    plain->SetChecked(true);

    a->SetChecked(true);
    // Checking b unchecks a, its partner in the group. other, in another group, and plain, not a
    // radio item, stay checked.
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(other->Checked());
    EXPECT_TRUE(plain->Checked());

    // Becoming a radio item while checked, or joining the group, turns the others off too.
    c->SetRadioItem(false);
    // While c is not a radio item, checking it leaves b alone.
    c->SetChecked(true);
    EXPECT_TRUE(b->Checked());
    // Turning an already checked item into a radio item unchecks the other items of its group.
    c->SetRadioItem(true);
    EXPECT_FALSE(b->Checked());
    // Moving the checked other into group 1 unchecks c there, and other itself stays checked.
    other->SetGroupIndex(1);
    EXPECT_FALSE(c->Checked());
    EXPECT_TRUE(other->Checked());
}

TEST_F(Menus, ThePopupHandlerChoosesTheItemAndItsClickRuns) {
    auto* menu = new TPopupMenu(form);
    TMenuItem* open = Item(menu->Items(), "mnuOpen", UiText("打开(&O)"));
    TMenuItem* sub = Item(menu->Items(), "mnuMore", "&More");
    TMenuItem* deep = Item(sub, "mnuDeep", "Deep");
    TMenuItem* off = Item(menu->Items(), "mnuOff", "Off");
    off->SetEnabled(false);
    std::vector<std::string> events;
    menu->OnPopup = TNotifyEvent(nullptr, [&](TObject*) { events.push_back("popup"); });

    TMenuItem* answer = nullptr;
    TPoint seen;
    // The handler takes the place of showing the menu on screen. It receives the menu and the
    // point and returns the chosen item, or nullptr for no choice. The menu then runs that item's
    // click.
    SetPopupMenuHandler([&](TPopupMenu& shown, TPoint where) -> TMenuItem* {
        events.push_back("handler " + shown.Name());
        seen = where;
        return answer;
    });
    // The name is set after the handler is installed, but the handler reads it only at popup time,
    // so it records "pmList".
    menu->SetName("pmList");

    answer = menu->Items()->Find(UiText("打开(O)")); // found without regard to the accelerator mark
    ASSERT_EQ(answer, open);
    // Popup runs OnPopup first, then the handler with the given point. It keeps that point as
    // PopupPoint and then clicks the chosen item.
    menu->Popup(120, 80);
    EXPECT_EQ(events, (std::vector<std::string>{"popup", "handler pmList"}));
    EXPECT_EQ(seen, (TPoint{120, 80}));
    EXPECT_EQ(menu->PopupPoint(), (TPoint{120, 80}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"mnuOpen"}));

    // Sub-items can be chosen; disabled ones, sub-menus, foreign items and nothing cannot.
    auto* foreignMenu = new TPopupMenu(form);
    TMenuItem* foreign = Item(foreignMenu->Items(), "mnuForeign", "Foreign");
    // Only deep, a sub-item of this menu, gets clicked. The disabled item, the item that has
    // sub-items, the item of another menu and nullptr each leave clicked unchanged.
    for (TMenuItem* choice : {deep, off, sub, foreign, static_cast<TMenuItem*>(nullptr)}) {
        answer = choice;
        menu->Popup(0, 0);
    }
    EXPECT_EQ(clicked, (std::vector<std::string>{"mnuOpen", "mnuDeep"}));
}

TEST_F(Menus, AnErrorInAChosenItemGoesToTheApplication) {
    auto* menu = new TPopupMenu(form);
    TMenuItem* bad = Item(menu->Items(), "mnuBad", "Bad");
    // The click handler throws, and Popup catches the exception and hands it to
    // Application->OnException exactly once.
    bad->OnClick = TNotifyEvent(nullptr, [](TObject*) { throw EInvalidOperation("menu handler failed"); });
    SetPopupMenuHandler([&](TPopupMenu&, TPoint) { return bad; });
    int shown = 0;
    Application->OnException = TExceptionEvent(nullptr, [&](TObject*, const Exception&) { ++shown; });
    EXPECT_NO_THROW(menu->Popup(0, 0));
    // Resetting the handler keeps later tests from calling a lambda that captures this test's
    // counter.
    Application->OnException = nullptr;
    EXPECT_EQ(shown, 1);
}

TEST_F(Menus, AutoCheckTogglesAndARadioItemOnlyBecomesChecked) {
    auto* menu = new TPopupMenu(form);
    TMenuItem* toggle = Item(menu->Items(), "mnuToggle", "Toggle");
    TMenuItem* radio = Item(menu->Items(), "mnuRadio", "Radio");
    toggle->SetAutoCheck(true);
    radio->SetAutoCheck(true);
    radio->SetRadioItem(true);
    TMenuItem* answer = toggle;
    SetPopupMenuHandler([&](TPopupMenu&, TPoint) { return answer; });
    // With AutoCheck on, each click flips the check: on after the first popup and off after the
    // second.
    menu->Popup(0, 0);
    EXPECT_TRUE(toggle->Checked());
    menu->Popup(0, 0);
    EXPECT_FALSE(toggle->Checked());
    answer = radio;
    menu->Popup(0, 0);
    // A radio item with AutoCheck only becomes checked, so clicking it twice leaves it checked.
    // All four popups still ran OnClick.
    menu->Popup(0, 0);
    EXPECT_TRUE(radio->Checked());
    EXPECT_EQ(clicked.size(), 4u);
}

TEST_F(Menus, RightClickPopsUpTheControlsOrItsParentsMenu) {
    auto* menu = new TPopupMenu(form);
    menu->SetName("pmPanel");
    Item(menu->Items(), "mnuA", "A");
    auto* panel = Make<TPanel>("pnlMenu");
    panel->SetPopupMenu(menu);
    auto* inner = Make<TPanel>("pnlInner", panel);
    TPopupMenu* shownMenu = nullptr;
    SetPopupMenuHandler([&](TPopupMenu& shown, TPoint) -> TMenuItem* {
        shownMenu = &shown;
        return nullptr;
    });
    // The event goes to inner, which has no menu of its own. The search goes up to panel and shows
    // panel's menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), inner->Widget()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(inner->Widget(), &event);
    EXPECT_EQ(shownMenu, menu);
    // The control whose menu it is, as the click reached the parent that has one.
    EXPECT_EQ(menu->PopupComponent(), panel);

    shownMenu = nullptr;
    // With AutoPopup off, the same right click shows no menu at all.
    menu->SetAutoPopup(false);
    QApplication::sendEvent(inner->Widget(), &event);
    EXPECT_EQ(shownMenu, nullptr);
}

TEST(ShortCutText, NamesAndModifiersBothWays) {
    struct Case {
        TShortCut shortCut;
        const char* text;
    };
    for (const Case& c : {Case{static_cast<TShortCut>(scCtrl | 'S'), "Ctrl+S"}, Case{VK_F2, "F2"},
                          Case{static_cast<TShortCut>(scShift | VK_DELETE), "Shift+Del"},
                          Case{static_cast<TShortCut>(scCtrl | scAlt | VK_F12), "Ctrl+Alt+F12"},
                          Case{static_cast<TShortCut>(scAlt | VK_RETURN), "Alt+Enter"}}) {
        // Each case goes both ways: the shortcut gives the text, and that text parses back to the
        // same shortcut.
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
    }
    // Parsing ignores case. A modifier with no key, or an unknown modifier name, gives scNone.
    EXPECT_EQ(TextToShortCut("ctrl+s"), scCtrl | 'S');
    EXPECT_EQ(TextToShortCut("Ctrl+"), scNone);
    EXPECT_EQ(TextToShortCut("Hyper+X"), scNone);
    EXPECT_EQ(ShortCutToText(scNone), "");
    EXPECT_EQ(ShortCut('O', TShiftState{ssCtrl}), scCtrl | 'O');
}

TEST_F(Menus, IsShortCutClicksAnItemThatCanBeChosen) {
    auto* menu = new TMainMenu(form);
    TMenuItem* file = Item(menu->Items(), "mnuFile", "&File");
    TMenuItem* open = Item(file, "mnuOpen", "&Open");
    open->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
    // IsShortCut searches the sub-items too, and on a match it clicks the item and returns true.
    EXPECT_TRUE(menu->IsShortCut('O', TShiftState{ssCtrl}));
    // The modifiers must match: plain O does not reach the Ctrl+O item.
    EXPECT_FALSE(menu->IsShortCut('O', TShiftState{}));
    file->SetEnabled(false);
    // A disabled parent makes its sub-items unreachable, so no second click is recorded.
    EXPECT_FALSE(menu->IsShortCut('O', TShiftState{ssCtrl}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"mnuOpen"}));
}

TEST_F(Menus, TheTreeFreesSubItemsAndRefusesItemsTwice) {
    auto* menu = new TPopupMenu(form);
    TMenuItem* file = Item(menu->Items(), "mnuFile", "File");
    TMenuItem* open = Item(file, "mnuOpen", "Open");
    Item(open, "mnuRecent", "Recent");
    // GetParentMenu climbs to the menu from any depth. GetParentComponent gives the direct parent:
    // the menu for a top-level item, or the parent item for a sub-item.
    EXPECT_EQ(open->GetParentMenu(), menu);
    EXPECT_EQ(file->GetParentComponent(), menu);
    EXPECT_EQ(open->GetParentComponent(), file);
    // open already has a parent, so adding it a second time throws. Adding file under its own
    // descendant throws as well.
    EXPECT_THROW(menu->Items()->Add(open), EMenuError);
    EXPECT_THROW(open->Add(file), EMenuError);

    // Deleting an item removes it from its parent's list and frees its whole subtree, so the form
    // no longer finds those items by name either.
    delete file; // takes its sub-items along
    EXPECT_EQ(menu->Items()->Count(), 0);
    EXPECT_EQ(form->FindComponent("mnuOpen"), nullptr);
    EXPECT_EQ(form->FindComponent("mnuRecent"), nullptr);

    Item(menu->Items(), "mnuLeft", "Left");
    delete menu; // the items go with their menu
    EXPECT_EQ(form->FindComponent("mnuLeft"), nullptr);
}

TEST_F(Menus, AFormsMenuBarStandsAboveTheClientAreaWhichKeepsItsSize) {
    // The menu font's charset is set for these captions and set back to DEFAULT_CHARSET at the
    // end, so other tests keep the default.
    Screen->MenuFont()->SetCharset(GB2312_CHARSET);
    auto* menu = new TMainMenu(form);
    TMenuItem* file = Item(menu->Items(), "mnuFile", UiText("文件(&F)"));
    Item(file, "mnuOpen", UiText("打开"));
    Item(menu->Items(), "mnuAbout", UiText("关于"));
    auto* panel = Make<TPanel>("pnlTop");
    panel->SetBounds(0, 0, 100, 20);
    // The sizes are taken before the menu is attached, so the growth can be measured afterwards.
    const int clientHeight = form->ClientHeight();
    const int height = form->Height();

    // Attaching the menu through the property system adds a bar. The form grows by the bar's
    // height while its client height stays the same.
    SetObjectProp(form, "Menu", menu);
    EXPECT_EQ(form->Menu(), menu);
    EXPECT_EQ(form->ClientHeight(), clientHeight);
    QMenuBar* bar = menu->MenuBar();
    const int barHeight = form->Height() - height;
    EXPECT_GT(barHeight, 10);
    EXPECT_EQ(bar->height(), barHeight);
    // The controls stand below the bar.
    EXPECT_EQ(panel->Widget()->mapTo(form->Widget(), QPoint(0, 0)), QPoint(0, barHeight));
    // Mouse positions on the form are client coordinates, below the bar.
    TPoint pressed{-1, -1};
    form->OnMouseDown = TMouseEvent(nullptr, [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        pressed = {x, y};
    });
    // A press at (150, 40) on the client container is reported as (150, 40), with no offset for
    // the bar.
    QTest::mousePress(form->ContainerWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
    QTest::mouseRelease(form->ContainerWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
    EXPECT_EQ(pressed, (TPoint{150, 40}));

    // The bar holds one action per top-level item. The File action has a drop-down with one
    // action, for its sub-item.
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QString::fromUtf8("文件(&F)"));
    QMenu* dropDown = bar->actions()[0]->menu();
    ASSERT_NE(dropDown, nullptr);
    ASSERT_EQ(dropDown->actions().size(), 1);
    // Triggering an action runs its item's OnClick, both for the sub-item and for the top-level
    // item that has no sub-items.
    dropDown->actions()[0]->trigger();
    bar->actions()[1]->trigger();
    EXPECT_EQ(clicked, (std::vector<std::string>{"mnuOpen", "mnuAbout"}));

    // The bar follows the items.
    file->SetCaption("&File");
    EXPECT_EQ(bar->actions()[0]->text(), "&File");

    // Deleting the menu detaches it from the form, and the form shrinks back to its earlier
    // height.
    delete menu;
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(form->Height(), height);
    EXPECT_EQ(form->ClientHeight(), clientHeight);
    Screen->MenuFont()->SetCharset(DEFAULT_CHARSET);
}

TEST_F(Menus, OwnerDrawnItemsAreMeasuredAndDrawnByTheirEvents) {
    auto* menu = new TMainMenu(form);
    // With OwnerDraw, each drop-down item becomes a QWidgetAction whose widget asks the item's
    // events for its size and paints through them.
    menu->SetOwnerDraw(true);
    TMenuItem* file = Item(menu->Items(), "mnuFile", "File");
    TMenuItem* drawn = Item(file, "mnuDrawn", "Drawn");
    Item(file, "mnuDefault", "Default look");
    std::vector<bool> selectedStates;
    drawn->OnMeasureItem = TMenuMeasureItemEvent(nullptr, [](TObject*, TCanvas*, int& width, int& height) {
        width = 120;
        height = 30;
    });
    drawn->OnDrawItem = TMenuDrawItemEvent(nullptr, [&](TObject*, TCanvas* canvas, const TRect& rect, bool selected) {
        selectedStates.push_back(selected);
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(rect);
    });
    form->SetMenu(menu);
    QMenu* dropDown = menu->MenuBar()->actions()[0]->menu();
    ASSERT_NE(dropDown, nullptr);
    auto* action = qobject_cast<QWidgetAction*>(dropDown->actions()[0]);
    ASSERT_NE(action, nullptr);
    QWidget* widget = action->defaultWidget();
    // The size hint is exactly what OnMeasureItem returned, 120 x 30.
    EXPECT_EQ(widget->sizeHint(), QSize(120, 30));
    widget->resize(widget->sizeHint());
    // Painting the widget calls OnDrawItem once with selected false, and the red fill covers the
    // centre.
    EXPECT_EQ(ShownColor(widget, 60, 15), clRed);
    EXPECT_EQ(selectedStates, (std::vector<bool>{false}));

    // Without handlers the item has a size of its own and paints the menu colour.
    auto* plainAction = qobject_cast<QWidgetAction*>(dropDown->actions()[1]);
    ASSERT_NE(plainAction, nullptr);
    QWidget* plain = plainAction->defaultWidget();
    EXPECT_GT(plain->sizeHint().width(), 20);
    plain->resize(plain->sizeHint());
    EXPECT_EQ(ShownColor(plain, 1, 1), ColorToRGB(clMenu));
    form->SetMenu(nullptr);
}

} // namespace
} // namespace qmx::test
