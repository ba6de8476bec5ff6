/*
 * Shows TPopupMenu trees at screen points. It uses a process-wide TPopupMenuHandler when one is
 * set, or else a Qt menu built by FillMenu. The first TPopupMenu made while a QApplication exists
 * installs an application event filter, which turns context-menu events into Popup calls on the
 * nearest control's menu. Popup runs OnPopup, gets a choice, checks it and only then clicks it.
 */
#include "qmx/toolkit/PopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

#include "buttons/MenuBuilder.h"
#include "controls/ToolkitHook.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/WinControl.h"

namespace qmx {

const TClassInfo& TPopupMenu::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TPopupMenu>("TPopupMenu", &inherited::StaticClassInfo())
            .Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft)
            .Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true)
            .Property("HelpContext", &TPopupMenu::HelpContext, &TPopupMenu::SetHelpContext).Type("THelpContext").Default(0)
            .Property("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton).Default(tbRightButton)
            .Property("OnPopup", &TPopupMenu::OnPopup)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TPopupMenu);

namespace {

TPopupMenuHandler& Handler() {
    static TPopupMenuHandler handler;
    return handler;
}

// Right click (or the menu key) on a control pops up its PopupMenu, or its nearest parent's.
class ContextMenuHook : public QObject {
public:
    // Walks from the control up through its parents, and the first TPopupMenu found decides. With
    // AutoPopup off, the event is left to Qt. Otherwise the menu records the control as its popup
    // component, is shown, and the event is consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ContextMenu || !watched->isWidgetType()) return false;
        TControl* control = FindControl(static_cast<QWidget*>(watched));
        for (; control; control = control->Parent()) {
            if (auto* menu = dynamic_cast<TPopupMenu*>(control->PopupMenu())) {
                if (!menu->AutoPopup()) return false;
                const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
                detail::Guarded(menu, [&] {
                    menu->SetPopupComponent(control);
                    menu->Popup(at.x(), at.y());
                });
                return true;
            }
        }
        return false;
    }
};

void EnsureContextMenuHook() {
    // The QPointer clears itself if the hook is destroyed with qApp, so a later call installs a
    // new one. Before any QApplication exists, nothing is installed.
    static QPointer<ContextMenuHook> hook;
    if (hook || !qApp) return;
    hook = new ContextMenuHook;
    hook->setParent(qApp);
    qApp->installEventFilter(hook);
}

} // namespace

void SetPopupMenuHandler(TPopupMenuHandler handler) { Handler() = std::move(handler); }

const TPopupMenuHandler& PopupMenuHandler() { return Handler(); }

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) { EnsureContextMenuHook(); }

// Free notifications let Notification clear popupComponent_ when that component is destroyed.
void TPopupMenu::SetPopupComponent(TComponent* component) {
    if (component == popupComponent_) return;
    if (popupComponent_) popupComponent_->RemoveFreeNotification(this);
    popupComponent_ = component;
    if (popupComponent_) popupComponent_->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::DoPopup() {
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = {x, y};
    DoPopup();
    TMenuItem* chosen = nullptr;
    // Copied, so the handler stays valid even if it replaces itself while running.
    if (const TPopupMenuHandler handler = Handler()) chosen = handler(*this, popupPoint_);
    else chosen = ShowQtMenu(x, y);
    if (!chosen || !ContainsItem(chosen)) return;
    // What the user could not choose is not chosen.
    for (const TMenuItem* p = chosen; p && p != Items(); p = p->Parent())
        if (!p->Enabled() || !p->Visible()) return;
    // Items with sub-items and separators cannot be clicked.
    if (chosen->Count() > 0 || chosen->IsLine()) return;
    detail::Guarded(chosen, [&] { chosen->Click(); });
}

TMenuItem* TPopupMenu::ShowQtMenu(int x, int y) {
    if (!qApp) return nullptr;
    QMenu menu;
    TMenuItem* chosen = nullptr;
    detail::FillMenu(&menu, this, Items(), [&chosen](TMenuItem* item) { chosen = item; });
    QPoint at(x, y);
    // Any alignment other than paLeft or paRight centres. A 120-pixel menu at x 500 opens at 380
    // when right-aligned and at 440 when centred.
    if (alignment_ != paLeft) {
        const int width = menu.sizeHint().width();
        at.rx() -= alignment_ == paRight ? width : width / 2;
    }
    menu.exec(at);
    return chosen;
}

} // namespace qmx
