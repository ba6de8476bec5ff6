#pragma once
// TSpinEdit: an edit for whole numbers with up and down buttons. The text is typed freely
// (digits, signs and the decimal separator, as the original allowed); Value reads the text as an
// integer and answers MinValue when it is none. Value is kept within MinValue..MaxValue unless
// both are equal; leaving the edit brings a number outside the range back into it.
#include "qmx/toolkit/CustomEdit.h"

class QToolButton;

namespace qmx {

class TSpinEdit : public TCustomEdit {
    QMX_CLASS(TSpinEdit, TCustomEdit)

public:
    explicit TSpinEdit(TComponent* owner);

    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool enabled);
    int Increment() const { return increment_; }
    void SetIncrement(int increment) { increment_ = increment; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value) { maxValue_ = value; }
    int MinValue() const { return minValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    int Value() const;
    void SetValue(int value);

    // The buttons' actions (also the Up and Down keys).
    void UpClick();
    void DownClick();

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    int CheckValue(int value) const;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void CMExit(TMessage& message) override;
    void ApplyReadOnly() override;
    void SizeChanged() override;
    virtual bool IsValidChar(char key) const;

private:
    void PlaceButtons();

    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    bool editorEnabled_ = true;
    int increment_ = 1;
    int maxValue_ = 0;
    int minValue_ = 0;
};

} // namespace qmx
