#pragma once
// Private: the Qt form of a menu's items: a QMenu (pop-up menus, the bar's drop-downs) or the
// entries of a QMenuBar, rebuilt from the item tree. Captions are shown in the code page of
// Screen->MenuFont; owner-drawn menus paint each item through TMenuItem::DrawItem on a canvas.
#include <functional>

class QMenu;
class QMenuBar;

namespace qmx {
class TMenu;
class TMenuItem;
}

namespace qmx::detail {

using MenuChosen = std::function<void(TMenuItem* item)>;

// Adds the visible sub-items of `parent` to `menu`; `chosen` runs when the user picks one.
void FillMenu(QMenu* menu, TMenu* owner, TMenuItem* parent, const MenuChosen& chosen);
// Rebuilds the bar's entries from the menu's top-level items.
void FillMenuBar(QMenuBar* bar, TMenu* owner, const MenuChosen& chosen);

} // namespace qmx::detail
