// Text fields, text areas and labels.
//
// A text field's TextChange runs whenever its text changes, also when the
// program sets the text, before SetText returns; setting the text it already
// holds raises nothing. KeyDown sees a typed key before it reaches the text
// and refuses it by returning true. LimitText bounds what typing and pasting
// can put in; the program may set any text. Menu shortcuts for Cut, Copy,
// Paste, Undo and Select All act on the field without a KeyDown.
//
// Texts use the carriage return (Chr(13)) as line end; a text area shows
// each such line as a line and gives back what the program set.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ClipboardOffer.h"
#include "ClipboardRead.h"
#include "Color.h"
#include "Control.h"
#include "ControlWidget.h"

class QMimeData;
class QScrollBar;

namespace fw {

enum class TextAlign { Default, Left, Center, Right };

namespace detail {
struct TextLog;
struct TextStyle {
    std::string font = "System";
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
}  // namespace detail

// Font settings shared by the text controls.
#define FW_TEXT_STYLE_MEMBERS                                     \
    const std::string& TextFont() const { return style_.font; }   \
    void SetTextFont(const std::string& name);                    \
    double TextSize() const { return style_.size; }               \
    void SetTextSize(double size);                                \
    bool Bold() const { return style_.bold; }                     \
    void SetBold(bool b);                                         \
    bool Italic() const { return style_.italic; }                 \
    void SetItalic(bool b);                                       \
    bool Underline() const { return style_.underline; }           \
    void SetUnderline(bool b);                                    \
    Color TextColor() const { return textColor_; }                \
    void SetTextColor(Color c);                                   \
    Color BackColor() const { return backColor_; }                \
    void SetBackColor(Color c);

class TextField : public detail::ControlWidget<QLineEdit> {
public:
    TextField();
    ~TextField() override;

    std::string Text() const;
    void SetText(const std::string& text);
    int32_t LimitText() const { return limit_; }
    void SetLimitText(int32_t limit);  // 0: no limit
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign a);
    FW_TEXT_STYLE_MEMBERS
    bool Border() const { return hasFrame(); }
    void SetBorder(bool b) { setFrame(b); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool b) { setReadOnly(b); }
    void SetPassword(bool b) { setEchoMode(b ? QLineEdit::Password : QLineEdit::Normal); }
    void SetAcceptTabs(bool) {}
    int SelStart() const;
    void SetSelStart(int pos);
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;
    // The caret's place, counted in characters (as the program counts them:
    // Unicode code points) from the start of the text; setting it clears
    // the selection and keeps it within the text.
    int32_t Caret() const;
    void SetCaret(int32_t characters);
    // Puts the clipboard's text at the caret, as much as the limit lets in
    // (and the toolkit keeps in a field, where it has none), its lines
    // joined by spaces. The text is read as ClipboardRead.h says, asking
    // FieldPasting for its room; a refusal is told there.
    void Paste();
    void SelectAll() { selectAll(); }

    std::function<bool(TextField&, const std::string& key)> KeyDown;
    std::function<void(TextField&, const std::string& key)> KeyUp;
    std::function<void(TextField&)> TextChange;
    // True keeps the press from the field (no caret, no selection).
    std::function<bool(TextField&, int x, int y)> MouseDown;
    std::function<void(TextField&, int x, int y)> MouseUp;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // Tab selects the whole text, and so does an editable field's window
    // opening onto it.
    void EnteredByKeyboard(bool opening) override;

private:
    void ApplyStyle();
    void Changed();
    void PasteFrom(Clipboard::Source from);

    detail::TextStyle style_;
    Color textColor_ = Color::Black();
    Color backColor_ = Color::White();
    int32_t limit_ = 0;
    TextAlign align_ = TextAlign::Default;
    QString last_;
    bool mouseTaken_ = false;
};

// A field that only takes the keyboard, for a window whose other controls
// take none (canvases, pictures): the window's keys (Ctrl+W, ...) reach its
// KeyDown. It starts left of and above the content area, where it is never
// seen (a window may place it anywhere else its content never reaches), and
// holds nothing to edit: read-only, so typing and Paste put nothing in
// it, and while it has the keyboard the Edit menu offers no editing of it
// (Undo, Cut, Copy, Paste, Delete and Select All stay off unless the window
// handles them itself).
class KeyCatcher : public TextField {
public:
    KeyCatcher();
};

// What a piece of work on a text area's text takes at its peak: all the
// memory it allocates, and of that its largest single block, in bytes.
struct TextMemory {
    uint64_t bytes = 0;
    uint64_t largestBlock = 0;
};

class TextArea : public detail::ControlWidget<QPlainTextEdit> {
public:
    TextArea();
    ~TextArea() override;

