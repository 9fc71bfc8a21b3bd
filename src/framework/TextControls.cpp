#include "TextControls.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include <QContextMenuEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QValidator>

#include "ClipboardOffer.h"
#include "ClipboardRead.h"
#include "Graphics.h"
#include "Keys.h"
#include "QtText.h"
#include "TextAreaLog.h"

namespace fw {

using detail::Q;
using detail::QC;
using detail::S;

namespace {

Qt::Alignment ToQt(TextAlign a) {
    switch (a) {
        case TextAlign::Center: return Qt::AlignHCenter;
        case TextAlign::Right: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

// Keys that menus give to a focused text control without a KeyDown.
bool IsEditShortcut(QKeyEvent* e) {
    return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste) ||
           e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) || e->matches(QKeySequence::SelectAll);
}

// Whether the key would put its text into the control.
bool InsertsText(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127;
}

// Another program's text for a text control's paste, read by the program
// (ClipboardRead.h) with FieldPasting asked for its room: its first `most`
// bytes, as the toolkit's text. None where there is nothing to put in; a
// read refused, or that ran out of memory, is left in refused, to be told
// in the control's window.
std::optional<QString> PastedText(Clipboard::Source from, size_t most, std::optional<Clipboard::TextRead>& refused) {
    Clipboard::TextRead read = Clipboard::ReadText(from, Clipboard::FieldPastingNow().room);
    using Outcome = Clipboard::TextRead::Outcome;
    if (read.outcome == Outcome::Refused || read.outcome == Outcome::RanOut) {
        refused = std::move(read);
        return std::nullopt;
    }
    if (read.outcome != Outcome::Read) return std::nullopt;
    const std::string_view text = read.text.View();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(text.size(), most)));
}

// Typing and pasting beyond the limit are refused; program writes are not checked.
class LimitValidator : public QValidator {
public:
    explicit LimitValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int&) const override {
        return input.size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};

}  // namespace

#define FW_TEXT_STYLE_DEFINITIONS(Class)                                      \
    void Class::SetTextFont(const std::string& name) {                        \
        style_.font = name;                                                   \
        ApplyStyle();                                                         \
    }                                                                         \
    void Class::SetTextSize(double size) {                                    \
        style_.size = size;                                                   \
        ApplyStyle();                                                         \
    }                                                                         \
    void Class::SetBold(bool b) {                                             \
        style_.bold = b;                                                      \
        ApplyStyle();                                                         \
    }                                                                         \
    void Class::SetItalic(bool b) {                                           \
        style_.italic = b;                                                    \
        ApplyStyle();                                                         \
    }                                                                         \
    void Class::SetUnderline(bool b) {                                        \
        style_.underline = b;                                                 \
        ApplyStyle();                                                         \
    }                                                                         \
    void Class::SetTextColor(Color c) {                                       \
        textColor_ = c;                                                       \
        ApplyStyle();                                                         \
    }                                                                         \
    void Class::SetBackColor(Color c) {                                       \
        backColor_ = c;                                                       \
        ApplyStyle();                                                         \
    }

FW_TEXT_STYLE_DEFINITIONS(TextField)
FW_TEXT_STYLE_DEFINITIONS(TextArea)
FW_TEXT_STYLE_DEFINITIONS(Label)

// ---- text field ---------------------------------------------------------------

TextField::TextField() {
    ApplyStyle();
    connect(this, &QLineEdit::textChanged, this, [this] { DispatchVoid([this] { Changed(); }); });
}

TextField::~TextField() { QObject::disconnect(this, nullptr, nullptr, nullptr); }

KeyCatcher::KeyCatcher() {
    SetReadOnly(true);
    // Left of and above the content area: no window shows it, whatever its size.
    SetBounds(-1000, -1000, 80, 22);
}

void TextField::ApplyStyle() {
    setFont(ResolveFont(style_.font, style_.size, style_.bold, style_.italic, style_.underline));
    QPalette p = palette();
    p.setColor(QPalette::Text, QC(textColor_));
    p.setColor(QPalette::Base, QC(backColor_));
    setPalette(p);
}

std::string TextField::Text() const { return S(text()); }

void TextField::SetText(const std::string& t) {
    const QString q = Q(t);
    if (q == text()) return;
    setText(q);  // TextChange runs from here, before this returns
}

