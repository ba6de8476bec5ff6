/*
 * Implements the top-level form: a Qt window that Screen tracks, sized by a frame-and-caption
 * model around its client area and menu bar. Its client widget holds the controls once a menu bar
 * exists. Focus changes go through SetFocusedControl, which sends CM_DEACTIVATE, CM_ACTIVATE,
 * CM_EXIT and CM_ENTER. The walk stops once any handler moves the focus, as the screen's focus
 * count shows. Closing runs CloseQuery and OnClose, and freeing is deferred by posting CM_RELEASE.
 * ShowModal runs the event loop or the application's modal handler until a modal result sticks,
 * and focus comes back through a posted CM_RESTOREFOCUS.
 */
#include "qmx/toolkit/CustomForm.h"

#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/MainMenu.h"
#include "qmx/toolkit/Screen.h"

namespace qmx {

namespace {

// Posted to a form that gets the focus back (after a modal dialog, or when the active form went
// away); handled when the event queue runs.
constexpr Cardinal CM_RESTOREFOCUS = CM_BASE + 100;
// Answers of a modal handler that keep being refused by the form end in an error, not a hang.
constexpr int kMaxModalHandlerRounds = 16;

// A remembered form may have been freed meanwhile, so it is looked up in Screen's list and never
// dereferenced.
bool FormExists(const TCustomForm* form) {
    const auto& forms = Screen->FormList();
    return form && std::find(forms.begin(), forms.end(), form) != forms.end();
}

// Runs a focus message; a handler error goes to the application, as each window's message
// handling did. False when the handler moved the focus (the walk ends).
bool SendFocusMessage(TWinControl* control, Cardinal msg) {
    // SetFocusedControl raises the count, so a handler that focused something else leaves it
    // changed.
    const int count = Screen->FocusCount();
    detail::Guarded(control, [&] { control->Perform(msg); });
    return Screen->FocusCount() == count;
}

} // namespace

const TClassInfo& TCustomForm::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomForm>("TCustomForm", &inherited::StaticClassInfo())
            .Abstract()
            .Build();
    return info;
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner, new QWidget(nullptr, Qt::Window)) {
    visible_ = false;
    parentFont_ = false;
    parentColor_ = false;
    SetColor(clBtnFace);
    // Closing a window does not quit the Qt application; ending the program is left to
    // Application->Terminate.
    Widget()->setAttribute(Qt::WA_QuitOnClose, false);
    Screen->AddForm(this);
    SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
    // destroyDone_ is shared with BeforeDestruction, so the destroy steps run once, whichever path
    // comes first.
    if (!destroyDone_) {
        // Not freed through delete (a form on the stack): the same steps, minus what needs the
        // whole object.
        destroyDone_ = true;
        Destroying();
        Screen->RemoveForm(this);
    }
}

void TCustomForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    DoCreate();
}

// The order matters: OnDestroy runs while the form is whole, the main-form slot is cleared, and
// the window is hidden before the form leaves Screen's list. Focus then passes to the first
// showing form in that list through a posted message.
void TCustomForm::BeforeDestruction() {
    if (destroyDone_) return;
    destroyDone_ = true;
    Destroying();
    DoDestroy();
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
    if (Widget()) Widget()->hide();
    const bool wasFocused = Screen->FocusedForm() == this;
    Screen->RemoveForm(this);
    if (wasFocused)
        for (TCustomForm* other : Screen->FormList())
            if (other->Showing()) {
                PostMessage(other, CM_RESTOREFOCUS);
                break;
            }
    TWinControl::BeforeDestruction();
}

void TCustomForm::DoCreate() {
    // created_ lets UpdateWidgetVisibility run DoCreate for a form shown before AfterConstruction
    // ran.
    created_ = true;
    if (OnCreate) detail::Guarded(this, [&] { OnCreate(this); });
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) detail::Guarded(this, [&] { OnDestroy(this); });
}

