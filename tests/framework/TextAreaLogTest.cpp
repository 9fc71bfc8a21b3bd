// A text area showing a long log that grows at its top: only a window of
// pieces is in its document, but its scroll bar stands for the whole log, so
// every piece can be reached by the handle, the keys and the wheel.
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

TEST_F(TextAreaLogTest, SelectAllTakesTheWholeLog) {
    add(1, 500);
    area->SelectAll();
    EXPECT_EQ(area->LoadedLogPieces(), 500u);
    EXPECT_EQ(shown(), whole());
    EXPECT_EQ(area->SelText().size(), area->Text().size());
}

// The breaks that let a long digit string wrap are characters the document
// holds: a string of 16 digits or more takes one between any two of its
// digits, a shorter one none, and loading a log asks for them as for any
// other character.
TEST_F(TextAreaLogTest, LoadingALogAsksForTheBreaksInItsLongDigitStrings) {
    fw::TextMemory asked;
    area->WholeLogLoading = [&](fw::TextArea&, const fw::TextMemory& need) {
        asked = need;
        return false;
    };
    auto askedWith = [&](size_t length, char filler) {
        pieces.clear();
        area->LogChanged();
        add(1, 300);
        pieces.push_back("0." + std::string(length, filler) + "\r");
        area->LogChanged();
        asked = {};
        area->SelectAll();
        return asked;
    };
    const struct {
        size_t digits;
        qsizetype breaks;
    } cases[] = {{15, 0}, {16, 15}, {20000, 19999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.digits) + " digits");
        const fw::TextMemory letters = askedWith(c.digits, 'x');
        const fw::TextMemory digits = askedWith(c.digits, '7');
        // The newest piece, the digits, is in the document.
        EXPECT_EQ(area->toPlainText().count(QChar(0x200B)), c.breaks);
        EXPECT_GT(letters.bytes, 0u);
        if (c.breaks == 0) {
            EXPECT_EQ(digits.bytes, letters.bytes);
            EXPECT_EQ(digits.largestBlock, letters.largestBlock);
        } else {
            // At least two bytes (a character of the document) for each break.
            const auto breaks = static_cast<uint64_t>(c.breaks);
            EXPECT_GE(digits.bytes, letters.bytes + 2 * breaks);
            EXPECT_GE(digits.largestBlock, letters.largestBlock + 2 * breaks);
        }
    }
}

TEST_F(TextAreaLogTest, SelectAllAndCopyAskForWhatTheyTakeAndDoNothingWhenRefused) {
    std::vector<fw::TextMemory> loading, copying;
    bool allow = false;
    area->WholeLogLoading = [&](fw::TextArea&, const fw::TextMemory& need) {
        loading.push_back(need);
        return allow;
    };
    area->SelectionCopying = [&](fw::TextArea&, const fw::TextMemory& need, bool byUser) {
        EXPECT_TRUE(byUser);
        copying.push_back(need);
        return allow;
    };
    // A long digit string takes a break after each digit in the document.
    const std::string digits(100, '3');
    add(1, 500);
    pieces.push_back("0." + digits + "\r");
    area->LogChanged();
    add(502, 1000);
    QApplication::clipboard()->setText("kept");
    const size_t loaded = area->LoadedLogPieces();

    // Refused: nothing loaded, selected or copied, by the call or the keys.
    area->SelectAll();
    area->setFocus();
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(area->LoadedLogPieces(), loaded);
    EXPECT_EQ(area->SelLength(), 0);
    ASSERT_EQ(loading.size(), 2u);
    // Its text (every character, the digit breaks too) and every line's block.
    const uint64_t characters = whole().size() + digits.size() - 1;
    const auto lines = static_cast<uint64_t>(wholeLines().size());
    EXPECT_EQ(area->LogLines(), static_cast<int64_t>(lines));
    EXPECT_GE(loading[0].bytes, 4 * characters + 130 * lines);
    EXPECT_LE(loading[0].bytes, 8 * characters + 300 * lines);
    EXPECT_GE(loading[0].largestBlock, 2 * characters);

    // A copy refused, by the call or the keys, copies nothing, and lets go
    // of the whole text Select All loaded, and of its selection, where the
    // view is.
    for (const bool byKeys : {false, true}) {
        allow = true;
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(area->LoadedLogPieces(), 1000u);
        EXPECT_TRUE(area->HoldsWholeLog());
        const auto selected = static_cast<uint64_t>(area->SelLength());
        const int place = bar->value();
        allow = false;
        copying.clear();
        if (byKeys)
            QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
        else
            area->Copy();
        EXPECT_EQ(QApplication::clipboard()->text(), "kept");
        ASSERT_EQ(copying.size(), 1u);
        // The block of its text other programs are served, a byte a character.
        EXPECT_GE(copying[0].bytes, selected);
        EXPECT_GE(copying[0].largestBlock, selected);
        EXPECT_FALSE(area->HoldsWholeLog());
        EXPECT_LE(area->LoadedLogPieces(), loaded + 1);
        EXPECT_EQ(area->SelLength(), 0);
        EXPECT_EQ(bar->value(), place);
        expectViewAtHandle();
    }
    allow = true;
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    std::string copied = QApplication::clipboard()->text().toStdString();
    for (char& c : copied)
        if (c == '\n') c = '\r';
    EXPECT_TRUE(copied == whole());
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
    add(1, 20);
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