void TextField::Changed() {
    const QString now = text();
    if (now == last_) return;
    last_ = now;
    if (TextChange) Fire([this] { TextChange(*this); });
}

void TextField::SetLimitText(int32_t limit) {
    limit_ = std::max(0, limit);
    delete validator();
    setValidator(limit_ > 0 ? new LimitValidator(limit_, this) : nullptr);
}

void TextField::SetAlignment(TextAlign a) {
    align_ = a;
    setAlignment(ToQt(a) | Qt::AlignVCenter);
}

int TextField::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
void TextField::SetSelStart(int pos) { setCursorPosition(std::clamp(pos, 0, static_cast<int>(text().size()))); }
int TextField::SelLength() const { return static_cast<int>(selectedText().size()); }

void TextField::SetSelLength(int length) {
    const int start = SelStart();
    if (length <= 0) {
        setCursorPosition(start);
        return;
    }
    setSelection(start, length);
}

std::string TextField::SelText() const { return S(selectedText()); }

void TextField::EnteredByKeyboard(bool opening) {
    if (opening && isReadOnly()) return;
    selectAll();
}

int32_t TextField::Caret() const {
    return static_cast<int32_t>(QStringView(text()).left(cursorPosition()).toUcs4().size());
}

void TextField::SetCaret(int32_t characters) {
    const QString t = text();
    qsizetype units = 0;
    for (int32_t n = 0; n < characters && units < t.size(); ++n)
        units += t.at(units).isHighSurrogate() && units + 1 < t.size() ? 2 : 1;
    setCursorPosition(static_cast<int>(units));
}

void TextField::Paste() { PasteFrom(Clipboard::Source::Clipboard); }

void TextField::PasteFrom(Clipboard::Source from) {
    if (isReadOnly()) return;
    // What can go in: the limit's room, and never more than the toolkit
    // keeps in a field.
    const qsizetype most = limit_ > 0 ? std::min<qsizetype>(limit_, maxLength()) : maxLength();
    const qsizetype room = most - (text().size() - selectedText().size());
    if (room <= 0) return;
    // Only the start that can go in is made into the toolkit's text: a
    // character takes at most three bytes of UTF-8 for each unit it fills
    // (a pair of surrogates, four for two), and a line end at least one.
    std::optional<Clipboard::TextRead> refused;
    std::optional<QString> pasted = PastedText(from, 3 * static_cast<size_t>(room) + 3, refused);
    if (refused && Clipboard::FieldPastingNow().tell)
        Fire([&] { Clipboard::FieldPastingNow().tell(Window(), *refused); });
    if (!pasted) return;
    QString clip = std::move(*pasted);
    clip.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    clip.replace(QChar('\r'), QChar(' '));
    clip.replace(QChar('\n'), QChar(' '));
    clip = clip.left(room);
    if (clip.isEmpty() && !hasSelectedText()) return;
    insert(clip);
}

