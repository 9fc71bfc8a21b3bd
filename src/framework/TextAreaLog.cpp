// The output-log mode of a text area: a long text made of pieces that only
// grows at its top. The document holds a window of pieces around what the
// user reads; the scroll bar the user sees stands for the whole text, in
// lines, so that any piece can be reached by dragging it, by the keys and by
// the wheel, and its handle's place and size are true to the whole text.
// A new piece costs the same however many came before: its lines are counted
// once and added to running sums, and the document grows only while the
// user reads the top, where it drops as many pieces below as come in.
// Select All selects the whole text as a state of the log, which loads
// nothing: the pieces loaded show selected wherever the view goes, and a
// copy is made from the pieces' own texts, a piece at a time.
#include <algorithm>
#include <new>
#include <stdexcept>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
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
        // The caret or the selection set anew by anything but the log's
        // own work (a click, a key, the program): Select All's selection of
        // the whole log ends, as any other selection would.
        const auto set = [this] {
            if (log_ && !log_->adjusting) log_->whole = false;
        };
        connect(this, &QPlainTextEdit::selectionChanged, this, set);
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, set);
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
    log_->whole = false;
    ++log_->generation;
    log_->counted = 0;
    log_->countedBytes = 0;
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
    EndWholeLogSelection();  // a new piece ends it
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
    SelectLoadedLog();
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
        SelectLoadedLog();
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
        SelectLoadedLog();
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

size_t TextArea::LoadedLogPieces() const { return log_ && log_->loaded ? log_->hi - log_->lo + 1 : 0; }

int64_t TextArea::LogLines() const { return log_ ? log_->total() + 1 : document()->blockCount(); }

// ---- the whole log selected ---------------------------------------------------

void TextArea::SelectAll() {
    if (!log_) return selectAll();
    if (!log_->loaded) return;  // nothing shown to select
    log_->whole = true;
    SelectLoadedLog();
    // As in every text view of the window system, the selection is also
    // what a middle click pastes elsewhere; its block is made only if a
    // reader asks for it.
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard && clipboard->supportsSelection()) clipboard->setMimeData(WholeLogOffer(), QClipboard::Selection);
}

bool TextArea::WholeLogSelected() const { return log_ && log_->whole; }

void TextArea::SetCursorKeepingView(const QTextCursor& cursor) {
    // Setting the caret scrolls it into view: the view goes back where it was.
    Adjusting busy(*log_);
    QScrollBar* inner = verticalScrollBar();
    const int at = inner->value();
    setTextCursor(cursor);
    inner->setValue(at);
}

void TextArea::SelectLoadedLog() {
    if (!log_->whole || !log_->loaded) return;
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    SetCursorKeepingView(all);
}

void TextArea::EndWholeLogSelection() {
    if (!log_->whole) return;
    log_->whole = false;
    QTextCursor caret = textCursor();
    if (!caret.hasSelection()) return;
    caret.clearSelection();
    SetCursorKeepingView(caret);
}

namespace {

bool Ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A piece as a selection of the document gives it back: the text the
// document was given (ToDisplay), with the characters it takes for line
// ends (a line feed, a paragraph separator, a frame's start or end) as
// lineEnd, a line separator too where lineSeparators, and without the
// zero-width spaces that are the document's own breaks.
QString PlainPiece(const std::string& piece, QChar lineEnd, bool lineSeparators) {
    QString text = detail::ToDisplay(piece);
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1 ||
            (lineSeparators && u == QChar::LineSeparator))
            c = lineEnd;
    }
    text.remove(detail::kDigitBreak);
    return text;
}

}  // namespace

uint64_t TextArea::LogBytes(size_t count) const {
    // Counted on from what was counted before, unless that was more.
    const bool onFrom = count >= log_->counted;
    uint64_t bytes = onFrom ? log_->countedBytes : 0;
    const size_t known = log_->known();
    for (size_t a = onFrom ? log_->counted : 0; a < count; ++a) bytes += log_->piece(known - 1 - a).size();
    if (onFrom) {
        log_->counted = count;
        log_->countedBytes = bytes;
    }
    return bytes;
}

