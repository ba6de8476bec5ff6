#pragma once
// TTreeNodes: all nodes of a tree view. Nodes are addressed by their absolute index (depth
// first: a node, then its children, then its next sibling). Deleting nodes runs the tree view's
// OnDeletion for each, children first.
#include <vector>

#include "qmx/toolkit/TreeNode.h"

namespace qmx {

class TTreeNodes : public TPersistent {
    QMX_CLASS(TTreeNodes, TPersistent)

public:
    explicit TTreeNodes(TCustomTreeView* owner);
    ~TTreeNodes() override;

    TCustomTreeView* Owner() const { return owner_; }
    // Every node, at all levels.
    int Count() const { return count_; }
    // By absolute index; raises EListError for an index out of range.
    TTreeNode* Item(int index) const;
    TTreeNode* operator[](int index) const { return Item(index); }
    TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front(); }

    // A new last (first) sibling of `sibling`; with null a top-level node.
    TTreeNode* Add(TTreeNode* sibling, const AnsiString& text);
    TTreeNode* AddFirst(TTreeNode* sibling, const AnsiString& text);
    TTreeNode* AddObject(TTreeNode* sibling, const AnsiString& text, void* data);
    // A new last (first) child of `parent`; with null a top-level node.
    TTreeNode* AddChild(TTreeNode* parent, const AnsiString& text);
    TTreeNode* AddChildFirst(TTreeNode* parent, const AnsiString& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const AnsiString& text, void* data);
    // A new node just before `sibling`; with null a last top-level node.
    TTreeNode* Insert(TTreeNode* sibling, const AnsiString& text);
    void Delete(TTreeNode* node);
    void Clear();

    void BeginUpdate();
    void EndUpdate();

    // Copies of another tree's nodes.
    void Assign(const TPersistent* source) override;

protected:
    TPersistent* GetOwner() const override;

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    // A new node under parent (null: top level) at position index of its siblings.
    TTreeNode* InsertNode(TTreeNode* parent, int index, const AnsiString& text, void* data);
    std::vector<TTreeNode*>& SiblingsOf(TTreeNode* parent) { return parent ? parent->children_ : roots_; }
    const std::vector<TTreeNode*>& SiblingsOf(const TTreeNode* parent) const { return parent ? parent->children_ : roots_; }
    void RemoveNode(TTreeNode* node);
    void CheckOwn(const TTreeNode* node) const;

    TCustomTreeView* owner_;
    std::vector<TTreeNode*> roots_;
    int count_ = 0;
    int updateCount_ = 0;
    bool clearing_ = false;
};

} // namespace qmx
