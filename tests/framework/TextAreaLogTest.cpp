// A text area showing a long log that grows at its top: only a window of
// pieces is in its document, but its scroll bar stands for the whole log, so
// every piece can be reached by the handle, the keys and the wheel.
#include <functional>
#include <memory>
#include <set>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include "FrameworkFixture.h"

namespace {

class TextAreaLogTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ProbeA::build = [](ProbeA& w) { w.AddControl<fw::TextArea>("Log").SetBounds(0, 0, 300, 150); };
        area = &fw::Window::Accessor<ProbeA>().ControlNamed<fw::TextArea>("Log");
        area->SetReadOnly(true);
        area->SetScrollbarVertical(true);
        area->SetLogSource([this] { return pieces.size(); },
                           [this](size_t i) { return pieces[pieces.size() - 1 - i]; });
        bar = area->ShownScrollBar();
    }
    void add(int from, int to) {
        for (int i = from; i <= to; ++i) pieces.push_back("entry " + std::to_string(i) + "\rsecond line\r\r");
        area->LogChanged();
        fw::test::Settle();
    }
    std::string whole() const {
        std::string out;
        for (size_t i = pieces.size(); i-- > 0;) out += pieces[i];
        return out;
    }
    // The whole log's lines; the last is the empty one after the last line end.
    std::vector<std::string> wholeLines() const {
        std::vector<std::string> lines(1);
        for (char c : whole()) {
            if (c == '\r')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        return lines;
    }
    std::string shown() const {
        std::string t = area->toPlainText().toStdString();
        for (char& c : t)
            if (c == '\n') c = '\r';
        return t;
    }
    // The line at the top (or bottom) of what the area shows.
    std::string lineAt(int y) const { return area->cursorForPosition(QPoint(4, y)).block().text().toStdString(); }
    std::string topLine() const { return lineAt(4); }
    // What the view shows is where the handle says it is.
    void expectViewAtHandle() const {
        const auto lines = wholeLines();
        ASSERT_LT(static_cast<size_t>(bar->value()), lines.size());
        EXPECT_EQ(topLine(), lines[static_cast<size_t>(bar->value())]) << "handle at " << bar->value();
    }
    void wheel(int steps) {
        for (int i = 0; i < std::abs(steps); ++i) {
            const QPoint at(20, 20);
            QWheelEvent e(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, steps < 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(area->viewport(), &e);
        }
        fw::test::Settle();
    }
    std::vector<std::string> pieces;  // oldest first
    fw::TextArea* area = nullptr;
    QScrollBar* bar = nullptr;
};

constexpr size_t kFewLoaded = 200;  // far fewer pieces than the log holds

}  // namespace

TEST_F(TextAreaLogTest, NewestPiecesComeFirstAndTextIsTheWholeLog) {
    add(1, 3);
    EXPECT_EQ(shown(), whole());
    EXPECT_EQ(shown().substr(0, 8), "entry 3\r");
    EXPECT_EQ(area->Text(), whole());
}

TEST_F(TextAreaLogTest, TheHandleStandsForTheWholeLogWhileLittleOfItIsLoaded) {
    add(1, 3000);
    EXPECT_LE(area->LoadedLogPieces(), kFewLoaded);
    EXPECT_EQ(area->Text(), whole());  // readers still get everything
    EXPECT_TRUE(bar->isVisible());
    // Range and page together are every line of the log: the handle's size
    // is the share of the log in view.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), static_cast<int>(wholeLines().size()));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(topLine(), "entry 3000");
    // A page is about what the view shows (whole lines, within a line).
    const int inView = area->viewport()->height() / area->fontMetrics().lineSpacing();
    EXPECT_NEAR(bar->pageStep(), inView, 1);
}

