/*
 * Implements a tab bar control whose captions live in a string list and whose selected tab is held
 * in tabIndex_. Every edit to that list reaches TabsChanged through the list's callback, which
 * clamps the index and rebuilds the Qt bar. A press on a tab and a set of TabIndex both go through
 * SetTabIndex. It checks the range, lets OnChange veto the change and fires Click. The Qt bar only
 * mirrors tabIndex_, and its signals are blocked whenever this code changes it, so the bar's own
 * signals never feed back in.
 */
#include "qmx/toolkit/TabSet.h"

#include "comctrls/NotifyingStringList.h"
#include "comctrls/TabBar.h"
#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TTabSet::StaticClassInfo() {
    // Built once, on the first call. TabIndex is given a default of -1, which is the value for no
    // tab selected.
    static const TClassInfo info =
        TClassInfoBuilder<TTabSet>("TTabSet", &inherited::StaticClassInfo())
            .Publish("Align")
            .Publish("Anchors")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentFont")
            .Publish("ParentShowHint")
            .Publish("PopupMenu")
            .Publish("ShowHint")
            .Property("Tabs", &TTabSet::Tabs, &TTabSet::SetTabs)
            .Property("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex).Default(-1)
            .Publish("Visible")
            .Property("OnChange", &TTabSet::OnChange)
            .Publish("OnClick")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TTabSet);

// The control's Qt widget is a TabBar created without a parent, and Bar() casts Widget() back to
// that type.
TTabSet::TTabSet(TComponent* owner) : TWinControl(owner, new detail::TabBar(nullptr)) {
    // Each change to the list, including those made through the pointer that Tabs() returns, calls
    // TabsChanged.
    tabs_ = new detail::NotifyingStringList([this] { TabsChanged(); });
    detail::TabBar* bar = Bar();
    bar->setShape(QTabBar::RoundedSouth);
    bar->setDrawBase(true);
    bar->setExpanding(false);
    bar->setFocusPolicy(Qt::NoFocus);
    // A press takes the same path as setting TabIndex in code: range check, OnChange veto and
    // Click.
    bar->TabPressed = [this](int index) { detail::Guarded(this, [&] { SetTabIndex(index); }); };
    SetColor(clBtnFace);
    // Default size is 185 by 21.
    SetBounds(0, 0, 185, 21);
}

// tabs_ was allocated in the constructor and is freed here.
TTabSet::~TTabSet() { delete tabs_; }

detail::TabBar* TTabSet::Bar() const { return static_cast<detail::TabBar*>(Widget()); }

TStrings* TTabSet::Tabs() const { return tabs_; }

// Copies the strings into the existing list rather than replacing it, so a pointer returned by
// Tabs() stays valid.
void TTabSet::SetTabs(TStrings* tabs) { tabs_->Assign(tabs); }

void TTabSet::TabsChanged() {
    // Keeps the index inside the new list. For example, index 2 with the list cut to 2 items
    // becomes 1, and an emptied list gives -1. This is set directly, so neither OnChange nor Click
    // fires.
    if (tabIndex_ >= tabs_->Count()) tabIndex_ = tabs_->Count() - 1;
    RebuildBar();
}

void TTabSet::RebuildBar() {
    detail::TabBar* bar = Bar();
    if (!bar) return;
    // Removing and adding tabs would otherwise make the bar emit its current-tab signals on each
    // step.
    const QSignalBlocker blocker(bar);
    while (bar->count() > 0) bar->removeTab(bar->count() - 1);
    for (int i = 0; i < tabs_->Count(); ++i) bar->addTab(ToDisplay(tabs_->Get(i)));
    // With -1, the bar's current tab is left as Qt chose it.
    if (tabIndex_ >= 0) bar->setCurrentIndex(tabIndex_);
}

void TTabSet::SetTabIndex(int index) {
    // Pressing the tab that is already selected fires neither OnChange nor Click.
    if (index == tabIndex_) return;
    // -1 is allowed and means no selection. With 3 tabs, the valid values are -1 to 2.
    if (index < -1 || index >= tabs_->Count())
        throw EListError("Tab index out of bounds (" + std::to_string(index) + ")");
    // While the form is being streamed in, OnChange is not asked and Click is not fired, so a
    // stored TabIndex is applied silently.
    if (!ComponentState().Contains(csLoading) && !CanChange(index)) return;
    tabIndex_ = index;
    if (detail::TabBar* bar = Bar()) {
        const QSignalBlocker blocker(bar);
        if (index >= 0) bar->setCurrentIndex(index);
        bar->update();
    }
    if (!ComponentState().Contains(csLoading)) Click();
}

bool TTabSet::CanChange(int newIndex) {
    bool allow = true;
    // The handler gets the new index and can set allow to false to keep the current tab.
    if (OnChange) OnChange(this, newIndex, allow);
    return allow;
}

void TTabSet::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
    // Rebuilding converts every caption again with ToDisplay under the new code page.
    RebuildBar();
}

} // namespace qmx
