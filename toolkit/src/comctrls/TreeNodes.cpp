/*
 * Implements the node collection of a tree view. Top-level nodes live in roots_ and the others in
 * their parents' children_. count_ holds the total of all nodes. InsertNode creates each node and,
 * when possible, a matching QTreeWidgetItem at the same index. RemoveNode sends NodeDeleting to
 * the owner for a subtree, children first, then moves the selection out of it, unlinks it and
 * frees its Qt items. clearing_ makes RemoveNode do nothing during Clear and destruction.
 * BeginUpdate and EndUpdate nest, and only the outermost pair switches repainting.
 */
#include "qmx/toolkit/TreeNodes.h"

#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/CustomTreeView.h"

namespace qmx {

namespace {

// The node plus all its descendants, used to lower count_ when a subtree goes.
int SubtreeSize(const TTreeNode* node) {
    int size = 1;
    for (int i = 0; i < node->Count(); ++i) size += SubtreeSize(node->Item(i));
    return size;
}

} // namespace

const TClassInfo& TTreeNodes::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TTreeNodes>("TTreeNodes", &inherited::StaticClassInfo()).Build();
    return info;
}

TTreeNodes::TTreeNodes(TCustomTreeView* owner) : owner_(owner) {}

TTreeNodes::~TTreeNodes() {
    // With clearing_ set, the nodes' destructors skip RemoveNode, so no OnDeletion fires while the
    // collection is destroyed.
    clearing_ = true;
    std::vector<TTreeNode*> roots;
    roots.swap(roots_);
    for (TTreeNode* node : roots) delete node;
    count_ = 0;
}

TPersistent* TTreeNodes::GetOwner() const { return owner_; }

void TTreeNodes::CheckOwn(const TTreeNode* node) const {
    // Null passes and means top level. A removed node, or one from another collection, throws
    // EInvalidOperation.
    if (node && (node->owner_ != this || node->removed_))
        throw EInvalidOperation("the node belongs to another tree");
}

// Indexes in pre-order by walking GetNext, so finding index i costs i steps.
TTreeNode* TTreeNodes::Item(int index) const {
    if (index < 0 || index >= count_) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    TTreeNode* node = GetFirstNode();
    for (int i = 0; i < index && node; ++i) node = node->GetNext();
    return node;
}

