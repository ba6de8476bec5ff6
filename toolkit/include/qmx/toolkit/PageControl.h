#pragma once
// TPageControl: pages (TTabSheet) with one tab each, as the original toolkit's. The pages are the
// sheets placed on the control, in order; ActivePage is the one shown. A page whose TabVisible is
// false has no tab, so tab indexes and page indexes differ: PageOfTab maps a tab to its page.
//
// OnChanging and OnChange run for changes the user makes (a click on a tab, the arrow keys on the
// tabs, Ctrl+Tab / Ctrl+Shift+Tab while the focus is inside the control, SelectNextPage), not when
// ActivePage is set in code. When the focus is on the page being left, it first moves to that
// page; a handler of the control being left that moves the focus back keeps the page.
#include <vector>

#include "qmx/toolkit/CustomTabControl.h"
#include "qmx/toolkit/TabSheet.h"

namespace qmx {

class TPageControl : public TCustomTabControl {
    QMX_CLASS(TPageControl, TCustomTabControl)

public:
    explicit TPageControl(TComponent* owner);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Raises EListError for an index out of range.
    TTabSheet* Pages(int index) const;
    // The page of a visible tab; null for an index out of range.
    TTabSheet* PageOfTab(int tabIndex) const;

    TTabSheet* ActivePage() const { return activePage_; }
    // A page of another control is ignored; null shows no page.
    void SetActivePage(TTabSheet* page);
    // -1 without an active page; an index out of range activates none.
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    // The next (or previous) page after current, wrapping around, skipping pages whose tab is
    // hidden when checkTabVisible; null when there is none. A current page that is not one of
    // the pages starts from the end (forward) or the start (backward).
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    // Activates the next page with a visible tab, wrapping around, when OnChanging allows; then
    // OnChange.
    void SelectNextPage(bool goForward);

protected:
    void Change() override;
    void CMDialogKey(TMessage& message) override;
    void Loaded() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void UpdateTabShowing(TTabSheet* page);
    void PageCaptionChanged(TTabSheet* page);
    void ChangeActivePage(TTabSheet* page);
    // Shows the page of the selected tab.
    void UpdateActivePage();
    void SelectFirstIn(TTabSheet* page);

    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
};

} // namespace qmx
