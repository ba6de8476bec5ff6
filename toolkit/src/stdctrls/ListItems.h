#pragma once
// Private: the Items of a list box or combo box: the lines with their objects, kept here and
// shown through a Qt model, so that a view always shows exactly these lines. Add puts a line
// at its sorted place while the control is Sorted (without regard to case, as the original's
// sorted lists); Insert puts it where it is told.
#include <memory>
#include <vector>

#include "qmx/toolkit/Strings.h"
#include "stdctrls/ListItemsOwner.h"

namespace qmx::detail {

class ListItemsModel;

class ListItems : public TStrings {
public:
    explicit ListItems(ListItemsOwner& owner);
    ~ListItems() override;

    int Count() const override { return static_cast<int>(items_.size()); }
    AnsiString Get(int index) const override;
    void Put(int index, const AnsiString& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const AnsiString& s) override;
    void InsertObject(int index, const AnsiString& s, TObject* object) override;
    int Add(const AnsiString& s) override;
    int AddObject(const AnsiString& s, TObject* object) override;
    void Exchange(int index1, int index2) override;
    void Move(int currentIndex, int newIndex) override;

    // Sorts the lines (stable), as turning Sorted on does; answers where the line that stood
    // at `follow` stands now (-1 for -1).
    int Sort(int follow = -1);
    // Every item shown again (after a change of code page or of owner drawing).
    void Refresh();

    ListItemsModel* Model() const { return model_.get(); }

private:
    struct Item {
        AnsiString String;
        TObject* Object = nullptr;
    };
    void CheckIndex(int index) const;

    ListItemsOwner& owner_;
    std::vector<Item> items_;
    std::unique_ptr<ListItemsModel> model_;
};

} // namespace qmx::detail
