#pragma once
// TQmBtnDBEdit: the data-aware edit with attached label (TQmDBEdit) and a lookup button beside
// it: F2Button, a flat TGSpeedButton owned by the edit, a square of the edit's height standing
// ButtonSpacing pixels to its right. The button follows the edit's bounds, parent, enabled state
// and visibility. Clicking it fires OnDialog when assigned; otherwise the edit takes the focus
// and asks its form for the F2 lookup (LookupRequest.h).
#include "controls/QmDBEdit.h"

namespace qmx {

class TGSpeedButton;

class TQmBtnDBEdit : public TQmDBEdit {
    QMX_CLASS(TQmBtnDBEdit, TQmDBEdit)

public:
    explicit TQmBtnDBEdit(TComponent* owner);

    // Null once the button has been destroyed.
    TGSpeedButton* F2Button() const { return button_; }

    int ButtonSpacing() const { return buttonSpacing_; }
    void SetButtonSpacing(int spacing);
    // The button's picture number and hint (the last values set once the button is gone).
    int GlyphIndex() const;
    void SetGlyphIndex(int index);
    AnsiString ButtonHint() const;
    void SetButtonHint(const AnsiString& hint);

    // Replaces the lookup request when assigned; the edit is the sender.
    TNotifyEvent OnDialog;

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;

    // Puts the button beside the edit.
    void PlaceButton();

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CMEnabledChanged(TMessage& message) override;
    void CMVisibleChanged(TMessage& message) override;

private:
    void ButtonClick(TObject* sender);

    TGSpeedButton* button_ = nullptr;
    int buttonSpacing_ = 2;
    int glyphIndex_ = 8;
    AnsiString buttonHint_;
};

} // namespace qmx
