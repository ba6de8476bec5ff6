#include "qmx/toolkit/MainMenu.h"

#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>

#include "buttons/MenuBuilder.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TMainMenu::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TMainMenu>("TMainMenu", &inherited::StaticClassInfo())
            .Property("AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge).Default(false)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TMainMenu);

namespace {

// Keeps the bar's state: whether an entry's handler is running (a rebuild then waits for the
// event queue, so that the entry being triggered is not deleted under it).
class BarGuard : public QObject {
public:
    bool InTrigger = false;
    bool Pending = false;
};

} // namespace

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
    delete bar_;
    delete barGuard_;
}

bool TMainMenu::MenuBarAllocated() const { return bar_ != nullptr; }

QMenuBar* TMainMenu::MenuBar() {
    if (!bar_) {
        auto* bar = new QMenuBar;
        bar->setNativeMenuBar(false);
        bar_ = bar;
        barGuard_ = new BarGuard;
        // Forget the bar should the form's window take it along when it goes.
        QObject::connect(bar, &QObject::destroyed, barGuard_, [this] { bar_ = nullptr; });
        UpdateShownMenu();
    }
    return static_cast<QMenuBar*>(bar_);
}

void TMainMenu::UpdateShownMenu() {
    if (!bar_ || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    auto* guard = static_cast<BarGuard*>(barGuard_);
    if (guard->InTrigger) {
        if (guard->Pending) return;
        guard->Pending = true;
        QMetaObject::invokeMethod(guard, [this, guard] {
            guard->Pending = false;
            UpdateShownMenu();
        }, Qt::QueuedConnection);
        return;
    }
    detail::FillMenuBar(static_cast<QMenuBar*>(bar_), this, [this, guard](TMenuItem* item) {
        // The handler may free the menu: touch nothing of it afterwards unless it is still there.
        const QPointer<BarGuard> alive(guard);
        guard->InTrigger = true;
        try {
            item->Click();
        } catch (...) {
            if (alive) alive->InTrigger = false;
            throw;
        }
        if (!alive) return;
        guard->InTrigger = false;
        // Qt may have toggled the entry's check mark: show the items' own state again, once the
        // entry's signal is over.
        guard->InTrigger = true;
        UpdateShownMenu();
        guard->InTrigger = false;
    });
}

} // namespace qmx
