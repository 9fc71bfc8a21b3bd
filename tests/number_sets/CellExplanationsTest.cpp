/*
 * Checks that pointing at each of the 28 table cells lights it yellow, shows its explanation in
 * the pane and stores its caption, cell text and explanation in thestring. Leaving the cell must
 * turn it white and empty the pane, while thestring stays for Copy. The Cells table reaches each
 * cell through a lambda, so one loop can drive the text fields and the three two-line text areas
 * alike. Further tests cover the painted colour, moving between cells, clicks, a header press
 * followed by a cell, and running without resource files.
 */
#include <functional>

#include <QColor>
#include <QImage>

#include "NumberSetsFixture.h"

namespace {

const fw::Color kYellow(255, 255, 0);
const fw::Color kWhite(255, 255, 255);

// One cell: how to reach it on a given window, its caption, the text it shows and its explanation
// file.
struct CellCase {
    std::function<fw::Control&(class Winfinity&)> cell;
    const char* caption;
    const char* shows;  // the cell's own text
    const char* file;   // its explanation
};

// Text fields and text areas each have their own BackColor. The reference cast throws
// std::bad_cast for any other control.
fw::Color Back(fw::Control& c) {
    if (auto* f = dynamic_cast<fw::TextField*>(&c)) return f->BackColor();
    return dynamic_cast<fw::TextArea&>(c).BackColor();
}

// Builds lambdas that fetch TextFieldn(i) or TextArean() from a given window; both macros are
// undefined again after the table.
#define FIELD(n, i) [](class Winfinity& w) -> fw::Control& { return w.TextField##n(i); }
#define AREA(n) [](class Winfinity& w) -> fw::Control& { return w.TextArea##n(); }

// Every cell with the caption, cell text and explanation file it stands for.
const std::vector<CellCase>& Cells() {
    // Built once, on the first call. Explanation files are named by column and row, but field
    // indexes skip the two-line cells. In column 5 the area takes row 1, so FIELD(5, 1) is row 2
    // (TF5,2.txt) and FIELD(5, 2) is row 3 (TF5,3.txt). Captions are compared exactly, spaces
    // included.
    static const std::vector<CellCase> cells = {
        {FIELD(1, 0), "INTEGER BOUNDS:   ", "∞", "TF1,0.txt"},
        {FIELD(1, 1), "RATIONAL BOUNDS:   ", "∞", "TF1,1.txt"},
        {FIELD(1, 2), "ALGEBRAIC BOUNDS:   ", "∞", "TF1,2.txt"},
        {FIELD(1, 3), "TRANSCENDENTAL BOUNDS:   ", "∞", "TF1,3.txt"},
        {FIELD(2, 0), "INTEGER DENSITY:   ", "no", "TF2,0.txt"},
        {FIELD(2, 1), "RATIONAL DENSITY:  ", "∞", "TF2,1.txt"},
        {FIELD(2, 2), "ALGEBRAIC DENSITY:   ", "∞", "TF2,2.txt"},
        {FIELD(2, 3), "TRANSCENDENTAL DENSITY:   ", "∞", "TF2,3.txt"},
        {FIELD(3, 0), "INTEGER IDENTITY:   ", "FINITE", "TF3,0.txt"},
        {FIELD(3, 1), "RATIONAL IDENTITY:   ", "FINITE", "TF3,1.txt"},
        {FIELD(3, 2), "ALGEBRAIC IDENTITY:   ", "∞", "TF3,2.txt"},
        {FIELD(3, 3), "TRANSCENDENTAL IDENTITY:   ", "∞", "TF3,3.txt"},
        {FIELD(4, 0), "INTEGER MEASURE:   ", "ZERO", "TF4,0.txt"},
        {FIELD(4, 1), "RATIONAL MEASURE:   ", "ZERO", "TF4,1.txt"},
        {FIELD(4, 2), "ALGEBRAIC MEASURE:   ", "ZERO", "TF4,2.txt"},
        {AREA(1), "TRANSCENDENTAL  MEASURE:   ", "THE\rCONTINUUM", "TF4,3.txt"},
        {FIELD(5, 0), "INTEGER DECIMAL DIGITS:   ", "FINITE", "TF5,0.txt"},
        {AREA(2), "RATIONAL DECIMAL DIGITS:   ", "FINITE OR\rREPEATING", "TF5,1.txt"},
        {FIELD(5, 1), "ALGEBRAIC DECIMAL DIGITS:   ", "∞", "TF5,2.txt"},
        {FIELD(5, 2), "TRANSCENDENTAL DECIMAL DIGITS:   ", "∞", "TF5,3.txt"},
        {FIELD(6, 0), "INTEGER CONTINUED FRACTION:   ", "FINITE", "TF6,0.txt"},
        {FIELD(6, 1), "RATIONAL CONTINUED FRACTION:   ", "FINITE", "TF6,1.txt"},
        {AREA(3), "ALGEBRAIC CONTINUED FRACTION:   ", "∞\rRepeat", "TF6,2.txt"},
        {FIELD(6, 2), "TRANSCENDENTAL CONTINUED FRACTION:   ", "∞", "TF6,3.txt"},
        {FIELD(7, 0), "INTEGER COUNTABILITY:   ", "YES", "TF7,0.txt"},
        {FIELD(7, 1), "RATIONAL COUNTABILITY:   ", "YES", "TF7,1.txt"},
        {FIELD(7, 2), "ALGEBRAIC COUNTABILITY:   ", "YES", "TF7,2.txt"},
        {FIELD(7, 3), "TRANSCENDENTAL COUNTABILITY:   ", "NO", "TF7,3.txt"},
    };
    return cells;
}

#undef FIELD
#undef AREA

}  // namespace

