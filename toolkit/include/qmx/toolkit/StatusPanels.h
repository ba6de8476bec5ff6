#pragma once
// TStatusPanels: the panels of a status bar; every change is shown by the bar.
#include "qmx/toolkit/Collection.h"
#include "qmx/toolkit/StatusPanel.h"

namespace qmx {

class TStatusBar;

class TStatusPanels : public TCollection {
    QMX_CLASS(TStatusPanels, TCollection)

public:
    explicit TStatusPanels(TStatusBar* statusBar);

    TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Insert(int index) { return static_cast<TStatusPanel*>(TCollection::Insert(index)); }
    TStatusBar* StatusBar() const { return statusBar_; }

protected:
    void Update(TCollectionItem* item) override;

private:
    TStatusBar* statusBar_;
};

} // namespace qmx