void TextField::contextMenuEvent(QContextMenuEvent* e) {
    DispatchVoid([&] {
        // The toolkit's own menu reads the clipboard's whole text to tell
        // whether to offer Paste: the same items are made here, and Paste
        // reads as Ctrl+V does, once it is chosen. The menu stays up as the
        // toolkit's does, without waiting for it here.
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const bool editable = !isReadOnly();
        const bool selected = hasSelectedText() && echoMode() == QLineEdit::Normal;
        auto item = [&](const char* text, QKeySequence::StandardKey key, bool on, std::function<void()> act) {
            QAction* action = menu->addAction(QString::fromUtf8(text));
            action->setShortcut(key);
            action->setEnabled(on);
            connect(action, &QAction::triggered, this, [this, act = std::move(act)] {
                DispatchVoid([&] {
                    if (Live()) act();
                });
            });
        };
        if (editable) {
            item("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
            item("&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
            menu->addSeparator();
            item("Cu&t", QKeySequence::Cut, selected, [this] { cut(); });
        }
        item("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
        if (editable) {
            item("&Paste", QKeySequence::Paste, true, [this] { Paste(); });
            item("Delete", QKeySequence::Delete, hasSelectedText(), [this] { del(); });
        }
        menu->addSeparator();
        const bool all = !text().isEmpty() && selectedText() == text();
        item("Select All", QKeySequence::SelectAll, !text().isEmpty() && !all, [this] { selectAll(); });
        menu->popup(e->globalPos());
    });
}

void TextField::keyPressEvent(QKeyEvent* e) {
    DispatchVoid([&] {
        if (!Live()) return QLineEdit::keyPressEvent(e);
        if (IsEditShortcut(e)) {
            if (e->matches(QKeySequence::Paste)) {
                Paste();
                e->accept();
                return;
            }
            return QLineEdit::keyPressEvent(e);
        }
        const std::string key = KeyText(*e);
        if (!key.empty() && KeyDown) {
            if (FireBool([&] { return KeyDown(*this, key); }) || !Live()) {
                e->accept();
                return;
            }
        }
        if (limit_ > 0 && InsertsText(e) && !isReadOnly()) {
            const qsizetype after = text().size() - selectedText().size() + e->text().size();
            if (after > limit_) {
                e->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    });
}

void TextField::keyReleaseEvent(QKeyEvent* e) {
    DispatchVoid([&] {
        const std::string key = KeyText(*e);
        if (!key.empty() && KeyUp && !e->isAutoRepeat()) Fire([&] { KeyUp(*this, key); });
        QLineEdit::keyReleaseEvent(e);
    });
}





void TextField::mousePressEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        mouseTaken_ = false;
        if (MouseDown) {
            const QPoint p = e->position().toPoint();
            if (FireBool([&] { return MouseDown(*this, p.x(), p.y()); })) {
                mouseTaken_ = true;
                e->accept();
                return;
            }
        }
        QLineEdit::mousePressEvent(e);
    });
}

void TextField::mouseReleaseEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        if (mouseTaken_) {
            mouseTaken_ = false;
            const QPoint p = e->position().toPoint();
            if (MouseUp) Fire([&] { MouseUp(*this, p.x(), p.y()); });
            e->accept();
            return;
        }
        // A middle click pastes the selection another program offers, read
        // as Paste reads the clipboard (the toolkit's own paste would read
        // it through the toolkit), where the press put the caret.
        if (e->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            PasteFrom(Clipboard::Source::MiddleClick);
            e->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
    });
}

void TextField::mouseDoubleClickEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        if (MouseDown) return mousePressEvent(e);
        QLineEdit::mouseDoubleClickEvent(e);
    });
}

// ---- text area ----------------------------------------------------------------

TextArea::TextArea() {
    setTabChangesFocus(true);
    ApplyStyle();
    connect(this, &QPlainTextEdit::textChanged, this, [this] { DispatchVoid([this] { Changed(); }); });
}

TextArea::~TextArea() { QObject::disconnect(this, nullptr, nullptr, nullptr); }

void TextArea::ApplyStyle() {
    setFont(ResolveFont(style_.font, style_.size, style_.bold, style_.italic, style_.underline));
    QPalette p = palette();
    p.setColor(QPalette::Text, QC(textColor_));
    p.setColor(QPalette::Base, QC(backColor_));
    setPalette(p);
    UpdateLogBar();  // a page holds another number of lines
}

std::string TextArea::Text() const {
    if (log_) {
        std::string whole;
        for (size_t i = 0; i < log_->known(); ++i) whole += log_->piece(i);
        return whole;
    }
    // The raw text keeps no-break spaces, which the plain text turns into
    // ordinary ones; only its paragraph ends need translating.
    QString now = document()->toRawText();
    now.replace(QChar::ParagraphSeparator, QChar('\n'));
    if (!shown_.isEmpty() && now == shown_) return setText_;
    now.replace(QChar('\n'), QChar('\r'));
    now.replace(QChar::LineSeparator, QChar('\r'));
    return S(now);
}

void TextArea::SetText(const std::string& t) {
    if (t == Text()) return;
    setText_ = t;
    shown_ = detail::ToDisplay(t);
    setPlainText(shown_);  // TextChange runs from here
}

void TextArea::AppendText(const std::string& t) { SetText(Text() + t); }

void TextArea::PrependText(const std::string& t) {
    if (t.empty()) return;
    // Inserting through a cursor touches only the new lines, however long
    // the text below them already is.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(detail::ToDisplay(t));
    shown_.clear();
    setText_.clear();
}

