/*
 * Implements a table-view list box with whole-row single selection over a detail::ListRows model,
 * whose rows either hold their own texts or are read through a cell source by an id. CellPainter
 * lets a CellBackgroundPaint handler paint a cell's background before the text is drawn on it.
 * Column widths come from a comma-separated spec that is applied again on every resize. A header
 * click runs HeaderPressed, then SortColumn, and if neither handles it, a stable sort of its own.
 * A row drag is tracked from mouse press through move to release, drawing a drop line along the
 * way, and ends in MoveRow.
 */
#include "ListBox.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QApplication>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "Keys.h"
#include "QtText.h"

namespace fw {

using detail::Q;
using detail::S;

namespace {

// When PaintCellBackground returns false the default painting runs; otherwise the item is drawn
// again without background brush or selected state, so the handler's background stays visible
// under the text.
class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(ListBox* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        DispatchVoid([&] {
            if (!list_->PaintCellBackground(*p, opt.rect, index.row(), index.column())) {
                QStyledItemDelegate::paint(p, opt, index);
                return;
            }
            // The handler painted the background: the text goes on it, without
            // the list's own background or selection highlight over it.
            QStyleOptionViewItem o(opt);
            // The option handed to paint does not yet carry the cell's text and font;
            // initStyleOption fills them from the model before the brush and selection are
            // cleared.
            initStyleOption(&o, index);
            o.backgroundBrush = Qt::NoBrush;
            o.state &= ~QStyle::State_Selected;
            const QWidget* w = o.widget;
            // Without a widget in the option, the application's style draws the item.
            QStyle* style = w ? w->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        }, list_->Window());
    }

private:
    ListBox* list_;
};

// Only spaces and tabs are stripped; an all-blank text becomes empty.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

namespace detail {

// The rows of a list box: each row either holds its texts or is known to the
// program's cell source by the number it was made with.
class ListRows : public QAbstractTableModel {
public:
    explicit ListRows(ListBox* list) : QAbstractTableModel(list), list_(list) {}

    struct Row {
        int64_t id = -1;  // asked of the source when 0 or more
        std::vector<QString> cells;  // the row's own texts
    };

    // The model is a flat table: a valid parent has no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : columns_; }
    // The toolkit reads the cells to show them: a cell that cannot be read
    // is told as a paint that failed is, once, and shows empty.
    QVariant data(const QModelIndex& index, int role) const override {
        // Only the display and edit roles have data. A source row asks source_ with its id and
        // column, and a row with no source reads as empty.
        return Dispatch(QVariant(), [&]() -> QVariant {
            if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
            const Row& r = rows_[static_cast<size_t>(index.row())];
            if (r.id >= 0) return Q(source_ ? source_(r.id, index.column()) : std::string());
            return Own(r, index.column());
        }, list_->Window());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_) return {};
        return headings_[static_cast<size_t>(section)];
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // Resolves a cell the same way data does, but as a std::string and without Dispatch.
    std::string Text(int row, int column) const {
        const Row& r = rows_[static_cast<size_t>(row)];
        if (r.id >= 0) return source_ ? source_(r.id, column) : std::string();
        return S(Own(r, column));
    }
    void SetText(int row, int column, const QString& text) {
        Row& r = rows_[static_cast<size_t>(row)];
        // The id is cleared only after every column has been copied, since Text reads through the
        // id while r.id is still 0 or more.
        if (r.id >= 0) {  // the row takes its texts over from the source
            for (int c = 0; c < columns_; ++c) Own(r, c) = Q(Text(row, c));
            r.id = -1;
        }
        Own(r, column) = text;
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i);
    }

