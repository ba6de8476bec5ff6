// The string grid with per-cell settings: alignment and fonts by precedence, tick boxes with
// their two values, the edit button and pick list of the in-place editor, hints per cell.
#include "qmx/toolkit/StringAlignGrid.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "ComCtrlsFixture.h"

namespace qmx::test {
namespace {

// Fixture building an 8-column, 3-row grid with no fixed columns. Row 0 is the fixed header, rows
// 1 and 2 hold data, and columns 5 to 7 are tick boxes with the values "Y" and "N".
class AlignGridTest : public ComCtrlsFixture {
protected:
    void SetUp() override {
        ComCtrlsFixture::SetUp();
        // The receivers grid of the notification dialog.
        grid = Make<TStringAlignGrid>("grReceive");
        grid->SetBounds(3, 5, 518, 151);
        grid->SetColCount(8);
        grid->SetRowCount(3);
        grid->SetFixedCols(0);
        grid->SetDefaultRowHeight(18);
        const int widths[] = {47, 50, 80, 133, 68, 33, 32, 32};
        for (int c = 0; c < 8; ++c) grid->SetColWidths(c, widths[c]);
        grid->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing, goEditing});
        // Two raw values are written before the columns become tick boxes: "Y" stays, and "maybe"
        // later reads as "N".
        grid->SetCells(5, 1, "Y");
        grid->SetCells(6, 1, "maybe");
        for (int c = 5; c <= 7; ++c) grid->SetColCheckBox(c, "Y", "N");
        // Each edit that reaches OnSetEditText is logged as "set col,row value", and tests compare
        // against that log.
        grid->OnSetEditText = TSetEditEvent(nullptr, [this](TObject*, int col, int row, const AnsiString& value) {
            log.push_back("set " + std::to_string(col) + "," + std::to_string(row) + " " + value);
        });
    }
    QWidget* Viewport() const { return static_cast<QAbstractScrollArea*>(grid->Widget())->viewport(); }
    // CellRect is used directly as viewport coordinates, and the click lands in the middle of the
    // cell.
    void Click(int col, int row) {
        const TRect r = grid->CellRect(col, row);
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
    }
    // Columns of the cell's painted image that hold text pixels (dark on the light cell).
    std::pair<int, int> InkSpan(int col, int row) {
        // The viewport is grabbed as painted, so callers show the form first.
        const QImage image = Viewport()->grab().toImage();
        const TRect r = grid->CellRect(col, row);
        int first = -1, last = -1;
        // Scans every x inside the cell's one-pixel border. The first dark pixel found in a column
        // marks that x as ink, and the inner loop stops there.
        for (int x = r.Left + 1; x < r.Right - 1; ++x)
            for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
                if (qGray(image.pixel(x, y)) < 100) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        // Offsets are from the cell's left edge. With no ink, first stays -1 and the result is
        // negative, which the callers assert against.
        return {first - r.Left, last - r.Left};
    }

    TStringAlignGrid* grid = nullptr;
};

TEST_F(AlignGridTest, AlignmentComesFromTheCellTheRowTheColumnOrTheGrid) {
    grid->SetAlignCol(2, taCenter);
    grid->SetAlignRow(2, taRightJustify);
    grid->SetAlignCell(2, 1, taRightJustify);
    struct Case {
        int Col, Row;
        TAlignment Expected;
    };
    // Cell beats row, row beats column, column beats grid. (2,1) has its own cell setting. (2,2)
    // and (3,2) get row 2's right. (2,0) has only column 2's centre. (0,1) and (1,1) take the grid
    // default.
    for (const Case& c : {Case{0, 1, taLeftJustify}, Case{2, 1, taRightJustify}, Case{2, 2, taRightJustify},
                          Case{3, 2, taRightJustify}, Case{2, 0, taCenter}, Case{1, 1, taLeftJustify}})
        EXPECT_EQ(grid->AlignCell(c.Col, c.Row), c.Expected) << c.Col << "," << c.Row;
    grid->ResetAlignRow(2);
    // Without the row setting, (2,2) falls back to column 2.
    EXPECT_EQ(grid->AlignCell(2, 2), taCenter);
    grid->ResetAlignCell(2, 1);
    EXPECT_EQ(grid->AlignCell(2, 1), taCenter);
    grid->SetAlignment(taRightJustify);
    // The grid-wide alignment is the last fallback.
    EXPECT_EQ(grid->AlignCell(1, 1), taRightJustify);
    // Column 8 lies outside columns 0 to 7.
    EXPECT_THROW(grid->SetAlignCell(8, 0, taCenter), EInvalidGridOperation);
}

