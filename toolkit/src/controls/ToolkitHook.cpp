/*
 * Turns Qt events into the toolkit's message model through one application-wide event filter. Key
 * presses, key releases and input-method commits become WM_KEYDOWN, WM_KEYUP and WM_CHAR for the
 * windowed control. Events the handlers leave unchanged go back to the Qt widget as copies under a
 * ForwardGuard, which the filter lets pass. Mouse, tool tip, close, resize and activation events
 * become control calls, and posted MessageEvents are performed on their control. HookState holds
 * the shared maps and counters. EnsureToolkitHook must run once a QApplication exists, and
 * FinalizeToolkit runs when the application is torn down.
 */
#include "controls/ToolkitHook.h"

#include <QApplication>
#include <QHash>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QToolTip>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "controls/KeyMap.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/CustomForm.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Screen.h"

namespace qmx::detail {

namespace {

// Counts MessageEvent objects alive: raised when one is posted, lowered when Qt deletes it after
// delivery or discards it. PendingMessages reports the count.
int pendingMessages = 0;

// Carries a posted toolkit message through Qt's event queue. The filter performs it on the control
// of the receiving widget.
class MessageEvent : public QEvent {
public:
    MessageEvent(Cardinal msg, WPARAM wParam, LPARAM lParam)
        : QEvent(MessageEventType()), Msg(msg), WParam(wParam), LParam(lParam) {
        ++pendingMessages;
    }
    ~MessageEvent() override { --pendingMessages; }
    Cardinal Msg;
    WPARAM WParam;
    LPARAM LParam;
};

// widgets finds the control behind a Qt widget, and handles does the same for handles. controls
// holds every registered control, so a pointer can be checked with IsLiveControl before use.
// forwarding is the nesting depth of ForwardGuard.
struct HookState {
    QHash<const QWidget*, TControl*> widgets;
    std::unordered_map<HWND, TWinControl*> handles;
    std::unordered_set<const TControl*> controls;
    // Owned here: created by EnsureToolkitHook and deleted by FinalizeToolkit.
    QObject* hook = nullptr;
    int forwarding = 0;
    // The last mouse event handled, so that one propagated to a parent widget of the same
    // control is not seen twice.
    TControl* lastMouseControl = nullptr;
    int lastMouseType = 0;
    quint64 lastMouseTime = 0;
};

HookState& State() {
    static HookState state;
    return state;
}

// Key input on the widget of a non-windowed control goes to its nearest windowed ancestor. The
// result is null when the widget has no control or no windowed control is in the chain.
TWinControl* WindowedControlOf(QWidget* widget) {
    for (TControl* c = FindControl(widget); c; c = c->Parent())
        if (auto* w = dynamic_cast<TWinControl*>(c)) return w;
    return nullptr;
}

bool IsDialogKey(Word key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_LEFT ||
           key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// Runs one key message through the control's WindowProc; answers the key it comes back with.
LPARAM Deliver(TWinControl* target, Cardinal msg, WPARAM key, LPARAM shiftBits) {
    // The handler answers by rewriting WParam, not Result: 0 swallows the key, and another value
    // replaces it. For example, a WM_CHAR handler that sets 'a' to 'A' makes Deliver return 'A'.
    TMessage message{msg, key, shiftBits, 0};
    Guarded(target, [&] {
        if (target->WindowProc) target->WindowProc(message);
        else target->WndProc(message);
    });
    return static_cast<LPARAM>(message.WParam);
}

// Hands the event on to Qt (the widget's own handling) as a copy that the toolkit leaves alone;
// the original is consumed, so that Qt's propagation of an ignored key to the parent widgets
// never brings the same key to the parent controls.
bool ForwardCopy(QWidget* receiver, const QEvent* event) {
    // The copy is sent while a ForwardGuard is alive, so Filter returns false for it and the
    // widget handles it normally. The function always answers true, so the caller consumes the
    // original.
    std::unique_ptr<QEvent> copy(event->clone());
    ForwardGuard guard;
    QCoreApplication::sendEvent(receiver, copy.get());
    return true;
}

// Order for a press: dialog keys go to the form as CM_DIALOGKEY, then WM_KEYDOWN, then one WM_CHAR
// per code-page byte of the text. The widget then gets the original, a rewritten event or nothing.
bool HandleKey(QWidget* receiver, QKeyEvent* event) {
    TWinControl* target = WindowedControlOf(receiver);
    if (!target) return false;
    // A handler may free the control and its widget. After every delivery, a null alive ends the
    // handling with true, and receiver is not touched again.
    const QPointer<QWidget> alive(target->Widget());
    Word vk = QtKeyToVirtualKey(event->key());
    TShiftState shift = ShiftStateOf(event->modifiers());
    // Qt reports Shift+Tab as Key_Backtab; adding ssShift lets the form see a shifted Tab.
    if (event->key() == Qt::Key_Backtab) shift += ssShift;
    const LPARAM bits = ShiftStateToBits(shift);

    if (event->type() == QEvent::KeyRelease) {
        // A key with no virtual-key mapping (vk 0) is not delivered and goes straight to Qt.
        if (vk != 0 && Deliver(target, WM_KEYUP, vk, bits) == 0) return true;
        return alive ? ForwardCopy(receiver, event) : true;
    }

    // Navigation keys the control does not keep go to the form first (Tab, arrows, the default
    // and cancel buttons); a handled one goes no further.
    TCustomForm* form = GetParentForm(target);
    // WantsKey lets a control keep a navigation key (an edit keeping arrows, say), so that key
    // skips the form.
    if (vk != 0 && IsDialogKey(vk) && form && !target->WantsKey(vk, shift)) {
        LRESULT handled = 0;
        Guarded(form, [&] { handled = form->Perform(CM_DIALOGKEY, vk, bits); });
        if (handled != 0 || !alive) return true;
    }

    bool keySwallowed = false;
    if (vk != 0) {
        // Returning 0 from WM_KEYDOWN marks the key as swallowed. Its text is still offered as
        // WM_CHAR below.
        keySwallowed = Deliver(target, WM_KEYDOWN, vk, bits) == 0;
        if (!alive) return true;
    }

    const QString text = event->text();
    // With no text, a swallowed key stops here. Any other key goes to the widget.
    if (text.isEmpty()) return keySwallowed || ForwardCopy(receiver, event);
    // Each byte goes as its own WM_CHAR, so a character that takes two bytes in the code page
    // arrives as two messages.
    const AnsiString bytes = target->FromDisplay(text);
    AnsiString kept;
    for (char byte : bytes) {
        const auto key = static_cast<char>(Deliver(target, WM_CHAR, static_cast<unsigned char>(byte), 0));
        if (!alive) return true;
        // A byte answered with 0 is dropped; any other answer takes its place in kept.
        if (key != 0) kept += key;
    }
    // The character is what edits act on: a swallowed character is no input at all.
    if (kept.empty()) return true;
    // Untouched key and text: the widget gets a copy of the original event.
    if (!keySwallowed && kept == bytes) return ForwardCopy(receiver, event);
    // After a swallowed key down the event carries Key_unknown and no modifiers, so the widget
    // only inserts the kept text and does not act on the key itself. Otherwise the original key is
    // kept and only the text changes.
    QKeyEvent forwarded(QEvent::KeyPress, keySwallowed ? Qt::Key_unknown : event->key(),
                        keySwallowed ? Qt::NoModifier : event->modifiers(), target->ToDisplay(kept),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
    ForwardGuard guard;
    QCoreApplication::sendEvent(receiver, &forwarded);
    return true;
}

bool HandleInputMethod(QWidget* receiver, QInputMethodEvent* event) {
    // Events with only pre-edit text are left to Qt; only committed text reaches the controls.
    if (event->commitString().isEmpty()) return false;
    TWinControl* target = WindowedControlOf(receiver);
    if (!target) return false;
    const QPointer<QWidget> alive(target->Widget());
    // Composed text arrives as key presses of its code-page bytes, as the original received it.
    const AnsiString bytes = target->FromDisplay(event->commitString());
    AnsiString kept;
    for (char byte : bytes) {
        const auto key = static_cast<char>(Deliver(target, WM_CHAR, static_cast<unsigned char>(byte), 0));
        if (!alive) return true;
        if (key != 0) kept += key;
    }
    if (kept == bytes) return ForwardCopy(receiver, event);
    // The rewritten event keeps the pre-edit state and replacement range and swaps in only the
    // kept commit text.
    QInputMethodEvent forwarded(event->preeditString(), event->attributes());
    forwarded.setCommitString(target->ToDisplay(kept), event->replacementStart(),
                              event->replacementLength());
    ForwardGuard guard;
    QCoreApplication::sendEvent(receiver, &forwarded);
    return true;
}

void HandleMouse(QWidget* receiver, QMouseEvent* event) {
    TControl* control = FindControl(receiver);
    if (!control || !control->Widget()) return;
    const QPoint local = event->position().toPoint();
    // A press that a child control's widget ignored comes up again: the child had it.
    if (QWidget* child = receiver->childAt(local); child && FindControl(child) != control) return;
    HookState& s = State();
    // A propagated event keeps its timestamp, so the same control, type and time mean one already
    // handled through another widget of this control.
    if (s.lastMouseControl == control && s.lastMouseType == event->type() &&
        s.lastMouseTime == event->timestamp())
        return;
    s.lastMouseControl = control;
    s.lastMouseType = event->type();
    s.lastMouseTime = event->timestamp();

    // A form's client coordinates start below its menu bar.
    auto* form = dynamic_cast<TCustomForm*>(control);
    // For a form the origin is its client widget, so coordinates are client coordinates below the
    // menu bar.
    QWidget* origin = form ? form->ContainerWidget() : control->Widget();
    // Three cases: the receiver is the origin; it lies inside the origin and maps directly; or it
    // lies elsewhere (the menu bar, say) and maps through global coordinates.
    const QPoint p = receiver == origin ? local
                     : origin->isAncestorOf(receiver) ? receiver->mapTo(origin, local)
                     : origin->mapFromGlobal(receiver->mapToGlobal(local));
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    Cardinal msg = 0;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        msg = event->button() == Qt::RightButton ? WM_RBUTTONDOWN
              : event->button() == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        break;
    case QEvent::MouseButtonRelease:
        msg = event->button() == Qt::RightButton ? WM_RBUTTONUP
              : event->button() == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
        break;
    case QEvent::MouseButtonDblClick:
        // Double clicks of the other buttons give no message, and Filter still lets Qt see every
        // mouse event.
        if (event->button() == Qt::LeftButton) msg = WM_LBUTTONDBLCLK;
        break;
    case QEvent::MouseMove: msg = WM_MOUSEMOVE; break;
    default: break;
    }
    if (msg != 0) Guarded(control, [&] { control->MouseInput(msg, shift, p.x(), p.y()); });
}

bool HandleToolTip(QWidget* receiver, QHelpEvent* event) {
    TControl* control = FindControl(receiver);
    while (control && !control->ShowHint()) control = control->Parent();
    if (!control) return false;
    AnsiString hint = control->Hint();
    // "short|long": the tool tip shows the short part.
    if (const auto bar = AnsiFindChar(hint, '|', 0, control->DisplayCodePage()); bar != AnsiString::npos)
        hint.resize(bar);
    bool refused = !Application->ShowHint();
    QRect area;
    if (!refused && control->Widget()) {
        // The control may change the hint for the place the mouse is at.
        const QPoint local = receiver == control->Widget() ? event->pos() : receiver->mapTo(control->Widget(), event->pos());
        THintInfo info;
        info.HintControl = control;
        info.CursorPos = {local.x(), local.y()};
        info.CursorRect = Bounds(0, 0, control->Width(), control->Height());
        info.HintStr = hint;
        // A non-zero answer refuses the tip. The handler may also rewrite HintStr and CursorRect,
        // and the rect becomes the area the tip belongs to.
        refused = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
        hint = info.HintStr;
        area = QRect(info.CursorRect.Left, info.CursorRect.Top, info.CursorRect.Width(), info.CursorRect.Height());
    }
    // The event is consumed but ignored, which tells Qt there is no tip here.
    if (refused || hint.empty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), control->ToDisplay(hint), control->Widget(), area,
                       Application->HintHidePause());
    return true;
}

class EventHook : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        // Nothing the toolkit raises may cross into Qt's event dispatch.
        try {
            return Filter(static_cast<QWidget*>(watched), event);
        } catch (...) {
            // The exception goes to the application, and the event counts as handled.
            HandleCurrentException(FindControl(static_cast<QWidget*>(watched)));
            return true;
        }
    }

private:
    static bool Filter(QWidget* widget, QEvent* event) {
        const QEvent::Type type = event->type();
        if (type == MessageEventType()) {
            auto* message = static_cast<MessageEvent*>(event);
            TControl* control = ControlOfWidget(widget);
            // Messages are always consumed; one whose widget has no control is dropped.
            if (!control) return true;
            // Freeing a released form is not left to a replaceable WindowProc.
            if (auto* form = dynamic_cast<TCustomForm*>(control); form && message->Msg == CM_RELEASE) {
                // The form is deleted here directly, so its own CM_RELEASE case in WndProc is not
                // reached on this path.
                delete form;
                return true;
            }
            Guarded(control, [&] { control->Perform(message->Msg, message->WParam, message->LParam); });
            return true;
        }
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The event is a copy sent by ForwardCopy or HandleKey, so it passes to the widget.
            if (ForwardGuard::Active()) return false;
            return HandleKey(widget, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            if (ForwardGuard::Active()) return false;
            return HandleInputMethod(widget, static_cast<QInputMethodEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            HandleMouse(widget, static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::ToolTip:
            return HandleToolTip(widget, static_cast<QHelpEvent*>(event));
        case QEvent::Close:
            // Only a form's top-level window counts. Ignoring the event keeps the window open, so
            // Close decides through hide, release or termination.
            if (auto* form = dynamic_cast<TCustomForm*>(ControlOfWidget(widget)); form && widget->isWindow()) {
                Guarded(form, [&] { form->QtCloseRequested(); });
                event->ignore();
                return true;
            }
            return false;
        case QEvent::Resize:
            // Only a top-level form tracks Qt's size; an embedded form's size comes from the
            // toolkit.
            if (auto* form = dynamic_cast<TCustomForm*>(ControlOfWidget(widget));
                form && widget->isWindow() && !form->Parent()) {
                const QSize size = static_cast<QResizeEvent*>(event)->size();
                Guarded(form, [&] { form->QtResized(size.width(), size.height()); });
            }
            return false;
        case QEvent::WindowActivate:
            if (auto* form = dynamic_cast<TCustomForm*>(ControlOfWidget(widget)); form && widget->isWindow())
                Guarded(form, [&] { form->QtWindowActivated(); });
            return false;
        default:
            return false;
        }
    }
};

// Keeps the toolkit's focus records in step with Qt's. It skips a change that is recorded already,
// so the enter and exit walk does not run twice.
void FocusChanged(QWidget*, QWidget* now) {
    if (!now) return;
    TWinControl* control = WindowedControlOf(now);
    TCustomForm* form = GetParentForm(control);
    if (!form || form->ComponentState().Contains(csDestroying)) return;
    if (Screen->FocusedForm() == form && form->FocusedControl() == control) return;
    Guarded(form, [&] { form->SetFocusedControl(control); });
}

// Registered as a QApplication post routine, so it runs while the application object is torn down.
void FinalizeToolkit() {
    if (Application) Application->Finalize();
    HookState& s = State();
    // Controls nobody freed (no owner, no parent) lose their widgets now; the controls stay
    // valid objects without a widget.
    std::vector<QWidget*> strays;
    // Only parentless widgets are deleted, since deleting a widget also deletes its child widgets.
    for (const TControl* control : s.controls)
        if (QWidget* w = control->Widget(); w && !w->parentWidget()) strays.push_back(w);
    for (QWidget* w : strays) delete w;
    delete s.hook;
    s.hook = nullptr;
}

} // namespace

int PendingMessages() { return pendingMessages; }

QEvent::Type MessageEventType() {
    // Registered once, on the first call; every later call returns the same type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Safe to call repeatedly; only the first call with a QApplication installs the filter. It throws
// when no QApplication exists.
void EnsureToolkitHook() {
    HookState& s = State();
    if (s.hook) return;
    if (!qApp) throw EInvalidOperation("controls need a QApplication");
    s.hook = new EventHook;
    qApp->installEventFilter(s.hook);
    // With the hook as context object, the connection ends when the hook is deleted.
    QObject::connect(qApp, &QApplication::focusChanged, s.hook, &FocusChanged);
    qAddPostRoutine(&FinalizeToolkit);
}

void RegisterWidget(QWidget* widget, TControl* control) { State().widgets.insert(widget, control); }

void UnregisterWidget(QWidget* widget) {
    HookState& s = State();
    // Clears the mouse record of a control losing its widget, so a later control at the same
    // address is not taken for it.
    if (TControl* control = s.widgets.value(widget); control && s.lastMouseControl == control)
        s.lastMouseControl = nullptr;
    s.widgets.remove(widget);
}

TControl* ControlOfWidget(const QWidget* widget) { return State().widgets.value(widget, nullptr); }

void RegisterControl(const TControl* control) { State().controls.insert(control); }
void UnregisterControl(const TControl* control) { State().controls.erase(control); }
bool IsLiveControl(const TControl* control) { return State().controls.count(control) != 0; }

// A handle registered again is replaced by the newer control.
void RegisterHandle(HWND handle, TWinControl* control) { State().handles[handle] = control; }
void UnregisterHandle(HWND handle) { State().handles.erase(handle); }

TWinControl* ControlOfHandle(HWND handle) {
    const auto& handles = State().handles;
    const auto it = handles.find(handle);
    return it == handles.end() ? nullptr : it->second;
}

// The guard nests; Active is true while any guard is alive.
ForwardGuard::ForwardGuard() { ++State().forwarding; }
ForwardGuard::~ForwardGuard() { --State().forwarding; }
bool ForwardGuard::Active() { return State().forwarding > 0; }

void HandleCurrentException(TObject* sender) {
    if (Application) Application->HandleException(sender);
}

} // namespace qmx::detail

namespace qmx {

// The post is dropped silently for a null control or one without a widget. Qt owns the event once
// it is posted.
void PostMessage(TControl* control, Cardinal msg, WPARAM wParam, LPARAM lParam) {
    if (!control || !control->Widget()) return;
    QCoreApplication::postEvent(control->Widget(), new detail::MessageEvent(msg, wParam, lParam));
}

// Answers false for a handle no control registered; otherwise posts and answers true.
bool PostMessage(HWND handle, Cardinal msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = detail::ControlOfHandle(handle);
    if (!control) return false;
    PostMessage(control, msg, wParam, lParam);
    return true;
}

// Performed at once, not queued; an unknown handle gives 0.
LRESULT SendMessage(HWND handle, Cardinal msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = detail::ControlOfHandle(handle);
    return control ? control->Perform(msg, wParam, lParam) : 0;
}

} // namespace qmx