TEST_F(TextAreaLogTest, DraggingTheHandleReachesAnyPlaceAndItStaysThere) {
    add(1, 3000);
    // 180 and 360 lines are 60 and 120 pieces down: the second is a line
    // near the end of the pieces loaded for the first, beyond what the view
    // can scroll to before more pieces come in below.
    for (int place : {180, 360, 1234, 4500, 8990, bar->maximum(), 7, 0, bar->maximum() / 2}) {
        SCOPED_TRACE(place);
        bar->setSliderDown(true);
        bar->setSliderPosition(place);
        bar->setSliderDown(false);
        fw::test::Settle();
        EXPECT_EQ(bar->value(), std::min(place, bar->maximum()));
        expectViewAtHandle();
        EXPECT_LE(area->LoadedLogPieces(), kFewLoaded);
    }
    // At the bottom the oldest piece is in view.
    bar->setValue(bar->maximum());
    fw::test::Settle();
    EXPECT_EQ(lineAt(area->viewport()->height() / 2), "entry 1");
}

TEST_F(TextAreaLogTest, HomeAndEndReachTheEndsOfTheWholeLog) {
    add(1, 3000);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool end;
    } presses[] = {
        {Qt::Key_End, Qt::ControlModifier, true},
        {Qt::Key_Home, Qt::ControlModifier, false},
        {Qt::Key_End, Qt::NoModifier, true},
        {Qt::Key_Home, Qt::NoModifier, false},
    };
    area->setFocus();
    for (const auto& p : presses) {
        SCOPED_TRACE(QKeySequence(p.key | p.modifiers).toString().toStdString());
        QTest::keyClick(area, p.key, p.modifiers);
        fw::test::Settle();
        EXPECT_EQ(bar->value(), p.end ? bar->maximum() : 0);
        expectViewAtHandle();
        if (p.end)
            EXPECT_NE(shown().find("entry 1\r"), std::string::npos);
        else
            EXPECT_EQ(topLine(), "entry 3000");
    }
}

TEST_F(TextAreaLogTest, PagingAndTheWheelReadOnPastWhatWasLoaded) {
    add(1, 3000);
    const size_t firstLoaded = area->LoadedLogPieces();
    area->setFocus();
    // Down by pages well beyond the first loaded pieces, then back by the wheel.
    int last = bar->value();
    const int pages = static_cast<int>(firstLoaded) * 3 * 2 / bar->pageStep();
    for (int i = 0; i < pages; ++i) {
        QTest::keyClick(area, Qt::Key_PageDown);
        fw::test::Settle();
        ASSERT_GT(bar->value(), last) << "page " << i;
        last = bar->value();
        expectViewAtHandle();
    }
    EXPECT_GT(bar->value(), static_cast<int>(firstLoaded) * 3);
    EXPECT_LE(area->LoadedLogPieces(), kFewLoaded);
    while (bar->value() > 0) {
        wheel(+1);
        ASSERT_LT(bar->value(), last);
        last = bar->value();
        expectViewAtHandle();
    }
    EXPECT_EQ(topLine(), "entry 3000");
    wheel(-40);
    EXPECT_GT(bar->value(), 0);
    expectViewAtHandle();
}

TEST_F(TextAreaLogTest, NewPiecesWhileTheUserReadsFurtherDownLeaveTheViewWhereItWas) {
    add(1, 3000);
    bar->setValue(4500);
    fw::test::Settle();
    const std::string before = topLine();
    add(3001, 3010);
    EXPECT_EQ(topLine(), before);
    EXPECT_EQ(bar->value(), 4500 + 10 * 3);
    expectViewAtHandle();
    bar->setValue(0);  // back at the top, the newest piece is shown
    fw::test::Settle();
    EXPECT_EQ(topLine(), "entry 3010");
}

TEST_F(TextAreaLogTest, NewPiecesAtTheTopAreShownAndTheDocumentStaysSmall) {
    for (int i = 1; i <= 400; ++i) add(i, i);
    EXPECT_EQ(topLine(), "entry 400");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_LE(area->LoadedLogPieces(), kFewLoaded);
    EXPECT_EQ(whole().substr(0, shown().size()), shown());  // what is loaded is the top of the log
}

// Whether the document's selection covers all it holds: the pieces loaded,
// as part of the whole log selected.
::testing::AssertionResult LoadedShownSelected(const fw::TextArea& area) {
    const QTextCursor selection = area.textCursor();
    const int end = static_cast<int>(area.document()->characterCount()) - 1;
    if (end > 0 && selection.selectionStart() == 0 && selection.selectionEnd() == end)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "selected " << selection.selectionStart() << " to "
                                         << selection.selectionEnd() << " of " << end;
}

