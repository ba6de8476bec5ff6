#pragma once
// TCustomTabControl: a row of tabs over a framed display area, the base of TPageControl. The
// control keeps the tabs (a caption and an object each) and the selected tab (TabIndex, -1 for
// none); a click on another tab asks CanChange (OnChanging, which may refuse) and then selects
// it and runs Change (OnChange). Setting TabIndex in code fires neither event.
//
// OwnerDraw: the tabs are painted by DrawTab, which calls OnDrawTab with the tab's rectangle in
// the control's coordinates; the handler paints on Canvas(), which reaches the screen while a tab
// is drawn (with the control's font and a button-face brush).
#include <vector>

#include "qmx/toolkit/WinControl.h"

class QPainter;

namespace qmx {
class TCanvas;
}

namespace qmx {

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
QMX_ENUM(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")

class TCustomTabControl;

// (Sender, var AllowChange): the same signature as TCloseQueryEvent.
using TTabChangingEvent = TCloseQueryEvent;
using TDrawTabEvent = TEvent<TCustomTabControl*, int, const TRect&, bool>;
template <>
constexpr const char* EventTypeName<TDrawTabEvent>() { return "TDrawTabEvent"; }

namespace detail {
class TabBar;
}

class TCustomTabControl : public TWinControl {
    QMX_CLASS(TCustomTabControl, TWinControl)

public:
    explicit TCustomTabControl(TComponent* owner);
    ~TCustomTabControl() override;

    int TabCount() const { return static_cast<int>(tabs_.size()); }
    // Raises EListError for an index out of range.
    AnsiString TabCaption(int tabIndex) const;
    // The selected tab; -1 when none.
    int TabIndex() const { return tabIndex_; }

    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool ownerDraw);
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition position);
    // 0: from the font.
    int TabHeight() const { return tabHeight_; }
    void SetTabHeight(int height);
    // 0: from the caption.
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int width);

    // The area inside the frame that pages and children fill, in the control's coordinates.
    TRect DisplayRect() const;
    // The rectangle of a tab in the control's coordinates; empty for an index out of range.
    TRect TabRect(int tabIndex) const;
    // The tab at a point of the control; -1 when none.
    int IndexOfTabAt(int x, int y) const;
    // What OnDrawTab paints on; it draws nowhere outside the drawing of a tab.
    TCanvas* Canvas() const { return canvas_; }

    // What a click on a tab does: CanChange, then select it and Change. False when refused or
    // when the tab is already selected.
    bool SelectTabByUser(int tabIndex);

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TDrawTabEvent OnDrawTab;

    bool WantsKey(Word key, TShiftState shift) const override;

protected:
    TCustomTabControl(TComponent* owner, QWidget* widget);

    // OnChanging; false refuses the change.
    virtual bool CanChange();
    // OnChange.
    virtual void Change();
    // Paints one owner-drawn tab: OnDrawTab, or the face and the caption when there is none.
    virtual void DrawTab(int tabIndex, const TRect& rect, bool active);

    // The tab list, for descendants (the page control keeps one tab per page with a visible tab).
    void InsertTab(int tabIndex, const AnsiString& caption, TObject* object);
    void DeleteTab(int tabIndex);
    void SetTabCaption(int tabIndex, const AnsiString& caption);
    TObject* TabObject(int tabIndex) const;
    void SetTabIndexValue(int tabIndex);

    void AdjustClientRect(TRect& rect) const override;
    void KeyDown(Word& key, TShiftState shift) override;
    void ApplyFont() override;
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    void SizeChanged() override;

private:
    struct Tab {
        AnsiString Caption;
        TObject* Object = nullptr;
    };

    detail::TabBar* Bar() const { return bar_; }
    void Init();
    void RebuildBar();
    void LayoutBar();
    int EffectiveTabHeight() const;
    void PaintTab(QPainter& painter, int tabIndex, bool active);

    std::vector<Tab> tabs_;
    int tabIndex_ = -1;
    bool multiLine_ = false;
    bool ownerDraw_ = false;
    TTabPosition tabPosition_ = tpTop;
    int tabHeight_ = 0;
    int tabWidth_ = 0;
    detail::TabBar* bar_ = nullptr;
    TCanvas* canvas_ = nullptr;
};

} // namespace qmx
