// The output-log mode of a text area: a long text made of pieces that only
// grows at its top. The document holds a window of pieces around what the
// user reads; the scroll bar the user sees stands for the whole text, in
// lines, so that any piece can be reached by dragging it, by the keys and by
// the wheel, and its handle's place and size are true to the whole text.
// A new piece costs the same however many came before: its lines are counted
// once and added to running sums, and the document grows only while the
// user reads the top, where it drops as many pieces below as come in.
#include <algorithm>

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "QtText.h"
#include "TextAreaLog.h"
#include "TextControls.h"

namespace fw {

namespace {
// Pieces kept in the document while the user reads the top, and loaded at a
// time as the reading moves beyond what is loaded. The document never holds
// more than kLogMost pieces.
constexpr size_t kLogKept = 60;
constexpr size_t kLogChunk = 60;
constexpr size_t kLogMost = 3 * kLogChunk;

// Line ends of a piece as the document shows it (CR, LF and CR-LF alike).
int64_t LinesOf(const std::string& piece) {
    int64_t lines = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '\r') {
            ++lines;
            if (i + 1 < piece.size() && piece[i + 1] == '\n') ++i;
        } else if (piece[i] == '\n') {
            ++lines;
        }
    }
    return lines;
}

// Marks the view as moved by the program, not the user, while it lives.
struct Adjusting {
    explicit Adjusting(detail::TextLog& log) : log_(log) { ++log_.adjusting; }
    ~Adjusting() { --log_.adjusting; }
    detail::TextLog& log_;
};
}  // namespace

// The pieces of ages newest down to oldest as the document shows them.
QString TextArea::LogText(size_t newest, size_t oldest, std::vector<qsizetype>* lengths) const {
    QString text;
    const size_t known = log_->known();
    for (size_t a = newest + 1; a-- > oldest;) {
        const QString piece = detail::WithDigitBreaks(detail::ToDisplay(log_->piece(known - 1 - a)));
        if (lengths) lengths->push_back(piece.size());
        text += piece;
    }
    return text;
}

void TextArea::SetLogSource(std::function<size_t()> count, std::function<std::string(size_t)> piece,
                            std::function<int64_t(size_t)> lines) {
    if (!log_) {
        log_ = std::make_unique<detail::TextLog>();
        log_->wantBar = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        // The document's own bar only moves its window; the user sees one for the whole text.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        log_->bar = new QScrollBar(Qt::Vertical, this);
        log_->bar->hide();
        // These read the pieces the view comes to, for the view: a piece
        // that cannot be read is told as a paint that failed is, once.
        connect(log_->bar, &QScrollBar::valueChanged, this, [this](int value) {
            DispatchVoid([&] {
                if (!log_->adjusting) ScrollLogTo(value);
            }, Window());
        });
        // The user moved the view (wheel, keys, a drag of the selection):
        // the toolkit tells it by one of these, or by none (Page Down moves
        // the view with the bar's signals blocked; keyPressEvent asks then).
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            DispatchVoid([this] { LogViewMoved(); }, Window());
        });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
            DispatchVoid([&] {
                if (dy != 0) LogViewMoved();
            }, Window());
        });
    }
    log_->count = std::move(count);
    log_->piece = std::move(piece);
    log_->lines = std::move(lines);
    ResetLog();
    LogChanged();
}

void TextArea::ResetLog() {
    Adjusting busy(*log_);
    log_->below.assign(1, 0);
    log_->loaded = false;
    log_->lengths.clear();
    setPlainText(QString());
    shown_.clear();
    setText_.clear();
    log_->bar->setValue(0);
    UpdateLogBar();
}