TEST_F(TextAreaLogTest, SelectAllSelectsTheWholeLogAndLoadsNothing) {
    add(1, 3000);
    const int place = bar->value();
    area->SelectAll();
    EXPECT_TRUE(area->WholeLogSelected());
    EXPECT_LE(area->LoadedLogPieces(), kFewLoaded);
    EXPECT_TRUE(LoadedShownSelected(*area));
    EXPECT_EQ(bar->value(), place);
    expectViewAtHandle();
    EXPECT_EQ(area->SelStart(), 0);
    EXPECT_TRUE(area->SelText() == whole());
    EXPECT_EQ(area->SelLength(), static_cast<int>(whole().size()));
}

// As the user reads the log from its top to its end, by the handle, the
// wheel and the keys, each window of pieces loaded shows selected, the
// selection never moves the view, and the whole log stays selected.
TEST_F(TextAreaLogTest, TheLoadedPartShowsSelectedWhereverTheLogIsRead) {
    add(1, 3000);
    area->setFocus();
    // The selection's colour on the lines in view.
    const auto selectedPixels = [&] {
        const QImage drawn = area->viewport()->grab().toImage();
        const QColor highlight = area->palette().color(QPalette::Highlight);
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) count += drawn.pixelColor(x, y) == highlight;
        return count;
    };
    ASSERT_EQ(selectedPixels(), 0);
    const int somePixels = area->viewport()->width() * area->viewport()->height() / 20;
    area->SelectAll();
    std::set<std::string> windows;  // each window loaded, by its first line
    const auto check = [&](const std::string& how) {
        SCOPED_TRACE(how + " to " + std::to_string(bar->value()));
        ASSERT_TRUE(area->WholeLogSelected());
        EXPECT_TRUE(LoadedShownSelected(*area));
        EXPECT_LE(area->LoadedLogPieces(), kFewLoaded);
        expectViewAtHandle();
        windows.insert(area->document()->firstBlock().text().toStdString());
    };
    for (int place = 0; place <= bar->maximum(); place += bar->pageStep() * 20) {
        bar->setValue(place);
        fw::test::Settle();
        check("the handle");
        EXPECT_GT(selectedPixels(), somePixels);
    }
    bar->setValue(bar->maximum());
    fw::test::Settle();
    check("the handle");
    EXPECT_NE(shown().find("entry 1\r"), std::string::npos);
    EXPECT_GT(selectedPixels(), somePixels);
    for (int i = 0; i < 40; ++i) {
        const int last = bar->value();
        wheel(+3);
        ASSERT_LT(bar->value(), last);
        check("the wheel");
    }
    bar->setValue(0);
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(area, Qt::Key_PageDown);
        fw::test::Settle();
        check("Page Down");
    }
    EXPECT_GT(selectedPixels(), somePixels);
    // Many windows were loaded on the way, each shown selected.
    EXPECT_GT(windows.size(), 10u);
}