void TCustomForm::DoShow() {
    // Unlike OnCreate and OnDestroy, these handlers are not guarded, so their exceptions reach the
    // caller.
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

// --- geometry -------------------------------------------------------------------------------

int TCustomForm::FrameWidth() const {
    // The frame and caption are modelled sizes, not the window system's. A bsSizeable form of 320
    // by 240 without a menu has a client area of 312 by 240 - 8 - 19 = 213.
    switch (borderStyle_) {
    case bsNone: return 0;
    case bsSizeable:
    case bsSizeToolWin: return 4;
    default: return 3;
    }
}

int TCustomForm::CaptionHeight() const {
    switch (borderStyle_) {
    case bsNone: return 0;
    case bsToolWindow:
    case bsSizeToolWin: return 15;
    default: return 19;
    }
}

TRect TCustomForm::ClientRect() const {
    // Clamped at 0, so a form smaller than its frame has an empty client area.
    return Rect(0, 0, std::max(0, Width() - 2 * FrameWidth()),
                std::max(0, Height() - 2 * FrameWidth() - CaptionHeight() - menuBarHeight_));
}

// The client area's top-left in the form's parent coordinates: outer position plus frame, caption
// and menu bar.
TPoint TCustomForm::ClientOrigin() const {
    return {Left() + FrameWidth(), Top() + FrameWidth() + CaptionHeight() + menuBarHeight_};
}

QWidget* TCustomForm::ContainerWidget() const { return clientWidget_ ? clientWidget_ : Widget(); }

// The Qt window holds only the client area plus the menu bar; the frame and caption belong to the
// window system. A form embedded in a parent just takes its rectangle.
void TCustomForm::UpdateWidgetGeometry() {
    QWidget* w = Widget();
    if (!w) return;
    const TRect client = ClientRect();
    // The window holds the menu bar above the client area.
    const int windowHeight = client.Height() + menuBarHeight_;
    if (clientWidget_) clientWidget_->setGeometry(0, menuBarHeight_, client.Width(), client.Height());
    if (menu_ && menu_->MenuBarAllocated()) menu_->MenuBar()->setGeometry(0, 0, client.Width(), menuBarHeight_);
    if (Parent()) {
        w->setGeometry(Left(), Top(), client.Width(), windowHeight);
        return;
    }
    w->move(Left(), Top());
    if (borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin) {
        // Limits left by an earlier fixed size would block the resize, so they are reset first.
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(client.Width(), windowHeight);
    } else {
        w->setFixedSize(client.Width(), windowHeight);
    }
}

void TCustomForm::QtResized(int clientWidth, int clientHeight) {
    // Qt's size includes the menu bar, so the bar is taken off before comparing with the client
    // area.
    clientHeight -= menuBarHeight_;
    // Stops a loop: SetBounds resizes the window, and that resize comes back here with the same
    // size. For example, Qt reports 400 by 300 with a 25-pixel bar on a bsSizeable form, so the
    // bounds become 408 by 275 + 8 + 19 + 25 = 327.
    if (clientWidth == ClientWidth() && clientHeight == ClientHeight()) return;
    SetBounds(Left(), Top(), clientWidth + 2 * FrameWidth(),
              clientHeight + 2 * FrameWidth() + CaptionHeight() + menuBarHeight_);
}

// Created once, the first time a menu is set; until then the controls sit on the window itself.
void TCustomForm::EnsureClientWidget() {
    if (clientWidget_ || !Widget()) return;
    clientWidget_ = new QWidget(Widget());
    // The controls on the form move along, in their stacking order (windowed ones on top).
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (QWidget* w = control->Widget()) {
            w->setParent(clientWidget_);
            control->UpdateWidgetGeometry();
            control->UpdateWidgetVisibility();
        }
    }
    clientWidget_->show();
}

