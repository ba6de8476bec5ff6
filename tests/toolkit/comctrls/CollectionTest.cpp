// Collections: items, order, identity, update notification, copying, and collection properties
// written in form resources.
#include "qmx/toolkit/Collection.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

#include "ComCtrlsFixture.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/FormResourceParser.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/ListView.h"
#include "qmx/toolkit/StatusBar.h"

namespace qmx::test {

// Item type with one int property. SetValue reports each change through Changed(false), which the
// collection's Update sees with this item.
class TTestItem : public TCollectionItem {
    QMX_CLASS(TTestItem, TCollectionItem)

public:
    int Value() const { return value_; }
    void SetValue(int value) {
        value_ = value;
        Changed(false);
    }
    // Copies only from another TTestItem, through SetValue, so the copy is reported like an edit.
    // Any other source goes to the base class.
    void Assign(const TPersistent* source) override {
        if (const auto* other = dynamic_cast<const TTestItem*>(source)) {
            SetValue(other->value_);
            return;
        }
        TCollectionItem::Assign(source);
    }

private:
    int value_ = 0;
};

// Class info naming the class and its Value property with getter and setter. TTestCollection's
// constructor passes it to the collection.
const TClassInfo& TTestItem::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TTestItem>("TTestItem", &inherited::StaticClassInfo())
                                       .Property("Value", &TTestItem::Value, &TTestItem::SetValue)
                                       .Build();
    return info;
}

// Records what the collection reports: "update *" for the whole, "update <value>" for an item,
// "added <id>", "extracting <id>", "deleting <id>".
class TTestCollection : public TCollection {
public:
    // Items are made by FactoryOf<TTestItem>, and the collection has no owner.
    TTestCollection() : TCollection(nullptr, TTestItem::StaticClassInfo(), FactoryOf<TTestItem>()) {}
    TTestItem* Item(int index) const { return static_cast<TTestItem*>(Items(index)); }
    std::vector<std::string> Log;

protected:
    // A null item means the whole collection changed.
    void Update(TCollectionItem* item) override {
        Log.push_back(item ? "update " + std::to_string(static_cast<TTestItem*>(item)->Value()) : "update *");
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        // The array is indexed by the action, so its order follows TCollectionNotification: added,
        // extracting, deleting.
        static const char* const names[] = {"added ", "extracting ", "deleting "};
        Log.push_back(names[action] + std::to_string(item->ID()));
    }
};

// Values in index order.
std::vector<int> Values(const TTestCollection& c) {
    std::vector<int> values;
    for (int i = 0; i < c.Count(); ++i) values.push_back(c.Item(i)->Value());
    return values;
}

TEST(CollectionTest, AddInsertDeleteAndMoveKeepOrderAndIdentity) {
    TTestCollection c;
    // These three items get IDs 0, 1 and 2.
    for (int v : {10, 20, 30}) static_cast<TTestItem*>(c.Add())->SetValue(v);
    auto* inserted = static_cast<TTestItem*>(c.Insert(1));
    inserted->SetValue(15);
    EXPECT_EQ(Values(c), (std::vector<int>{10, 15, 20, 30}));
    EXPECT_EQ(inserted->Index(), 1);
    EXPECT_EQ(inserted->Collection(), &c);
    EXPECT_EQ(inserted->ID(), 3); // IDs count creations, not positions
    EXPECT_EQ(c.FindItemID(3), inserted);

    // Moving index 3 (value 30) to the front shifts the others up by one.
    c.Item(3)->SetIndex(0);
    EXPECT_EQ(Values(c), (std::vector<int>{30, 10, 15, 20}));
    c.Item(0)->SetIndex(99); // clamped to the end
    EXPECT_EQ(Values(c), (std::vector<int>{10, 15, 20, 30}));

    // Delete(1) removes 15 (ID 3), and deleting Item(0) removes 10, leaving 20 and 30.
    c.Delete(1);
    delete c.Item(0); // freeing an item takes it out
    EXPECT_EQ(Values(c), (std::vector<int>{20, 30}));
    EXPECT_EQ(c.FindItemID(3), nullptr);
    // IDs 0 to 3 have been used, so the next one is 4.
    EXPECT_EQ(c.Add()->ID(), 4); // an ID is never reused

    // With three items now, index 3 is past the end, -1 is negative, and 5 is beyond Count.
    EXPECT_THROW(c.Items(3), EListError);
    EXPECT_THROW(c.Delete(-1), EListError);
    EXPECT_THROW(c.Insert(5), EListError);
}

