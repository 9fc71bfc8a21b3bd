/*
 * Exercises the list box control inside a probe window. SetUp builds a 300 by 200 list with five
 * columns, the first two of width zero, and finds it again by name. Fill adds one row per text,
 * with the row's starting index in column 0 and the text in column 2, and Column reads one column
 * back in the current row order. Because column 0 travels with its row, the tests can tell where
 * each row went after a move, a drag or a sort. They also cover selection, header presses, cell
 * painting, the row font and rows supplied on demand by a source.
 */
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>

#include "FrameworkFixture.h"

namespace {

class ListBoxTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The builder is set before the window is fetched on the next line, so the window built
        // there holds the list that ControlNamed then looks up.
        ProbeA::build = [](ProbeA& w) {
            auto& list = w.AddControl<fw::ListBox>("List");
            list.SetBounds(0, 0, 300, 200);
            list.SetColumnCount(5);
            // Two zero widths hide columns 0 and 1, and the rest are shares of the viewport width:
            // on a viewport 280 pixels wide, column 3 would be about 280 * 34 / 100 = 95 pixels.
            list.SetColumnWidths("0,0,33%, 34%, 33%");
            // The texts are split at tabs, so the two leading tabs give the hidden columns empty
            // headings and column 2 is headed "fraction".
            list.SetHeadings("\t\tfraction\tDecimal\tCF");
            list.SetDragReorderRows(true);
        };
        window = &fw::Window::Accessor<ProbeA>();
        list = &window->ControlNamed<fw::ListBox>("List");
    }
    void Fill(const std::vector<std::string>& rows) {
        // Column 0 gets the row's position at the time it was added ("0", "1", ...), and LastIndex
        // names the row just added, so column 2 is set on that row.
        for (size_t k = 0; k < rows.size(); ++k) {
            list->AddRow(std::to_string(k));
            list->SetCell(list->LastIndex(), 2, rows[k]);
        }
    }
    std::vector<std::string> Column(int c) {
        std::vector<std::string> out;
        // Reads rows 0 to ListCount - 1 in their present order; an empty list gives an empty
        // vector.
        for (int r = 0; r < list->ListCount(); ++r) out.push_back(list->Cell(r, c));
        return out;
    }
    ProbeA* window = nullptr;
    fw::ListBox* list = nullptr;
};

}  // namespace

TEST_F(ListBoxTest, HiddenColumnsKeepTheirCellsAndTheOthersShareTheWidth) {
    Fill({"a", "b"});
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_TRUE(list->isColumnHidden(1));
    EXPECT_FALSE(list->isColumnHidden(2));
    EXPECT_EQ(list->Cell(1, 0), "1");
    // Widths are shares of the viewport's width rather than of the 300 given to SetBounds; the
    // tolerance of 1 allows for rounding.
    const int w = list->viewport()->width();
    EXPECT_NEAR(list->ColumnWidthActual(3), w * 34 / 100, 1);
    EXPECT_EQ(list->Heading(2), "fraction");
    EXPECT_EQ(list->Heading(0), "");
    // Doubling the width must share the new viewport width out again rather than keep the old
    // pixel widths.
    list->SetBounds(0, 0, 600, 200);
    EXPECT_NEAR(list->ColumnWidthActual(2), list->viewport()->width() * 33 / 100, 1);
}

TEST_F(ListBoxTest, RowsSelectionAndRemoval) {
    Fill({"x", "y", "z"});
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->LastIndex(), 2);
    // -1 means no row is selected; adding rows selects none.
    EXPECT_EQ(list->ListIndex(), -1);
    int changes = 0;
    list->Change = [&](fw::ListBox&) { ++changes; };
    // Selecting by code fires Change once, as the count of 1 checks.
    list->SetListIndex(1);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(list->Selected(1));
    EXPECT_EQ(changes, 1);
    // Clearing the rows also clears the selection back to -1, and reading any cell afterwards
    // throws std::out_of_range.
    list->DeleteAllRows();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_THROW(list->Cell(0, 0), std::out_of_range);
}

