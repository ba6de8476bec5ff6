// Group box, bevel, splitter and scroll box: client areas, drawing and resizing.
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QGroupBox>

#include "ControlFixture.h"
#include "qmx/toolkit/Bevel.h"
#include "qmx/toolkit/GroupBox.h"
#include "qmx/toolkit/Panel.h"
#include "qmx/toolkit/ScrollBox.h"
#include "qmx/toolkit/Splitter.h"

namespace qmx::test {
namespace {

using ContainerTest = ControlFixture;

// With a 12-pixel font, the alClient child of a 200x100 box fills (2,14) to (198,98): 14 pixels at
// the top for the caption and 2 on the other sides. A placed child is positioned from the box's
// own top-left corner, not from that client origin.
TEST_F(ContainerTest, GroupBoxAlignsBelowItsCaption) {
    auto* box = Make<TGroupBox>("gbCondition");
    box->SetBounds(0, 0, 200, 100);
    box->Font()->SetHeight(-12);
    box->SetCaption(Gb("选择来源日期"));
    EXPECT_EQ(static_cast<QGroupBox*>(box->Widget())->title(), QString::fromUtf8("选择来源日期"));
    auto* inner = Make<TPanel>("pnlInner", box);
    inner->SetAlign(alClient);
    EXPECT_EQ(inner->BoundsRect(), Rect(2, 14, 198, 98));
    // Placed children stand where they are put, relative to the box.
    auto* placed = Make<TPanel>("pnlPlaced", box);
    placed->SetBounds(5, 5, 20, 20);
    EXPECT_EQ(placed->Widget()->geometry(), QRect(5, 5, 20, 20));
}

// A top line draws a shadow row at the bevel's top edge (y 20) with a highlight row just below (y
// 21). The rest of the bevel, for example y 40, shows the form's colour. A raised box puts the
// highlight on its left column (x 20) and the shadow on its right column (x 119, the last of 100
// pixels from 20).
TEST_F(ContainerTest, BevelDrawsItsShapeInShadowAndHighlight) {
    auto* bevel = Make<TBevel>("bvLine");
    bevel->SetBounds(20, 20, 100, 40);
    bevel->SetShape(bsTopLine);
    QImage image = form->Grab();
    const QRgb shadow = ColorToQColor(clBtnShadow).rgb();
    const QRgb light = ColorToQColor(clBtnHighlight).rgb();
    // The pixel checks below can tell the edges apart only if the two system colours differ.
    ASSERT_NE(shadow, light);
    EXPECT_EQ(image.pixel(50, 20), shadow);
    EXPECT_EQ(image.pixel(50, 21), light);
    EXPECT_EQ(image.pixel(50, 40), ColorToQColor(form->Color()).rgb());
    bevel->SetStyle(bsRaised);
    bevel->SetShape(bsBox);
    image = form->Grab();
    EXPECT_EQ(image.pixel(20, 30), light);   // left edge
    EXPECT_EQ(image.pixel(119, 30), shadow); // right edge
    EXPECT_EQ(GetEnumProp(bevel, "Shape"), "bsBox");
}

// The left panel is aligned left and 100 wide, the splitter sits at x 100, and the right panel
// fills the rest. Each completed resize counts one OnMoved.
class SplitterTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        left = Make<TPanel>("pnlLeft");
        left->SetBounds(0, 0, 100, 50);
        left->SetAlign(alLeft);
        splitter = Make<TSplitter>("spl");
        splitter->SetLeft(100);
        splitter->SetParent(form);
        right = Make<TPanel>("pnlRight");
        right->SetAlign(alClient);
        splitter->OnMoved = TNotifyEvent(nullptr, [this](TObject*) { ++moves; });
    }
    // One drag is a press at (1,10), a single move sent as a raw QMouseEvent with the left button
    // held, and a release at the moved point.
    void Drag(int dx, Qt::KeyboardModifiers = Qt::NoModifier) {
        QWidget* w = splitter->Widget();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(1, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(1 + dx, 10), w->mapToGlobal(QPointF(1 + dx, 10)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(1 + dx, 10));
    }
    TPanel* left = nullptr;
    TSplitter* splitter = nullptr;
    TPanel* right = nullptr;
    int moves = 0;
};

// The splitter resizes its left neighbour. A drag of 40 widens it to 140, and the right panel then
// starts after the 3-pixel splitter, at 143.
TEST_F(SplitterTest, DraggingResizesTheNeighbourOnItsSide) {
    EXPECT_EQ(splitter->FindResizeControl(), left);
    EXPECT_EQ(splitter->Left(), 100);
    Drag(40);
    EXPECT_EQ(left->Width(), 140);
    EXPECT_EQ(splitter->Left(), 140);
    EXPECT_EQ(right->Left(), 143);
    EXPECT_EQ(moves, 1);
}

// Dragging far right stops at room. Moving back to 25, below MinSize 30, makes AutoSnap close the
// panel to 0. With AutoSnap off, OnCanResize rounds down to tens and rejects sizes over 200: 0+77
// gives 70, 70+55 gives 120, and 420 is rejected, leaving 120. 120-100 gives 20, which ends at
// MinSize 30. The rejected drag fires no OnMoved, so there are five moves.
TEST_F(SplitterTest, SizesStayWithinMinSizeAndTheRoomLeft) {
    const int room = form->ClientWidth() - 3 - 30; // less the splitter and MinSize for the rest
    Drag(1000);
    EXPECT_EQ(left->Width(), room);
    Drag(30 - room - 5);
    // At MinSize or below, AutoSnap closes the panel.
    EXPECT_EQ(left->Width(), 0);
    EXPECT_EQ(splitter->FindResizeControl(), left); // a closed panel is still the one to open
    splitter->SetAutoSnap(false);
    splitter->OnCanResize = TCanResizeEvent(nullptr, [](TObject*, int& size, bool& accept) {
        if (size > 200) accept = false;
        else size = size / 10 * 10;
    });
    Drag(77);
    EXPECT_EQ(left->Width(), 70);
    Drag(55);
    EXPECT_EQ(left->Width(), 120);
    Drag(300);
    EXPECT_EQ(left->Width(), 120);
    Drag(-100);
    EXPECT_EQ(left->Width(), 30);
    EXPECT_EQ(moves, 5);
    EXPECT_EQ(splitter->Left(), 30);
    EXPECT_EQ(right->Left(), 33);
}

// Range is the farthest right and bottom edge of the children: 10+300=310 and 150+40=190. Children
// go into ContainerWidget, not the box's own widget. After the child shrinks to 60x40, Range
// becomes the client size rather than the child's extent. Without a border the client is the full
// 200x100.
TEST_F(ContainerTest, ScrollBoxRangeFollowsItsChildren) {
    auto* box = Make<TScrollBox>("sbList");
    box->SetBounds(0, 0, 200, 100);
    auto* far = Make<TPanel>("pnlFar", box);
    far->SetBounds(10, 150, 300, 40);
    EXPECT_EQ(box->Range(), (TPoint{310, 190}));
    EXPECT_EQ(far->Widget()->parentWidget(), box->ContainerWidget());
    far->SetTop(0);
    far->SetWidth(50);
    const TRect client = box->ClientRect();
    EXPECT_EQ(box->Range(), (TPoint{client.Width(), client.Height()}));
    auto* filled = Make<TPanel>("pnlFill", box);
    filled->SetAlign(alClient);
    EXPECT_EQ(filled->BoundsRect(), client);
    box->SetBorderStyle(bsNoneBorder);
    EXPECT_EQ(box->ClientRect(), Rect(0, 0, 200, 100));
}

} // namespace
} // namespace qmx::test
