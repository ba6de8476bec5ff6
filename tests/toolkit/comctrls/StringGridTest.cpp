// String grid: cells, rows and columns as string lists, sizes, the current cell with
// OnSelectCell, scrolling, in-place editing by keys and mouse, drawing, form resources.
#include "qmx/toolkit/StringGrid.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QTest>

#include "ComCtrlsFixture.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/FormResourceParser.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/StringList.h"

namespace qmx::test {
namespace {

// The fixture fills a 4 by 4 grid so that each cell names its column letter and row digit, e.g.
// Cells(2, 1) is "c1". Row 0 and column 0 are fixed, so the first cell that can be current is (1,
// 1).
class StringGridTest : public ComCtrlsFixture {
protected:
    void SetUp() override {
        ComCtrlsFixture::SetUp();
        grid = Make<TStringGrid>("sgData");
        grid->SetBounds(0, 0, 400, 200);
        grid->SetColCount(4);
        grid->SetRowCount(4);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) grid->SetCells(c, r, std::string(1, static_cast<char>('a' + c)) + std::to_string(r));
    }
    std::vector<std::string> Lines(TStrings* strings) const {
        std::vector<std::string> lines;
        for (int i = 0; i < strings->Count(); ++i) lines.push_back(strings->Get(i));
        return lines;
    }
    // The grid's widget is a QAbstractScrollArea. Cell rectangles, clicks and the editor all live
    // in its viewport.
    QWidget* Viewport() const { return static_cast<QAbstractScrollArea*>(grid->Widget())->viewport(); }
    QLineEdit* EditorLine() const { return Viewport()->findChild<QLineEdit*>(); }
    // Cells scrolled out of view have an empty CellRect, so the assertion stops a click that would
    // land elsewhere.
    void Click(int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const TRect r = grid->CellRect(col, row);
        ASSERT_GT(r.Width(), 0) << "cell " << col << "," << row << " is not shown";
        QTest::mouseClick(Viewport(), Qt::LeftButton, modifiers, QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
    }
    void LogEdits() {
        // The log records each OnSetEditText call with its column, row and full text.
        grid->OnSetEditText = TSetEditEvent(nullptr, [this](TObject*, int col, int row, const AnsiString& value) {
            log.push_back("set " + std::to_string(col) + "," + std::to_string(row) + " " + value);
        });
    }

    TStringGrid* grid = nullptr;
};

TEST_F(StringGridTest, RowsAndColsAreListsOverTheCells) {
    EXPECT_EQ(Lines(grid->Rows(1)), (std::vector<std::string>{"a1", "b1", "c1", "d1"}));
    EXPECT_EQ(Lines(grid->Cols(2)), (std::vector<std::string>{"c0", "c1", "c2", "c3"}));
    // Writing through a row's list writes the cell itself: index 3 of row 2 is cell (3, 2).
    grid->Rows(2)->SetStrings(3, "changed");
    EXPECT_EQ(grid->Cells(3, 2), "changed");

    TStringList source;
    source.SetText("x\r\ny\r\n");
    grid->SetRows(3, &source); // the rest of the row is emptied
    EXPECT_EQ(Lines(grid->Rows(3)), (std::vector<std::string>{"x", "y", "", ""}));
    // Add fills the first empty cell, here column 2. Once all four cells are used it returns -1.
    EXPECT_EQ(grid->Rows(3)->Add(""), 2) << "Add takes the first empty cell";
    EXPECT_EQ(grid->Cells(2, 3), " ") << "an empty text takes the cell with a blank";
    EXPECT_EQ(grid->Rows(3)->Add("z"), 3);
    EXPECT_EQ(grid->Rows(3)->Add("full"), -1);
    grid->Cols(0)->Clear();
    EXPECT_EQ(grid->Cells(0, 2), "");

    // A column copied into another of the same grid.
    grid->Cols(1)->Assign(grid->Cols(2));
    EXPECT_EQ(grid->Cells(1, 0), "c0");

    TObject marker;
    grid->Rows(1)->SetObjects(2, &marker);
    EXPECT_EQ(grid->Objects(2, 1), &marker);
    // A row list has a fixed length, so deleting or inserting throws.
    EXPECT_THROW(grid->Rows(1)->Delete(0), EInvalidGridOperation);
    EXPECT_THROW(grid->Rows(1)->Insert(0, "x"), EInvalidGridOperation);
    // Column 4 and row -1 lie outside the 4 by 4 grid.
    EXPECT_THROW(grid->Cells(4, 0), EInvalidGridOperation);
    EXPECT_THROW(grid->SetCells(0, -1, "x"), EInvalidGridOperation);
    EXPECT_THROW(grid->Rows(4), EInvalidGridOperation);

    TStrings* kept = grid->Rows(3);
    grid->SetRowCount(3);
    EXPECT_THROW(kept->Get(0), EInvalidGridOperation) << "a list of a row that is gone";
}

TEST_F(StringGridTest, SizesKeepTheCellsThatRemain) {
    grid->SetColCount(2);
    // Shrinking to 2 columns drops column 2's contents, so the column that comes back is empty.
    grid->SetColCount(3);
    EXPECT_EQ(grid->Cells(1, 1), "b1");
    EXPECT_EQ(grid->Cells(2, 1), "") << "a column that came back is empty";
    // FixedCols equal to the column count throws.
    EXPECT_THROW(grid->SetFixedCols(3), EInvalidGridOperation);
    grid->SetFixedRows(2);
    grid->SetRowCount(2);
    // With 2 fixed rows, shrinking to 2 rows lowers the fixed rows to 1 and puts the current row
    // on row 1.
    EXPECT_EQ(grid->FixedRows(), 1) << "fixed rows shrink with the grid";
    EXPECT_EQ(grid->Row(), 1);

    grid->SetColWidths(1, 30);
    EXPECT_EQ(grid->ColWidths(1), 30);
    // Column 0 keeps the default width 64. With column 1 at 30 and one-pixel grid lines, column 2
    // starts at 64 + 1 + 30 + 1 = 96.
    EXPECT_EQ(grid->CellRect(2, 0).Left, 64 + 1 + 30 + 1);
    grid->SetDefaultColWidth(50); // every column takes the new default
    EXPECT_EQ(grid->ColWidths(1), 50);
    // Only 3 columns remain, so column 3 is out of range.
    EXPECT_THROW(grid->SetColWidths(3, 10), EInvalidGridOperation);
}

TEST_F(StringGridTest, MovingAndDeletingRowsTakesTheCellsAlong) {
    std::vector<std::string> moved;
    grid->OnRowMoved = TMovedEvent(nullptr, [&](TObject*, int from, int to) {
        moved.push_back(std::to_string(from) + "->" + std::to_string(to));
    });
    grid->SetRow(2);
    // Row 1 is taken out and inserted at 3: a0, a2, a3, a1. The current row 2 held a2, which is
    // now at index 1.
    grid->MoveRow(1, 3);
    EXPECT_EQ(Lines(grid->Cols(0)), (std::vector<std::string>{"a0", "a2", "a3", "a1"}));
    EXPECT_EQ(grid->Row(), 1) << "the current row stays on its cells";
    grid->DeleteRow(2);
    EXPECT_EQ(Lines(grid->Cols(0)), (std::vector<std::string>{"a0", "a2", "a1"}));
    EXPECT_EQ(grid->RowCount(), 3);
    // The expected log shows DeleteRow(2) also reporting a move, 2->3, to the last row index.
    EXPECT_EQ(moved, (std::vector<std::string>{"1->3", "2->3"}));
}

TEST_F(StringGridTest, TheCurrentCellMovesOnlyWhereOnSelectCellAllows) {
    std::vector<std::string> clicks;
    grid->OnClick = TNotifyEvent(nullptr, [&](TObject*) { clicks.push_back("click"); });
    // Only column 2 is refused.
    grid->OnSelectCell = TSelectCellEvent(nullptr, [](TObject*, int col, int, bool& allow) { allow = col != 2; });
    grid->SetCol(3);
    EXPECT_EQ(grid->Col(), 3);
    grid->SetCol(2);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(clicks.size(), 2u) << "setting Col clicks, as the original did";
    EXPECT_THROW(grid->SetRow(0), EInvalidGridOperation) << "a fixed row cannot be current";
    EXPECT_THROW(grid->SetRow(4), EInvalidGridOperation);
    // The selection is just the current cell, column 3 on row 1.
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 1, 3, 1}));
}

