#pragma once
// TPopupMenu: a menu shown at a point (Popup), or by the right mouse button on a control whose
// PopupMenu it is (AutoPopup; a control without one uses its parent's). Popup runs OnPopup,
// then lets the user choose, then runs the chosen item's Click.
//
// Without a person: when a pop-up menu handler is installed (SetPopupMenuHandler), Popup asks it
// instead of showing the menu; it answers the item to choose (any item of the menu's tree) or
// null for a dismissed menu. Tests and scripted hosts install one, as they install the
// application's modal handler for dialogs. A disabled or hidden answer chooses nothing, as the
// user could not choose it.
#include <functional>

#include "qmx/toolkit/Menu.h"

namespace qmx {

enum TPopupAlignment { paLeft, paRight, paCenter };
QMX_ENUM(TPopupAlignment, "paLeft", "paRight", "paCenter")

enum TTrackButton { tbRightButton, tbLeftButton };
QMX_ENUM(TTrackButton, "tbRightButton", "tbLeftButton")

class TPopupMenu;
using TPopupMenuHandler = std::function<TMenuItem*(TPopupMenu& menu, TPoint where)>;

class TPopupMenu : public TMenu {
    QMX_CLASS(TPopupMenu, TMenu)

public:
    explicit TPopupMenu(TComponent* owner);

    TPopupAlignment Alignment() const { return alignment_; }
    void SetAlignment(TPopupAlignment alignment) { alignment_ = alignment; }
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int helpContext) { helpContext_ = helpContext; }
    TTrackButton TrackButton() const { return trackButton_; }
    void SetTrackButton(TTrackButton button) { trackButton_ = button; }
    // The control the menu was popped up for (set by the automatic pop-up).
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component);
    // The screen point of the last Popup.
    TPoint PopupPoint() const { return popupPoint_; }

    // Shows the menu at the screen point (x, y) and runs the chosen item's Click; an error
    // raised by a handler goes to Application->HandleException.
    virtual void Popup(int x, int y);

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual void DoPopup();

private:
    TMenuItem* ShowQtMenu(int x, int y);

    TPopupAlignment alignment_ = paLeft;
    bool autoPopup_ = true;
    int helpContext_ = 0;
    TTrackButton trackButton_ = tbRightButton;
    TComponent* popupComponent_ = nullptr;
    TPoint popupPoint_;
};

// The application-wide pop-up menu handler (empty: menus are shown to the user).
void SetPopupMenuHandler(TPopupMenuHandler handler);
const TPopupMenuHandler& PopupMenuHandler();

} // namespace qmx