TEST_F(ListBoxTest, ARowMovedByTheUserKeepsItsCells) {
    Fill({"first", "second", "third"});
    // Row 0 is taken out and put in at position 2, so "first", "second", "third" becomes "second",
    // "third", "first", and the moved row ends up selected at its new index.
    list->MoveRow(0, 2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"second", "third", "first"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "0"}));  // the hidden index moved with it
    EXPECT_EQ(list->ListIndex(), 2);
}

TEST_F(ListBoxTest, DraggingARowWithTheMouse) {
    Fill({"first", "second", "third"});
    QWidget* vp = list->viewport();
    // Five pixels into column 2, the first shown column, so the press lands on a cell.
    const int x = list->columnViewportPosition(2) + 5;
    const QPoint from(x, list->rowViewportPosition(0) + 3);
    // Two pixels above the bottom of row 2, which drops the dragged row between "second" and
    // "third" rather than after "third", as the expected order shows.
    const QPoint to(x, list->rowViewportPosition(2) + list->rowHeight(2) - 2);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
    // The move is sent by hand with the left button held, so the viewport sees a drag between the
    // press and the release.
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"second", "first", "third"}));
}

TEST_F(ListBoxTest, HeaderPressTakenByTheProgramSortsNothing) {
    Fill({"b", "c", "a"});
    std::vector<int> pressed;
    // Every header press is reported here, whatever this returns; whether the rows sort is decided
    // by SortColumn.
    list->HeaderPressed = [&](fw::ListBox&, int c) {
        pressed.push_back(c);
        return false;
    };
    // Returning true keeps the list from sorting, so the rows stay b, c, a.
    list->SortColumn = [](fw::ListBox&, int) { return true; };
    list->PressHeader(2);
    EXPECT_EQ(pressed, std::vector<int>{2});
    EXPECT_EQ(Column(2), (std::vector<std::string>{"b", "c", "a"}));
    // Without the program's objection, a click sorts by the column.
    list->SortColumn = nullptr;
    // With no SortColumn handler, the press sorts ascending by the column's texts.
    list->PressHeader(2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"a", "b", "c"}));
    // A click on the heading itself arrives the same way.
    list->SortColumn = [](fw::ListBox&, int) { return true; };
    QHeaderView* header = list->horizontalHeader();
    // A real click on section 3 reports 3, which makes the presses 2, 2, 3.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    EXPECT_EQ(pressed, (std::vector<int>{2, 2, 3}));
}

TEST_F(ListBoxTest, CellBackgroundIsPaintedBeforeTheText) {
    Fill({"approx"});
    std::vector<std::pair<int, int>> asked;
    // The handler paints through g, whose origin is the cell's top left, as the FillRect from (0,
    // 0) shows. It may be asked for rows past the last one, which it declines.
    list->CellBackgroundPaint = [&](fw::ListBox& l, fw::Graphics& g, int row, int column) {
        asked.emplace_back(row, column);
        if (row > l.ListCount() - 1) return false;
        if (column == 3) {
            g.SetForeColor(fw::Color(255, 150, 150));
            g.FillRect(0, 0, g.Width(), g.Height());
        }
        return false;
    };
    const QImage img = fw::test::Grab(*list);
    // The sample point lies 3 pixels inside the right and top edges of row 0's cell in column 3.
    // It is mapped from the viewport to the list because the grab covers the whole list.
    const QPoint inCell = list->viewport()->mapTo(
        list, QPoint(list->columnViewportPosition(3) + list->columnWidth(3) - 3, list->rowViewportPosition(0) + 3));
    EXPECT_EQ(QColor(img.pixel(inCell)), QColor(255, 150, 150));
    const QPoint other = list->viewport()->mapTo(
        list, QPoint(list->columnViewportPosition(4) + list->columnWidth(4) - 3, list->rowViewportPosition(0) + 3));
    EXPECT_NE(QColor(img.pixel(other)), QColor(255, 150, 150));
    EXPECT_FALSE(asked.empty());
}

