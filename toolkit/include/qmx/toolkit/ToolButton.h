#pragma once
// TToolButton: a button of a TToolBar (non-windowed), placed by its toolbar left to right.
// - tbsButton: runs OnClick; tbsCheck: stays down when clicked (Grouped check buttons next to
//   each other are exclusive, AllowAllUp lets the down one come up again);
// - tbsDropDown: the arrow at its right pops up DropdownMenu below the button (through
//   TPopupMenu::Popup, so the pop-up menu handler answers it without a person); the rest of the
//   button runs OnClick;
// - tbsSeparator / tbsDivider: a gap of its own Width (8 when made a separator), no click.
// The picture is image ImageIndex of the toolbar's Images (HotImages under the mouse,
// DisabledImages or the engraved look when disabled).
#include "qmx/toolkit/GraphicControl.h"

class QPainter;

namespace qmx {

class TPopupMenu;
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
QMX_ENUM(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider")

class TToolButton : public TGraphicControl {
    QMX_CLASS(TToolButton, TGraphicControl)

public:
    // The width of the drop-down arrow part of a tbsDropDown button.
    static constexpr int DropDownWidth = 14;

    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;
    void BeforeDestruction() override;

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allowAllUp) { allowAllUp_ = allowAllUp; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Down() const { return down_; }
    void SetDown(bool down);
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* menu);
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool grouped) { grouped_ = grouped; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int imageIndex);
    bool Indeterminate() const { return indeterminate_; }
    void SetIndeterminate(bool indeterminate);
    bool Marked() const { return marked_; }
    void SetMarked(bool marked);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);

    TToolBar* ToolBar() const;
    // Position among the toolbar's buttons; -1 outside a toolbar.
    int Index() const;
    bool IsSeparator() const { return style_ == tbsSeparator || style_ == tbsDivider; }

    // Pops up DropdownMenu below the button; false when there is none.
    bool CheckMenuDropdown();
    void Click() override;

    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;

    // Called by the button's widget.
    void Paint(QPainter& painter);
    void MouseEntered(bool inside);
    bool MouseInControl() const { return mouseInControl_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool ClicksOnMouseUp() const override { return false; }
    void UpdateWidgetText() override;
    void ApplyColor() override;
    void CMEnabledChanged(TMessage& message) override;

private:
    friend class TToolBar;
    void LetGroupUp();
    void RefreshToolBar();

    bool allowAllUp_ = false;
    bool autoSize_ = false;
    bool down_ = false;
    TPopupMenu* dropdownMenu_ = nullptr;
    bool grouped_ = false;
    int imageIndex_ = -1;
    bool indeterminate_ = false;
    bool marked_ = false;
    TToolButtonStyle style_ = tbsButton;
    bool wrap_ = false;
    bool pressed_ = false;
    bool mouseInControl_ = false;
};

} // namespace qmx
