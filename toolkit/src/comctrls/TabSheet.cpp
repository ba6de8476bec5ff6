/*
 * Implements a page of a TPageControl. It joins or leaves its page control through SetParent,
 * which calls the page control's InsertPage and RemovePage; pageControl_ is not assigned in this
 * code. PageIndex and TabIndex are worked out by scanning the page control's pages_. Caption and
 * TabVisible changes are passed to the page control, which draws the tabs. The sheet widget
 * reports non-spontaneous show and hide events back here, and they are turned into OnShow and
 * OnHide.
 */
#include "qmx/toolkit/TabSheet.h"

#include "comctrls/TabSheetWidget.h"
#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/PageControl.h"

namespace qmx {

const TClassInfo& TTabSheet::StaticClassInfo() {
    // Position, size, Visible and PageIndex are published but not stored, since the page control
    // places the page and decides which page shows.
    static const TClassInfo info =
        TClassInfoBuilder<TTabSheet>("TTabSheet", &inherited::StaticClassInfo())
            .Publish("Caption")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("Height").Stored(false)
            .Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Type("TImageIndex").Default(0)
            .Publish("Left").Stored(false)
            .Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false)
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true)
            .Publish("Top").Stored(false)
            .Publish("Visible").Stored(false)
            .Publish("Width").Stored(false)
            .Publish("OnEnter")
            .Publish("OnExit")
            .Property("OnHide", &TTabSheet::OnHide)
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Publish("OnResize")
            .Property("OnShow", &TTabSheet::OnShow)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TTabSheet);

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new detail::TabSheetWidget) {
    auto* widget = static_cast<detail::TabSheetWidget*>(Widget());
    // Connects the widget's show and hide reports to this sheet.
    widget->ShownChanged = [this](bool shown) { ShownChanged(shown); };
    // Pages are shown by their page control, one at a time, filling its display area.
    SetVisible(false);
    // alClient makes the page fill its parent's client area.
    SetAlign(alClient);
    SetParentColor(true);
}

void TTabSheet::BeforeDestruction() {
    // Takes the page out of its page control before destruction goes further, so the control does
    // not keep a pointer to a dying page.
    if (pageControl_) pageControl_->RemovePage(this);
    TWinControl::BeforeDestruction();
}

void TTabSheet::SetParent(TWinControl* parent) {
    // Null when the new parent is not a page control, so the page then only leaves its old
    // control.
    auto* pageControl = dynamic_cast<TPageControl*>(parent);
    // Moving the page to the parent it already has neither removes it nor inserts it again.
    if (pageControl_ && pageControl_ != pageControl) pageControl_->RemovePage(this);
    TWinControl::SetParent(parent);
    // Inserted only after TWinControl::SetParent, so the page is already parented when the page
    // control takes it.
    if (pageControl && pageControl_ != pageControl) pageControl->InsertPage(this);
}

// Setting PageControl is the same as setting Parent.
void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

// Position in the page control's list by linear search. The result is -1 when the page has no page
// control.
int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == this) return static_cast<int>(i);
    return -1;
}

void TTabSheet::SetPageIndex(int index) {
    if (pageControl_) pageControl_->MovePage(this, index);
}

// Counts only the pages before this one whose tabs show. For pages A (tab shown), B (tab hidden)
// and C (tab shown), C gives 1 and B gives -1.
int TTabSheet::TabIndex() const {
    if (!tabShowing_ || !pageControl_) return -1;
    int result = 0;
    for (TTabSheet* page : pageControl_->pages_) {
        if (page == this) return result;
        if (page->tabShowing_) ++result;
    }
    return -1;
}

// tabVisible_ is the requested value, and the page control's UpdateTabShowing decides whether the
// tab shows.
void TTabSheet::SetTabVisible(bool visible) {
    if (visible == tabVisible_) return;
    tabVisible_ = visible;
    if (pageControl_) pageControl_->UpdateTabShowing(this);
}

// The caption is drawn on the page control's tab, so a caption change goes there.
void TTabSheet::UpdateWidgetText() {
    if (pageControl_) pageControl_->PageCaptionChanged(this);
}

void TTabSheet::ShownChanged(bool shown) {
    // Hide events that arrive during destruction do not reach the OnHide handler.
    if (ComponentState().Contains(csDestroying)) return;
    detail::Guarded(this, [&] {
        if (shown) DoShow();
        else DoHide();
    });
}

void TTabSheet::DoShow() {
    if (OnShow) OnShow(this);
}

void TTabSheet::DoHide() {
    if (OnHide) OnHide(this);
}

} // namespace qmx
