/*
 * Ties the panel collection to its status bar. Its items are made as TStatusPanel, and any update,
 * for one item or for all, rebuilds every label through the bar's UpdatePanels.
 */
#include "qmx/toolkit/StatusPanels.h"

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/StatusBar.h"

namespace qmx {

const TClassInfo& TStatusPanels::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TStatusPanels>("TStatusPanels", &inherited::StaticClassInfo()).Build();
    return info;
}

TStatusPanels::TStatusPanels(TStatusBar* statusBar)
    : TCollection(statusBar, TStatusPanel::StaticClassInfo(), FactoryOf<TStatusPanel>()), statusBar_(statusBar) {}

void TStatusPanels::Update(TCollectionItem*) {
    if (statusBar_) statusBar_->UpdatePanels();
}

} // namespace qmx