// A click, a key that moves the caret or selects, the program setting the
// selection, a new piece and the view unloaded each end the whole
// selection, as they end any other; scrolling and a copy do not.
TEST_F(TextAreaLogTest, WhatEndsAnySelectionEndsTheWholeOne) {
    add(1, 1000);
    const QPoint inText(30, area->fontMetrics().height() / 2 + 4);
    const struct {
        const char* what;
        std::function<void()> act;
        bool ends;
    } cases[] = {
        {"a click", [&] { QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, inText); }, true},
        {"a click with Shift", [&] { QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::ShiftModifier, inText); },
         true},
        {"a double click", [&] { QTest::mouseDClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, inText); }, true},
        {"Home", [&] { QTest::keyClick(area, Qt::Key_Home); }, true},
        // (A read-only area's keys select nothing, unless it is let.)
        {"Shift+Up, where keys select",
         [&] {
             area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
             QTest::keyClick(area, Qt::Key_Up, Qt::ShiftModifier);
             area->setTextInteractionFlags(Qt::TextSelectableByMouse);
         },
         true},
        {"Ctrl+End", [&] { QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier); }, true},
        {"the program's caret", [&] { area->SetSelStart(3); }, true},
        {"the program's selection", [&] { area->SetSelLength(area->ShownTextLength()); }, true},
        {"a new piece", [&] { add(static_cast<int>(pieces.size()) + 1, static_cast<int>(pieces.size()) + 1); }, true},
        {"the view unloaded", [&] { area->UnloadLog(); area->ReloadLog(); }, true},
        {"the handle", [&] { bar->setValue(bar->maximum() / 2); }, false},
        {"Page Down", [&] { QTest::keyClick(area, Qt::Key_PageDown); }, false},
        {"the wheel", [&] { wheel(-5); }, false},
        {"Copy", [&] { QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar->setValue(0);
        fw::test::Settle();
        area->setFocus();
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(area->WholeLogSelected());
        c.act();
        fw::test::Settle();
        EXPECT_EQ(area->WholeLogSelected(), !c.ends);
        if (c.ends)
            EXPECT_NE(area->SelText(), whole());  // at most what is loaded
        else
            EXPECT_TRUE(LoadedShownSelected(*area));
    }
}

// The whole log selected copies the same bytes as a selection of all of it
// in the document (what Select All gave when it loaded every piece): the
// program's line ends (CR, LF, CR-LF) and what the document takes for one
// (a paragraph or line separator, a frame's marks) as line feeds, no break
// of a long digit string, other characters as they are. SelText alike,
// with carriage returns.
TEST_F(TextAreaLogTest, TheWholeLogCopiesAsItsLoadedDocumentDoes) {
    const std::string digits(40, '7');
    const std::string texts[] = {
        "1/3 is reduced.\rDecimal = 0.<3>\r",
        "crlf\r\nline\nfeed\r\r\n",
        "0.",
        "3." + digits + "...\r",
        "caf\xc3\xa9 \xe2\x80\x94 \xe4\xb8\x80\xe5\x8d\x8a \xf0\x9f\x98\x80\r",
        "no\xc2\xa0" "break\xe2\x80\x89thin\r",
        "line\xe2\x80\xa8separator\xe2\x80\xa9paragraph\r",
        "zero\xe2\x80\x8bwidth and " "\xef\xb7\x90" "frame" "\xef\xb7\x91" "\r",
        "bad \xff\xfe utf-8 \xc3\r",
        "tab\tand\x01" "control\x7f\r",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        pieces.clear();
        area->LogChanged();
        pieces = {"first\r", text, text + "again " + digits + "\r", "last\r"};
        area->LogChanged();
        fw::test::Settle();
        ASSERT_EQ(area->LoadedLogPieces(), pieces.size());
        // All of it selected in the document, as a drag over it would.
        area->SetSelStart(0);
        area->SetSelLength(area->ShownTextLength());
        ASSERT_FALSE(area->WholeLogSelected());
        const std::string selectedText = area->SelText();
        area->Copy();
        const QByteArray documentCopy = QApplication::clipboard()->mimeData()->data("text/plain;charset=utf-8");
        QApplication::clipboard()->setText("other");
        area->SelectAll();
        ASSERT_TRUE(area->WholeLogSelected());
        EXPECT_EQ(area->SelText(), selectedText);
        area->Copy();
        const QByteArray wholeCopy = QApplication::clipboard()->mimeData()->data("text/plain;charset=utf-8");
        EXPECT_EQ(wholeCopy.toHex(' ').toStdString(), documentCopy.toHex(' ').toStdString());
        EXPECT_EQ(QByteArray(std::unique_ptr<fw::detail::ClipboardOffer>(area->WholeLogOffer())->Bytes()), documentCopy);
    }
}

