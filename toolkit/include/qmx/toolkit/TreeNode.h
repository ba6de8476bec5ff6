#pragma once
// TTreeNode: a node of a tree view: its text, data, image indexes, its parent and children, and
// whether it is expanded and selected. Nodes are made by TTreeNodes (Add, AddChild, ...) and
// belong to it; freeing a node frees its children too.
#include <vector>

#include "qmx/toolkit/Persistent.h"

class QTreeWidgetItem;

namespace qmx {

class TTreeNodes;
class TCustomTreeView;

class TTreeNode : public TPersistent {
    QMX_CLASS(TTreeNode, TPersistent)

public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent);
    ~TTreeNode() override;
    void BeforeDestruction() override;

    TTreeNodes* Owner() const { return owner_; }
    TCustomTreeView* TreeView() const;

    const AnsiString& Text() const { return text_; }
    void SetText(const AnsiString& text);
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }

    TTreeNode* Parent() const { return parent_; }
    // 0 for a top-level node.
    int Level() const;
    int Count() const { return static_cast<int>(children_.size()); }
    // A child; raises EListError for an index out of range.
    TTreeNode* Item(int index) const;
    bool HasChildren() const { return !children_.empty(); }
    // Position among its siblings.
    int Index() const;
    // Position among all nodes, counted depth first from the first top-level node.
    int AbsoluteIndex() const;

    TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next / previous node in depth-first order; null at the end.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;

    // A node without children is never expanded.
    bool Expanded() const;
    void SetExpanded(bool expanded);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool selected);
    bool Focused() const { return Selected(); }
    // Expands the parents and scrolls the node into view.
    void MakeVisible();

    // Frees the node and its children.
    void Delete();
    void DeleteChildren();

    // Text, data and image indexes of another node.
    void Assign(const TPersistent* source) override;

protected:
    TPersistent* GetOwner() const override;

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;

    TTreeNodes* owner_;
    TTreeNode* parent_;
    std::vector<TTreeNode*> children_;
    QTreeWidgetItem* item_ = nullptr;
    AnsiString text_;
    void* data_ = nullptr;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    bool removed_ = false;
};

} // namespace qmx
