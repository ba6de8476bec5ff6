/*
 * Wraps a single-column QTreeWidget as a tree view whose nodes are TTreeNode objects held in a
 * TTreeNodes collection. Each Qt item stores its node's address in column 0 under Qt::UserRole,
 * which NodeOf reads back. The tree's current-item, expand and collapse signals are turned into
 * OnChange, OnExpanded and OnCollapsed. While the view is being torn down, the destroying_ flag
 * mutes these signals and node-deletion events.
 */
#include "qmx/toolkit/CustomTreeView.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "controls/ToolkitHook.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TCustomTreeView::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCustomTreeView>("TCustomTreeView", &inherited::StaticClassInfo())
            .Declare("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection).Default(true)
            .Declare("Images", &TCustomTreeView::Images, &TCustomTreeView::SetImages).Type("TCustomImageList")
            .Declare("Indent", &TCustomTreeView::Indent, &TCustomTreeView::SetIndent).Default(19)
            .Declare("Items", &TCustomTreeView::Items, &TCustomTreeView::SetItems).Type("TTreeNodes")
            .Declare("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot).Default(true)
            .Declare("OnChange", &TCustomTreeView::OnChange)
            .Declare("OnCollapsed", &TCustomTreeView::OnCollapsed)
            .Declare("OnDeletion", &TCustomTreeView::OnDeletion)
            .Declare("OnExpanded", &TCustomTreeView::OnExpanded)
            .Abstract()
            .Build();
    return info;
}

// Header hidden, single selection and no in-place editing; the initial root decoration and
// indentation come from the showRoot_ and indent_ fields.
TCustomTreeView::TCustomTreeView(TComponent* owner) : TWinControl(owner, new QTreeWidget) {
    QTreeWidget* tree = TreeWidget();
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setRootIsDecorated(showRoot_);
    tree->setIndentation(indent_);
    tree->setFocusPolicy(Qt::StrongFocus);
    items_ = new TTreeNodes(this);
    // The connections are kept so the destructor can cut them before items_ is deleted. Using the
    // tree as the context object also drops them when the tree is destroyed.
    connections_.push_back(QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                                            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                                                if (destroying_) return;
                                                detail::Guarded(this, [&] { Change(NodeOf(current)); });
                                            }));
    connections_.push_back(QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [this](QTreeWidgetItem* item) {
        if (!destroying_) detail::Guarded(this, [&] { Expanded(NodeOf(item)); });
    }));
    connections_.push_back(QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [this](QTreeWidgetItem* item) {
        if (!destroying_) detail::Guarded(this, [&] { Collapsed(NodeOf(item)); });
    }));
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
    ApplySelectionPalette();
}

TCustomTreeView::~TCustomTreeView() {
    // The flag is set before anything is deleted: removing Qt items while deleting items_ can
    // change the current item, and its handler would otherwise call into a view that is half gone.
    destroying_ = true;
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
    delete items_;
    items_ = nullptr;
}

QTreeWidget* TCustomTreeView::TreeWidget() const { return static_cast<QTreeWidget*>(Widget()); }

TTreeNode* TCustomTreeView::NodeOf(const QTreeWidgetItem* item) {
    // Returns nullptr for a null item; otherwise it trusts the address stored in the item's data
    // for column 0.
    return item ? reinterpret_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

TTreeNode* TCustomTreeView::Selected() const {
    return TreeWidget() ? NodeOf(TreeWidget()->currentItem()) : nullptr;
}

void TCustomTreeView::SetSelected(TTreeNode* node) {
    if (node) node->SetSelected(true);
    else if (TreeWidget()) TreeWidget()->setCurrentItem(nullptr);
}

void TCustomTreeView::SetShowRoot(bool showRoot) {
    showRoot_ = showRoot;
    if (TreeWidget()) TreeWidget()->setRootIsDecorated(showRoot);
}

void TCustomTreeView::SetHideSelection(bool hide) {
    hideSelection_ = hide;
    ApplySelectionPalette();
}

void TCustomTreeView::SetIndent(int indent) {
    // Negative indents are stored as 0.
    indent_ = std::max(0, indent);
    if (TreeWidget()) TreeWidget()->setIndentation(indent_);
}

void TCustomTreeView::SetImages(TComponent* images) {
    if (images == images_) return;
    // Moves the free notification from the old list to the new one, so Notification can clear
    // images_ when that list is destroyed.
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
}

void TCustomTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return nullptr;
    // itemAt works in viewport coordinates, so the point, given in tree-widget coordinates, is
    // first mapped through the viewport.
    return NodeOf(tree->itemAt(tree->viewport()->mapFrom(tree, QPoint(x, y))));
}

void TCustomTreeView::FullExpand() {
    // Steps only over the top-level nodes with GetNextSibling and passes true to each one's
    // Expand.
    for (TTreeNode* node = items_->GetFirstNode(); node; node = node->GetNextSibling()) node->Expand(true);
}

void TCustomTreeView::FullCollapse() {
    for (TTreeNode* node = items_->GetFirstNode(); node; node = node->GetNextSibling()) node->Collapse(true);
}

bool TCustomTreeView::WantsKey(Word key, TShiftState) const {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

void TCustomTreeView::Change(TTreeNode* node) {
    if (OnChange) OnChange(this, node);
}

void TCustomTreeView::Expanded(TTreeNode* node) {
    if (OnExpanded) OnExpanded(this, node);
}

void TCustomTreeView::Collapsed(TTreeNode* node) {
    if (OnCollapsed) OnCollapsed(this, node);
}

void TCustomTreeView::Delete(TTreeNode* node) {
    if (OnDeletion) OnDeletion(this, node);
}

void TCustomTreeView::NodeDeleting(TTreeNode* node) {
    // OnDeletion is not fired while the view itself is being destroyed.
    if (destroying_ || ComponentState().Contains(csDestroying)) return;
    detail::Guarded(this, [&] { Delete(node); });
}

void TCustomTreeView::ApplySelectionPalette() {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return;
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, ColorToQColor(Color()));
    // With HideSelection on, an unfocused tree draws its selection in the background colour and
    // the font colour, so it does not show. With it off, the selection stays visible in
    // button-face colours.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, ColorToQColor(hideSelection_ ? Color() : clBtnFace));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     hideSelection_ ? ColorToQColor(Font()->Color()) : ColorToQColor(clBtnText));
    tree->setPalette(palette);
}

void TCustomTreeView::ApplyColor() {
    TWinControl::ApplyColor();
    // The palette is rebuilt because its base and hidden-highlight colours are both taken from
    // Color().
    ApplySelectionPalette();
}

void TCustomTreeView::DisplayCodePageChanged(CodePage oldPage, CodePage newPage) {
    TWinControl::DisplayCodePageChanged(oldPage, newPage);
    // Unlike FullExpand, steps with GetNext, and only rewrites text for nodes that already have a
    // Qt item.
    for (TTreeNode* node = items_->GetFirstNode(); node; node = node->GetNext())
        if (node->item_) node->item_->setText(0, ToDisplay(node->Text()));
}

} // namespace qmx
