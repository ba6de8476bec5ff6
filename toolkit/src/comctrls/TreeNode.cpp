/*
 * Implements a node of a TTreeNodes collection. Each node keeps its text, data pointer, parent and
 * children, and may have a QTreeWidgetItem in item_. item_ stays null while there is no tree
 * widget or the parent has no item. Sibling order is read from the owner's SiblingsOf, and
 * navigation walks it in pre-order. Removal is done by the owner's RemoveNode, which marks the
 * whole subtree removed_ and clears item_. Deleting a node therefore deletes its subtree, and
 * later checks of removed_ stop double removal.
 */
#include "qmx/toolkit/TreeNode.h"

#include <QTreeWidget>

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/CustomTreeView.h"
#include "qmx/toolkit/TreeNodes.h"

namespace qmx {

const TClassInfo& TTreeNode::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TTreeNode>("TTreeNode", &inherited::StaticClassInfo()).Build();
    return info;
}

// Owner and parent are fixed at construction; InsertNode is what links the node into its siblings.
TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent) : owner_(owner), parent_(parent) {}

TTreeNode::~TTreeNode() {
    // Skipped when the node was already removed, for example by BeforeDestruction, by a removed
    // ancestor, or by Clear.
    if (owner_ && !removed_) owner_->RemoveNode(this);
    // The children go with their parent; they were taken out of the tree with it.
    std::vector<TTreeNode*> children;
    // Swapping empties children_ before the children go. Each child is already marked removed (or
    // the collection is clearing), so it does not look itself up again.
    children.swap(children_);
    for (TTreeNode* child : children) delete child;
}

void TTreeNode::BeforeDestruction() {
    // Removes the node before destruction starts, so OnDeletion handlers see it whole. The
    // destructor's call then finds removed_ set.
    if (owner_ && !removed_) owner_->RemoveNode(this);
    TPersistent::BeforeDestruction();
}

TCustomTreeView* TTreeNode::TreeView() const { return owner_ ? owner_->Owner() : nullptr; }

TPersistent* TTreeNode::GetOwner() const { return owner_; }

void TTreeNode::SetText(const AnsiString& text) {
    text_ = text;
    if (item_) {
        // text_ always keeps the value; the Qt item shows it only when there is an item and a view
        // to convert it.
        if (const TCustomTreeView* view = TreeView()) item_->setText(0, view->ToDisplay(text));
    }
}

// A top-level node is level 0, and a grandchild of a top-level node is level 2.
int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return children_[static_cast<std::size_t>(index)];
}

// Returns -1 for a removed node or one without an owner.
int TTreeNode::Index() const {
    if (!owner_ || removed_) return -1;
    const auto& siblings = owner_->SiblingsOf(parent_);
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

// Counts in pre-order from the first node. For roots A (children A1, A2) and B, the result for B
// is 3. The cost is linear in the nodes before this one.
int TTreeNode::AbsoluteIndex() const {
    if (!owner_ || removed_) return -1;
    int index = 0;
    for (const TTreeNode* node = owner_->GetFirstNode(); node; node = node->GetNext(), ++index)
        if (node == this) return index;
    return -1;
}

TTreeNode* TTreeNode::GetNextSibling() const {
    if (!owner_) return nullptr;
    const int index = Index();
    const auto& siblings = owner_->SiblingsOf(parent_);
    // A node with no position, or the last sibling, gives null.
    return index >= 0 && index + 1 < static_cast<int>(siblings.size()) ? siblings[static_cast<std::size_t>(index + 1)] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    if (!owner_) return nullptr;
    const int index = Index();
    return index > 0 ? owner_->SiblingsOf(parent_)[static_cast<std::size_t>(index - 1)] : nullptr;
}

// Pre-order: the first child if there is one, else the next sibling of this node or of its nearest
// ancestor that has one. In the example above, A2 gives B.
TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty()) return children_.front();
    for (const TTreeNode* node = this; node; node = node->parent_)
        if (TTreeNode* next = node->GetNextSibling()) return next;
    return nullptr;
}

// Pre-order backwards: the deepest last descendant of the previous sibling, else the parent. In
// the example, B gives A2.
TTreeNode* TTreeNode::GetPrev() const {
    TTreeNode* prev = GetPrevSibling();
    if (!prev) return parent_;
    while (!prev->children_.empty()) prev = prev->children_.back();
    return prev;
}

// A node without an item or without children always reports collapsed.
bool TTreeNode::Expanded() const { return item_ && HasChildren() && item_->isExpanded(); }

void TTreeNode::SetExpanded(bool expanded) {
    // As the native tree: a node without children does not expand.
    if (!item_ || (expanded && !HasChildren())) return;
    item_->setExpanded(expanded);
}

// SetExpanded does nothing for leaves, so the recursion only opens nodes that have children.
void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse)
        for (TTreeNode* child : children_) child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    SetExpanded(false);
    if (recurse)
        for (TTreeNode* child : children_) child->Collapse(true);
}

bool TTreeNode::Selected() const {
    const TCustomTreeView* view = TreeView();
    // Selection here means being the tree widget's current item.
    return item_ && view && view->TreeWidget() && view->TreeWidget()->currentItem() == item_;
}

void TTreeNode::SetSelected(bool selected) {
    TCustomTreeView* view = TreeView();
    if (!item_ || !view || !view->TreeWidget()) return;
    if (selected) view->TreeWidget()->setCurrentItem(item_);
    else if (Selected()) view->TreeWidget()->setCurrentItem(nullptr);
}

void TTreeNode::MakeVisible() {
    // Expands every ancestor first, because an item inside a collapsed parent cannot be scrolled
    // into view.
    for (TTreeNode* p = parent_; p; p = p->parent_) p->SetExpanded(true);
    const TCustomTreeView* view = TreeView();
    if (item_ && view && view->TreeWidget()) view->TreeWidget()->scrollToItem(item_);
}

// Goes through the destructor, and so through RemoveNode; the caller must not use the pointer
// afterwards.
void TTreeNode::Delete() { delete this; }

void TTreeNode::DeleteChildren() {
    while (!children_.empty()) delete children_.back();
}

void TTreeNode::Assign(const TPersistent* source) {
    // Copies text (through SetText, so the Qt item follows), data and image indexes, but not
    // children or position.
    if (const auto* other = dynamic_cast<const TTreeNode*>(source)) {
        SetText(other->text_);
        data_ = other->data_;
        imageIndex_ = other->imageIndex_;
        selectedIndex_ = other->selectedIndex_;
        return;
    }
    TPersistent::Assign(source);
}

} // namespace qmx