    std::string Text() const;
    void SetText(const std::string& text);
    void AppendText(const std::string& text);
    // Puts text before what is there (lines end with carriage returns).
    void PrependText(const std::string& text);

    // A long text made of pieces that only ever grows at its top (an output
    // log, newest first; see TextAreaLog.cpp). The area's document holds the
    // pieces around what the user reads; its scroll bar stands for the whole
    // text, so that the handle, the keys (Home and End, with Ctrl or without,
    // go to its ends) and the wheel reach every piece, and a new piece costs
    // the same however many came before. Long digit strings wrap anywhere.
    // piece(0) is the newest. Text() gives the whole text. lines(i), when
    // given, is the number of line ends in piece(i), which the area then
    // need not build to count them (a paste of many pieces goes faster).
    void SetLogSource(std::function<size_t()> count, std::function<std::string(size_t)> piece,
                      std::function<int64_t(size_t)> lines = {});
    // The source gained pieces at its top, or was emptied.
    void LogChanged();
    size_t LoadedLogPieces() const;
    // The lines of the whole log.
    int64_t LogLines() const;
    // Whether Select All's selection of the whole log holds: a state of the
    // log, which loads nothing. The pieces loaded, wherever the view is,
    // show selected; a copy, a drag and the selection for a middle click
    // take the pieces' own texts. A click, a key that moves the caret or
    // selects, the program setting the selection, a new piece and the view
    // unloaded end it, as they end any other selection.
    bool WholeLogSelected() const;
    // What copying the selection takes: the one block of its text that
    // every reader is served, made a part at a time (of the whole log, a
    // piece at a time: its pieces are read to count its characters), as
    // measured with a margin.
    TextMemory SelectionCopyMemory() const;
    // The whole log selected, offered to other programs as the selection a
    // middle click pastes: its block is made only when a reader first asks
    // for it, where SelectionCopying (asked with byUser false) says yes,
    // and is the text as it was when selected. Owned by the caller. Select
    // All offers it where the window system keeps such a selection.
    detail::ClipboardOffer* WholeLogOffer();
    // A log that is not seen gives its document back, keeping the place
    // read (a hidden view); ReloadLog loads the pieces there again.
    void UnloadLog();
    void ReloadLog();
    // The vertical scroll bar the user sees: for a log, the one that stands
    // for the whole text.
    QScrollBar* ShownScrollBar() const;
    int32_t LimitText() const { return limit_; }
    void SetLimitText(int32_t limit) { limit_ = limit; }
    // The height at which the area shows its whole text, wrapped at its
    // present width, without scrolling.
    int FittingHeight() const;
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign a);
    FW_TEXT_STYLE_MEMBERS
    bool ReadOnly() const { return isReadOnly(); }
    // A read-only area keeps no undo history (it would only grow).
    void SetReadOnly(bool b) {
        setReadOnly(b);
        setUndoRedoEnabled(!b);
    }
    void SetBorder(bool b);
    void SetScrollbarVertical(bool b);
    void SetScrollbarHorizontal(bool b);
    void SetAcceptTabs(bool b) { setTabChangesFocus(!b); }
    void SetStyled(bool) {}
    void SetHideSelection(bool) {}
    void SetSpellChecking(bool) {}
    // The selection, in the document's characters (of a log, those of the
    // pieces loaded; with the whole log selected, 0 and the length of the
    // whole text, which SelText then gives, read a piece at a time).
    int SelStart() const;
    void SetSelStart(int pos);
    int SelLength() const;
    void SetSelLength(int length);
    // The characters the area holds now, as selections count them (of a
    // log, those of the pieces loaded): found without building the text.
    int ShownTextLength() const;
    std::string SelText() const;
    // Selects the whole text (of a log: WholeLogSelected).
    void SelectAll();
    // Copies the selection (Ctrl+C, Edit > Copy, the context menu's Copy);
    // a log's only where SelectionCopying says yes. The clipboard keeps
    // what it held when nothing is copied, also when a copy of a log runs
    // out of memory (SelectionCopyFailed).
    void Copy();
    void Paste();

