/*
 * Turns a key name from a script into a key press and release sent straight to a control's widget,
 * together with the text that key would type.
 */
#include "KeyInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "qmx/toolkit/WinControl.h"

namespace qmx::host {

namespace {

// The text a key types, as the window system would deliver it.
QString TypedText(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl or Alt combinations type nothing, so Ctrl+A reaches the control as a shortcut rather
    // than as text.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return {};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QString(QChar(8));
    default: break;
    }
    // Letter key codes are upper-case ASCII, so "A" types a and Shift+A types A; other printable
    // keys keep their character.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        const QChar c(key);
        return QString((modifiers & Qt::ShiftModifier) ? c.toUpper() : c.toLower());
    }
    return {};
}

} // namespace

void SendKey(TWinControl* control, std::string_view keyName) {
    QString name = QString::fromUtf8(keyName.data(), static_cast<qsizetype>(keyName.size()));
    // "Enter" is the main keyboard's key, not the keypad's.
    if (name.compare(QStringLiteral("Enter"), Qt::CaseInsensitive) == 0) name = QStringLiteral("Return");
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    // Only a single key counts: an empty name, a sequence such as "Ctrl+A, B" or an unknown name
    // is refused.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        throw std::runtime_error("'" + std::string(keyName) + "' is no key");
    QWidget* widget = control ? control->Widget() : nullptr;
    if (!widget) throw std::runtime_error("the control has no window for keys");
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const QString text = TypedText(key, modifiers);
    // The control may be gone after its key (Esc frees forms): its window then is too.
    const QPointer<QWidget> alive(widget);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    // sendEvent is synchronous; if the press destroyed the widget, the QPointer is null and no
    // release is sent.
    if (!alive) return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace qmx::host