TEST_F(TextAreaLogTest, ACopyOfTheWholeLogAsksForWhatItTakesAndDoesNothingWhenRefused) {
    std::vector<fw::TextMemory> copying;
    bool allow = false;
    area->SelectionCopying = [&](fw::TextArea&, const fw::TextMemory& need, bool byUser) {
        EXPECT_TRUE(byUser);
        copying.push_back(need);
        return allow;
    };
    const std::string digits(100, '3');
    add(1, 1500);
    pieces.push_back("0." + digits + "\r");
    area->LogChanged();
    add(1502, 3000);
    QApplication::clipboard()->setText("kept");
    area->setFocus();
    const size_t loaded = area->LoadedLogPieces();

    // Select All asks for nothing: it takes nothing.
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(area->WholeLogSelected());
    EXPECT_TRUE(copying.empty());
    EXPECT_EQ(area->LoadedLogPieces(), loaded);

    // A copy refused, by the call or the keys, copies nothing and leaves
    // the whole log selected.
    bar->setValue(bar->maximum() / 3);
    fw::test::Settle();
    const int place = bar->value();
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "Ctrl+C" : "Copy");
        copying.clear();
        if (byKeys)
            QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
        else
            area->Copy();
        EXPECT_EQ(QApplication::clipboard()->text(), "kept");
        ASSERT_EQ(copying.size(), 1u);
        // The block of its text other programs are served, a byte a
        // character (the digits' breaks are not copied).
        EXPECT_GE(copying[0].bytes, whole().size());
        EXPECT_LT(copying[0].bytes, 2 * whole().size() + (4u << 20));
        EXPECT_GE(copying[0].largestBlock, whole().size());
        EXPECT_LT(copying[0].largestBlock, whole().size() + 1000);
        EXPECT_TRUE(area->WholeLogSelected());
        EXPECT_TRUE(LoadedShownSelected(*area));
        EXPECT_EQ(bar->value(), place);
        expectViewAtHandle();
    }
    allow = true;
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    std::string copied = QApplication::clipboard()->text().toStdString();
    for (char& c : copied)
        if (c == '\n') c = '\r';
    EXPECT_TRUE(copied == whole());
    EXPECT_LE(area->LoadedLogPieces(), kFewLoaded);
}

// The whole log selected is also offered as the selection a middle click
// pastes: its block is made only when a reader first asks for it, and only
// where there is room for it, asked quietly; it is the text as selected,
// also after new pieces came, and nothing once the log was emptied.
TEST_F(TextAreaLogTest, TheMiddleClickOfferOfTheWholeLogIsMadeWhenFirstReadAndOnlyWithRoom) {
    std::vector<bool> asked;
    bool allow = false;
    std::string selected;
    area->SelectionCopying = [&](fw::TextArea&, const fw::TextMemory& need, bool byUser) {
        asked.push_back(byUser);
        EXPECT_GE(need.largestBlock, selected.size());
        return allow;
    };
    add(1, 2000);
    area->SelectAll();
    selected = whole();
    std::unique_ptr<fw::detail::ClipboardOffer> offer(area->WholeLogOffer());
    std::unique_ptr<fw::detail::ClipboardOffer> later(area->WholeLogOffer());
    add(2001, 2003);
    EXPECT_TRUE(asked.empty());  // nothing made until a reader asks
    EXPECT_TRUE(offer->formats().contains("UTF8_STRING"));
    EXPECT_THROW(offer->Bytes(), std::bad_alloc);
    EXPECT_TRUE(offer->data("text/plain;charset=utf-8").isEmpty());
    EXPECT_EQ(asked, (std::vector<bool>{false, false}));
    allow = true;
    std::string text = offer->Bytes().toStdString();
    for (char& c : text)
        if (c == '\n') c = '\r';
    EXPECT_TRUE(text == selected);
    // Made once: later readers share it.
    EXPECT_EQ(offer->data("text/plain;charset=utf-8"), offer->Bytes());
    EXPECT_EQ(asked.size(), 3u);
    pieces.clear();
    area->LogChanged();
    EXPECT_ANY_THROW(later->Bytes());
    EXPECT_EQ(asked.size(), 3u);
}

namespace {
// The toolkit's own way to the selection's data, as a drag or the window
// system's selection for a middle click take it.
struct SelectionData : fw::TextArea {
    using fw::TextArea::createMimeDataFromSelection;
};
}  // namespace