void TextArea::LogChanged() {
    if (!log_) return;
    const size_t count = log_->count();
    if (count < log_->known() || count == 0) {  // emptied
        ResetLog();
        if (count == 0) return;
    }
    const size_t before = log_->known();
    if (count == before) return;
    const bool atTop = log_->bar->value() <= log_->bar->pageStep() && (!log_->loaded || log_->hi + 1 == before);
    for (size_t a = before; a < count; ++a) {
        const size_t newest = count - 1 - a;
        log_->below.push_back(log_->below.back() +
                              (log_->lines ? log_->lines(newest) : LinesOf(log_->piece(newest))));
    }
    const int64_t addedLines = log_->total() - log_->below[before];

    Adjusting busy(*log_);
    if (!atTop) {
        // The user reads further down: the same lines stay in view, lower in the whole.
        UpdateLogBar();
        log_->bar->setValue(static_cast<int>(std::min<int64_t>(log_->bar->value() + addedLines, log_->bar->maximum())));
        return;
    }
    // While the user reads the top, the document keeps about kLogKept pieces:
    // the oldest loaded ones go, and of many new ones only the newest come in.
    const size_t added = count - before;
    if (!log_->loaded || added >= kLogKept) {
        LoadLogWindow(count - std::min(count, kLogKept), count - 1);
    } else {
        std::vector<qsizetype> lengths;
        const QString text = LogText(count - 1, before, &lengths);
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(text);
        for (size_t i = lengths.size(); i-- > 0;) log_->lengths.push_front(lengths[i]);
        log_->hi = count - 1;
        DropLogPieces(/*older=*/true, kLogKept);
    }
    UpdateLogBar();
    verticalScrollBar()->setValue(0);
    log_->bar->setValue(0);
}

void TextArea::LoadLogWindow(size_t lo, size_t hi) {
    Adjusting busy(*log_);
    std::vector<qsizetype> lengths;
    const QString text = LogText(hi, lo, &lengths);
    setPlainText(text);
    log_->lengths.assign(lengths.begin(), lengths.end());
    log_->lo = lo;
    log_->hi = hi;
    log_->loaded = true;
    shown_.clear();
    setText_.clear();
}