TEST_F(NumberSetsTest, EnteringACellLightsItAndExplainsItLeavingEmptiesThePane) {
    class Winfinity& w = open();
    // Guards the table against losing or gaining a row.
    ASSERT_EQ(Cells().size(), 28u);
    for (const CellCase& c : Cells()) {
        fw::Control& cell = c.cell(w);
        SCOPED_TRACE(c.caption);
        const std::string text = resource(c.file);
        // An empty resource would let the pane checks pass for the wrong reason.
        ASSERT_FALSE(text.empty());

        fw::test::Enter(cell);
        EXPECT_EQ(Back(cell), kYellow);
        EXPECT_EQ(w.TAvexaChat().Text(), text);
        // Two-line cells carry a carriage return in their shown text, for example
        // "THE\rCONTINUUM".
        EXPECT_EQ(w.thestring, c.caption + std::string(c.shows) + "\r" + text);

        fw::test::Leave(cell);
        EXPECT_EQ(Back(cell), kWhite);
        EXPECT_EQ(w.TAvexaChat().Text(), "");
        EXPECT_EQ(w.thestring, c.caption + std::string(c.shows) + "\r" + text);  // kept for Copy
    }
}

// Checks the painted pixel on screen and not only the BackColor property.
TEST_F(NumberSetsTest, TheYellowIsPaintedWhileThePointerIsOverTheCell) {
    class Winfinity& w = open();
    fw::TextField& cell = w.TextField2(0);
    // Just inside the frame, left of the centred text.
    const QPoint probe(4, cell.Height() / 2);
    fw::test::Enter(cell);
    EXPECT_EQ(QColor(fw::test::Grab(cell).pixel(probe)), QColor(255, 255, 0));
    fw::test::Leave(cell);
    EXPECT_EQ(QColor(fw::test::Grab(cell).pixel(probe)), QColor(255, 255, 255));
}

// Only the second cell stays lit, and going back through the first does not change what the second
// gives.
TEST_F(NumberSetsTest, PassingFromOneCellToAnotherLeavesOnlyTheSecondLit) {
    class Winfinity& w = open();
    fw::test::Enter(w.TextField1(0));
    fw::test::Leave(w.TextField1(0));  // the first cell is left before the next is entered
    fw::test::Enter(w.TextField2(0));
    EXPECT_EQ(w.TextField1(0).BackColor(), kWhite);
    EXPECT_EQ(w.TextField2(0).BackColor(), kYellow);
    EXPECT_EQ(w.TAvexaChat().Text(), resource("TF2,0.txt"));
    EXPECT_EQ(w.thestring, "INTEGER DENSITY:   no\r" + resource("TF2,0.txt"));

    // Coming back gives the same explanation again.
    fw::test::Leave(w.TextField2(0));
    fw::test::Enter(w.TextField1(0));
    fw::test::Leave(w.TextField1(0));
    fw::test::Enter(w.TextField2(0));
    EXPECT_EQ(w.thestring, "INTEGER DENSITY:   no\r" + resource("TF2,0.txt"));
}

// A click on a lit cell, tried for both a text field and a text area, keeps its colour, the pane
// and thestring.
TEST_F(NumberSetsTest, APressOnACellChangesNothing) {
    class Winfinity& w = open();
    for (fw::Control* cell : std::vector<fw::Control*>{&w.TextField5(1), &w.TextArea3()}) {
        SCOPED_TRACE(cell->Name());
        fw::test::Enter(*cell);
        const std::string pane = w.TAvexaChat().Text();
        const std::string copyText = w.thestring;
        fw::test::Click(*cell);
        fw::test::Settle();
        EXPECT_EQ(Back(*cell), kYellow);
        EXPECT_EQ(w.TAvexaChat().Text(), pane);
        EXPECT_EQ(w.thestring, copyText);
        fw::test::Leave(*cell);
    }
}

// A cell entered after a header press replaces the header's explanation, and leaving it empties
// the pane instead of bringing the header's text back. TextField6(2) is the transcendental row, so
// its file is TF6,3.txt.
TEST_F(NumberSetsTest, ACellEnteredAfterAHeaderPressReplacesItsExplanationForGood) {
    class Winfinity& w = open();
    fw::test::ClickWindow(w, 130, 50);  // BOUNDS
    ASSERT_EQ(w.TAvexaChat().Text(), resource("TFCol1.txt"));
    fw::test::Enter(w.TextField6(2));
    EXPECT_EQ(w.TAvexaChat().Text(), resource("TF6,3.txt"));
    fw::test::Leave(w.TextField6(2));
    EXPECT_EQ(w.TAvexaChat().Text(), "");
    EXPECT_EQ(w.thestring, "TRANSCENDENTAL CONTINUED FRACTION:   ∞\r" + resource("TF6,3.txt"));
}

// Without resources there is no backdrop and every explanation is empty, so thestring ends in a
// bare carriage return; the control count stays at 30.
TEST_F(NumberSetsWithoutResourcesTest, CellsStillLightUpAndTheirCaptionsReachTheCopyText) {
    class Winfinity& w = open();
    EXPECT_EQ(w.Controls().size(), 30u);
    EXPECT_EQ(w.Backdrop(), nullptr);
    fw::test::Enter(w.TextArea1());
    EXPECT_EQ(w.TextArea1().BackColor(), kYellow);
    EXPECT_EQ(w.TAvexaChat().Text(), "");
    EXPECT_EQ(w.thestring, "TRANSCENDENTAL  MEASURE:   THE\rCONTINUUM\r");
    fw::test::Leave(w.TextArea1());
    EXPECT_EQ(w.TextArea1().BackColor(), kWhite);
}
