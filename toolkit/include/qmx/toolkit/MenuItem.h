#pragma once
// TMenuItem: one entry of a menu and the list of its sub-items. Items are components (a form
// owns those it reads from its resource); their place in the tree is their Parent. Freeing an
// item frees its sub-items; freeing a menu frees all its items.
// - Caption "-" is a separator line; '&' marks the accelerator character ("&&" is an ampersand).
// - A checked RadioItem unchecks the other radio items of its parent with the same GroupIndex.
// - Click (the user choosing the item) runs OnClick when the item is enabled; AutoCheck toggles
//   Checked first (a radio item only becomes checked).
// - Owner-drawn menus (TMenu::OwnerDraw) ask OnMeasureItem for an item's size and OnDrawItem to
//   paint it; without handlers the item is drawn as the menu's own items are.
#include <memory>
#include <string_view>
#include <vector>

#include "qmx/toolkit/Component.h"
#include "qmx/toolkit/Events.h"
#include "qmx/toolkit/ShortCut.h"

namespace qmx {

class TBitmap;
class TCanvas;
class TMenu;

// Adding an item that is already in a menu, or into itself.
class EMenuError : public Exception {
public:
    using Exception::Exception;
};

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };
QMX_ENUM(TMenuBreak, "mbNone", "mbBreak", "mbBarBreak")

class TMenuItem;
using TMenuDrawItemEvent = TEvent<TObject*, TCanvas*, const TRect&, bool>;
using TMenuMeasureItemEvent = TEvent<TObject*, TCanvas*, int&, int&>;

class TMenuItem : public TComponent {
    QMX_CLASS(TMenuItem, TComponent)

public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    void BeforeDestruction() override;

    // --- the tree -------------------------------------------------------------------------
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError for an index out of range.
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parent_; }
    // The menu the item belongs to (through its parents); null for a loose item.
    TMenu* GetParentMenu() const;
    void Add(TMenuItem* item);
    // index may be Count.
    void Insert(int index, TMenuItem* item);
    // Takes the sub-item out (not freed).
    void Remove(TMenuItem* item);
    // Frees the sub-item at index.
    void Delete(int index);
    // Frees every sub-item.
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
    void SetMenuIndex(int index);
    // The sub-item whose caption matches, accelerator marks and case aside; null when none.
    TMenuItem* Find(std::string_view caption) const;
    // "-"
    bool IsLine() const { return caption_ == "-"; }

    // --- properties -----------------------------------------------------------------------
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }
    TBitmap* Bitmap() const;
    void SetBitmap(TBitmap* bitmap);
    TMenuBreak Break() const { return break_; }
    void SetBreak(TMenuBreak value);
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Byte GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(Byte groupIndex);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int helpContext) { helpContext_ = helpContext; }
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int imageIndex);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool radioItem);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // The user chose the item.
    virtual void Click();
    // Owner drawing: OnDrawItem, or the default look (highlight when selected, check mark,
    // caption, shortcut text).
    virtual void DrawItem(TCanvas* canvas, const TRect& rect, bool selected);
    // OnMeasureItem after the default size (caption and shortcut widths, text height).
    virtual void MeasureItem(TCanvas* canvas, int& width, int& height);

    TNotifyEvent OnClick;
    TMenuDrawItemEvent OnDrawItem;
    TMenuMeasureItemEvent OnMeasureItem;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // A menu adds the item to its Items, an item to its sub-items.
    void SetParentComponent(TComponent* parent) override;

protected:
    // Tells the menu (which shows it) that the item changed.
    void MenuChanged(bool rebuild);

private:
    friend class TMenu;
    void TurnSiblingsOff();

    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // only for a menu's root item
    std::vector<TMenuItem*> items_;
    AnsiString caption_;
    AnsiString hint_;
    std::unique_ptr<TBitmap> bitmap_;
    bool autoCheck_ = false;
    TMenuBreak break_ = mbNone;
    bool checked_ = false;
    bool default_ = false;
    bool enabled_ = true;
    Byte groupIndex_ = 0;
    int helpContext_ = 0;
    int imageIndex_ = -1;
    bool radioItem_ = false;
    TShortCut shortCut_ = scNone;
    bool visible_ = true;
};

// "&File" -> "File" ("&&" stays one ampersand).
AnsiString StripHotkey(std::string_view caption);

} // namespace qmx
