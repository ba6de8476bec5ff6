#pragma once
// TTabSheet: one page of a TPageControl. Only the active page is visible; the page control shows
// it and hides the one before. TabVisible hides the page's tab but keeps the page (it can still
// be activated in code); TabIndex counts only pages whose tab is visible. OnShow and OnHide run
// when the page comes into view or leaves it (the form shown with the page active, or the page
// activated on a shown form).
#include "qmx/toolkit/WinControl.h"

namespace qmx {

class TPageControl;

class TTabSheet : public TWinControl {
    QMX_CLASS(TTabSheet, TWinControl)

public:
    explicit TTabSheet(TComponent* owner);
    void BeforeDestruction() override;

    TPageControl* PageControl() const { return pageControl_; }
    // The sheet's parent becomes the page control; null takes it out.
    void SetPageControl(TPageControl* pageControl);
    // Position among the page control's pages; -1 without one.
    int PageIndex() const;
    void SetPageIndex(int index);
    // Position among the visible tabs; -1 when the tab is hidden or there is no page control.
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }

    void SetParent(TWinControl* parent) override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    void UpdateWidgetText() override;
    virtual void DoShow();
    virtual void DoHide();

private:
    friend class TPageControl;
    void ShownChanged(bool shown);

    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    bool tabShowing_ = false;
    int imageIndex_ = 0;
};

} // namespace qmx