void TextArea::contextMenuEvent(QContextMenuEvent* e) {
    DispatchVoid([&] {
        if (!log_) return QPlainTextEdit::contextMenuEvent(e);
        // A log's Copy and Select All are its own: Copy looks for the memory
        // it takes first, and Select All selects the whole log, not only
        // the part loaded.
        QMenu menu(this);
        QAction* copy = menu.addAction(QStringLiteral("&Copy"));
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(textCursor().hasSelection());
        QAction* all = menu.addAction(QStringLiteral("Select All"));
        all->setShortcut(QKeySequence::SelectAll);
        QAction* chosen = menu.exec(e->globalPos());
        if (!Live()) return;
        if (chosen == copy)
            Copy();
        else if (chosen == all)
            SelectAll();
    });
}

void TextArea::Copy() {
    if (!textCursor().hasSelection()) return;
    if (log_ && SelectionCopying && !FireBool([&] { return SelectionCopying(*this, SelectionCopyMemory(), true); }))
        return;
    if (!Live()) return;
    if (!log_) return copy();
    // A log's offer is made here, not through the toolkit's copy, which
    // would put an empty one on the clipboard after a failure: a copy that
    // runs out of memory leaves the clipboard as it was, and is told by the
    // window as its other work is.
    QMimeData* offer = nullptr;
    try {
        struct Copying {
            bool& flag;
            ~Copying() { flag = false; }
        } copying{copying_ = true};
        offer = createMimeDataFromSelection();
    } catch (const std::bad_alloc&) {
        if (!SelectionCopyFailed) throw;
        Fire([&] { SelectionCopyFailed(*this); });
        return;
    }
    QApplication::clipboard()->setMimeData(offer);
}

void TextArea::Changed() {
    // Comparing the whole text costs as much as the text is long; a text area
    // nobody listens to (an output log) skips it.
    if (!TextChange) {
        lastKnown_ = false;
        return;
    }
    const QString now = toPlainText();
    if (lastKnown_ && now == last_) return;
    last_ = now;
    lastKnown_ = true;
    Fire([this] { TextChange(*this); });
}

int TextArea::FittingHeight() const {
    // Lays each line out as the area's document would, at the width its
    // viewport has (the frame and the document's margins taken off).
    const qreal margin = document()->documentMargin();
    const QMargins frame = contentsMargins();
    const qreal width = std::max<qreal>(1, Width() - frame.left() - frame.right() - 2 * margin);
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(wordWrapMode());
    qreal height = 0;
    for (const QString& line : toPlainText().split(QChar('\n'))) {
        QTextLayout layout(line, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            height += l.height();
        }
        layout.endLayout();
    }
    return static_cast<int>(std::ceil(height + 2 * margin)) + frame.top() + frame.bottom();
}

void TextArea::SetAlignment(TextAlign a) {
    align_ = a;
    QTextOption o = document()->defaultTextOption();
    o.setAlignment(ToQt(a));
    document()->setDefaultTextOption(o);
}

void TextArea::SetBorder(bool b) { setFrameShape(b ? QFrame::StyledPanel : QFrame::NoFrame); }