TEST(CollectionTest, ChangesAreReportedOnceAfterTheLastEndUpdate) {
    TTestCollection c;
    auto* first = static_cast<TTestItem*>(c.Add());
    // Add reports the new item's ID, then a whole-collection update.
    EXPECT_EQ(c.Log, (std::vector<std::string>{"added 0", "update *"}));
    c.Log.clear();
    first->SetValue(7);
    EXPECT_EQ(c.Log, (std::vector<std::string>{"update 7"}));

    c.Log.clear();
    c.BeginUpdate();
    c.BeginUpdate();
    // Inside BeginUpdate the item change is not reported at all, while the added notice goes out
    // at once. Only the outer EndUpdate, when the nesting returns to zero, sends one "update *".
    first->SetValue(8);
    c.Add();
    c.EndUpdate();
    EXPECT_EQ(c.Log, (std::vector<std::string>{"added 1"}));
    c.EndUpdate();
    EXPECT_EQ(c.Log, (std::vector<std::string>{"added 1", "update *"}));

    c.Log.clear();
    c.Delete(0);
    // Delete reports deleting before extracting, then one update.
    EXPECT_EQ(c.Log, (std::vector<std::string>{"deleting 0", "extracting 0", "update *"}));
    c.Log.clear();
    c.Clear();
    // Clear reports only extracting for the remaining item, ID 1, with no deleting notice, then a
    // single update.
    EXPECT_EQ(c.Log, (std::vector<std::string>{"extracting 1", "update *"}));
    EXPECT_EQ(c.Count(), 0);
}

