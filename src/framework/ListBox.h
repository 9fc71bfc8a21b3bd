// A list of rows and columns with a heading row.
//
// Column widths are given as a list ("0,0,33%, 34%, 33%"): pixels, percents
// of the list's width or "*" for a share of the rest; a column of width 0 is
// hidden but keeps its cells. The user can select one row, drag a row to
// another place (MoveRow does the same from code) and resize columns. A
// click on a heading raises HeaderPressed; unless that returns true and
// unless SortColumn returns true, the rows are then sorted by that column's
// text. CellBackgroundPaint draws a cell's background before its text.
//
// Rows hold their own texts (AddRow, SetCell), or take them from a source
// the program gives (SetRowSource): a list of many rows then keeps no text
// of them and asks for a cell's text only when it is shown or read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QTableView>

#include "Color.h"
#include "Control.h"
#include "ControlWidget.h"
#include "Graphics.h"

namespace fw {

namespace detail {
class ListRows;
}

class ListBox : public detail::ControlWidget<QTableView> {
public:
    ListBox();
    ~ListBox() override;

    int ColumnCount() const;
    void SetColumnCount(int n);
    void SetColumnWidths(const std::string& widths);
    const std::string& ColumnWidths() const { return widths_; }
    // The width a column has now, in pixels.
    int ColumnWidthActual(int column) const { return columnWidth(column); }
    void SetHasHeading(bool b);
    std::string Heading(int column) const;
    void SetHeading(int column, const std::string& text);
    // All headings at once, separated by tabs.
    void SetHeadings(const std::string& tabSeparated);
    void SetColumnSortDirection(int column, int direction);

    // Adds a row at the end with text in column 0 and returns its number.
    int AddRow(const std::string& column0 = {});
    int AddRow(const std::vector<std::string>& cells);
    void InsertRow(int row, const std::string& column0 = {});
    void RemoveRow(int row);
    void DeleteAllRows();
    // Replaces every row by count rows whose texts cell(k, column) gives for
    // the row made k-th here, wherever it stands later (after MoveRow or a
    // sort), each time the cell is shown or read.
    using CellSource = std::function<std::string(int64_t row, int column)>;
    void SetRowSource(int64_t count, CellSource cell);
    int ListCount() const;
    int LastIndex() const { return lastIndex_; }
    std::string Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);
    // The selected row, or -1.
    int ListIndex() const;
    void SetListIndex(int row);
    bool Selected(int row) const;
    // What a user's drag of a row does: the row is taken out and put back
    // so that it ends at position to.
    void MoveRow(int from, int to);
    // What a click on a heading does.
    void PressHeader(int column);

    void SetTextFont(const std::string& name);
    const std::string& TextFont() const { return font_; }
    void SetTextSize(double size);
    double TextSize() const { return size_; }
    void SetGridLines(bool b) { setShowGrid(b); }
    void SetBorder(bool b) { setFrameShape(b ? QFrame::StyledPanel : QFrame::NoFrame); }
    void SetScrollBars(bool horizontal, bool vertical);
    void SetDragReorderRows(bool b) { dragRows_ = b; }
    void SetColumnsResizable(bool b);

    // Returns true when it has painted the background itself (the list then
    // paints none of its own below the text).
    std::function<bool(ListBox&, Graphics& g, int row, int column)> CellBackgroundPaint;
    std::function<bool(ListBox&, int column)> SortColumn;
    std::function<bool(ListBox&, int column)> HeaderPressed;
    std::function<void(ListBox&)> Change;  // the selection changed
    std::function<bool(ListBox&, int x, int y)> MouseDown;
    std::function<bool(ListBox&, const std::string& key)> KeyDown;

    // For the cell painter.
    bool PaintCellBackground(QPainter& p, const QRect& r, int row, int column);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void ApplyWidths();
    void ApplyFont();
    void CheckCell(int row, int column) const;

    detail::ListRows* rows_;
    std::string widths_;
    std::string font_ = "System";
    double size_ = 0;
    int lastIndex_ = -1;
    bool dragRows_ = false;
    int dragFrom_ = -1;
    QPoint dragStart_;
    bool dragging_ = false;
    int dropRow_ = -1;
    bool suppressChange_ = false;
};

}  // namespace fw
