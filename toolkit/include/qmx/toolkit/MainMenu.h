#pragma once
// TMainMenu: the menu bar of a form (TCustomForm::Menu). Its top-level items are the bar's
// entries; choosing an item runs its Click. The bar's Qt widget is built on request and kept up
// to date with the items.
#include "qmx/toolkit/Menu.h"

class QMenuBar;
class QObject;
class QWidget;

namespace qmx {

class TMainMenu : public TMenu {
    QMX_CLASS(TMainMenu, TMenu)

public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    bool AutoMerge() const { return autoMerge_; }
    void SetAutoMerge(bool autoMerge) { autoMerge_ = autoMerge; }

    // The menu bar (owned by the menu; a form shows it above its client area).
    QMenuBar* MenuBar();
    bool MenuBarAllocated() const;

protected:
    void UpdateShownMenu() override;

private:
    QWidget* bar_ = nullptr;
    QObject* barGuard_ = nullptr;
    bool autoMerge_ = false;
};

} // namespace qmx
