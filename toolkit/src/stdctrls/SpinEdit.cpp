/*
 * A spin edit: a line edit with two auto-repeating arrow buttons inside its right edge. The value
 * exists only as the text. Value parses Text and falls back to MinValue, while SetValue clamps
 * through CheckValue and writes the text. The buttons and the Up and Down keys step by Increment
 * in 64-bit arithmetic clamped to int, and leaving the control clamps a value that was typed out
 * of range. EditorEnabled controls whether the line edit can be typed in and which characters
 * pass.
 */
#include "qmx/toolkit/SpinEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

#include <limits>
#include <string>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "stdctrls/IntegerText.h"

namespace qmx {

const TClassInfo& TSpinEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TSpinEdit>("TSpinEdit", &inherited::StaticClassInfo())
            .Publish("Anchors")
            .Publish("AutoSelect")
            .Publish("AutoSize")
            .Publish("Color")
            .Property("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled).Default(true)
            .Publish("Enabled")
            .Publish("Font")
            .Property("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement).Type("LongInt").Default(1)
            .Publish("MaxLength")
            .Property("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue).Type("LongInt").NoDefault()
            .Property("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue).Type("LongInt").NoDefault()
            .Publish("ParentColor").Default(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ReadOnly")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop").Default(true)
            // The framework reads and writes spin edits by Text; Value is what is stored.
            .Publish("Text").Stored(false)
            .Property("Value", &TSpinEdit::Value, &TSpinEdit::SetValue).Type("LongInt").NoDefault()
            .Publish("Visible")
            .Publish("OnChange")
            .Publish("OnClick")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TSpinEdit);

namespace {

// The button width, which is also reserved as the edit's right text margin.
constexpr int kButtonWidth = 15;

QToolButton* MakeButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Auto-repeat keeps firing clicked while a button is held, and NoFocus leaves the focus in the
    // edit.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The arrow cursor replaces the edit's text cursor over the buttons.
    button->setCursor(Qt::ArrowCursor);
    button->show();
    return button;
}

} // namespace

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
    QLineEdit* edit = LineEdit();
    up_ = MakeButton(edit, Qt::UpArrow);
    down_ = MakeButton(edit, Qt::DownArrow);
    QObject::connect(up_, &QToolButton::clicked, up_, [this] { detail::Guarded(this, [this] { UpClick(); }); });
    QObject::connect(down_, &QToolButton::clicked, down_,
                     [this] { detail::Guarded(this, [this] { DownClick(); }); });
    // The right margin keeps the text from running under the buttons.
    edit->setTextMargins(0, 0, kButtonWidth, 0);
    SetText("0");
    PlaceButtons();
}

// The buttons split the height less 2 pixels at top and bottom. Example: with height 21 and width
// 121, inner is 17 and half is 8, so the up button is at 104,2 sized 15×8 and the down button at
// 104,10 sized 15×9.
void TSpinEdit::PlaceButtons() {
    const int inner = Height() - 4;
    const int half = inner / 2;
    const int left = Width() - kButtonWidth - 2;
    if (up_) up_->setGeometry(left, 2, kButtonWidth, half);
    if (down_) down_->setGeometry(left, 2 + half, kButtonWidth, inner - half);
}

void TSpinEdit::SizeChanged() {
    PlaceButtons();
    TCustomEdit::SizeChanged();
}

// Equal MinValue and MaxValue mean no limit. Example: with a range of 0 to 10, -3 becomes 0 and 12
// becomes 10.
int TSpinEdit::CheckValue(int value) const {
    if (maxValue_ == minValue_) return value;
    if (value < minValue_) return minValue_;
    if (value > maxValue_) return maxValue_;
    return value;
}

// Text that does not parse reads as MinValue.
int TSpinEdit::Value() const { return detail::ReadInteger(Text()).value_or(minValue_); }

void TSpinEdit::SetValue(int value) { SetText(std::to_string(CheckValue(value))); }

void TSpinEdit::UpClick() {
    // A read-only control beeps and keeps its value. EditorEnabled false does not block the
    // buttons.
    if (ReadOnly()) {
        QApplication::beep();
        return;
    }
    // The sum is formed in long long so it cannot overflow. For example, INT_MAX + 1 clamps to
    // INT_MAX before CheckValue runs.
    const long long next = static_cast<long long>(Value()) + increment_;
    SetValue(static_cast<int>(std::clamp<long long>(next, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max())));
}

void TSpinEdit::DownClick() {
    if (ReadOnly()) {
        QApplication::beep();
        return;
    }
    const long long next = static_cast<long long>(Value()) - increment_;
    SetValue(static_cast<int>(std::clamp<long long>(next, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max())));
}

void TSpinEdit::SetEditorEnabled(bool enabled) {
    editorEnabled_ = enabled;
    ApplyReadOnly();
}

void TSpinEdit::ApplyReadOnly() {
    // Without the editor the text changes through the buttons and arrow keys only.
    if (QLineEdit* edit = LineEdit()) edit->setReadOnly(ReadOnly() || !editorEnabled_);
}

bool TSpinEdit::IsValidChar(char key) const {
    const auto c = static_cast<unsigned char>(key);
    // Digits, sign, point and control characters other than CR pass. With the editor disabled,
    // printable characters and backspace are refused too, and only the remaining control
    // characters pass.
    bool valid = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || (c < 0x20 && c != '\r');
    if (!editorEnabled_ && valid && (c >= 0x20 || c == '\b' || c == 0x7F)) valid = false;
    return valid;
}

void TSpinEdit::KeyDown(Word& key, TShiftState shift) {
    // The arrow keys step first, and the key then goes on to the base handler unchanged.
    if (key == VK_UP) UpClick();
    else if (key == VK_DOWN) DownClick();
    TCustomEdit::KeyDown(key, shift);
}

void TSpinEdit::KeyPress(char& key) {
    if (!IsValidChar(key)) {
        // A refused key is zeroed and beeped, so the base handler never sees it.
        key = 0;
        QApplication::beep();
    }
    if (key != 0) TCustomEdit::KeyPress(key);
}

void TSpinEdit::CMExit(TMessage& message) {
    TCustomEdit::CMExit(message);
    // The text is rewritten only when the parsed value lies outside the range, and unparsable text
    // is left as it is.
    if (CheckValue(Value()) != Value()) SetValue(Value());
}

} // namespace qmx