TEST_F(AlignGridTest, TheTextIsPaintedWhereItsAlignmentSays) {
    grid->SetColWidths(3, 133);
    grid->SetCells(3, 1, "WW");
    grid->SetCells(3, 2, "WW");
    grid->SetAlignCell(3, 2, taRightJustify);
    ShowForm();
    const auto left = InkSpan(3, 1);
    const auto right = InkSpan(3, 2);
    ASSERT_GE(left.first, 0) << "no text painted";
    ASSERT_GE(right.first, 0);
    // 133 / 2 is 66. Left-aligned ink must end before the middle, and right-aligned ink must begin
    // after it.
    EXPECT_LT(left.second, 133 / 2);
    EXPECT_GT(right.first, 133 / 2);
}

TEST_F(AlignGridTest, FontsComeFromTheCellTheRowTheColumnOrTheGrid) {
    EXPECT_FALSE(grid->HasCellFont(1, 1));
    EXPECT_EQ(grid->EffectiveFont(1, 1), grid->Font());
    // ColFont hands back a font for column 1, which then takes part in the lookup, as the next
    // check shows.
    TFont* column = grid->ColFont(1);
    column->SetSize(12);
    TFont* fixedColumn = grid->FixedColFont(1);
    fixedColumn->SetStyle({fsBold});
    EXPECT_EQ(grid->EffectiveFont(1, 1), column);
    EXPECT_EQ(grid->EffectiveFont(1, 0), fixedColumn) << "a fixed cell takes the fixed-cell font";
    TFont* row = grid->RowFont(2);
    // A row font beats the column font.
    EXPECT_EQ(grid->EffectiveFont(1, 2), row);
    TFont* cell = grid->CellFont(1, 2);
    EXPECT_TRUE(grid->HasCellFont(1, 2));
    EXPECT_EQ(cell->Charset(), grid->Font()->Charset()) << "a new font starts as the grid's";
    EXPECT_EQ(grid->EffectiveFont(1, 2), cell);
    // Resetting removes only the cell font, so the row font applies again.
    grid->ResetCellFont(1, 2);
    EXPECT_FALSE(grid->HasCellFont(1, 2));
    EXPECT_EQ(grid->EffectiveFont(1, 2), row);
}

TEST_F(AlignGridTest, TickBoxCellsHoldOnlyTheirTwoValues) {
    EXPECT_EQ(grid->Cells(5, 1), "Y");
    EXPECT_EQ(grid->Cells(6, 1), "N") << "anything else reads as unticked";
    EXPECT_EQ(grid->Cells(7, 2), "N") << "an empty cell too";
    EXPECT_EQ(grid->Cells(5, 0), "") << "the header is no tick box";
    grid->SetRowCount(4);
    EXPECT_EQ(grid->Cells(6, 3), "N") << "a new row starts unticked";
    grid->SetCells(7, 3, "");
    EXPECT_EQ(grid->Cells(7, 3), "N");
    // Clearing row 1 empties all its cells. Tick-box cells still read "N"; the others read "".
    grid->Rows(1)->Clear();
    EXPECT_EQ(grid->Cells(5, 1), "N");
    EXPECT_EQ(grid->Cells(4, 1), "");
    grid->SetChecked(6, 2, true);
    EXPECT_EQ(grid->Cells(6, 2), "Y");
    EXPECT_TRUE(grid->Checked(6, 2));
    // Column 4 is not a tick-box column.
    EXPECT_THROW(grid->SetChecked(4, 1, true), EInvalidGridOperation);
    // Two equal values are refused.
    EXPECT_THROW(grid->SetColCheckBox(4, "Y", "Y"), EInvalidGridOperation);

    // The settings move with their column.
    grid->MoveColumn(5, 0);
    // After MoveColumn(5, 0), column 0 has the tick box and width 33. Column 5 now holds what was
    // column 4, which has no tick box.
    EXPECT_TRUE(grid->ColCheckBox(0));
    EXPECT_FALSE(grid->ColCheckBox(5));
    EXPECT_EQ(grid->ColWidths(0), 33);
}

