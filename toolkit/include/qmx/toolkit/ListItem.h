#pragma once
// TListItem: an item of a list view: its caption (the first column), sub-items (the texts of the
// further columns in report style), image index, selection and focus, and an untyped Data value.
// Items are created by TListItems (Add, Insert) and belong to it; freeing one takes it out.
#include <cstdint>

#include "qmx/toolkit/Persistent.h"
#include "qmx/toolkit/Strings.h"

namespace qmx {

class TListItems;
class TCustomListView;

namespace detail {
class NotifyingStringList;
}

class TListItem : public TPersistent {
    QMX_CLASS(TListItem, TPersistent)

public:
    explicit TListItem(TListItems* owner);
    ~TListItem() override;
    void BeforeDestruction() override;

    TListItems* Owner() const { return owner_; }
    TCustomListView* ListView() const;
    // Position in the list; -1 once taken out.
    int Index() const { return index_; }

    const AnsiString& Caption() const { return caption_; }
    // Shown at once; a list sorted by text (SortType stText or stBoth) is sorted again.
    void SetCaption(const AnsiString& caption);
    TStrings* SubItems() const;
    void SetSubItems(TStrings* subItems);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    void* Data() const { return data_; }
    // A list sorted by data (SortType stData or stBoth) is sorted again.
    void SetData(void* data);

    bool Selected() const;
    // In a list without MultiSelect, selecting an item deselects the others.
    void SetSelected(bool selected);
    bool Focused() const;
    void SetFocused(bool focused);

    // Frees the item.
    void Delete();
    // Starts editing the caption in place (as F2 does), when the list allows it; false otherwise.
    bool EditCaption();
    // Ends an edit of this item without taking the typed text.
    void CancelEdit();
    void MakeVisible(bool partialOK = false);

    // Caption, sub-items, image index and data of another item.
    void Assign(const TPersistent* source) override;

protected:
    TPersistent* GetOwner() const override;

private:
    friend class TListItems;
    void Changed(int change);

    TListItems* owner_;
    int index_ = -1;
    AnsiString caption_;
    detail::NotifyingStringList* subItems_ = nullptr;
    int imageIndex_ = -1;
    void* data_ = nullptr;
};

} // namespace qmx
