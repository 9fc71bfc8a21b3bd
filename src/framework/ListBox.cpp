#include "ListBox.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QApplication>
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

class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(ListBox* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        if (!list_->PaintCellBackground(*p, opt.rect, index.row(), index.column())) {
            QStyledItemDelegate::paint(p, opt, index);
            return;
        }
        // The handler painted the background: the text goes on it, without
        // the list's own background or selection highlight over it.
        QStyleOptionViewItem o(opt);
        initStyleOption(&o, index);
        o.backgroundBrush = Qt::NoBrush;
        o.state &= ~QStyle::State_Selected;
        const QWidget* w = o.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    }

private:
    ListBox* list_;
};

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

ListBox::ListBox() {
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
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { PressHeader(column); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!suppressChange_ && Change) Fire([this] { Change(*this); });
    });
}

ListBox::~ListBox() {
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    if (selectionModel()) QObject::disconnect(selectionModel(), nullptr, this, nullptr);
    QObject::disconnect(horizontalHeader(), nullptr, this, nullptr);
}

void ListBox::SetColumnCount(int n) {
    setColumnCount(std::max(1, n));
    for (int c = 0; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    }
    ApplyWidths();
}

void ListBox::SetColumnWidths(const std::string& widths) {
    widths_ = widths;
    ApplyWidths();
}

void ListBox::ApplyWidths() {
    const int n = columnCount();
    const int avail = std::max(0, viewport()->width());
    std::vector<std::string> tokens;
    size_t start = 0;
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
        if (px[i] < 0) px[i] = stars > 0 ? std::floor(rest * starShare[i] / stars) : 0;
        const int w = static_cast<int>(px[i]);
        setColumnHidden(c, w == 0);
        if (w > 0) setColumnWidth(c, w);
    }
}

void ListBox::SetHasHeading(bool b) { horizontalHeader()->setVisible(b); }

std::string ListBox::Heading(int column) const {
    auto* item = horizontalHeaderItem(column);
    return item ? S(item->text()) : std::string();
}

void ListBox::SetHeading(int column, const std::string& text) {
    if (column < 0 || column >= columnCount()) throw std::out_of_range("no such column");
    horizontalHeaderItem(column)->setText(Q(text));
}

void ListBox::SetHeadings(const std::string& tabSeparated) {
    const QStringList parts = Q(tabSeparated).split(QChar('\t'));
    for (int c = 0; c < columnCount(); ++c) horizontalHeaderItem(c)->setText(c < parts.size() ? parts[c] : QString());
}

void ListBox::SetColumnSortDirection(int, int) {}

QTableWidgetItem* ListBox::ItemAt(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw std::out_of_range("no such cell: row " + std::to_string(row) + ", column " + std::to_string(column));
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem();
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(row, column, it);
    }
    return it;
}

int ListBox::AddRow(const std::string& column0) {
    const int r = rowCount();
    insertRow(r);
    ItemAt(r, 0)->setText(Q(column0));
    lastIndex_ = r;
    return r;
}

int ListBox::AddRow(const std::vector<std::string>& cells) {
    const int r = AddRow(cells.empty() ? std::string() : cells[0]);
    for (size_t c = 1; c < cells.size() && static_cast<int>(c) < columnCount(); ++c)
        ItemAt(r, static_cast<int>(c))->setText(Q(cells[c]));
    return r;
}

void ListBox::InsertRow(int row, const std::string& column0) {
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    ItemAt(row, 0)->setText(Q(column0));
    lastIndex_ = row;
}

void ListBox::RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) throw std::out_of_range("no such row");
    removeRow(row);
}

void ListBox::DeleteAllRows() {
    setRowCount(0);
    lastIndex_ = -1;
}

std::string ListBox::Cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw std::out_of_range("no such cell: row " + std::to_string(row) + ", column " + std::to_string(column));
    const QTableWidgetItem* it = item(row, column);
    return it ? S(it->text()) : std::string();
}

void ListBox::SetCell(int row, int column, const std::string& text) { ItemAt(row, column)->setText(Q(text)); }