void TextArea::SetScrollbarVertical(bool b) {
    if (log_) {
        log_->wantBar = b;
        UpdateLogBar();
        return;
    }
    setVerticalScrollBarPolicy(b ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextArea::SetScrollbarHorizontal(bool b) {
    setHorizontalScrollBarPolicy(b ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(b ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

int TextArea::SelStart() const { return WholeLogSelected() ? 0 : textCursor().selectionStart(); }

void TextArea::SetSelStart(int pos) {
    if (log_) log_->whole = false;
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(pos, 0, static_cast<int>(document()->characterCount()) - 1));
    setTextCursor(c);
}

int TextArea::SelLength() const {
    if (WholeLogSelected()) return WholeLogLength();
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

int TextArea::ShownTextLength() const { return static_cast<int>(document()->characterCount()) - 1; }

void TextArea::SetSelLength(int length) {
    if (log_) log_->whole = false;
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = std::clamp(start + std::max(0, length), 0, static_cast<int>(document()->characterCount()) - 1);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string TextArea::SelText() const {
    if (WholeLogSelected()) return WholeLogText();
    QString t = textCursor().selectedText();
    t.replace(QChar(0x2029), QChar('\r'));
    if (log_) t.remove(detail::kDigitBreak);
    return S(t);
}

QMimeData* TextArea::createMimeDataFromSelection() const {
    const auto make = [this]() -> QMimeData* {
        if (!log_) return detail::ClipboardOffer::Text(textCursor().selection().toPlainText());
        // A drag, or the selection the window system keeps for a middle
        // click, asks here without Copy: where there is no room for the
        // text they carry nothing, untold.
        if (!copying_ && SelectionCopying) {
            auto* self = const_cast<TextArea*>(this);
            if (!self->FireBool([&] { return SelectionCopying(*self, SelectionCopyMemory(), false); }))
                return new QMimeData();
        }
        // What is copied or dragged from a log is its plain text, made once
        // as other programs read it, and shared by every reader. Of the
        // whole log, it is made from its pieces, one at a time.
        if (log_->whole) {
            const size_t count = log_->known();
            detail::ClipboardOffer::Builder offer(static_cast<qsizetype>(LogBytes(count)));
            CopyLog(count, offer);
            return offer.Offer();
        }
        // Else it is read from the document as it is (a fragment of it
        // would copy the document's part) a part at a time (the selected
        // text built whole would take two bytes a character beside the
        // copy), without the breaks that only let its long numbers wrap.
        const QTextCursor selection = textCursor();
        const int start = selection.selectionStart();
        const int end = selection.selectionEnd();
        detail::ClipboardOffer::Builder offer(end - start);
        constexpr int kPart = 1 << 20;
        QTextCursor part(document());
        for (int from = start; from < end;) {
            const int to = std::min(end, from + kPart);
            part.setPosition(from);
            part.setPosition(to, QTextCursor::KeepAnchor);
            // The part's own copy, made plain in place: its line ends as
            // line feeds, without the breaks.
            QString text = part.selectedText();
            text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            text.remove(detail::kDigitBreak);
            offer.Append(text);
            from = to;
        }
        return offer.Offer();
    };
    // Copy asks here itself, and tells a failure as the window tells it.
    if (copying_) return make();
    QMimeData* data = Dispatch<QMimeData*>(nullptr, [&]() -> QMimeData* {
        try {
            return make();
        } catch (const std::bad_alloc&) {
            // A drag, or the selection for a middle click, that ran out of
            // memory carries nothing, and is told as a copy that did.
            if (!log_ || !SelectionCopyFailed) throw;
            auto* self = const_cast<TextArea*>(this);
            self->Fire([&] { SelectionCopyFailed(*self); });
            return nullptr;
        }
    });
    // What a drag carries is served to the program it is dropped on (and
    // to any that asks while it lasts) from that one block; a drag that
    // carries nothing offers nothing.
    if (dragging_) detail::ClipboardOffer::SetDragged(dynamic_cast<detail::ClipboardOffer*>(data));
    return data;
}

void TextArea::mouseMoveEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        // A drag of the selection starts here, and lasts until it is dropped.
        struct Dragging {
            bool& flag;
            ~Dragging() { flag = false; }
        } dragging{dragging_ = true};
        QPlainTextEdit::mouseMoveEvent(e);
    });
}

void TextArea::resizeEvent(QResizeEvent* e) {
    DispatchVoid([&] {
        QPlainTextEdit::resizeEvent(e);
        UpdateLogBar();
    });
}

void TextArea::Paste() {
    if (isReadOnly()) return;
    std::optional<Clipboard::TextRead> refused;
    std::optional<QString> pasted = PastedText(Clipboard::Source::Clipboard, SIZE_MAX, refused);
    if (refused && Clipboard::FieldPastingNow().tell)
        Fire([&] { Clipboard::FieldPastingNow().tell(Window(), *refused); });
    if (!pasted) return;
    QString clip = std::move(*pasted);
    clip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clip.replace(QChar('\r'), QChar('\n'));
    if (limit_ > 0) {
        const qsizetype room = limit_ - (toPlainText().size() - textCursor().selectedText().size());
        if (room <= 0) return;
        clip = clip.left(room);
    }
    insertPlainText(clip);
}

void TextArea::keyPressEvent(QKeyEvent* e) {
    DispatchVoid([&] {
        if (!Live()) return QPlainTextEdit::keyPressEvent(e);
        if (IsEditShortcut(e)) {
            // A log's own (see the context menu's).
            if (log_ && e->matches(QKeySequence::SelectAll)) {
                SelectAll();
                e->accept();
                return;
            }
            if (log_ && e->matches(QKeySequence::Copy)) {
                Copy();
                e->accept();
                return;
            }
            if (e->matches(QKeySequence::Paste)) {
                Paste();
                e->accept();
                return;
            }
            return QPlainTextEdit::keyPressEvent(e);
        }
        const std::string key = KeyText(*e);
        if (!key.empty() && KeyDown) {
            if (FireBool([&] { return KeyDown(*this, key); }) || !Live()) {
                e->accept();
                return;
            }
        }
        if (LogKey(e)) return;
        if (limit_ > 0 && InsertsText(e) && !isReadOnly()) {
            const qsizetype after = toPlainText().size() - textCursor().selectedText().size() + e->text().size();
            if (after > limit_) {
                e->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(e);
        LogViewMoved();  // Page Up and Down move the view without a word
    });
}

void TextArea::keyReleaseEvent(QKeyEvent* e) {
    DispatchVoid([&] {
        const std::string key = KeyText(*e);
        if (!key.empty() && KeyUp && !e->isAutoRepeat()) Fire([&] { KeyUp(*this, key); });
        QPlainTextEdit::keyReleaseEvent(e);
    });
}





void TextArea::mousePressEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        mouseTaken_ = false;
        if (MouseDown) {
            const QPoint p = e->position().toPoint();
            if (FireBool([&] { return MouseDown(*this, p.x(), p.y()); })) {
                mouseTaken_ = true;
                e->accept();
                return;
            }
        }
        QPlainTextEdit::mousePressEvent(e);
    });
}

void TextArea::mouseReleaseEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        if (mouseTaken_) {
            mouseTaken_ = false;
            const QPoint p = e->position().toPoint();
            if (MouseUp) Fire([&] { MouseUp(*this, p.x(), p.y()); });
            e->accept();
            return;
        }
        QPlainTextEdit::mouseReleaseEvent(e);
    });
}