TEST_F(TextAreaLogTest, ACopyTheUserDidNotAskForAsksQuietlyAndCarriesNothingWhenRefused) {
    std::vector<bool> asked;
    bool allow = false;
    area->SelectionCopying = [&](fw::TextArea&, const fw::TextMemory&, bool byUser) {
        asked.push_back(byUser);
        return allow;
    };
    add(1, 1000);
    area->SelectAll();
    const auto data = [&] {
        return std::unique_ptr<QMimeData>((area->*(&SelectionData::createMimeDataFromSelection))());
    };
    ASSERT_TRUE(data());
    EXPECT_TRUE(data()->formats().isEmpty());
    allow = true;
    std::string text = data()->text().toStdString();
    for (char& c : text)
        if (c == '\n') c = '\r';
    EXPECT_TRUE(text == whole());
    EXPECT_EQ(asked, (std::vector<bool>{false, false, false}));
}

TEST_F(TextAreaLogTest, ALogNotSeenGivesBackItsDocumentAndComesBackWhereItWasRead) {
    add(1, 1000);
    bar->setValue(bar->maximum() / 3);
    fw::test::Settle();
    const int place = bar->value();
    const std::string top = topLine();
    area->UnloadLog();
    EXPECT_EQ(area->LoadedLogPieces(), 0u);
    EXPECT_EQ(area->document()->characterCount(), 1);
    // Pieces that come meanwhile move the place read down by their lines.
    add(1001, 1002);
    area->ReloadLog();
    EXPECT_GT(area->LoadedLogPieces(), 0u);
    EXPECT_EQ(bar->value(), place + 6);
    EXPECT_EQ(topLine(), top);
    expectViewAtHandle();
    EXPECT_TRUE(area->Text() == whole());
}

TEST_F(TextAreaLogTest, ManyNewPiecesAtOnceAndEmptying) {
    add(1, 10);
    add(11, 400);  // more than are kept: only the newest come in
    EXPECT_EQ(whole().substr(0, shown().size()), shown());
    EXPECT_EQ(shown().substr(0, 10), "entry 400\r");
    pieces.clear();
    area->LogChanged();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(area->Text(), "");
    EXPECT_FALSE(bar->isVisible());
    add(1, 2);
    EXPECT_EQ(shown(), whole());
}

TEST_F(TextAreaLogTest, LongDigitStringsWrapAnywhereAndAreCopiedWithoutTheirBreaks) {
    const std::string digits(150, '7');
    pieces = {"Decimal = 3." + digits + "...\r", "Decimal = 0.<" + digits + ">\r", "3." + digits + "\r"};
    area->LogChanged();
    fw::test::Settle();
    for (QTextBlock block = area->document()->begin(); block.isValid() && !block.text().isEmpty(); block = block.next()) {
        SCOPED_TRACE(block.text().left(16).toStdString());
        QTextLayout* layout = block.layout();
        ASSERT_GT(layout->lineCount(), 1);
        // Every line but the last is filled up to a digit: none ends after
        // the point or at "Decimal = ", and "..." stays whole with its digits.
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString text = block.text().mid(line.textStart(), line.textLength());
            text.remove(QChar(0x200B));
            ASSERT_FALSE(text.isEmpty());
            if (i + 1 < layout->lineCount()) {
                EXPECT_TRUE(text.back().isDigit()) << text.toStdString();
            }
            if (i > 0) {
                EXPECT_TRUE(text.front().isDigit()) << text.toStdString();
            }
        }
    }
    EXPECT_EQ(area->Text(), whole());
    area->SelectAll();
    EXPECT_EQ(area->SelText(), whole());
    area->copy();
    // No form of the copy carries the breaks (a rich-text one neither).
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    for (const QString& format : copied->formats()) {
        EXPECT_FALSE(QString::fromUtf8(copied->data(format)).contains(QChar(0x200B))) << format.toStdString();
    }
    EXPECT_EQ(QApplication::clipboard()->text().size(), QString::fromStdString(whole()).size());
}