TEST_F(StringGridTest, TheCurrentRowIsScrolledIntoView) {
    grid->SetRowCount(40);
    ShowForm();
    const int visible = grid->VisibleRowCount();
    ASSERT_GT(visible, 2);
    ASSERT_LT(visible, 39);
    grid->SetRow(30);
    // Row 30 is scrolled to the bottom of the view, so TopRow is 30 - visible + 1; with 9 visible
    // rows that is 22.
    EXPECT_EQ(grid->TopRow(), 30 - visible + 1);
    EXPECT_GT(grid->CellRect(0, 30).Height(), 0);
    EXPECT_EQ(grid->CellRect(0, 2), TRect{}) << "scrolled out of view";
    EXPECT_EQ(grid->CellRect(0, 0).Top, 0) << "the fixed row stays";
    grid->SetRow(3);
    EXPECT_EQ(grid->TopRow(), 3);
    // PageDown moves the current row by one page of visible rows.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(grid->Row(), 3 + visible);
}

TEST_F(StringGridTest, KeysEditTheCurrentCell) {
    grid->SetOptions(grid->Options() + goEditing);
    LogEdits();
    ShowForm();
    grid->SetFocus();
    grid->SetCol(2);
    grid->SetRow(1);
    // F2 opens the editor with the cell's text selected.
    Key(Qt::Key_F2);
    ASSERT_TRUE(grid->EditorShowing());
    EXPECT_EQ(EditorLine()->text(), QStringLiteral("c1"));
    QTest::keyClicks(EditorLine(), "xy"); // replaces the selected text
    EXPECT_EQ(grid->Cells(2, 1), "xy");
    // OnSetEditText fires on every keystroke with the whole text so far.
    EXPECT_EQ(log, (std::vector<std::string>{"set 2,1 x", "set 2,1 xy"})) << "every change is reported";

    Key(Qt::Key_Escape); // back to the text the cell had
    EXPECT_FALSE(grid->EditorShowing());
    EXPECT_EQ(grid->Cells(2, 1), "c1");
    EXPECT_EQ(log.back(), "set 2,1 c1");

    // A character starts an edit that replaces the cell; Enter ends it.
    log.clear();
    // A printable key opens the editor with the typed character replacing the cell.
    Key(Qt::Key_Q);
    ASSERT_TRUE(grid->EditorShowing());
    EXPECT_EQ(grid->Cells(2, 1), "q");
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid->EditorShowing());
    EXPECT_EQ(grid->Cells(2, 1), "q");

    // Moving to another cell ends the edit there.
    Key(Qt::Key_Return);
    ASSERT_TRUE(grid->EditorShowing());
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_FALSE(grid->EditorShowing());
    EXPECT_TRUE(grid->Focused());
}