void TextArea::mouseDoubleClickEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        if (MouseDown) return mousePressEvent(e);
        QPlainTextEdit::mouseDoubleClickEvent(e);
    });
}

// ---- label --------------------------------------------------------------------

Label::Label() {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    SetAlignment(TextAlign::Default);
    ApplyStyle();
}

Label::~Label() { QObject::disconnect(this, nullptr, nullptr, nullptr); }

void Label::ApplyStyle() {
    setFont(ResolveFont(style_.font, style_.size, style_.bold, style_.italic, style_.underline));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QC(textColor_));
    if (backColor_.a != 0)
        p.setColor(QPalette::Window, QC(backColor_));
    else if (parentWidget())
        p.setColor(QPalette::Window, parentWidget()->palette().color(QPalette::Window));
    setPalette(p);
    setAutoFillBackground(!transparent_ && backColor_.a != 0);
}

void Label::SetText(const std::string& t) {
    text_ = t;
    setText(detail::ToDisplay(t));
}

void Label::SetAlignment(TextAlign a) {
    align_ = a;
    setAlignment(ToQt(a) | Qt::AlignVCenter);
}

void Label::SetTransparent(bool b) {
    transparent_ = b;
    ApplyStyle();
}

void Label::SetSelectable(bool b) {
    setTextInteractionFlags(b ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::mousePressEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        mouseTaken_ = false;
        if (MouseDown) {
            const QPoint p = e->position().toPoint();
            if (FireBool([&] { return MouseDown(*this, p.x(), p.y()); })) {
                mouseTaken_ = true;
                e->accept();
                return;
            }
        }
        e->ignore();  // the press goes on to the window
    });
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        if (!mouseTaken_) return e->ignore();
        mouseTaken_ = false;
        const QPoint p = e->position().toPoint();
        if (MouseUp) Fire([&] { MouseUp(*this, p.x(), p.y()); });
        e->accept();
    });
}



}  // namespace fw