int ListBox::ListIndex() const {
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::SetListIndex(int row) {
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

bool ListBox::Selected(int row) const {
    return row >= 0 && row < rowCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

void ListBox::MoveRow(int from, int to) {
    const int n = rowCount();
    if (from < 0 || from >= n) return;
    to = std::clamp(to, 0, n - 1);
    if (from == to) return;
    std::vector<QTableWidgetItem*> items;
    for (int c = 0; c < columnCount(); ++c) items.push_back(takeItem(from, c));
    suppressChange_ = true;
    removeRow(from);
    insertRow(to);
    for (int c = 0; c < columnCount(); ++c) {
        if (items[static_cast<size_t>(c)]) setItem(to, c, items[static_cast<size_t>(c)]);
    }
    suppressChange_ = false;
    selectRow(to);
}

void ListBox::PressHeader(int column) {
    if (!Live() || column < 0 || column >= columnCount()) return;
    if (HeaderPressed && FireBool([&] { return HeaderPressed(*this, column); })) return;
    if (!Live()) return;
    if (SortColumn && FireBool([&] { return SortColumn(*this, column); })) return;
    if (!Live()) return;
    const Qt::SortOrder order = horizontalHeader()->sortIndicatorSection() == column &&
                                        horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    horizontalHeader()->setSortIndicator(column, order);
    sortItems(column, order);
}

void ListBox::SetTextFont(const std::string& name) {
    font_ = name;
    ApplyFont();
}

void ListBox::SetTextSize(double size) {
    size_ = size;
    ApplyFont();
}

void ListBox::ApplyFont() {
    setFont(ResolveFont(font_, size_));
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, verticalHeader()->defaultSectionSize());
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
    UseScope use(*this);
    p.save();
    p.translate(r.topLeft());
    p.setClipRect(0, 0, r.width(), r.height());
    Graphics g(p, r.width(), r.height());
    const bool handled =
        Dispatch(false, [&] { return CellBackgroundPaint(*this, g, row, column); }, Window());
    p.restore();
    return handled;
}

bool ListBox::viewportEvent(QEvent* e) {
    UseScope use(*this);  // the cells' events come by the viewport
    return QTableWidget::viewportEvent(e);
}

void ListBox::resizeEvent(QResizeEvent* e) {
    QTableWidget::resizeEvent(e);
    ApplyWidths();
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (MouseDown && FireBool([&] { return MouseDown(*this, pos.x(), pos.y()); })) {
        e->accept();
        return;
    }
    QTableWidget::mousePressEvent(e);
    dragFrom_ = (dragRows_ && e->button() == Qt::LeftButton) ? rowAt(pos.y()) : -1;
    dragStart_ = pos;
    dragging_ = false;
}

void ListBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (dragFrom_ >= 0 && (e->buttons() & Qt::LeftButton)) {
        if (!dragging_ && (pos - dragStart_).manhattanLength() >= QApplication::startDragDistance()) dragging_ = true;
        if (dragging_) {
            const int r = rowAt(pos.y());
            dropRow_ = r < 0 ? rowCount() : r;
            viewport()->update();
            e->accept();
            return;
        }
    }
    QTableWidget::mouseMoveEvent(e);
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_) {
        const int from = dragFrom_;
        int to = dropRow_;
        dragging_ = false;
        dragFrom_ = -1;
        dropRow_ = -1;
        if (to > from) --to;
        MoveRow(from, to);
        viewport()->update();
        e->accept();
        return;
    }
    dragFrom_ = -1;
    QTableWidget::mouseReleaseEvent(e);
}

void ListBox::paintEvent(QPaintEvent* e) {
    QTableWidget::paintEvent(e);
    if (!dragging_ || dropRow_ < 0) return;
    QPainter p(viewport());
    const int y = dropRow_ < rowCount() ? rowViewportPosition(dropRow_)
                                         : (rowCount() > 0 ? rowViewportPosition(rowCount() - 1) +
                                                                 rowHeight(rowCount() - 1)
                                                           : 0);
    p.setPen(QPen(palette().highlight().color(), 2));
    p.drawLine(0, y, viewport()->width(), y);
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    const std::string key = KeyText(*e);
    if (!key.empty() && KeyDown && FireBool([&] { return KeyDown(*this, key); })) {
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}


}  // namespace fw