TEST_F(StringGridTest, TheEditorKeepsItsOwnCaretKeysUnlessAlwaysShown) {
    grid->SetOptions(grid->Options() + goEditing);
    ShowForm();
    grid->SetFocus();
    grid->SetCol(1);
    Key(Qt::Key_F2);
    Key(Qt::Key_Right); // caret to the end: still in the editor
    EXPECT_EQ(grid->Col(), 1);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 1);

    grid->SetOptions(grid->Options() + goAlwaysShowEditor);
    Key(Qt::Key_Right); // at the right end: on to the next cell, with an editor there
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(grid->EditorShowing());
    EXPECT_EQ(EditorLine()->text(), QStringLiteral("c1"));
}

TEST_F(StringGridTest, TabMovesThroughTheCellsWithGoTabsAndLeavesTheGridWithout) {
    auto* next = Make<TStringGrid>("sgNext");
    next->SetTop(220);
    ShowForm();
    grid->SetFocus();
    grid->SetCol(3);
    Key(Qt::Key_Tab); // not the grid's: the focus moves on
    EXPECT_TRUE(next->Focused());

    grid->SetOptions(grid->Options() + goTabs);
    // Column 2 is taken out of the tab order.
    grid->SetTabStops(2, false);
    grid->SetFocus();
    grid->SetCol(1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 3) << "column 2 is no tab stop";
    Key(Qt::Key_Tab);
    // From the last column, Tab wraps to column 1 of the next row, since column 0 is fixed.
    EXPECT_EQ((std::pair{grid->Col(), grid->Row()}), (std::pair{1, 2})) << "on to the next row";
    grid->SetRow(3);
    grid->SetCol(3);
    Key(Qt::Key_Tab);
    EXPECT_EQ((std::pair{grid->Col(), grid->Row()}), (std::pair{1, 1})) << "the last cell wraps to the first";
    // Shift+Tab from the first scrolling cell wraps back to the last cell, (3, 3).
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ((std::pair{grid->Col(), grid->Row()}), (std::pair{3, 3}));
    EXPECT_TRUE(grid->Focused());
}

TEST_F(StringGridTest, OnGetEditTextGivesTheEditorItsText) {
    grid->SetOptions(grid->Options() + goEditing);
    // The handler wraps the cell text in brackets before the editor shows it.
    grid->OnGetEditText = TGetEditEvent(nullptr, [](TObject*, int, int, AnsiString& value) { value = "[" + value + "]"; });
    ShowForm();
    grid->SetFocus();
    // The current cell is still (1, 1), so the editor shows "[b1]".
    grid->SetEditorMode(true);
    EXPECT_EQ(grid->EditorText(), "[b1]");
}

TEST_F(StringGridTest, MouseClicksMoveTheCurrentCellAndAClickOnItEdits) {
    grid->SetOptions(grid->Options() + goEditing);
    int clicks = 0;
    grid->OnClick = TNotifyEvent(nullptr, [&](TObject*) { ++clicks; });
    ShowForm();
    Click(3, 2);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->Focused());
    EXPECT_FALSE(grid->EditorShowing());
    // A second click on the current cell opens the editor. Both clicks run OnClick.
    Click(3, 2);
    EXPECT_TRUE(grid->EditorShowing());
    EXPECT_EQ(clicks, 2);
    Click(0, 1); // a fixed cell: nothing moves
    EXPECT_EQ(grid->Col(), 3);
}

