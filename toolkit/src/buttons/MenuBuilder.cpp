/*
 * Builds Qt menus from a TMenuItem tree. FillMenu and FillMenuBar first clear what the last fill
 * made, then walk the visible sub-items. They add separators, sub-menus (filled recursively) and
 * one QAction per leaf from MakeAction. Each leaf's triggered signal hands its item to the
 * caller's `chosen` callback; the items themselves are never changed here. When the owner menu is
 * owner-drawn, leaves inside a QMenu become PaintWidget entries that size and paint through
 * TMenuItem::MeasureItem and DrawItem.
 */
#include "buttons/MenuBuilder.h"

#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

#include <map>
#include <memory>

#include "buttons/PaintWidget.h"
#include "controls/ToolkitHook.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/DisplayText.h"
#include "qmx/toolkit/ImageList.h"
#include "qmx/toolkit/Menu.h"
#include "qmx/toolkit/Messages.h"
#include "qmx/toolkit/Screen.h"

namespace qmx::detail {

namespace {

// Qt's codes for letters, digits and F1 to F24 run in the same order as the virtual keys, so those
// keys are mapped by value or by offset. Any key not listed gives 0, which KeySequenceOf treats as
// no shortcut.
int QtKeyOf(Word vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    default: return 0;
    }
}

// The low byte holds the key and the scShift, scCtrl and scAlt bits hold the modifiers. For
// example, Ctrl+Shift+F5 becomes Qt::Key_F5 | Qt::CTRL | Qt::SHIFT. A key that QtKeyOf cannot map
// gives an empty sequence, whatever the modifiers.
QKeySequence KeySequenceOf(TShortCut shortCut) {
    const int key = QtKeyOf(shortCut & 0xFF);
    if (shortCut == scNone || key == 0) return {};
    int modifiers = 0;
    if (shortCut & scShift) modifiers |= Qt::SHIFT;
    if (shortCut & scCtrl) modifiers |= Qt::CTRL;
    if (shortCut & scAlt) modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

CodePage MenuCodePage() {
    return CharsetToCodePage(Screen ? Screen->MenuFont()->Charset() : DEFAULT_CHARSET);
}

// An image from the owner's image list comes before the item's own bitmap. With neither, or with a
// null image, the entry gets a null icon.
QIcon IconOf(TMenu* owner, TMenuItem* item) {
    if (owner && owner->Images() && item->ImageIndex() >= 0) {
        const QImage image = owner->Images()->Image(item->ImageIndex());
        if (!image.isNull()) return QIcon(QPixmap::fromImage(image));
    }
    if (TBitmap* bitmap = item->Bitmap(); bitmap && !bitmap->Empty()) {
        // A menu item's picture leaves its bottom-left colour out, as a glyph does.
        TBitmap shown;
        shown.Assign(bitmap);
        shown.SetTransparent(true);
        return QIcon(QPixmap::fromImage(shown.DrawImage()));
    }
    return {};
}

void CloseOpenMenus() {
    // Closes pop-ups from the top down. The break ends the loop when a pop-up refuses to close and
    // would otherwise stay active forever.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) break;
    }
}

// An owner-drawn entry: its size from MeasureItem, its look from DrawItem.
QWidget* OwnerDrawWidget(TMenuItem* item, QWidgetAction* action) {
    auto* widget = new PaintWidget;
    // Shared by the hover and paint handlers, which live on in the widget after this call returns.
    auto selected = std::make_shared<bool>(false);
    widget->setMouseTracking(true);
    widget->OnSizeHint = [item] {
        TCanvas canvas;
        if (Screen) canvas.Font()->Assign(Screen->MenuFont());
        int width = 0, height = 0;
        item->MeasureItem(&canvas, width, height);
        // Kept at least 1×1 in case an OnMeasureItem handler leaves zero or less.
        return QSize(std::max(1, width), std::max(1, height));
    };
    widget->OnPaint = [item, selected, widget](QPainter& painter) {
        TCanvas canvas(&painter);
        if (Screen) canvas.Font()->Assign(Screen->MenuFont());
        item->DrawItem(&canvas, Rect(0, 0, widget->width(), widget->height()), *selected && item->Enabled());
    };
    widget->OnHover = [selected, widget](bool inside) {
        *selected = inside;
        widget->update();
    };
    // The embedded widget takes the click itself, so the menus are closed and the action is
    // triggered here. Disabled items ignore the release.
    widget->OnRelease = [item, action] {
        if (!item->Enabled()) return;
        CloseOpenMenus();
        action->trigger();
    };
    return widget;
}

void Clear(QWidget* menu) {
    // Actions, sub-menus and groups made for the last fill go.
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        // Actions parented elsewhere are only detached. Those parented to this menu, such as
        // separators and MakeAction's actions, are deleted.
        if (action->parent() == menu) delete action;
    }
    // Deleting a sub-menu also deletes its own menu action, which the loop above has already
    // detached.
    qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    qDeleteAll(menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
}

QAction* MakeAction(QWidget* menu, TMenu* owner, TMenuItem* item, const MenuChosen& chosen,
                    std::map<int, QActionGroup*>& groups, CodePage page) {
    const QString text = AnsiToQString(item->Caption(), page);
    QAction* action = nullptr;
    // Owner drawing applies only inside a QMenu; on a menu bar the entry stays a plain text
    // action.
    if (owner && owner->OwnerDraw() && qobject_cast<QMenu*>(menu)) {
        auto* widgetAction = new QWidgetAction(menu);
        widgetAction->setDefaultWidget(OwnerDrawWidget(item, widgetAction));
        widgetAction->setText(text);
        action = widgetAction;
    } else {
        action = new QAction(text, menu);
    }
    action->setEnabled(item->Enabled());
    action->setShortcut(KeySequenceOf(item->ShortCut()));
    action->setStatusTip(AnsiToQString(item->Hint(), page));
    action->setIcon(IconOf(owner, item));
    // An item that is checked, is a radio item or auto-checks gets a check mark that Qt draws and
    // toggles.
    if (item->Checked() || item->RadioItem() || item->AutoCheck()) {
        action->setCheckable(true);
        action->setChecked(item->Checked());
    }
    if (item->RadioItem()) {
        // One exclusive group per GroupIndex: radio items with indexes 1, 1 and 2 make two groups.
        // The map is new for each fill call, so a group never spans sub-menus.
        QActionGroup*& group = groups[item->GroupIndex()];
        if (!group) {
            group = new QActionGroup(menu);
            group->setExclusive(true);
        }
        group->addAction(action);
    }
    if (item->Default()) {
        QFont font = action->font();
        font.setBold(true);
        action->setFont(font);
    }
    QObject::connect(action, &QAction::triggered, menu, [item, chosen] {
        Guarded(item, [&] { chosen(item); });
    });
    return action;
}

} // namespace