void TextArea::CopyLog(size_t count, detail::ClipboardOffer::Builder& into) const {
    const size_t known = log_->known();
    for (size_t a = count; a-- > 0;) {
        const std::string piece = log_->piece(known - 1 - a);
        // The program's own text is ASCII: its bytes are its UTF-8.
        if (Ascii(piece))
            into.AppendAsciiLines(piece);
        else
            into.Append(PlainPiece(piece, QLatin1Char('\n'), true));
    }
}

detail::ClipboardOffer* TextArea::WholeLogOffer() {
    if (!log_) return nullptr;
    const size_t count = log_->known();
    const uint64_t generation = log_->generation;
    return detail::ClipboardOffer::LazyText([area = QPointer<TextArea>(this), count, generation]() -> QByteArray {
        // The log as it was selected: its pieces only ever come in at its
        // top, so the oldest count pieces are that text until it is
        // emptied or taken back.
        if (!area || !area->log_ || area->log_->generation != generation)
            throw std::runtime_error("The selected text is no longer there.");
        const uint64_t bytes = area->LogBytes(count);
        if (area->SelectionCopying) {
            const TextMemory need = CopyMemory(bytes, true);
            if (!area->FireBool([&] { return area->SelectionCopying(*area, need, false); })) throw std::bad_alloc();
        }
        detail::ClipboardOffer::Builder block(static_cast<qsizetype>(bytes));
        area->CopyLog(count, block);
        return block.Take();
    });
}

std::string TextArea::WholeLogText() const {
    std::string whole;
    const size_t known = log_->known();
    for (size_t a = known; a-- > 0;) whole += detail::S(PlainPiece(log_->piece(known - 1 - a), QLatin1Char('\r'), false));
    return whole;
}

int TextArea::WholeLogLength() const {
    // As the document would count the whole text.
    qsizetype length = 0;
    for (size_t i = 0, known = log_->known(); i < known; ++i)
        length += detail::WithDigitBreaks(detail::ToDisplay(log_->piece(i))).size();
    return static_cast<int>(std::min<qsizetype>(length, INT32_MAX));
}

namespace {
// What a copy takes, measured (bench/output_memory_bench, 100,000 entries:
// 0.92 bytes a character resident and 1.09 of address space, and nothing
// more as others read it): the one block of UTF-8 that every reader is
// served (a byte a character of the output, which is ASCII), made a part
// at a time: of the document, parts of some megabytes; of the whole log,
// a piece at a time. A quarter more than what is taken, to spare.
constexpr uint64_t kCopyQuartersPerCharacter = 5;
// A part of the document read at a time, as the toolkit's text (two bytes
// a character); a piece of the log, with its text as the toolkit's.
constexpr uint64_t kCopyPartBytes = uint64_t{2} << 20;
constexpr uint64_t kCopyPieceBytes = uint64_t{64} << 10;
}  // namespace

TextMemory TextArea::CopyMemory(uint64_t characters, bool ofPieces) {
    return {kCopyQuartersPerCharacter * characters / 4 + (ofPieces ? kCopyPieceBytes : kCopyPartBytes), characters};
}

TextMemory TextArea::SelectionCopyMemory() const {
    if (log_ && log_->whole) return CopyMemory(LogBytes(log_->known()), true);
    const QTextCursor selection = textCursor();
    return CopyMemory(static_cast<uint64_t>(selection.selectionEnd() - selection.selectionStart()), false);
}

void TextArea::UnloadLog() {
    if (!log_ || !log_->loaded) return;
    Adjusting busy(*log_);
    log_->loaded = false;
    log_->whole = false;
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
    // text, with the caret there (which ends any selection).
    log_->whole = false;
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