TEST_F(ListBoxTest, ABackgroundPaintedByTheHandlerIsLeftAsItIs) {
    // Returning true says the handler painted the background: the list puts
    // none of its own (nor its selection highlight) over it; false leaves the
    // list's own painting on top.
    Fill({"first", "second"});
    list->SetListIndex(0);  // row 0 selected: its highlight would cover the cell
    // The same cell is grabbed with the handler returning true, then false; only true must leave
    // the green visible on the selected row.
    for (bool handled : {true, false}) {
        SCOPED_TRACE(handled);
        list->CellBackgroundPaint = [handled](fw::ListBox&, fw::Graphics& g, int, int column) {
            if (column != 3) return false;
            g.SetForeColor(fw::Color(0, 160, 0));
            g.FillRect(0, 0, g.Width(), g.Height());
            return handled;
        };
        const QImage img = fw::test::Grab(*list);
        const QPoint inCell = list->viewport()->mapTo(
            list, QPoint(list->columnViewportPosition(3) + list->columnWidth(3) - 3, list->rowViewportPosition(0) + 3));
        EXPECT_EQ(QColor(img.pixel(inCell)) == QColor(0, 160, 0), handled);
    }
}

TEST_F(ListBoxTest, FontAndSizeOfTheRows) {
    Fill({"a"});
    list->SetTextFont("System");
    list->SetTextSize(18);
    EXPECT_EQ(list->font().pixelSize(), 18);
    EXPECT_EQ(list->TextSize(), 18);
    // The row height must grow with the text, to at least the 18 pixels asked for.
    EXPECT_GE(list->rowHeight(0), 18);
}

TEST_F(ListBoxTest, RowsFromASourceAreAskedForOnlyWhenShownOrRead) {
    int64_t asked = 0;
    // The source is called once per cell, with the row as a 64-bit number; asked counts each call.
    list->SetRowSource(100000, [&](int64_t row, int column) {
        ++asked;
        return "r" + std::to_string(row) + "c" + std::to_string(column);
    });
    EXPECT_EQ(list->ListCount(), 100000);
    EXPECT_EQ(list->LastIndex(), 99999);
    // Setting the source reads no cell: the count and the last index come from the 100000 alone.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(list->isColumnHidden(0)) << "the columns keep their widths";
    EXPECT_NEAR(list->ColumnWidthActual(3), list->viewport()->width() * 34 / 100, 1);
    const QImage img = fw::test::Grab(*list);
    EXPECT_GT(asked, 0);
    // A grab paints only the visible rows, so far fewer than all the rows are asked for.
    EXPECT_LT(asked, 1000) << "only the rows in sight are asked for";
    // Reading a cell far below the view asks the source for that row only: row 99999, column 3
    // gives "r99999c3".
    EXPECT_EQ(list->Cell(99999, 3), "r99999c3");
    list->DeleteAllRows();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_THROW(list->Cell(0, 0), std::out_of_range);
}

TEST_F(ListBoxTest, RowsFromASourceMoveSortAndTakeTextsLikeOwnRows) {
    const std::vector<std::string> names{"b", "c", "a"};
    list->SetRowSource(3, [&](int64_t row, int column) {
        return column == 2 ? names[static_cast<size_t>(row)] : std::to_string(row);
    });
    // Moving source rows reorders positions only: source rows 1, 2, 0 now show "c", "a", "b", and
    // the moved row is selected at index 2.
    list->MoveRow(0, 2);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_EQ(list->ListIndex(), 2);
    list->PressHeader(2);  // no handler objects: sorted by the column's texts
    // Sorting "c", "a", "b" gives "a" (source row 2), "b" (row 0), "c" (row 1); the selected row,
    // source row 0, moves from index 2 to 1.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"2", "0", "1"}));
    EXPECT_EQ(list->ListIndex(), 1) << "the selection stays on its row";
    // A text set on shown row 0 (source row 2) replaces what the source gives for that cell and
    // leaves the order as it is.
    list->SetCell(0, 2, "z");
    EXPECT_EQ(Column(2), (std::vector<std::string>{"z", "b", "c"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"2", "0", "1"}));
}