// The parent must not be null. Items with children become sub-menus that show only caption,
// enabled state and icon. A hidden item is skipped together with its whole sub-tree.
void FillMenu(QMenu* menu, TMenu* owner, TMenuItem* parent, const MenuChosen& chosen) {
    Clear(menu);
    const CodePage page = MenuCodePage();
    std::map<int, QActionGroup*> groups;
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            menu->addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = menu->addMenu(AnsiToQString(item->Caption(), page));
            sub->setEnabled(item->Enabled());
            sub->setIcon(IconOf(owner, item));
            FillMenu(sub, owner, item, chosen);
            continue;
        }
        menu->addAction(MakeAction(menu, owner, item, chosen, groups, page));
    }
}

// The bar is emptied even when there is nothing to show. Drop-downs are parented to the bar, so
// the next Clear deletes them.
void FillMenuBar(QMenuBar* bar, TMenu* owner, const MenuChosen& chosen) {
    Clear(bar);
    if (!owner || !owner->Items()) return;
    const CodePage page = MenuCodePage();
    std::map<int, QActionGroup*> groups;
    TMenuItem* root = owner->Items();
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        if (!item->Visible() || item->IsLine()) continue;
        if (item->Count() > 0) {
            auto* sub = new QMenu(AnsiToQString(item->Caption(), page), bar);
            sub->setEnabled(item->Enabled());
            FillMenu(sub, owner, item, chosen);
            bar->addMenu(sub);
            continue;
        }
        bar->addAction(MakeAction(bar, owner, item, chosen, groups, page));
    }
}

} // namespace qmx::detail