    // The whole model is reset because the column count changes; existing headings are kept, and
    // new ones start empty.
    void SetColumns(int n) {
        beginResetModel();
        columns_ = n;
        headings_.resize(static_cast<size_t>(n));
        endResetModel();
    }
    QString Heading(int column) const { return headings_[static_cast<size_t>(column)]; }
    void SetHeading(int column, const QString& text) {
        headings_[static_cast<size_t>(column)] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    // A new row holds only column 0; the other cells are created by Own when they are first
    // written.
    void Insert(int row, const QString& column0) {
        beginInsertRows(QModelIndex(), row, row);
        Row r;
        r.cells.push_back(column0);
        rows_.insert(rows_.begin() + row, std::move(r));
        endInsertRows();
    }
    void Remove(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }
    // Each row's id is its index at reset, so the source is asked with 0 to count-1; a negative
    // count gives an empty list. Ids move with their rows, so a sorted row still asks with its
    // original id.
    void Reset(int64_t count, ListBox::CellSource source) {
        beginResetModel();
        rows_.clear();
        rows_.shrink_to_fit();
        source_ = std::move(source);
        rows_.resize(static_cast<size_t>(std::max<int64_t>(0, count)));
        for (size_t k = 0; k < rows_.size(); ++k) rows_[k].id = static_cast<int64_t>(k);
        endResetModel();
    }
    void Move(int from, int to) {
        // Qt's destination is the row before which to insert, counted before the move; moving from
        // 1 to 3 passes 4.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        Row r = std::move(rows_[static_cast<size_t>(from)]);
        rows_.erase(rows_.begin() + from);
        rows_.insert(rows_.begin() + to, std::move(r));
        endMoveRows();
    }
    // Orders the rows by the texts of column (stable: equal texts keep
    // their order), keeping the selection on its row.
    void SortBy(int column, Qt::SortOrder order) {
        // Keys are read once per row and compared as QStrings, so the order is by character code
        // and case-sensitive.
        const int n = rowCount();
        std::vector<QString> keys(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) keys[static_cast<size_t>(r)] = Q(Text(r, column));
        std::vector<int> byKey(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) byKey[static_cast<size_t>(r)] = r;
        std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
            const QString& ka = keys[static_cast<size_t>(a)];
            const QString& kb = keys[static_cast<size_t>(b)];
            return order == Qt::AscendingOrder ? ka < kb : kb < ka;
        });
        // placeOf maps each old row to its new place: with byKey [2,0,1], row 2 goes to 0, row 0
        // to 1 and row 1 to 2. Persistent indexes, the selection among them, are moved by that map
        // between the two layout signals.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<Row> sorted;
        sorted.reserve(rows_.size());
        std::vector<int> placeOf(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            sorted.push_back(std::move(rows_[static_cast<size_t>(byKey[static_cast<size_t>(k)])]));
            placeOf[static_cast<size_t>(byKey[static_cast<size_t>(k)])] = k;
        }
        rows_ = std::move(sorted);
        for (const QModelIndex& p : persistentIndexList())
            changePersistentIndex(p, index(placeOf[static_cast<size_t>(p.row())], p.column()));
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    // A missing cell reads as empty without growing the row.
    static QString Own(const Row& r, int column) {
        return static_cast<size_t>(column) < r.cells.size() ? r.cells[static_cast<size_t>(column)] : QString();
    }
    // The row grows to columns_ cells so any column below columns_ can be written.
    QString& Own(Row& r, int column) {
        if (r.cells.size() < static_cast<size_t>(columns_)) r.cells.resize(static_cast<size_t>(columns_));
        return r.cells[static_cast<size_t>(column)];
    }

    ListBox* list_;
    // headings_ always has columns_ entries; both start at one.
    int columns_ = 1;
    std::vector<QString> headings_{QString()};
    std::vector<Row> rows_;
    ListBox::CellSource source_;
};

}  // namespace detail

// The model is parented to the list. The view's own sorting stays off because header clicks go
// through PressHeader, and editing is off because cells change only through SetCell.
ListBox::ListBox() : rows_(new detail::ListRows(this)) {
    setModel(rows_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new CellPainter(this));
    SetColumnCount(1);
    ApplyFont();
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { DispatchVoid([&] { PressHeader(column); }); });
    // suppressChange_ holds Change back while MoveRow moves a row.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!suppressChange_ && Change) Fire([this] { Change(*this); });
    });
}