TEST_F(AlignGridTest, ClicksAndSpaceToggleTickBoxesAndNoEditorOpensOnThem) {
    ShowForm();
    // The click also makes (6,2) the current cell, so the Space key afterwards toggles that same
    // cell.
    Click(6, 2);
    EXPECT_EQ(grid->Cells(6, 2), "Y");
    Click(6, 2);
    EXPECT_EQ(grid->Cells(6, 2), "N");
    Key(Qt::Key_Space);
    EXPECT_EQ(grid->Cells(6, 2), "Y");
    // Each toggle, by mouse or by key, passes through OnSetEditText.
    EXPECT_EQ(log, (std::vector<std::string>{"set 6,2 Y", "set 6,2 N", "set 6,2 Y"}));
    // F2 and a typed letter open no editor on a tick-box cell, and they leave its value alone.
    Key(Qt::Key_F2);
    EXPECT_FALSE(grid->EditorShowing());
    Key(Qt::Key_X);
    EXPECT_FALSE(grid->EditorShowing());
    EXPECT_EQ(grid->Cells(6, 2), "Y");

    // Options is a set, and the minus takes goEditing out of it.
    grid->SetOptions(grid->Options() - goEditing);
    Click(6, 2);
    EXPECT_EQ(grid->Cells(6, 2), "Y") << "a grid that cannot be edited keeps its ticks";
}

TEST_F(AlignGridTest, TheEditButtonReportsItsClicks) {
    grid->SetColEditButton(0, true);
    int clicks = 0;
    grid->OnEditButtonClick = TNotifyEvent(nullptr, [&](TObject*) { ++clicks; });
    ShowForm();
    // The grid needs the focus and a chosen column before editor mode can show the in-place
    // editor.
    grid->SetFocus();
    grid->SetCol(1);
    grid->SetEditorMode(true);
    // The first lookup only requires some tool button under the viewport. The loop then picks the
    // one whose text is "...".
    auto* button = Viewport()->findChild<QToolButton*>(QString(), Qt::FindChildrenRecursively);
    QToolButton* editButton = nullptr;
    for (QToolButton* b : Viewport()->findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("...")) editButton = b;
    ASSERT_NE(button, nullptr);
    ASSERT_NE(editButton, nullptr);
    EXPECT_FALSE(editButton->isVisible()) << "column 1 has no edit button";
    grid->SetCol(0); // moving ends the edit
    EXPECT_FALSE(grid->EditorShowing());
    // Column 0 has the edit button, so the editor now shows it.
    grid->SetEditorMode(true);
    EXPECT_TRUE(editButton->isVisible());
    QTest::mouseClick(editButton, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Ctrl+Return in the editor counts as a second button click.
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
}

TEST_F(AlignGridTest, ThePickListFillsTheCell) {
    // The two entries are separated by CR LF. The trailing line break adds no third entry, as the
    // count of 2 shows.
    grid->ColPickList(4)->SetText(UiText("1.系统用户\r\n5.Portal用户\r\n"));
    ShowForm();
    grid->SetFocus();
    grid->SetCol(4);
    grid->SetEditorMode(true);
    auto* list = Viewport()->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("5.Portal用户"));
    // Alt+Down opens the list. Down then moves to the second entry, and Return takes it: the list
    // closes and cell (4,1) is written, going once through OnSetEditText.
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->isVisible());
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(grid->Cells(4, 1), UiText("5.Portal用户"));
    EXPECT_EQ(log, (std::vector<std::string>{"set 4,1 " + UiText("5.Portal用户")}));
    EXPECT_TRUE(grid->EditorShowing()) << "the edit goes on";

    // A cell's own list comes before the column's.
    grid->CellPickList(4, 2)->Add("x");
    // Cell (4,2)'s own list is used. Cell (4,1) has none, so the column's 2 entries apply. Column
    // 3 has no list, which gives null.
    EXPECT_EQ(grid->EffectivePickList(4, 2)->Get(0), "x");
    EXPECT_EQ(grid->EffectivePickList(4, 1)->Count(), 2);
    EXPECT_EQ(grid->EffectivePickList(3, 1), nullptr);
}

