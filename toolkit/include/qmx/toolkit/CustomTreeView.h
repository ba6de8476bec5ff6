#pragma once
// TCustomTreeView: a tree of nodes (Items). Qt shows it through a tree widget whose items follow
// the nodes. Selecting a node, by the user or in code, runs OnChange with it; expanding and
// collapsing run OnExpanded and OnCollapsed.
#include <vector>

#include "qmx/toolkit/TreeNodes.h"
#include "qmx/toolkit/WinControl.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace qmx {

// (Sender, Node)
using TTVChangedEvent = TEvent<TObject*, TTreeNode*>;
using TTVExpandedEvent = TTVChangedEvent;
template <> constexpr const char* EventTypeName<TTVChangedEvent>() { return "TTVChangedEvent"; }

class TCustomTreeView : public TWinControl {
    QMX_CLASS(TCustomTreeView, TWinControl)

public:
    explicit TCustomTreeView(TComponent* owner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return items_; }
    void SetItems(TTreeNodes* items) { items_->Assign(items); }
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool showRoot);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    int Indent() const { return indent_; }
    void SetIndent(int indent);
    TComponent* Images() const { return images_; }
    void SetImages(TComponent* images);

    // The node under a point of the control; null when none.
    TTreeNode* GetNodeAt(int x, int y) const;
    void FullExpand();
    void FullCollapse();
    // The Qt tree widget that shows the nodes.
    QTreeWidget* TreeWidget() const;

    TTVChangedEvent OnChange;
    TTVExpandedEvent OnExpanded;
    TTVExpandedEvent OnCollapsed;
    TTVChangedEvent OnDeletion;

    bool WantsKey(Word key, TShiftState shift) const override;

protected:
    virtual void Change(TTreeNode* node);
    virtual void Expanded(TTreeNode* node);
    virtual void Collapsed(TTreeNode* node);
    virtual void Delete(TTreeNode* node);

    void Notification(TComponent* component, TOperation operation) override;
    void ApplyColor() override;
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;

private:
    friend class TTreeNodes;
    friend class TTreeNode;
    static TTreeNode* NodeOf(const QTreeWidgetItem* item);
    void NodeDeleting(TTreeNode* node);
    void ApplySelectionPalette();

    TTreeNodes* items_ = nullptr;
    std::vector<QMetaObject::Connection> connections_;
    bool showRoot_ = true;
    bool hideSelection_ = true;
    int indent_ = 19;
    TComponent* images_ = nullptr;
    bool destroying_ = false;
};

} // namespace qmx
