#pragma once
// TMenu: the base of main and pop-up menus: the tree of items under Items (a root item the menu
// owns), the image list of the items' pictures, owner drawing, and shortcut handling.
// Captions are shown in the code page of Screen->MenuFont's character set (DisplayText.h).
#include "qmx/toolkit/Component.h"
#include "qmx/toolkit/MenuItem.h"

namespace qmx {

class TImageList;

using TMenuChangeEvent = TEvent<TObject*, TMenuItem*, bool>;

class TMenu : public TComponent {
    QMX_CLASS(TMenu, TComponent)

public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    void BeforeDestruction() override;

    TMenuItem* Items() const { return items_; }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool ownerDraw);

    // The enabled, visible item (at any depth) with this shortcut: clicks it and answers true.
    bool IsShortCut(Word key, TShiftState shift);
    // The item (at any depth) with this shortcut; null when none.
    TMenuItem* FindItemByShortCut(TShortCut shortCut) const;
    // Whether the item belongs to this menu's tree.
    bool ContainsItem(const TMenuItem* item) const;

    TMenuChangeEvent OnChange;

    // Called by the items: an item changed (rebuild: the tree itself changed).
    virtual void MenuChanged(TMenuItem* source, bool rebuild);
    void Loaded() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // The menu's Qt form (a menu bar) is brought up to date.
    virtual void UpdateShownMenu() {}

private:
    TMenuItem* items_;
    TImageList* images_ = nullptr;
    bool ownerDraw_ = false;
};

} // namespace qmx