// The connected lambdas capture this, so they are disconnected before the view's base parts are
// torn down.
ListBox::~ListBox() {
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    if (selectionModel()) QObject::disconnect(selectionModel(), nullptr, this, nullptr);
    QObject::disconnect(horizontalHeader(), nullptr, this, nullptr);
}

// A count of 0 or less becomes one column.
void ListBox::SetColumnCount(int n) {
    rows_->SetColumns(std::max(1, n));
    ApplyWidths();
}

int ListBox::ColumnCount() const { return rows_->columnCount(); }
int ListBox::ListCount() const { return rows_->rowCount(); }

void ListBox::SetColumnWidths(const std::string& widths) {
    widths_ = widths;
    ApplyWidths();
}

// Each column's token is a pixel count, a percent of the viewport width, or a star share of what
// is left. Missing tokens count as "*". With "100, 25%, *, 2*" and a width of 400: 100, then
// floor(25*400/100) = 100, leaving 200 for 3 shares, so floor(200/3) = 66 and floor(400/3) = 133.
void ListBox::ApplyWidths() {
    const int n = ColumnCount();
    const int avail = std::max(0, viewport()->width());
    std::vector<std::string> tokens;
    size_t start = 0;
    // An empty spec gives no tokens, so every column is a "*" and the width is shared evenly.
    while (start <= widths_.size() && !widths_.empty()) {
        const size_t comma = widths_.find(',', start);
        tokens.push_back(Trim(widths_.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::vector<double> px(static_cast<size_t>(n), -1);
    double stars = 0, used = 0;
    std::vector<double> starShare(static_cast<size_t>(n), 0);
    for (int c = 0; c < n; ++c) {
        const std::string t = c < static_cast<int>(tokens.size()) ? tokens[static_cast<size_t>(c)] : "*";
        if (t.empty() || t.back() == '*') {
            // A bare "*" or an empty token is share 1; "2*" is read by atof as 2; "0*" is share 0.
            const double share = t.size() > 1 ? std::max(0.0, std::atof(t.c_str())) : 1.0;
            starShare[static_cast<size_t>(c)] = share;
            stars += share;
        } else if (t.back() == '%') {
            px[static_cast<size_t>(c)] = std::floor(std::atof(t.c_str()) * avail / 100.0);
        } else {
            px[static_cast<size_t>(c)] = std::max(0.0, std::atof(t.c_str()));
        }
        if (px[static_cast<size_t>(c)] >= 0) used += px[static_cast<size_t>(c)];
    }
    const double rest = std::max(0.0, avail - used);
    for (int c = 0; c < n; ++c) {
        auto i = static_cast<size_t>(c);
        // Star columns still hold -1 from the first pass; with no stars they get 0.
        if (px[i] < 0) px[i] = stars > 0 ? std::floor(rest * starShare[i] / stars) : 0;
        const int w = static_cast<int>(px[i]);
        // A column of width 0, including one whose token is not a number, is hidden and keeps its
        // old width.
        setColumnHidden(c, w == 0);
        if (w > 0) setColumnWidth(c, w);
    }
}

void ListBox::SetHasHeading(bool b) { horizontalHeader()->setVisible(b); }

std::string ListBox::Heading(int column) const {
    return column >= 0 && column < ColumnCount() ? S(rows_->Heading(column)) : std::string();
}

void ListBox::SetHeading(int column, const std::string& text) {
    if (column < 0 || column >= ColumnCount()) throw std::out_of_range("no such column");
    rows_->SetHeading(column, Q(text));
}

void ListBox::SetHeadings(const std::string& tabSeparated) {
    const QStringList parts = Q(tabSeparated).split(QChar('\t'));
    // Headings with no part are cleared; parts beyond the column count are ignored.
    for (int c = 0; c < ColumnCount(); ++c) rows_->SetHeading(c, c < parts.size() ? parts[c] : QString());
}

void ListBox::SetColumnSortDirection(int, int) {}

// Throws out_of_range for any row or column outside the list.
void ListBox::CheckCell(int row, int column) const {
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount())
        throw std::out_of_range("no such cell: row " + std::to_string(row) + ", column " + std::to_string(column));
}

int ListBox::AddRow(const std::string& column0) {
    const int r = ListCount();
    rows_->Insert(r, Q(column0));
    lastIndex_ = r;
    return r;
}

// Cells beyond the column count are dropped, and each cell written emits its own dataChanged.
int ListBox::AddRow(const std::vector<std::string>& cells) {
    const int r = AddRow(cells.empty() ? std::string() : cells[0]);
    for (size_t c = 1; c < cells.size() && static_cast<int>(c) < ColumnCount(); ++c)
        rows_->SetText(r, static_cast<int>(c), Q(cells[c]));
    return r;
}

// Unlike RemoveRow, an out-of-range row is clamped, so it inserts at the start or the end.
void ListBox::InsertRow(int row, const std::string& column0) {
    row = std::clamp(row, 0, ListCount());
    rows_->Insert(row, Q(column0));
    lastIndex_ = row;
}

void ListBox::RemoveRow(int row) {
    if (row < 0 || row >= ListCount()) throw std::out_of_range("no such row");
    rows_->Remove(row);
}

void ListBox::DeleteAllRows() {
    rows_->Reset(0, nullptr);
    lastIndex_ = -1;
}

// lastIndex_ is the last row, or -1 when count is 0 or less.
void ListBox::SetRowSource(int64_t count, CellSource cell) {
    rows_->Reset(count, std::move(cell));
    lastIndex_ = ListCount() - 1;
}

std::string ListBox::Cell(int row, int column) const {
    CheckCell(row, column);
    return rows_->Text(row, column);
}

void ListBox::SetCell(int row, int column, const std::string& text) {
    CheckCell(row, column);
    rows_->SetText(row, column, Q(text));
}

// With single selection there is at most one selected row; -1 when none.
int ListBox::ListIndex() const {
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::SetListIndex(int row) {
    if (row < 0 || row >= ListCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

bool ListBox::Selected(int row) const {
    return row >= 0 && row < ListCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

// to is clamped to the last row. Change is held back while the row moves; selecting it afterwards
// can still fire Change.
void ListBox::MoveRow(int from, int to) {
    const int n = ListCount();
    if (from < 0 || from >= n) return;
    to = std::clamp(to, 0, n - 1);
    if (from == to) return;
    suppressChange_ = true;
    rows_->Move(from, to);
    suppressChange_ = false;
    selectRow(to);
}

// A HeaderPressed or SortColumn returning true stops the chain, and Live() is checked again after
// each handler. Otherwise a click on the column already sorted ascending sorts it descending, and
// any other click sorts ascending: two clicks on column 2 give ascending, then descending.
void ListBox::PressHeader(int column) {
    if (!Live() || column < 0 || column >= ColumnCount()) return;
    if (HeaderPressed && FireBool([&] { return HeaderPressed(*this, column); })) return;
    if (!Live()) return;
    if (SortColumn && FireBool([&] { return SortColumn(*this, column); })) return;
    if (!Live()) return;
    const Qt::SortOrder order = horizontalHeader()->sortIndicatorSection() == column &&
                                        horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    horizontalHeader()->setSortIndicator(column, order);
    rows_->SortBy(column, order);
}

void ListBox::SetTextFont(const std::string& name) {
    font_ = name;
    ApplyFont();
}

void ListBox::SetTextSize(double size) {
    size_ = size;
    ApplyFont();
}

// Rows are as tall as the font's line height plus 6.
void ListBox::ApplyFont() {
    setFont(ResolveFont(font_, size_));
    // Every row takes the default height: none keeps a height of its own.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
}

void ListBox::SetScrollBars(bool horizontal, bool vertical) {
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ListBox::SetColumnsResizable(bool b) {
    horizontalHeader()->setSectionResizeMode(b ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool ListBox::PaintCellBackground(QPainter& p, const QRect& r, int row, int column) {
    if (!CellBackgroundPaint || !Live()) return false;
    p.save();
    const bool handled = Dispatch(false, [&] {
        p.translate(r.topLeft());
        p.setClipRect(0, 0, r.width(), r.height());
        Graphics g(p, r.width(), r.height());
        return CellBackgroundPaint(*this, g, row, column);
    }, Window());
    p.restore();
    return handled;
}

// Percent and star widths depend on the viewport width, so they are recomputed after the base
// resize.
void ListBox::resizeEvent(QResizeEvent* e) {
    DispatchVoid([&] {
        QTableView::resizeEvent(e);
        ApplyWidths();
    });
}

// A MouseDown returning true consumes the press before selection. Only a left-button press with
// dragRows_ set records the row under it (rowAt gives -1 below the last row).
void ListBox::mousePressEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        const QPoint pos = e->position().toPoint();
        if (MouseDown && FireBool([&] { return MouseDown(*this, pos.x(), pos.y()); })) {
            e->accept();
            return;
        }
        QTableView::mousePressEvent(e);
        dragFrom_ = (dragRows_ && e->button() == Qt::LeftButton) ? rowAt(pos.y()) : -1;
        dragStart_ = pos;
        dragging_ = false;
    });
}

void ListBox::mouseMoveEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        const QPoint pos = e->position().toPoint();
        if (dragFrom_ >= 0 && (e->buttons() & Qt::LeftButton)) {
            // A drag starts once the pointer has moved the platform's drag distance. dropRow_ is
            // the row under the pointer, or ListCount() below the last row to drop at the end.
            if (!dragging_ && (pos - dragStart_).manhattanLength() >= QApplication::startDragDistance()) dragging_ = true;
            if (dragging_) {
                const int r = rowAt(pos.y());
                dropRow_ = r < 0 ? ListCount() : r;
                viewport()->update();
                e->accept();
                // While dragging, the base class never sees the move, so the selection does not
                // follow the pointer.
                return;
            }
        }
        QTableView::mouseMoveEvent(e);
    });
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        if (dragging_) {
            const int from = dragFrom_;
            int to = dropRow_;
            dragging_ = false;
            dragFrom_ = -1;
            dropRow_ = -1;
            // dropRow_ is the gap before which the row goes, and removing from shifts the rows
            // below it up by one: from 1 dropped on row 4 becomes to 3.
            if (to > from) --to;
            MoveRow(from, to);
            viewport()->update();
            e->accept();
            return;
        }
        // A release with no drag clears any recorded press row.
        dragFrom_ = -1;
        QTableView::mouseReleaseEvent(e);
    });
}

void ListBox::paintEvent(QPaintEvent* e) {
    DispatchVoid([&] {
        QTableView::paintEvent(e);
        if (!dragging_ || dropRow_ < 0) return;
        QPainter p(viewport());
        const int n = ListCount();
        // The line sits at the top of the drop row, or at the bottom of the last row when dropping
        // at the end.
        const int y = dropRow_ < n ? rowViewportPosition(dropRow_)
                                   : (n > 0 ? rowViewportPosition(n - 1) + rowHeight(n - 1) : 0);
        p.setPen(QPen(palette().highlight().color(), 2));
        p.drawLine(0, y, viewport()->width(), y);
    }, Window());
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    DispatchVoid([&] {
        const std::string key = KeyText(*e);
        // Keys with empty text, such as a modifier alone, never reach KeyDown; a KeyDown returning
        // true consumes the key.
        if (!key.empty() && KeyDown && FireBool([&] { return KeyDown(*this, key); })) {
            e->accept();
            return;
        }
        QTableView::keyPressEvent(e);
    });
}


}  // namespace fw