TEST_F(AlignGridTest, HintsFollowTheCellUnderTheMouse) {
    grid->SetCellHint(0, 1, "receiver");
    grid->SetShowHint(true);
    grid->SetHint("grid");
    // The handler can replace a cell's hint or refuse it: (0,2) gets its own text, and every cell
    // of column 3 is refused.
    grid->OnShowHintCell = TShowHintCellEvent(nullptr, [](TObject*, int col, int row, AnsiString& hint, bool& canShow) {
        if (col == 0 && row == 2) hint = UiText("[F2]系统用户开窗");
        if (col == 3) canShow = false;
    });
    ShowForm();
    // Asks the grid the way the hint machinery would. The cell point is mapped from viewport to
    // grid-widget coordinates, the hint starts as the grid's, and a nonzero result from
    // CM_HINTSHOW means the hint is refused.
    auto hintAt = [&](int col, int row, AnsiString& hint) {
        const TRect r = grid->CellRect(col, row);
        const QPoint point = Viewport()->mapTo(grid->Widget(), QPoint(r.Left + 3, r.Top + 3));
        THintInfo info;
        info.HintControl = grid;
        info.CursorPos = {point.x(), point.y()};
        info.HintStr = grid->Hint();
        const LRESULT refused = grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        hint = info.HintStr;
        return refused == 0;
    };
    AnsiString hint;
    EXPECT_TRUE(hintAt(0, 1, hint));
    EXPECT_EQ(hint, "receiver");
    EXPECT_TRUE(hintAt(0, 2, hint));
    EXPECT_EQ(hint, UiText("[F2]系统用户开窗"));
    EXPECT_TRUE(hintAt(1, 1, hint));
    EXPECT_EQ(hint, "grid") << "a cell without a hint shows the grid's";
    // Column 3 is refused by the handler.
    EXPECT_FALSE(hintAt(3, 1, hint));

    // What the user sees: the tool tip over the cell.
    const TRect r = grid->CellRect(0, 2);
    // A tool-tip event at the same point of (0,2) goes through the viewport's real event path.
    QHelpEvent help(QEvent::ToolTip, QPoint(r.Left + 3, r.Top + 3), Viewport()->mapToGlobal(QPoint(r.Left + 3, r.Top + 3)));
    QApplication::sendEvent(Viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("[F2]系统用户开窗"));
    // Hides the tip so it does not stay up after the test.
    QToolTip::hideText();
}

TEST_F(AlignGridTest, DraggingALineInTheHeaderSizesTheColumn) {
    ShowForm();
    const TRect header = grid->CellRect(0, 0);
    // The press point is on the right edge of header cell 0, which is the line between columns 0
    // and 1.
    const QPoint line(header.Right, header.Top + 5);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, line);
    QTest::mouseMove(Viewport(), line + QPoint(20, 0));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, line + QPoint(20, 0));
    EXPECT_EQ(grid->ColWidths(0), 47 + 20);
    // Column 1 starts at 67 + 1, after the one-pixel grid line.
    EXPECT_EQ(grid->CellRect(1, 1).Left, 47 + 20 + 1);
    EXPECT_EQ(grid->Row(), 1) << "sizing selects nothing";
}

TEST_F(AlignGridTest, SettingsMoveWithRowsAndGoWithThem) {
    grid->SetCellHint(1, 1, "first");
    grid->SetAlignRow(1, taCenter);
    grid->SetRowCount(4);
    // With 4 rows, MoveRow(1, 3) takes row 1's hint and alignment to row 3 and leaves row 1 at the
    // default.
    grid->MoveRow(1, 3);
    EXPECT_EQ(grid->CellHint(1, 3), "first");
    EXPECT_EQ(grid->AlignRow(3), taCenter);
    EXPECT_EQ(grid->AlignRow(1), taLeftJustify);
    // Deleting row 3 drops its settings with it, so a fourth row added again has an empty hint.
    grid->DeleteRow(3);
    grid->SetRowCount(4);
    EXPECT_EQ(grid->CellHint(1, 3), "") << "a row that comes back starts without settings";
}

} // namespace
} // namespace qmx::test