void TextArea::DropLogPieces(bool older, size_t keep) {
    Adjusting busy(*log_);
    qsizetype drop = 0;
    while (log_->lengths.size() > keep) {
        if (older) {
            drop += log_->lengths.back();
            log_->lengths.pop_back();
            ++log_->lo;
        } else {
            drop += log_->lengths.front();
            log_->lengths.pop_front();
            --log_->hi;
        }
    }
    if (drop == 0) return;
    const qsizetype end = document()->characterCount() - 1;
    QTextCursor cut(document());
    cut.setPosition(older ? end - drop : 0);
    cut.setPosition(older ? end : drop, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}

// The line of the whole text at the top of the view.
int64_t TextArea::LogTopLine() const {
    if (!log_->loaded) return 0;
    return log_->topOf(log_->hi) + firstVisibleBlock().blockNumber();
}

void TextArea::ShowLogLine(int64_t line) {
    Adjusting busy(*log_);
    const QTextBlock block = document()->findBlockByNumber(static_cast<int>(line - log_->topOf(log_->hi)));
    if (block.isValid()) verticalScrollBar()->setValue(block.firstLineNumber());
}

void TextArea::ScrollLogTo(int64_t line) {
    if (log_->known() == 0) return;
    // The piece that holds the line: the oldest a whose first line is at or above it.
    const int64_t fromBottom = log_->total() - line;  // lines from the line to the end
    size_t a = static_cast<size_t>(std::lower_bound(log_->below.begin(), log_->below.end(), fromBottom) -
                                   log_->below.begin());
    a = a == 0 ? 0 : std::min(a - 1, log_->known() - 1);
    if (!log_->loaded || a < log_->lo || a > log_->hi) {
        const size_t lo = a > kLogChunk ? a - kLogChunk : 0;
        LoadLogWindow(lo, std::min(log_->known() - 1, a + kLogChunk));
    }
    ShowLogLine(line);
    ExtendLogWindow();
    // A line near the end of the pieces loaded is beyond what the view can
    // scroll to until older pieces come in below: shown once they have.
    ShowLogLine(line);
}

void TextArea::LogViewMoved() {
    if (!log_ || log_->adjusting) return;
    ExtendLogWindow();
    SyncLogBar();
}

void TextArea::ExtendLogWindow() {
    if (!log_->loaded) return;
    QScrollBar* inner = verticalScrollBar();
    if (inner->value() >= inner->maximum() - inner->pageStep() && log_->lo > 0) {
        // Older pieces below the loaded ones; the newest loaded go if too many.
        Adjusting busy(*log_);
        const int64_t top = LogTopLine();
        const size_t lo = log_->lo > kLogChunk ? log_->lo - kLogChunk : 0;
        std::vector<qsizetype> lengths;
        const QString text = LogText(log_->lo - 1, lo, &lengths);
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
        log_->lengths.insert(log_->lengths.end(), lengths.begin(), lengths.end());
        log_->lo = lo;
        if (log_->lengths.size() > kLogMost) {
            DropLogPieces(/*older=*/false, kLogMost);
            ShowLogLine(top);
        }
    }
    if (inner->value() <= inner->pageStep() && log_->hi + 1 < log_->known()) {
        // Newer pieces above; the oldest loaded go if too many.
        Adjusting busy(*log_);
        const int64_t top = LogTopLine();
        const size_t hi = std::min(log_->known() - 1, log_->hi + kLogChunk);
        std::vector<qsizetype> lengths;
        const QString text = LogText(hi, log_->hi + 1, &lengths);
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(text);
        for (size_t i = lengths.size(); i-- > 0;) log_->lengths.push_front(lengths[i]);
        log_->hi = hi;
        DropLogPieces(/*older=*/true, kLogMost);
        ShowLogLine(top);
    }
}

void TextArea::SyncLogBar() {
    Adjusting busy(*log_);
    QScrollBar* inner = verticalScrollBar();
    int64_t line = LogTopLine();
    // At either end of the whole text the handle is at its end too (wrapped
    // lines make the view hold fewer lines than a page).
    if (log_->lo == 0 && inner->value() >= inner->maximum()) line = log_->bar->maximum();
    if (log_->hi + 1 == log_->known() && inner->value() <= 0) line = 0;
    log_->bar->setValue(static_cast<int>(std::clamp<int64_t>(line, 0, log_->bar->maximum())));
}

void TextArea::UpdateLogBar() {
    if (!log_) return;
    Adjusting busy(*log_);
    QScrollBar* bar = log_->bar;
    // A page is the lines that show whole between the document's margins,
    // counted as the document's own bar counts them.
    const int lineHeight = std::max(1, fontMetrics().height());
    const int room = viewport()->height() - 2 * static_cast<int>(document()->documentMargin()) - 1;
    const int page = std::max(1, room / lineHeight);
    // The document ends with an empty line after the last piece's line end.
    const int64_t lines = log_->total() + 1;
    bar->setPageStep(page);
    bar->setSingleStep(1);
    bar->setRange(0, static_cast<int>(std::clamp<int64_t>(lines - page, 0, INT32_MAX)));
    const bool show = log_->wantBar && bar->maximum() > 0;
    const int width = show ? bar->sizeHint().width() : 0;
    // Margins and place are set only when they change: each setting lays
    // the document out again, and a paste changes the range many times.
    if (viewportMargins().right() != width) setViewportMargins(0, 0, width, 0);
    const QRect inside = contentsRect();
    const QRect place(inside.right() + 1 - width, inside.top(), width, inside.height());
    if (bar->geometry() != place) bar->setGeometry(place);
    if (bar->isVisibleTo(this) != show) bar->setVisible(show);
}

bool TextArea::LoadWholeLog() {
    if (!log_ || !log_->loaded || (log_->lo == 0 && log_->hi + 1 == log_->known())) return true;
    if (WholeLogLoading && !FireBool([&] { return WholeLogLoading(*this, WholeLogMemory()); })) return false;
    if (!Live()) return false;
    const int64_t top = log_->bar->value();
    LoadLogWindow(0, log_->known() - 1);
    ShowLogLine(top);
    return true;
}

bool TextArea::HoldsWholeLog() const { return log_ && log_->loaded && log_->hi - log_->lo + 1 > kLogMost; }

void TextArea::GiveBackWholeLog() {
    if (!HoldsWholeLog()) return;
    const int64_t line = log_->bar->value();
    log_->loaded = false;
    ScrollLogTo(line);
    SyncLogBar();
}

size_t TextArea::LoadedLogPieces() const { return log_ && log_->loaded ? log_->hi - log_->lo + 1 : 0; }

int64_t TextArea::LogLines() const { return log_ ? log_->total() + 1 : document()->blockCount(); }

namespace {
// What the toolkit takes, measured with the output's own blocks
// (bench/output_memory_bench, 100,000 entries: Select All some 130 bytes a
// line and 4 a character resident, 270 MB of address space in all; a copy
// 0.92 bytes a character resident and 1.09 of address space, and nothing
// more as others read it): a document keeps each line as a block of its
// own, and each character in its text and, while it loads, in the text it
// is loaded from; a copy is the one block of UTF-8 that every reader is
// served (a byte a character of the output, which is ASCII), made from the
// document a part at a time. About a seventh more than the address space
// taken, a quarter more than what is resident, to spare.
constexpr uint64_t kDocumentBytesPerLine = 200;
constexpr uint64_t kDocumentBytesPerCharacter = 5;
constexpr uint64_t kCopyQuartersPerCharacter = 5;
// A part read at a time, as the toolkit's text (two bytes a character).
constexpr uint64_t kCopyPartBytes = uint64_t{2} << 20;

// The characters a piece takes in the document: its own (its UTF-8 bytes
// at most) and a break between any two digits of a long digit string.
uint64_t DisplayLength(const std::string& piece) {
    uint64_t length = piece.size();
    qsizetype run = 0;
    for (const char c : piece) {
        if (c >= '0' && c <= '9') {
            ++run;
            continue;
        }
        if (run >= detail::kLongDigitString) length += static_cast<uint64_t>(run - 1);
        run = 0;
    }
    if (run >= detail::kLongDigitString) length += static_cast<uint64_t>(run - 1);
    return length;
}
}  // namespace

TextMemory TextArea::WholeLogMemory() const {
    if (!log_) return {};
    uint64_t characters = 0;
    for (size_t i = 0, count = log_->known(); i < count; ++i) characters += DisplayLength(log_->piece(i));
    const auto lines = static_cast<uint64_t>(LogLines());
    // Its largest block is the text it is built in (two bytes a character,
    // twice while it grows).
    return {kDocumentBytesPerLine * lines + kDocumentBytesPerCharacter * characters, 4 * characters};
}

TextMemory TextArea::SelectionCopyMemory() const {
    const QTextCursor selection = textCursor();
    const auto characters = static_cast<uint64_t>(selection.selectionEnd() - selection.selectionStart());
    return {kCopyQuartersPerCharacter * characters / 4 + kCopyPartBytes, characters};
}

void TextArea::UnloadLog() {
    if (!log_ || !log_->loaded) return;
    Adjusting busy(*log_);
    log_->loaded = false;
    log_->lengths.clear();
    setPlainText(QString());
    shown_.clear();
    setText_.clear();
}

void TextArea::ReloadLog() {
    if (!log_ || log_->loaded || log_->known() == 0) return;
    // The bar kept the place read, and followed it down as pieces came in.
    ScrollLogTo(log_->bar->value());
    SyncLogBar();
}

QScrollBar* TextArea::ShownScrollBar() const { return log_ ? log_->bar : verticalScrollBar(); }

bool TextArea::LogKey(QKeyEvent* e) {
    const bool home = e->key() == Qt::Key_Home;
    if (!home && e->key() != Qt::Key_End) return false;
    if (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier)) return false;
    if (!log_) {
        // Any other read-only area has no caret for Ctrl+Home and Ctrl+End to
        // move, and the toolkit scrolls it for Home and End alone: with Ctrl
        // they go to the text's start and end too, as in every text view.
        if (!isReadOnly() || !(e->modifiers() & Qt::ControlModifier)) return false;
        verticalScrollBar()->triggerAction(home ? QAbstractSlider::SliderToMinimum : QAbstractSlider::SliderToMaximum);
        e->accept();
        return true;
    }
    if (!log_->loaded) return false;
    // Home and End, with Ctrl or without: the top or the end of the whole
    // text, with the caret there.
    {
        Adjusting busy(*log_);
        const int line = home ? 0 : log_->bar->maximum();
        log_->bar->setValue(line);
        ScrollLogTo(line);
        QTextCursor caret(document());
        caret.movePosition(home ? QTextCursor::Start : QTextCursor::End);
        setTextCursor(caret);
        QScrollBar* inner = verticalScrollBar();
        inner->setValue(home ? 0 : inner->maximum());
    }
    SyncLogBar();
    e->accept();
    return true;
}

}  // namespace fw