// The old bar is hidden and made parentless. FreeNotification on the new menu lets Notification
// react when that menu is freed.
void TCustomForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_) return;
    const int oldHeight = menuBarHeight_;
    if (menu_) {
        menu_->RemoveFreeNotification(this);
        if (menu_->MenuBarAllocated()) {
            menu_->MenuBar()->hide();
            menu_->MenuBar()->setParent(nullptr);
        }
    }
    menu_ = menu;
    menuBarHeight_ = 0;
    if (menu_) {
        menu_->FreeNotification(this);
        EnsureClientWidget();
        QMenuBar* bar = menu_->MenuBar();
        bar->setParent(Widget());
        // The height is at least the font's line plus 8, even when the size hint is smaller.
        menuBarHeight_ = std::max(bar->sizeHint().height(), bar->fontMetrics().height() + 8);
        bar->show();
    }
    // The client area keeps its size: the window grows or shrinks by the bar.
    const int height = Height() - oldHeight + menuBarHeight_;
    if (height != Height()) SetBounds(Left(), Top(), Width(), height);
    else UpdateWidgetGeometry();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Only the removal of this form's own menu matters here.
    if (operation != opRemove || component != menu_) return;
    // While the form lives, the menu goes as through SetMenu, and the window shrinks by the bar.
    if (!ComponentState().Contains(csDestroying)) {
        SetMenu(nullptr);
        return;
    }
    // The form goes too: only let go of the bar.
    if (menu_->MenuBarAllocated()) menu_->MenuBar()->setParent(nullptr);
    menu_ = nullptr;
    menuBarHeight_ = 0;
}

void TCustomForm::PlaceOnShow() {
    // Both screen and desktop centring use the primary screen's available area, with 800 by 600
    // when there is no screen. Owner centring falls back to the main form, then to the screen;
    // other positions keep the bounds.
    auto centerOn = [this](const TRect& area) {
        SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
                  Width(), Height());
    };
    auto screenArea = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect r = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        return Bounds(r.x(), r.y(), r.width(), r.height());
    };
    auto formArea = [](const TCustomForm* form) { return form->BoundsRect(); };
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter: centerOn(screenArea()); break;
    case poMainFormCenter: {
        const TCustomForm* main = Application->MainForm();
        centerOn(main && main != this && main->Showing() ? formArea(main) : screenArea());
        break;
    }
    case poOwnerFormCenter: {
        const TCustomForm* ownerForm = dynamic_cast<TCustomForm*>(Owner());
        if (!ownerForm || ownerForm == this || !ownerForm->Showing()) ownerForm = Application->MainForm();
        centerOn(ownerForm && ownerForm != this && ownerForm->Showing() ? formArea(ownerForm) : screenArea());
        break;
    }
    default: break;
    }
}

// --- window appearance ----------------------------------------------------------------------

void TCustomForm::ApplyWindowFlags() {
    QWidget* w = Widget();
    // Embedded forms keep their child-widget flags.
    if (!w || Parent()) return;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) flags |= Qt::Tool;
        if (borderStyle_ == bsDialog) flags |= Qt::Dialog;
        if (borderIcons_.Contains(biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Minimize and maximize buttons are only offered on plain windows, not on dialogs or tool
        // windows.
        if (borderStyle_ != bsDialog && borderStyle_ != bsToolWindow && borderStyle_ != bsSizeToolWin) {
            if (borderIcons_.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
            if (borderIcons_.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
        }
        if (borderIcons_.Contains(biHelp)) flags |= Qt::WindowContextHelpButtonHint;
    }
    if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    // Qt's setWindowFlags hides a visible window, so it is called only on a real change, and the
    // window is shown again after it.
    if (w->windowFlags() == flags) return;
    const bool wasVisible = w->isVisible();
    w->setWindowFlags(flags);
    UpdateWidgetGeometry();
    if (wasVisible) w->show();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}

// The outer size is kept, so the client area shrinks or grows by the new frame through ClientRect.
void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_) return;
    // The outer size stays; the client area follows the new frame.
    borderStyle_ = style;
    ApplyWindowFlags();
    UpdateWidgetGeometry();
    SizeChanged();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    ApplyWindowFlags();
}

void TCustomForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    QWidget* w = Widget();
    // A hidden window only keeps the state; showing the form applies it.
    if (!w || !w->isVisible()) return;
    w->setWindowState(state == wsMinimized ? Qt::WindowMinimized
                      : state == wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

void TCustomForm::UpdateWidgetText() {
    if (Widget()) Widget()->setWindowTitle(ToDisplay(text_));
}

bool TCustomForm::Showing() const {
    // Top-level forms ignore their parent's visibility.
    if (Parent()) return TWinControl::Showing();
    return Visible();
}

// --- showing and hiding ---------------------------------------------------------------------

void TCustomForm::UpdateWidgetVisibility() {
    // On show the order is DoCreate if needed, OnShow, placement, flags, then the Qt window. A
    // modal form run by the application's modal handler gets no Qt window shown.
    QWidget* w = Widget();
    if (Parent()) {
        TWinControl::UpdateWidgetVisibility();
        return;
    }
    if (Visible()) {
        if (!created_) DoCreate();
        showing_ = true;
        DoShow();
        PlaceOnShow();
        ApplyWindowFlags();
        const bool byHandler = modal_ && Application->ModalHandler();
        if (w && !byHandler) {
            w->setWindowModality(modal_ ? Qt::ApplicationModal : Qt::NonModal);
            SetWindowState(windowState_);
            if (windowState_ == wsMinimized) w->showMinimized();
            else if (windowState_ == wsMaximized) w->showMaximized();
            else w->show();
            w->activateWindow();
        }
        // Showing a window activates it; a modal form is activated by ShowModal itself.
        if (!modal_ && Screen->FocusedForm() != this) SetActive(true);
        else if (modal_) {
            // A modal form focuses its first focusable control, or itself, without SetActive.
            if (!activeControl_) activeControl_ = FindNextControl(nullptr, true, true, false);
            SetWindowFocus();
        }
    } else {
        // showing_ keeps DoHide from running for a form that was never shown or is hidden already.
        if (!showing_) return;
        showing_ = false;
        if (w) w->hide();
        DoHide();
        if (!modal_ && Screen->FocusedForm() == this) {
            // A hidden window is no longer the active one; the next window takes over, as the
            // desktop activates it.
            Screen->focusedForm_ = nullptr;
            detail::Guarded(this, [this] { Perform(CM_DEACTIVATE); });
            for (TCustomForm* other : Screen->FormList())
                if (other != this && other->Showing()) {
                    PostMessage(other, CM_RESTOREFOCUS);
                    break;
                }
        }
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TCustomForm::BringToFront() {
    if (QWidget* w = Widget(); w && w->isVisible()) w->activateWindow();
    if (Visible() && !modal_ && Screen->FocusedForm() != this) SetActive(true);
}

void TCustomForm::SetActive(bool active) {
    // Deactivating is not done here; a false argument does nothing.
    if (!active) return;
    if (!activeControl_) activeControl_ = FindNextControl(nullptr, true, true, false);
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
    TWinControl* target = activeControl_ ? activeControl_ : this;
    // Qt's focusChanged reaches SetFocusedControl through FocusChanged and raises the count. An
    // unchanged count means Qt did not report the change, so the walk runs directly.
    const int count = Screen->FocusCount();
    QWidget* w = target->Widget();
    if (w && Widget() && Widget()->isVisible()) w->setFocus(Qt::OtherFocusReason);
    // Qt tells the focus change only for its active window; otherwise the walk runs here (for
    // the control that has the focus already it only brings the screen's records up to date).
    if (count == Screen->FocusCount()) SetFocusedControl(target);
}

void TCustomForm::QtWindowActivated() {
    if (Screen->FocusedForm() == this || !Showing()) return;
    SetActive(true);
}

void TCustomForm::QtCloseRequested() { Close(); }

void TCustomForm::SetFocus() {
    if (!Active()) {
        // An active form never throws; an inactive one must be visible and enabled.
        if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
        SetActive(true);
    }
}

bool TCustomForm::Active() const { return Screen->FocusedForm() == this; }

bool TCustomForm::Focused() const { return Active() && focusedControl_ == this; }

// --- focus ----------------------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (activeControl_ == control) return;
    // The control must be another control on this form and able to take the focus. While loading,
    // only the form check applies.
    if (control && !(control != this && GetParentForm(control) == this &&
                     (ComponentState().Contains(csLoading) || control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;
    // While loading or while the form is inactive, only the record changes; focus moves when the
    // form activates.
    if (!ComponentState().Contains(csLoading) && Active()) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    const bool wasActive = Active();
    SetActiveControl(control);
    if (!wasActive) SetFocus();
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    // A control being removed hands focusedControl_ to its parent, with no CM_EXIT sent.
    if (removing && control->ContainsControl(focusedControl_)) focusedControl_ = control->Parent();
    if (control->ContainsControl(activeControl_)) SetActiveControl(nullptr);
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (!control || ComponentState().Contains(csDestroying)) return false;
    // The count goes up first, so any nested focus change made by a handler below shows up in
    // SendFocusMessage.
    ++Screen->focusCount_;
    activeControl_ = control != this ? control : nullptr;
    Screen->activeControl_ = control;
    Screen->activeCustomForm_ = this;
    Screen->MoveToFront(this);
    // A nested call for the control already being focused only updates the records. The flag is
    // reset afterwards unless a handler freed the control.
    if (control->focusing_) return false;
    control->focusing_ = true;
    struct Reset {
        TWinControl* c;
        ~Reset() {
            if (detail::IsLiveControl(c)) c->focusing_ = false;
        }
    } reset{control};

    // A form switch sends CM_DEACTIVATE to the old form while no form is focused, then CM_ACTIVATE
    // to this one. The walk stops if either handler moves the focus.
    if (Screen->focusedForm_ != this) {
        if (TCustomForm* old = Screen->focusedForm_) {
            Screen->focusedForm_ = nullptr;
            if (!SendFocusMessage(old, CM_DEACTIVATE)) return false;
        }
        Screen->focusedForm_ = this;
        if (!SendFocusMessage(this, CM_ACTIVATE)) return false;
    }
    if (!focusedControl_) focusedControl_ = this;
    if (focusedControl_ != control) {
        // Exit from the old control up to the common ancestor, then enter down to the new one.
        while (focusedControl_ && !focusedControl_->ContainsControl(control)) {
            TWinControl* leaving = focusedControl_;
            focusedControl_ = leaving->Parent();
            if (!SendFocusMessage(leaving, CM_EXIT)) return false;
        }
        while (focusedControl_ && focusedControl_ != control) {
            TWinControl* entering = control;
            while (entering->Parent() && entering->Parent() != focusedControl_) entering = entering->Parent();
            // Stops when the control is not under focusedControl_, for instance a control on
            // another form, instead of looping.
            if (entering->Parent() != focusedControl_) break;
            focusedControl_ = entering;
            if (!SendFocusMessage(entering, CM_ENTER)) return false;
        }
        detail::Guarded(this, [&] { Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control)); });
    }
    return true;
}

// --- closing --------------------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // A modal form only sets mrCancel; its loop then runs CloseModal, which asks CloseQuery and
    // OnClose.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the application, with caFree freeing the form and any other
    // action hiding it. Other forms hide, minimize, or are freed for caFree.
    if (Application->MainForm() == this) {
        Application->Terminate();
        if (action == caFree) Release();
        else Hide();
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

void TCustomForm::Release() {
    // released_ makes a second Release do nothing, so CM_RELEASE is posted and the form deleted
    // once.
    if (released_) return;
    released_ = true;
    PostMessage(this, CM_RELEASE);
}

void TCustomForm::CloseModal() {
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        // A refused close resets the result to mrNone, so the modal loop goes on, while caFree
        // also releases the form. An exception is reported and likewise keeps the form open.
        if (action == caNone) modalResult_ = mrNone;
        else if (action == caFree) Release();
    } catch (...) {
        modalResult_ = mrNone;
        Application->HandleException(this);
    }
}

TModalResult TCustomForm::ShowModal() {
    // Only a hidden, enabled, non-modal, non-MDI-child form can be shown modally.
    if (Visible() || !Enabled() || modal_ || formStyle_ == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    modal_ = true;
    const int savedFocusCount = Screen->focusCount_;
    TCustomForm* savedForm = Screen->focusedForm_;
    // The form counts as focused before it is shown, so UpdateWidgetVisibility and BringToFront do
    // not run SetActive for it.
    Screen->focusedForm_ = this;
    auto restore = [&] {
        // Focus goes back to the form that had it, through the event queue; the dialog was
        // not an exit for its control.
        Screen->focusedForm_ = FormExists(savedForm) ? savedForm : nullptr;
        Screen->focusCount_ = savedFocusCount;
        modal_ = false;
        if (Screen->focusedForm_) PostMessage(Screen->focusedForm_, CM_RESTOREFOCUS);
    };
    TModalResult result = mrNone;
    try {
        Show();
        try {
            Perform(CM_ACTIVATE);
            modalResult_ = mrNone;
            result = Application->ModalHandler() ? RunModalHandler() : RunModalLoop();
            Perform(CM_DEACTIVATE);
        } catch (...) {
            Hide();
            throw;
        }
        // Both paths hide the form and then restore focus, the error path before rethrowing.
        Hide();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

TModalResult TCustomForm::RunModalLoop() {
    do {
        Application->HandleMessage();
        // Termination ends the loop with mrCancel, without asking the form.
        if (Application->Terminated()) modalResult_ = mrCancel;
        else if (modalResult_ != mrNone) CloseModal();
    } while (modalResult_ == mrNone);
    return modalResult_;
}

TModalResult TCustomForm::RunModalHandler() {
    // Each round asks the handler for an answer. CloseModal may undo it when the form refuses to
    // close; after 16 refused rounds the call throws. A form whose OnCloseQuery always refuses
    // ends in that exception.
    for (int round = 0;; ++round) {
        const TModalHandler handler = Application->ModalHandler();
        const TModalResult answer = handler ? handler(*this) : mrCancel;
        if (answer != mrNone) modalResult_ = answer;
        // A handler that neither answers nor presses a button has closed the window.
        if (modalResult_ == mrNone || Application->Terminated()) modalResult_ = mrCancel;
        CloseModal();
        if (modalResult_ != mrNone) return modalResult_;
        if (round + 1 >= kMaxModalHandlerRounds)
            throw EInvalidOperation("the modal handler's answers do not close the form '" + Name() + "'");
    }
}

// --- messages -------------------------------------------------------------------------------

void TCustomForm::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_CLOSE:
        Close();
        break;
    case CM_RELEASE:
        // Returns at once: the form and the message's owner are gone.
        delete this;
        return;
    case CM_ACTIVATE:
        Activate();
        break;
    case CM_DEACTIVATE:
        Deactivate();
        break;
    case CM_RESTOREFOCUS:
        if (Showing() && !ComponentState().Contains(csDestroying)) {
            if (Screen->FocusedForm() != this) SetActive(true);
            else SetWindowFocus();
        }
        break;
    case WM_NEXTDLGCTL:
        // A non-zero LParam means WParam is the control to focus. Otherwise WParam 0 moves forward
        // in tab order and any other value moves back.
        if (message.LParam != 0) {
            if (auto* control = reinterpret_cast<TWinControl*>(message.WParam)) control->SetFocus();
        } else {
            SelectNext(activeControl_, message.WParam == 0, true);
        }
        break;
    default:
        TWinControl::WndProc(message);
        break;
    }
}

void TCustomForm::CMDialogKey(TMessage& message) {
    const TShiftState shift = BitsToShiftState(message.LParam);
    // Alt combinations go to the inherited handling.
    if (!shift.Contains(ssAlt)) {
        switch (message.WParam) {
        case VK_TAB:
            if (!shift.Contains(ssCtrl)) {
                // Tab without Ctrl moves through the form's tab order, backwards with Shift, and
                // marks the key handled.
                SelectNext(activeControl_, !shift.Contains(ssShift), true);
                message.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            // Arrows move among the active control's siblings. Right and Down go forward, and
            // without an active control the key is left unhandled.
            if (activeControl_ && activeControl_->Parent()) {
                activeControl_->Parent()->SelectNext(
                    activeControl_, message.WParam == VK_RIGHT || message.WParam == VK_DOWN, false);
                message.Result = 1;
            }
            return;
        default: break;
        }
    }
    TWinControl::CMDialogKey(message);
}

// --- rendering ------------------------------------------------------------------------------

QImage TCustomForm::Grab() {
    QWidget* w = Widget();
    if (!w) return {};
    // Polished first, so a window never shown is grabbed with its style applied.
    w->ensurePolished();
    return w->grab().toImage();
}

bool TCustomForm::SaveToPng(const std::string& path) {
    const QImage image = Grab();
    // False when there is no widget or the image could not be written.
    return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

} // namespace qmx