TEST_F(StringGridTest, ShiftClicksSelectARange) {
    ShowForm();
    Click(1, 1);
    Click(3, 2, Qt::ShiftModifier);
    // The range runs from the first click's cell (1, 1) to the shift-clicked cell (3, 2).
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 2}));
    grid->SetOptions(grid->Options() + goRowSelect);
    // With goRowSelect the selection covers whole rows, so it reaches column 3.
    EXPECT_EQ(grid->Col(), 1) << "whole rows: the current column is the first scrolling one";
    EXPECT_EQ(grid->Selection().Right, 3);
}

TEST_F(StringGridTest, OnDrawCellSeesEveryShownCellWithItsState) {
    struct Drawn {
        int Col, Row;
        TRect Rect;
        TGridDrawState State;
    };
    std::vector<Drawn> drawn;
    grid->OnDrawCell = TDrawCellEvent(nullptr, [&](TObject*, int col, int row, const TRect& rect, TGridDrawState state) {
        drawn.push_back({col, row, rect, state});
    });
    ShowForm();
    grid->SetFocus();
    // The current cell becomes (2, 1), the only cell that is both focused and selected.
    grid->SetCol(2);
    drawn.clear();
    // repaint draws at once, so each of the 16 cells of the 4 by 4 grid reaches OnDrawCell during
    // this call.
    Viewport()->repaint();
    ASSERT_EQ(drawn.size(), 16u);
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.Rect, grid->CellRect(d.Col, d.Row));
        EXPECT_EQ(d.State.Contains(gdFixed), d.Col == 0 || d.Row == 0);
        const bool current = d.Col == 2 && d.Row == 1;
        EXPECT_EQ(d.State.Contains(gdFocused), current) << d.Col << "," << d.Row;
        EXPECT_EQ(d.State.Contains(gdSelected), current);
    }
}

TEST_F(StringGridTest, OnDrawCellPaintsOnTheCanvasOverTheDefaultDrawing) {
    grid->OnDrawCell = TDrawCellEvent(nullptr, [this](TObject*, int col, int row, const TRect& rect, TGridDrawState) {
        if (col == 2 && row == 2) {
            grid->Canvas()->Brush()->SetColor(clRed);
            grid->Canvas()->FillRect(rect);
        }
    });
    ShowForm();
    const QImage image = Viewport()->grab().toImage();
    const TRect painted = grid->CellRect(2, 2);
    const TRect plain = grid->CellRect(1, 2);
    EXPECT_EQ(image.pixelColor(painted.Left + 3, painted.Top + 3), QColor(Qt::red));
    // A cell the handler leaves alone shows the default clWindow background.
    EXPECT_EQ(image.pixelColor(plain.Left + 1, plain.Top + 1), ColorToQColor(clWindow));
    EXPECT_FALSE(grid->Canvas()->HandleAllocated()) << "outside painting the canvas draws nowhere";
}

TEST_F(StringGridTest, AFormResourceGivesWidthsCellsAndOptions) {
    // The proc lets the reader attach grUser to the form as its parent. It is reset at the end so
    // later tests run without it.
    RegisterParentComponentProc([](TComponent* component, TComponent* container) { component->SetParentComponent(container); });
    TFormResourceReader reader(form);
    reader.Read(ParseFormResource(R"(object frmTest: TForm
  object grUser: TStringGrid
    ColCount = 3
    DefaultRowHeight = 18
    FixedCols = 0
    RowCount = 2
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
    ColWidths = (154 143 20)
    Cells = (0 0 '用户编号' 1 0 '用户名称')
  end
end
)", "frmTest.qfm"));
    reader.Finish();
    auto* user = static_cast<TStringGrid*>(form->FindComponent("grUser"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->ColWidths(0), 154);
    EXPECT_EQ(user->ColWidths(1), 143);
    // DefaultRowHeight applies to row 1, which has no height of its own.
    EXPECT_EQ(user->RowHeights(1), 18);
    EXPECT_EQ(user->Cells(1, 0), UiText("用户名称"));
    EXPECT_TRUE(user->Options().Contains(goRowSelect));
    EXPECT_EQ(user->FixedCols(), 0);

    TFormResourceReader bad(form);
    // Four ColWidths entries for a 3-column grid make the read fail with EFormResourceError.
    EXPECT_THROW(bad.Read(ParseFormResource(R"(inherited frmTest: TForm
  inherited grUser: TStringGrid
    ColWidths = (1 2 3 4)
  end
end
)", "frmTest.qfm")), EFormResourceError);
    RegisterParentComponentProc(nullptr);
}

} // namespace
} // namespace qmx::test