TTreeNode* TTreeNodes::InsertNode(TTreeNode* parent, int index, const AnsiString& text, void* data) {
    auto& siblings = SiblingsOf(parent);
    // An index out of range is clamped rather than rejected. With 3 siblings, -5 becomes 0 and 10
    // becomes 3, which appends.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    auto* node = new TTreeNode(this, parent);
    node->text_ = text;
    node->data_ = data;
    siblings.insert(siblings.begin() + index, node);
    ++count_;
    QTreeWidget* tree = owner_ ? owner_->TreeWidget() : nullptr;
    // A node whose parent has no Qt item gets none either; its item_ stays null.
    if (tree && (!parent || parent->item_)) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, owner_->ToDisplay(text));
        // The node pointer is stored in the item's UserRole data so a Qt item can be mapped back
        // to its node.
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
        node->item_ = item;
        // The Qt item goes in at the same index as the node, keeping Qt order and sibling order
        // aligned.
        if (parent) parent->item_->insertChild(index, item);
        else tree->insertTopLevelItem(index, item);
    }
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const AnsiString& text) { return AddObject(sibling, text, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const AnsiString& text, void* data) {
    CheckOwn(sibling);
    TTreeNode* parent = sibling ? sibling->parent_ : nullptr;
    // Appends at the end of the sibling's level; a null sibling appends a top-level node.
    return InsertNode(parent, static_cast<int>(SiblingsOf(parent).size()), text, data);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const AnsiString& text) {
    CheckOwn(sibling);
    return InsertNode(sibling ? sibling->parent_ : nullptr, 0, text, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const AnsiString& text) {
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const AnsiString& text, void* data) {
    CheckOwn(parent);
    return InsertNode(parent, static_cast<int>(SiblingsOf(parent).size()), text, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const AnsiString& text) {
    CheckOwn(parent);
    return InsertNode(parent, 0, text, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const AnsiString& text) {
    CheckOwn(sibling);
    if (!sibling) return InsertNode(nullptr, static_cast<int>(roots_.size()), text, nullptr);
    // Inserts at the sibling's index, so the new node comes just before it.
    return InsertNode(sibling->parent_, sibling->Index(), text, nullptr);
}

void TTreeNodes::Delete(TTreeNode* node) {
    CheckOwn(node);
    // The node's destructor does the removal through RemoveNode.
    delete node;
}

void TTreeNodes::RemoveNode(TTreeNode* node) {
    // Guards re-entry: destructors and handlers can reach this again for a node already taken out.
    if (clearing_ || node->removed_) return;
    // OnDeletion for the node's children, then for the node, while all are whole.
    if (owner_) {
        std::function<void(TTreeNode*)> tell = [&](TTreeNode* n) {
            // Iterates a copy, so a handler that changes the children does not break the loop.
            for (TTreeNode* child : std::vector<TTreeNode*>(n->children_)) tell(child);
            owner_->NodeDeleting(n);
        };
        tell(node);
    }
    // The node is already marked removed if a handler deleted it, and all the work has been done.
    if (node->removed_) return; // a handler freed it
    auto& siblings = SiblingsOf(node->parent_);
    const auto it = std::find(siblings.begin(), siblings.end(), node);
    if (it == siblings.end()) return;
    // The selection leaves the nodes that go: to the next sibling, else the previous, else the
    // parent (Qt would drop it without telling).
    if (owner_ && owner_->TreeWidget()) {
        TTreeNode* selected = owner_->Selected();
        bool inside = false;
        // Walks up from the selected node to see whether it lies in the subtree being removed.
        for (const TTreeNode* n = selected; n; n = n->parent_)
            if (n == node) inside = true;
        if (inside) {
            TTreeNode* next = node->GetNextSibling();
            if (!next) next = node->GetPrevSibling();
            if (!next) next = node->parent_;
            // For siblings X, Y and Z, removing a subtree that holds the selection selects Z if Y
            // goes. If Z goes, Y is selected. If X is the only child, its parent is selected.
            owner_->TreeWidget()->setCurrentItem(next ? next->item_ : nullptr);
        }
    }
    // Lowered before unlinking. A node with two leaf children lowers count_ by 3.
    count_ -= SubtreeSize(node);
    siblings.erase(it);
    QTreeWidgetItem* item = node->item_;
    // Marking the whole subtree removed stops later deletes of these nodes from removing them
    // again, and clearing item_ keeps them from using freed Qt items.
    std::function<void(TTreeNode*)> detach = [&](TTreeNode* n) {
        n->removed_ = true;
        n->item_ = nullptr;
        for (TTreeNode* child : n->children_) detach(child);
    };
    detach(node);
    // Deleted only after detach, since it frees the whole Qt subtree.
    delete item; // the Qt items of the children go with it
}

void TTreeNodes::Clear() {
    // An empty collection returns before any event.
    if (roots_.empty()) return;
    // OnDeletion for every node, children before their parent, while the tree is whole.
    if (owner_) {
        std::function<void(TTreeNode*)> tell = [&](TTreeNode* n) {
            for (TTreeNode* child : n->children_) tell(child);
            owner_->NodeDeleting(n);
        };
        for (TTreeNode* root : std::vector<TTreeNode*>(roots_)) tell(root);
    }
    // Set only after every OnDeletion, so handlers still see a whole tree; from here the deletes
    // skip RemoveNode.
    clearing_ = true;
    if (owner_ && owner_->TreeWidget()) owner_->TreeWidget()->clear();
    std::vector<TTreeNode*> roots;
    roots.swap(roots_);
    for (TTreeNode* node : roots) {
        // Roots are marked removed so their destructors skip RemoveNode; their descendants follow
        // because clearing_ is set.
        node->removed_ = true;
        delete node;
    }
    count_ = 0;
    clearing_ = false;
}

void TTreeNodes::BeginUpdate() {
    // Only the first of nested calls turns off repainting. After two BeginUpdate calls and one
    // EndUpdate, it stays off.
    if (updateCount_++ == 0 && owner_ && owner_->TreeWidget()) owner_->TreeWidget()->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below 0.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0 && owner_ && owner_->TreeWidget()) owner_->TreeWidget()->setUpdatesEnabled(true);
}

void TTreeNodes::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TTreeNodes*>(source)) {
        // Assigning to itself would clear the source before copying it.
        if (other == this) return;
        BeginUpdate();
        try {
            Clear();
            // Adds each node before its children, so the copy keeps the source's order and shape.
            std::function<void(const TTreeNode*, TTreeNode*)> copy = [&](const TTreeNode* from, TTreeNode* parent) {
                TTreeNode* node = AddChild(parent, from->Text());
                node->Assign(from);
                for (int i = 0; i < from->Count(); ++i) copy(from->Item(i), node);
            };
            for (const TTreeNode* root : other->roots_) copy(root, nullptr);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

} // namespace qmx
