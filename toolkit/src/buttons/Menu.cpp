/*
 * Base of the menu components. It owns a root TMenuItem whose sub-items form the tree, follows an
 * image list, and reports changes. Every change goes through MenuChanged, which raises OnChange
 * and, outside loading, calls UpdateShownMenu to refresh what is shown. Shortcuts are found by a
 * depth-first search of the tree, and one fires only when its item and every ancestor below the
 * root are enabled and visible.
 */
#include "qmx/toolkit/Menu.h"

#include <functional>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/ImageList.h"

namespace qmx {

const TClassInfo& TMenu::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TMenu>("TMenu", &inherited::StaticClassInfo())
            .Property("Images", &TMenu::Images, &TMenu::SetImages).Type("TCustomImageList")
            .ReadOnly("Items", &TMenu::Items).Stored(false)
            .Property("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(false)
            .Property("OnChange", &TMenu::OnChange).Type("TMenuChangeEvent")
            .Abstract()
            .Build();
    return info;
}

// menu_ links the root back to this menu; BeforeDestruction clears it before deleting the root.
TMenu::TMenu(TComponent* owner) : TComponent(owner) {
    // The root item belongs to the menu, as the original's did.
    items_ = new TMenuItem(this);
    items_->menu_ = this;
}

TMenu::~TMenu() = default;

// items_ is set to null before the root is deleted. MenuChanged returns early on a null items_, so
// change notices raised while the tree is freed are ignored.
void TMenu::BeforeDestruction() {
    if (images_) images_->UnRegisterChanges(this);
    // Every item of the tree goes with the menu (the root item frees its sub-items).
    if (TMenuItem* root = items_) {
        items_ = nullptr;
        root->menu_ = nullptr;
        delete root;
    }
    TComponent::BeforeDestruction();
}

void TMenu::SetImages(TImageList* images) {
    if (images == images_) return;
    if (images_) {
        images_->UnRegisterChanges(this);
        images_->RemoveFreeNotification(this);
    }
    images_ = images;
    if (images_) {
        images_->FreeNotification(this);
        // Each change in the list reports a menu change without a rebuild.
        images_->RegisterChanges(this, [this] { MenuChanged(nullptr, false); });
    }
    MenuChanged(nullptr, false);
}

void TMenu::SetOwnerDraw(bool ownerDraw) {
    if (ownerDraw == ownerDraw_) return;
    ownerDraw_ = ownerDraw;
    // Owner drawing asks for a rebuild (true), unlike image changes.
    MenuChanged(nullptr, true);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        MenuChanged(nullptr, false);
    }
}

void TMenu::MenuChanged(TMenuItem* source, bool rebuild) {
    if (!items_ || ComponentState().Contains(csDestroying)) return;
    if (OnChange) OnChange(this, source, rebuild);
    if (!ComponentState().Contains(csLoading)) UpdateShownMenu();
}

void TMenu::Loaded() {
    TComponent::Loaded();
    UpdateShownMenu();
}

TMenuItem* TMenu::FindItemByShortCut(TShortCut shortCut) const {
    if (shortCut == scNone || !items_) return nullptr;
    // Searches depth-first in order: each item is checked before its sub-items and the first match
    // wins. With duplicate shortcuts, the one earlier in the tree is found.
    std::function<TMenuItem*(TMenuItem*)> find = [&](TMenuItem* parent) -> TMenuItem* {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            if (item->ShortCut() == shortCut) return item;
            if (TMenuItem* inner = find(item)) return inner;
        }
        return nullptr;
    };
    return find(items_);
}

bool TMenu::IsShortCut(Word key, TShiftState shift) {
    TMenuItem* item = FindItemByShortCut(ShortCut(key, shift));
    if (!item) return false;
    // The item and every parent must be usable.
    for (const TMenuItem* p = item; p && p != items_; p = p->Parent())
        if (!p->Enabled() || !p->Visible()) return false;
    // Returns true only after Click has run. A found item that is disabled or hidden, or has such
    // an ancestor, leaves the key unhandled.
    item->Click();
    return true;
}

// True for any item whose parent chain reaches the root, but false for the root itself and for
// null.
bool TMenu::ContainsItem(const TMenuItem* item) const {
    for (const TMenuItem* p = item; p; p = p->Parent())
        if (p == items_) return item != items_;
    return false;
}

} // namespace qmx
