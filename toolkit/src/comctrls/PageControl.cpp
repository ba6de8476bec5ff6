/*
 * Keeps a page control's ordered list of tab sheets in step with its tab strip. Only pages whose
 * tab is showing have a tab, placed at the number of showing pages before them. Pages join and
 * leave through InsertPage, RemovePage and MovePage, and UpdateTabShowing adds or removes a tab
 * when a page's tab visibility or owner changes. The active page follows the selected tab through
 * Change and UpdateActivePage. SetActivePage goes through ChangeActivePage, which moves focus off
 * the old page, shows the new one and hides the old. Ctrl+Tab cycles through the pages.
 */
#include "qmx/toolkit/PageControl.h"

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/CustomForm.h"

namespace qmx {

const TClassInfo& TPageControl::StaticClassInfo() {
    // ActivePage is declared with its getter and setter rather than published by name, so
    // assigning it runs SetActivePage.
    static const TClassInfo info =
        TClassInfoBuilder<TPageControl>("TPageControl", &inherited::StaticClassInfo())
            .Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
            .Publish("Align")
            .Publish("Anchors")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("MultiLine")
            .Publish("OwnerDraw")
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Publish("TabHeight")
            .Publish("TabOrder")
            .Publish("TabPosition")
            .Publish("TabStop").Default(true)
            .Publish("TabWidth")
            .Publish("Visible")
            .Publish("OnChange")
            .Publish("OnChanging")
            .Publish("OnDrawTab")
            .Publish("OnEnter")
            .Publish("OnExit")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Publish("OnResize")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TPageControl);

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TTabSheet* TPageControl::Pages(int index) const {
    // An out-of-range index throws EListError with the index in the message; ActivePageIndex and
    // SetActivePageIndex check the range themselves first.
    if (index < 0 || index >= PageCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[static_cast<std::size_t>(index)];
}

TTabSheet* TPageControl::PageOfTab(int tabIndex) const {
    // Tabs are inserted with their page as the tab object, which is what this cast relies on.
    return static_cast<TTabSheet*>(TabObject(tabIndex));
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    // An out-of-range index clears the active page instead of throwing.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr);
}

// --- pages ----------------------------------------------------------------------------------

void TPageControl::InsertPage(TTabSheet* page) {
    // A new page goes to the end of the list; its tab appears only if its tab is visible.
    pages_.push_back(page);
    page->pageControl_ = this;
    UpdateTabShowing(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    // While the control is being destroyed, no successor is looked for and the page is neither
    // hidden nor replaced.
    const bool destroying = ComponentState().Contains(csDestroying);
    // The successor is chosen while the page is still in the list, since FindNextPage starts from
    // its position. It returns the page itself when that is the only tab-visible page, which the
    // next line turns into none.
    TTabSheet* next = destroying ? nullptr : FindNextPage(page, true, true);
    if (next == page) next = nullptr;
    if (page->tabShowing_) {
        page->tabShowing_ = false;
        // The tab goes first, so the selection does not follow it to another page.
        const int tabIndex = static_cast<int>(std::count_if(pages_.begin(), it, [](TTabSheet* p) { return p->tabShowing_; }));
        DeleteTab(tabIndex);
    }
    page->pageControl_ = nullptr;
    pages_.erase(std::find(pages_.begin(), pages_.end(), page));
    if (page == activePage_) {
        activePage_ = nullptr;
        if (!destroying) {
            // Hidden here because activePage_ is already null, so ChangeActivePage has no old page
            // to hide.
            page->SetVisible(false);
            SetActivePage(next);
        }
    }
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    // The index is clamped to the list, so a too-large index moves the page to the end.
    index = std::clamp(index, 0, PageCount() - 1);
    const bool showing = page->tabShowing_;
    // Whether the page held the selection is read before its tab goes, so the selection can be put
    // back on the tab at its new place.
    const bool selected = showing && page->TabIndex() == TabIndex();
    if (showing) {
        page->tabShowing_ = false;
        // The tab is removed at the old position and inserted again at the position computed from
        // the new order.
        DeleteTab(static_cast<int>(std::count_if(pages_.begin(), it, [](TTabSheet* p) { return p->tabShowing_; })));
    }
    pages_.erase(it);
    pages_.insert(pages_.begin() + index, page);
    if (showing) {
        page->tabShowing_ = true;
        InsertTab(page->TabIndex(), page->Caption(), page);
        if (selected) SetTabIndexValue(page->TabIndex());
    }
}

void TPageControl::UpdateTabShowing(TTabSheet* page) {
    const bool showing = page->tabVisible_ && page->pageControl_ == this;
    // Nothing happens when the tab is already in the wanted state, so calling this again with no
    // change is harmless.
    if (showing == page->tabShowing_) return;
    if (showing) {
        page->tabShowing_ = true;
        InsertTab(page->TabIndex(), page->Caption(), page);
        // An active page whose tab appears gets the selection.
        if (page == activePage_) SetTabIndexValue(page->TabIndex());
        else UpdateActivePage();
    } else {
        const int tabIndex = page->TabIndex();
        const bool wasActive = page == activePage_;
        page->tabShowing_ = false;
        DeleteTab(tabIndex);
        // The selection moves to the tab that took the hidden one's place.
        if (wasActive) SetTabIndexValue(std::min(tabIndex, TabCount() - 1));
        // Example: hiding the active tab at index 2 of 3 leaves 2 tabs, so tab 1 is selected and
        // its page becomes active.
        UpdateActivePage();
    }
}

void TPageControl::PageCaptionChanged(TTabSheet* page) {
    // A page with no showing tab is skipped; its caption is read when its tab is inserted.
    if (page->tabShowing_) SetTabCaption(page->TabIndex(), page->Caption());
}

// --- the active page ------------------------------------------------------------------------

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    if (pages_.empty()) return nullptr;
    const int count = PageCount();
    const auto found = std::find(pages_.begin(), pages_.end(), current);
    // If current is null or not in the list, the search starts from the end going forward or from
    // the start going back, so the first or last page is tried first.
    const int start = found != pages_.end() ? static_cast<int>(found - pages_.begin()) : (goForward ? count - 1 : 0);
    int i = start;
    do {
        if (goForward) {
            if (++i == count) i = 0;
        } else {
            if (i == 0) i = count;
            --i;
        }
        TTabSheet* page = pages_[static_cast<std::size_t>(i)];
        if (!checkTabVisible || page->TabVisible()) return page;
    } while (i != start);
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward) {
    TTabSheet* page = FindNextPage(activePage_, goForward, true);
    // CanChange may veto the switch. Otherwise the tab is selected first, and Change then makes
    // its page active and runs the base change handling.
    if (page && page != activePage_ && CanChange()) {
        SetTabIndexValue(page->TabIndex());
        Change();
    }
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A page belonging to another control is ignored.
    if (page && page->PageControl() != this) return;
    ChangeActivePage(page);
    // The tab is synced only when the switch took. If the old page kept the focus,
    // ChangeActivePage has already put the selection back on it.
    if (!page) SetTabIndexValue(-1);
    else if (page == activePage_) SetTabIndexValue(page->TabIndex());
}

void TPageControl::ChangeActivePage(TTabSheet* page) {
    if (page == activePage_) return;
    TCustomForm* form = GetParentForm(this);
    TTabSheet* old = activePage_;
    // Focus is only moved off the old page when it is inside that page and the page can take it.
    if (form && old && old->ContainsControl(form->ActiveControl()) && old->CanFocus()) {
        // The control being left runs its exit handling; one that keeps the focus keeps the page.
        form->SetActiveControl(old);
        if (form->ActiveControl() != old) {
            // A refused switch puts the selected tab back on the old page, undoing the selection
            // that led here.
            SetTabIndexValue(old->TabIndex());
            return;
        }
    }
    if (page) {
        // The new page is raised and shown before the old one is hidden, so it already covers the
        // old page.
        page->BringToFront();
        page->SetVisible(true);
        // If the focus rests on the old page itself, it moves to the new page, or to this control
        // when the page cannot take it.
        if (form && old && form->ActiveControl() == old) {
            if (page->CanFocus()) form->SetActiveControl(page);
            else if (CanFocus()) form->SetActiveControl(this);
        }
    }
    if (old) old->SetVisible(false);
    activePage_ = page;
    // When the new page got the focus, it is handed on to a control inside the page.
    if (form && page && form->ActiveControl() == page) SelectFirstIn(page);
}

void TPageControl::SelectFirstIn(TTabSheet* page) {
    TCustomForm* form = GetParentForm(page);
    if (!form) return;
    TWinControl* control = page->FindNextControl(nullptr, true, true, false);
    // When the first search finds nothing, it is repeated with the third argument false.
    if (!control) control = page->FindNextControl(nullptr, true, false, false);
    if (control) form->SetActiveControl(control);
}

void TPageControl::UpdateActivePage() {
    // A null page for the selected tab leaves the active page unchanged.
    if (TTabSheet* page = PageOfTab(TabIndex())) SetActivePage(page);
}

void TPageControl::Change() {
    // The active page is switched before the base Change runs, so the base handling sees the new
    // page.
    UpdateActivePage();
    TCustomTabControl::Change();
}

void TPageControl::CMDialogKey(TMessage& message) {
    const TShiftState shift = BitsToShiftState(message.LParam);
    TCustomForm* form = GetParentForm(this);
    // Ctrl+Tab goes forward and Ctrl+Shift+Tab back, but only with Alt up and the focus inside
    // this control. Result 1 marks the key handled, and the base handler is not called.
    if (message.WParam == VK_TAB && shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && form &&
        ContainsControl(form->ActiveControl())) {
        SelectNextPage(!shift.Contains(ssShift));
        message.Result = 1;
        return;
    }
    TCustomTabControl::CMDialogKey(message);
}

void TPageControl::Loaded() {
    TCustomTabControl::Loaded();
    // Pages read from a resource: the selected tab follows the active page.
    if (activePage_) SetTabIndexValue(activePage_->TabIndex());
}

} // namespace qmx