TEST(CollectionTest, AssignCopiesTheItemsAndItemsMoveBetweenCollections) {
    TTestCollection a, b;
    for (int v : {1, 2, 3}) static_cast<TTestItem*>(a.Add())->SetValue(v);
    static_cast<TTestItem*>(b.Add())->SetValue(99);
    // Assign replaces b's item holding 99 with new items carrying a's values.
    b.Assign(&a);
    EXPECT_EQ(Values(b), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(b.Item(0), a.Item(0));

    TTestItem* moving = a.Item(0);
    // SetCollection takes the item out of a and appends it to b, at index 3.
    moving->SetCollection(&b);
    EXPECT_EQ(Values(a), (std::vector<int>{2, 3}));
    EXPECT_EQ(Values(b), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(moving->Index(), 3);

    auto* other = New<TStatusBar>(nullptr);
    other->Panels()->Add();
    // Status panels are another item class, so the copy throws before b is changed.
    EXPECT_THROW(b.Assign(other->Panels()), EConvertError) << "items of another class";
    EXPECT_EQ(Values(b), (std::vector<int>{1, 2, 3, 1})) << "a failed copy changes nothing";
    auto* stray = new TStatusPanel;
    // A status panel cannot join a collection of TTestItem. It belongs to no collection, so it is
    // deleted by hand.
    EXPECT_THROW(stray->SetCollection(&b), EInvalidOperation);
    EXPECT_EQ(b.Count(), 4);
    delete stray;
    delete other;
}

TEST(CollectionTest, NamePathsNameTheOwnerAndTheProperty) {
    auto* view = New<TListView>(nullptr);
    view->SetName("lvSchemes");
    view->Columns()->Add();
    TListColumn* column = view->Columns()->Add();
    // The collection's path is the owner's name, a dot and the property name; an item adds its
    // index in brackets.
    EXPECT_EQ(view->Columns()->GetNamePath(), "lvSchemes.Columns");
    EXPECT_EQ(column->GetNamePath(), "lvSchemes.Columns[1]");
    column->SetCaption(UiText("创建时间"));
    EXPECT_EQ(column->DisplayName(), UiText("创建时间"));
    // With no caption, the display name is the class name.
    EXPECT_EQ(view->Columns()->Items(0)->DisplayName(), "TListColumn");
    delete view;
}

// Collections, string lists and item lists written in a form resource.
class CollectionResourceTest : public ComCtrlsFixture {
protected:
    void SetUp() override {
        ComCtrlsFixture::SetUp();
        // Lets the reader attach each component it creates to its container through
        // SetParentComponent. TearDown unregisters the hook.
        RegisterParentComponentProc([](TComponent* component, TComponent* container) {
            component->SetParentComponent(container);
        });
    }
    void TearDown() override {
        RegisterParentComponentProc(nullptr);
        ComCtrlsFixture::TearDown();
    }
    // Parses the text under the file name frmTest.qfm, reads it into the existing form, and Finish
    // completes the read.
    void Read(const char* text) {
        TFormResourceReader reader(form);
        reader.Read(ParseFormResource(text, "frmTest.qfm"));
        reader.Finish();
    }
};

TEST_F(CollectionResourceTest, ColumnsPanelsAndItemsAreReadIntoTheirControls) {
    Read(R"(object frmTest: TForm
  object lvSchemes: TListView
    ViewStyle = vsReport
    Columns = <
      item
        Alignment = taRightJustify
        AutoSize = True
        Caption = '方案名称'
      end
      item
        Caption = '创建时间'
        Width = 80
      end>
    Items = <
      item
        Caption = 'plan'
        SubItems.Strings = ('2024/01/02')
      end>
  end
  object sbStatus: TStatusBar
    Panels = <
      item
        Text = '就绪'
        Width = 120
      end
      item
        Alignment = taCenter
        Text = 'two'
      end>
  end
end
)");
    auto* view = static_cast<TListView*>(form->FindComponent("lvSchemes"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Columns()->Count(), 2);
    EXPECT_EQ(view->Column(0)->Caption(), UiText("方案名称"));
    EXPECT_EQ(view->Column(0)->Alignment(), taRightJustify);
    EXPECT_TRUE(view->Column(0)->AutoSize());
    EXPECT_EQ(view->Column(1)->Width(), 80);
    ASSERT_EQ(view->Items()->Count(), 1);
    EXPECT_EQ(view->Items()->Item(0)->SubItems()->Get(0), "2024/01/02");
    // What Qt shows: the header and the cells.
    auto* tree = view->Widget()->findChild<QTreeView*>();
    ASSERT_NE(tree, nullptr);
    // The Qt view shows column 0's caption as a header, the subitem text at row 0 column 1, and
    // the width of 80 from the resource.
    EXPECT_EQ(tree->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("方案名称"));
    EXPECT_EQ(tree->model()->index(0, 1).data().toString(), QStringLiteral("2024/01/02"));
    EXPECT_EQ(tree->header()->sectionSize(1), 80);

    auto* bar = static_cast<TStatusBar*>(form->FindComponent("sbStatus"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Panels()->Count(), 2);
    EXPECT_EQ(bar->PanelLabel(0)->text(), QString::fromUtf8("就绪"));
    EXPECT_EQ(bar->Panels()->Items(1)->Alignment(), taCenter);
    // The panel's taCenter reaches its label as horizontal centring.
    EXPECT_TRUE(bar->PanelLabel(1)->alignment() & Qt::AlignHCenter);
}

TEST_F(CollectionResourceTest, ACollectionInADescendantResourceReplacesTheItems) {
    Read(R"(object frmTest: TForm
  object sbStatus: TStatusBar
    Panels = <
      item
        Text = 'a'
      end
      item
        Text = 'b'
      end>
  end
end
)");
    // A second read into the same form, where the inherited sections apply to components that
    // already exist.
    Read(R"(inherited frmTest: TForm
  inherited sbStatus: TStatusBar
    Panels = <
      item
        Text = 'c'
      end>
  end
end
)");
    auto* bar = static_cast<TStatusBar*>(form->FindComponent("sbStatus"));
    // The descendant's panels replace both earlier ones rather than being added to them.
    ASSERT_EQ(bar->Panels()->Count(), 1);
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "c");
}

TEST_F(CollectionResourceTest, AnUnknownItemPropertyNamesTheItem) {
    try {
        Read(R"(object frmTest: TForm
  object lvSchemes: TListView
    Columns = <
      item
        Caption = 'a'
      end
      item
        Colour = 3
      end>
  end
end
)");
        FAIL() << "no error";
    } catch (const EFormResourceError& error) {
        EXPECT_NE(error.Message().find("lvSchemes.Columns[1].Colour"), std::string::npos) << error.Message();
        // The message holds the item's full property path and (8), the line of the resource text
        // where Colour appears, counting "object frmTest" as the first.
        EXPECT_NE(error.Message().find("(8)"), std::string::npos) << error.Message();
    }
}

} // namespace qmx::test