    std::function<bool(TextArea&, const std::string& key)> KeyDown;
    // Asked before a log's selection is copied, with what that takes (in
    // proportion to the text): false leaves the clipboard as it is, and the
    // Copy that asked does nothing. A copy the user did not ask for (the
    // selection the window system keeps for a middle click, a drag) is
    // asked with byUser false: refused, it carries nothing, and should not
    // be told.
    std::function<bool(TextArea&, const TextMemory&, bool byUser)> SelectionCopying;
    // A log's copy that SelectionCopying let through ran out of memory
    // making its block: the clipboard keeps what it held. Without this,
    // the failure goes on to whatever called Copy.
    std::function<void(TextArea&)> SelectionCopyFailed;
    std::function<void(TextArea&, const std::string& key)> KeyUp;
    std::function<void(TextArea&)> TextChange;
    std::function<bool(TextArea&, int x, int y)> MouseDown;
    std::function<void(TextArea&, int x, int y)> MouseUp;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void ApplyStyle();
    void Changed();
    // The log (TextAreaLog.cpp).
    QString LogText(size_t newest, size_t oldest, std::vector<qsizetype>* lengths) const;
    void ResetLog();
    void LoadLogWindow(size_t oldest, size_t newest);
    // The whole log selected: the pieces loaded shown selected, and the
    // selection ended, each with the view where it is.
    void SelectLoadedLog();
    void EndWholeLogSelection();
    void SetCursorKeepingView(const QTextCursor& cursor);
    // The text of the pieces of ages below count (the whole log, as it was
    // when it had count pieces) as other programs read it, and the bytes
    // of their UTF-8 (a piece read at a time, counted once for each count).
    void CopyLog(size_t count, detail::ClipboardOffer::Builder& into) const;
    uint64_t LogBytes(size_t count) const;
    static TextMemory CopyMemory(uint64_t characters, bool ofPieces);
    // The whole log as SelText and SelLength give a selection of it.
    std::string WholeLogText() const;
    int WholeLogLength() const;
    void DropLogPieces(bool older, size_t keep);
    int64_t LogTopLine() const;
    void ShowLogLine(int64_t line);
    void ScrollLogTo(int64_t line);
    void LogViewMoved();
    void ExtendLogWindow();
    void SyncLogBar();
    void UpdateLogBar();
    // Home and End, with Ctrl or without, in a log or another read-only
    // area: to the start or the end of the text. True when it took the key.
    bool LogKey(QKeyEvent* e);

    detail::TextStyle style_;
    Color textColor_ = Color::Black();
    Color backColor_ = Color::White();
    int32_t limit_ = 0;
    TextAlign align_ = TextAlign::Default;
    std::unique_ptr<detail::TextLog> log_;
    bool copying_ = false;  // within Copy, which asked SelectionCopying already and tells a failure
    bool dragging_ = false;  // within a move of the mouse, which may start a drag
    std::string setText_;  // what the program set, given back while unchanged
    QString shown_;
    QString last_;
    bool lastKnown_ = true;
    bool mouseTaken_ = false;
};

class Label : public detail::ControlWidget<QLabel> {
public:
    Label();
    ~Label() override;

    std::string Text() const { return text_; }
    void SetText(const std::string& text);
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign a);
    FW_TEXT_STYLE_MEMBERS
    void SetMultiline(bool b) { setWordWrap(b); }
    void SetTransparent(bool b);
    void SetSelectable(bool b);

    // True keeps the press from the window.
    std::function<bool(Label&, int x, int y)> MouseDown;
    std::function<void(Label&, int x, int y)> MouseUp;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void ApplyStyle();

    detail::TextStyle style_;
    Color textColor_ = Color::Black();
    // Alpha 0: none of its own, the label shows its window's background
    // (as a label that is not transparent does by default).
    Color backColor_ = Color(0, 0, 0, 0);
    std::string text_;
    TextAlign align_ = TextAlign::Default;
    bool transparent_ = false;
    bool mouseTaken_ = false;
};

#undef FW_TEXT_STYLE_MEMBERS

}  // namespace fw
