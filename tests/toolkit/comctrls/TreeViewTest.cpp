// Tree view: nodes by absolute index, structure as Qt shows it, selection and expansion
// events, deletion.
#include "qmx/toolkit/TreeView.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "ComCtrlsFixture.h"

namespace qmx::test {
namespace {

// Fixture: top-level nodes A and B, with A1 (which holds A1x) and A2 under A, and B1 under B.
class TreeViewTest : public ComCtrlsFixture {
protected:
    void SetUp() override {
        ComCtrlsFixture::SetUp();
        tree = Make<TTreeView>("tvMenu");
        TTreeNodes* nodes = tree->Items();
        a = nodes->Add(nullptr, "A");
        // Add appends a sibling of the given node, so B is a second top-level node, not a child of
        // A.
        b = nodes->Add(a, "B");
        // AddChild appends after the existing children, so A1 comes before A2.
        a1 = nodes->AddChild(a, "A1");
        a2 = nodes->AddChild(a, "A2");
        a1x = nodes->AddChild(a1, "A1x");
        b1 = nodes->AddChild(b, "B1");
    }
    // Collects texts in absolute index order, the depth-first order that the next test pins down.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < tree->Items()->Count(); ++i) texts.push_back(tree->Items()->Item(i)->Text());
        return texts;
    }
    void LogEvents() {
        // Logs "nil" when OnChange reports no node.
        tree->OnChange = TTVChangedEvent(nullptr, [this](TObject*, TTreeNode* node) {
            log.push_back("change " + (node ? node->Text() : std::string("nil")));
        });
        tree->OnDeletion = TTVChangedEvent(nullptr, [this](TObject*, TTreeNode* node) { log.push_back("delete " + node->Text()); });
        tree->OnExpanded = TTVExpandedEvent(nullptr, [this](TObject*, TTreeNode* node) { log.push_back("expanded " + node->Text()); });
        tree->OnCollapsed = TTVExpandedEvent(nullptr, [this](TObject*, TTreeNode* node) { log.push_back("collapsed " + node->Text()); });
    }

    TTreeView* tree = nullptr;
    TTreeNode *a = nullptr, *b = nullptr, *a1 = nullptr, *a2 = nullptr, *a1x = nullptr, *b1 = nullptr;
};

TEST_F(TreeViewTest, NodesAreCountedDepthFirst) {
    EXPECT_EQ(tree->Items()->Count(), 6);
    // Each node comes before its children, and a whole subtree comes before the next sibling: A,
    // then A1 and its A1x, then A2, and only then B.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "A1", "A1x", "A2", "B", "B1"}));
    struct Case {
        TTreeNode* Node;
        int Absolute, Level, Index;
        TTreeNode* Parent;
    };
    // Absolute is the depth-first position, Level is the depth from 0 at top level, and Index is
    // the position among siblings.
    for (const Case& c : {Case{a, 0, 0, 0, nullptr}, Case{a1, 1, 1, 0, a}, Case{a1x, 2, 2, 0, a1},
                          Case{a2, 3, 1, 1, a}, Case{b, 4, 0, 1, nullptr}, Case{b1, 5, 1, 0, b}}) {
        EXPECT_EQ(c.Node->AbsoluteIndex(), c.Absolute) << c.Node->Text();
        EXPECT_EQ(c.Node->Level(), c.Level) << c.Node->Text();
        EXPECT_EQ(c.Node->Index(), c.Index) << c.Node->Text();
        EXPECT_EQ(c.Node->Parent(), c.Parent) << c.Node->Text();
        EXPECT_EQ(tree->Items()->Item(c.Absolute), c.Node);
    }
    // GetNext and GetPrev walk that same order across levels: after A1x comes its uncle A2, and
    // before A1 comes its parent A.
    EXPECT_EQ(a2->GetNext(), b);
    EXPECT_EQ(b->GetPrev(), a2);
    EXPECT_EQ(a1x->GetNext(), a2);
    EXPECT_EQ(a1->GetPrev(), a);
    EXPECT_EQ(b1->GetNext(), nullptr);
    // Item takes 0 to Count-1, here 0 to 5; anything else raises EListError.
    EXPECT_THROW(tree->Items()->Item(6), EListError);
    EXPECT_THROW(tree->Items()->Item(-1), EListError);

    // Qt shows the same tree.
    QTreeWidget* shown = tree->TreeWidget();
    ASSERT_EQ(shown->topLevelItemCount(), 2);
    EXPECT_EQ(shown->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("A1x"));
    EXPECT_EQ(shown->topLevelItem(1)->child(0)->text(0), QStringLiteral("B1"));
}

TEST_F(TreeViewTest, FirstAndInsertPlaceNodesBeforeTheirSiblings) {
    TTreeNodes* nodes = tree->Items();
    // AddFirst puts Z before A at top level and AddChildFirst puts A0 first under A; Insert puts
    // A1.5 just before A2, and Insert with nullptr puts C after B at the end of the top level.
    nodes->AddFirst(a, "Z");
    nodes->AddChildFirst(a, "A0");
    nodes->Insert(a2, "A1.5");
    nodes->Insert(nullptr, "C");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Z", "A", "A0", "A1", "A1x", "A1.5", "A2", "B", "B1", "C"}));
    EXPECT_EQ(tree->TreeWidget()->topLevelItem(0)->text(0), QStringLiteral("Z"));
    // Under A, A0 and A1 now come before A1.5, so it is the third Qt child.
    EXPECT_EQ(tree->TreeWidget()->topLevelItem(1)->child(2)->text(0), QStringLiteral("A1.5"));
    // Renaming a node updates its Qt item at once.
    a1->SetText(UiText("甲"));
    EXPECT_EQ(tree->TreeWidget()->topLevelItem(1)->child(1)->text(0), QString::fromUtf8("甲"));

    auto* other = Make<TTreeView>("tvOther");
    TTreeNode* stranger = other->Items()->Add(nullptr, "X");
    // A node that belongs to another tree's node list is refused with EInvalidOperation.
    EXPECT_THROW(nodes->AddChild(stranger, "Y"), EInvalidOperation);
}

TEST_F(TreeViewTest, DeletingANodeDeletesItsChildrenFirst) {
    LogEvents();
    // OnDeletion reports the children of a deleted node before the node itself.
    a1->Delete();
    EXPECT_EQ(log, (std::vector<std::string>{"delete A1x", "delete A1"}));
    EXPECT_EQ(tree->Items()->Count(), 4);
    // B moves from absolute index 4 to 2, because the two nodes before it are gone.
    EXPECT_EQ(b->AbsoluteIndex(), 2);
    EXPECT_EQ(tree->TreeWidget()->topLevelItem(0)->childCount(), 1);
    log.clear();
    tree->Items()->Clear();
    // Clear deletes the top-level nodes in order, and deletes the children of each before the
    // node.
    EXPECT_EQ(log, (std::vector<std::string>{"delete A2", "delete A", "delete B1", "delete B"}));
    EXPECT_EQ(tree->Items()->Count(), 0);
    EXPECT_EQ(tree->TreeWidget()->topLevelItemCount(), 0);
}

TEST_F(TreeViewTest, SelectionAndExpansionAreReported) {
    LogEvents();
    // Selecting fires OnChange exactly once, with the node.
    b1->SetSelected(true);
    EXPECT_EQ(tree->Selected(), b1);
    EXPECT_TRUE(b1->Selected());
    EXPECT_EQ(log, (std::vector<std::string>{"change B1"}));

    log.clear();
    a2->SetExpanded(true); // no children: stays collapsed
    EXPECT_FALSE(a2->Expanded());
    // Expand(true) also expands descendants that have children; A1x and A2 have none, so the log
    // shows only A and A1.
    a->Expand(true);
    EXPECT_TRUE(a->Expanded());
    EXPECT_TRUE(a1->Expanded());
    EXPECT_TRUE(tree->TreeWidget()->topLevelItem(0)->isExpanded());
    // Collapse(false) closes only A; A1 keeps its expanded state for the next time A opens.
    a->Collapse(false);
    EXPECT_FALSE(a->Expanded());
    EXPECT_TRUE(a1->Expanded());
    EXPECT_EQ(log, (std::vector<std::string>{"expanded A", "expanded A1", "collapsed A"}));

    // The selected node goes: the selection moves on and is reported.
    log.clear();
    b->Delete();
    EXPECT_EQ(tree->Selected(), a) << "the last top-level node goes: the previous one takes over";
    // The deletions are reported first, and then the move of the selection to A.
    EXPECT_EQ(log, (std::vector<std::string>{"delete B1", "delete B", "change A"}));
    log.clear();
    a1x->SetSelected(true);
    // Deleting the parent of the selected A1x takes the selection with it; it goes to A2, the node
    // that follows the removed subtree.
    a1->Delete();
    EXPECT_EQ(tree->Selected(), a2);
    EXPECT_EQ(log, (std::vector<std::string>{"change A1x", "delete A1x", "delete A1", "change A2"}));
}

TEST_F(TreeViewTest, AssignCopiesTheWholeTree) {
    auto* copy = Make<TTreeView>("tvCopy");
    // The copy gets nodes and Qt items of its own with the same texts and levels.
    copy->Items()->Assign(tree->Items());
    ASSERT_EQ(copy->Items()->Count(), 6);
    EXPECT_EQ(copy->Items()->Item(2)->Text(), "A1x");
    EXPECT_EQ(copy->Items()->Item(2)->Level(), 2);
    EXPECT_EQ(copy->TreeWidget()->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("A1x"));
}

} // namespace
} // namespace qmx::test
