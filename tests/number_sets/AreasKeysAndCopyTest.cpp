/*
 * Checks the number-sets window's response to presses on the backdrop, its closing keys, its
 * single instance and its Copy command. A press that hits a labelled area puts the matching
 * explanation resource in the TAvexaChat pane and stores the caption, a carriage return and that
 * text in thestring. A press outside every area explains the window as a whole, and a press in a
 * gap between areas changes nothing. Copy puts text while thestring holds an explanation, puts a
 * picture of the table once a cell has been left and the pane is empty, and otherwise keeps the
 * clipboard. The fixture helpers open(), copy() and resource() give the window, run Copy and read
 * an explanation file.
 */
#include <QImage>
#include <QWidget>

#include "NumberSetsFixture.h"

namespace {

// The caption for a press that hits no area; every outside row of kPresses expects it together
// with TFgeneralINFO.txt.
const char* const kGeneral = "GENERAL INFO FOR INFINITE NUMBER SETS:   ";

// One press in window coordinates, with the caption and explanation file it should bring up.
struct Press {
    int x, y;
    const char* caption;  // null: a gap, nothing changes
    const char* file;
};

// Presses at and beside the bounds of the areas (all bounds are strict).
const Press kPresses[] = {
    {48, 100, "INTEGERS:   ", "TFRow1.txt"},
    {104, 124, "INTEGERS:   ", "TFRow1.txt"},
    {60, 140, "RATIONALS:   ", "TFRow2.txt"},
    {60, 180, "ALGEBRAICS:   ", "TFRow3.txt"},
    {60, 233, "TRANSCENDENTALS:   ", "TFRow4.txt"},
    {47, 100, kGeneral, "TFgeneralINFO.txt"},
    {105, 100, kGeneral, "TFgeneralINFO.txt"},
    {60, 90, kGeneral, "TFgeneralINFO.txt"},
    {60, 234, kGeneral, "TFgeneralINFO.txt"},
    {60, 128, nullptr, nullptr},
    {60, 167, nullptr, nullptr},
    {116, 50, "BOUNDS:   ", "TFCol1.txt"},
    {180, 50, "DENSITY:   ", "TFCol2.txt"},
    {230, 26, "IDENTITY:   ", "TFCol3.txt"},
    {300, 84, "MEASURE:   ", "TFCol4.txt"},
    {380, 50, "DECIMAL DIGITS:   ", "TFCol5.txt"},
    {440, 50, "CONTINUED FRACTION:   ", "TFCol6.txt"},
    {514, 50, "COUNTABILITY:   ", "TFCol7.txt"},
    {515, 50, kGeneral, "TFgeneralINFO.txt"},
    {516, 50, kGeneral, "TFgeneralINFO.txt"},
    {160, 50, nullptr, nullptr},
    {112, 50, nullptr, nullptr},
    {475, 50, nullptr, nullptr},
    {20, 96, "NUMBER SETS:   ", "TFnumbersetsheader.txt"},
    {20, 194, "NUMBER SETS:   ", "TFnumbersetsheader.txt"},
    {20, 95, kGeneral, "TFgeneralINFO.txt"},
    {20, 195, kGeneral, "TFgeneralINFO.txt"},
    {1, 100, kGeneral, "TFgeneralINFO.txt"},
    {27, 100, kGeneral, "TFgeneralINFO.txt"},
    {214, 1, "INFINITE PROPERTIES:   ", "TFinfinitePropertiesHeader.txt"},
    {377, 19, "INFINITE PROPERTIES:   ", "TFinfinitePropertiesHeader.txt"},
    {213, 10, kGeneral, "TFgeneralINFO.txt"},
    {378, 10, kGeneral, "TFgeneralINFO.txt"},
    {300, 0, kGeneral, "TFgeneralINFO.txt"},
    {300, 20, kGeneral, "TFgeneralINFO.txt"},
    {450, 238, kGeneral, "TFgeneralINFO.txt"},
};

}  // namespace

// Each row is checked on its own. The row-one label answers at x 48 and 104 but not at 47 or 105,
// so its bounds are 47 < x < 105. Presses at y 128 and 167 fall between row labels, and x 1 and 27
// at y 100 fall just outside the NUMBER SETS header.
TEST_F(NumberSetsTest, APressExplainsTheLabelOrHeaderUnderItOrTheWindowAsAWhole) {
    class Winfinity& w = open();
    for (const Press& p : kPresses) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        // Something else is shown first, so that a gap is seen to keep it.
        fw::test::Enter(w.TextField7(3));
        // Taken after Enter, so it holds the cell's caption and text, which a gap press must leave
        // unchanged.
        const std::string before = w.thestring;
        fw::test::ClickWindow(w, p.x, p.y);
        if (!p.caption) {
            // A gap press leaves the entered cell's explanation in the pane.
            EXPECT_EQ(w.TAvexaChat().Text(), resource("TF7,3.txt"));
            EXPECT_EQ(w.thestring, before);
        } else {
            const std::string text = resource(p.file);
            EXPECT_EQ(w.TAvexaChat().Text(), text);
            // The caption and the text are joined by a carriage return, the line break that
            // thestring uses.
            EXPECT_EQ(w.thestring, p.caption + std::string("\r") + text);
        }
        EXPECT_EQ(w.TextField7(3).BackColor(), fw::Color(255, 255, 0));  // a press leaves the cells' colours
        // Leaving clears the cell so that the next row starts from the same state.
        fw::test::Leave(w.TextField7(3));
    }
}

// A press below the areas, on the pane at 260, 330, keeps the earlier row-one explanation and copy
// text.
TEST_F(NumberSetsTest, APressOnThePaneChangesNothing) {
    class Winfinity& w = open();
    fw::test::ClickWindow(w, 60, 100);
    const std::string copyText = w.thestring;
    fw::test::ClickWindow(w, 260, 330);
    EXPECT_EQ(w.TAvexaChat().Text(), resource("TFRow1.txt"));
    EXPECT_EQ(w.thestring, copyText);
}

// W closes the window with no modifier, with Shift or with Control, while q and Return do not,
// whichever of a one-line cell, a two-line cell or the pane has focus. A case that does not close
// leaves the window open, and open() then hands that same window to the next case.
TEST_F(NumberSetsTest, WClosesTheWindowWithOrWithoutModifiersFromWhereverTheFocusIs) {
    struct KeyCase {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool closes;
    };
    const KeyCase keys[] = {
        {"w", Qt::Key_W, Qt::NoModifier, "w", true},
        {"W", Qt::Key_W, Qt::ShiftModifier, "W", true},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, "", true},
        {"q", Qt::Key_Q, Qt::NoModifier, "q", false},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", false},
    };
    using Focus = fw::Control& (*)(class Winfinity&);
    const std::pair<const char*, Focus> focus[] = {
        {"a cell", [](class Winfinity& w) -> fw::Control& { return w.TextField1(0); }},
        {"a two-line cell", [](class Winfinity& w) -> fw::Control& { return w.TextArea2(); }},
        {"the pane", [](class Winfinity& w) -> fw::Control& { return w.TAvexaChat(); }},
    };
    for (const auto& [where, control] : focus) {
        for (const KeyCase& k : keys) {
            SCOPED_TRACE(std::string(k.what) + " in " + where);
            class Winfinity& w = open();
            control(w).SetFocus();
            ASSERT_TRUE(control(w).HasFocus());
            fw::test::PressKey(w, k.key, k.modifiers, k.text);
            // Lets pending events run before the window is looked up, so a deferred close has
            // taken effect.
            fw::test::Settle();
            EXPECT_EQ(fw::Window::Find<class Winfinity>() == nullptr, k.closes);
        }
    }
}

// Opening again must bring the open window forward with its pane untouched instead of making a
// second one. The count walks every window and tallies those of this class.
TEST_F(NumberSetsTest, ChoosingTheCommandAgainKeepsTheOneWindowAsItIs) {
    class Winfinity& w = open();
    fw::test::ClickWindow(w, 60, 180);
    const std::string pane = w.TAvexaChat().Text();
    class Winfinity& again = open();
    EXPECT_EQ(&again, &w);
    EXPECT_EQ(again.TAvexaChat().Text(), pane);
    int windows = 0;
    for (fw::Window* each : fw::Window::List()) windows += dynamic_cast<class Winfinity*>(each) != nullptr;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(fw::Window::Front(), &w);
}

// After a close, a new window starts with the pane showing HI, an empty thestring and white cells,
// whatever the first window showed.
TEST_F(NumberSetsTest, AReopenedWindowStartsAfresh) {
    class Winfinity& first = open();
    fw::test::Enter(first.TextField3(2));
    fw::test::ClickWindow(first, 60, 100);
    fw::test::PressKey(first, Qt::Key_W, Qt::NoModifier, "w");
    fw::test::Settle();
    ASSERT_EQ(fw::Window::Find<class Winfinity>(), nullptr);

    class Winfinity& w = open();
    EXPECT_EQ(w.TAvexaChat().Text(), "HI");
    EXPECT_EQ(w.thestring, "");
    EXPECT_EQ(w.TextField3(2).BackColor(), fw::Color(255, 255, 255));
}

// ---- Copy -------------------------------------------------------------------------

TEST_F(NumberSetsTest, CopyBeforeAnythingIsExplainedKeepsTheClipboard) {
    // With thestring still empty there is nothing to copy, yet the command reports true.
    open();
    fw::Clipboard::SetText("the user's own text");
    EXPECT_TRUE(copy());
    EXPECT_EQ(fw::Clipboard::Text(), "the user's own text");
}

TEST_F(NumberSetsTest, CopyAfterAPressPutsTheCaptionAndExplanationAsText) {
    class Winfinity& w = open();
    fw::test::ClickWindow(w, 48, 100);
    EXPECT_TRUE(copy());
    // In the clipboard text, the carriage return between the caption and the explanation becomes a
    // newline, and no picture is added.
    EXPECT_EQ(fw::Clipboard::Text(), "INTEGERS:   \n" + resource("TFRow1.txt"));
    EXPECT_FALSE(fw::Clipboard::PictureAvailable());
}

TEST_F(NumberSetsTest, CopyByItsShortcutWhileOverACellTakesTheCellsExplanationNotTheFocusedField) {
    // Cmd+C reaches the window's Copy even though a text field has focus with its text selected,
    // and the cell under the pointer decides what is copied. This caption has two spaces before
    // its value.
    class Winfinity& w = open();
    w.TextField1(0).SetFocus();
    w.TextField1(0).SelectAll();
    ASSERT_TRUE(w.TextField1(0).HasFocus());
    fw::test::Enter(w.TextField2(1));
    fw::test::PressShortcut(w, "Cmd+C");
    EXPECT_EQ(fw::Clipboard::Text(), "RATIONAL DENSITY:  ∞\n" + resource("TF2,1.txt"));
}

// With the pane empty, Copy puts the table as the user sees it: the backdrop
// with every cell's text on it, not the bare grid.
TEST_F(NumberSetsTest, CopyAfterLeavingACellPutsTheTableAsShown) {
    class Winfinity& w = open();
    // Entering and then leaving a cell empties the pane while thestring keeps the cell's text;
    // this is the case in which Copy puts a picture.
    fw::test::Enter(w.TextField4(1));
    fw::test::Leave(w.TextField4(1));
    fw::Clipboard::SetText("before");
    EXPECT_TRUE(copy());
    ASSERT_TRUE(fw::Clipboard::PictureAvailable());
    const fw::PicturePtr copied = fw::Clipboard::GetPicture();
    ASSERT_NE(copied, nullptr);
    const QImage table = copied->Render().convertToFormat(QImage::Format_RGB32);
    const QImage backdrop = w.Backdrop()->Render().convertToFormat(QImage::Format_RGB32);
    // The window's own grab is what the user sees, and each cell's rectangle in the copied picture
    // must match it.
    const QImage shown = w.Content()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(table.size(), backdrop.size());

    int cells = 0;
    for (fw::Control* c : w.Controls()) {
        // Cells are told apart by name prefix, and the other controls are skipped.
        const bool cell = c->Name().rfind("TextField", 0) == 0 || c->Name().rfind("TextArea", 0) == 0;
        if (!cell) continue;
        ++cells;
        const QRect place(c->Left(), c->Top(), c->Width(), c->Height());
        EXPECT_EQ(table.copy(place), shown.copy(place)) << c->Name() << "(" << c->Index() << ")";
    }
    EXPECT_EQ(cells, 28);
    // An infinity cell's red sign is there.
    const QRect infinity(w.TextField1(0).Left(), w.TextField1(0).Top(), w.TextField1(0).Width(), w.TextField1(0).Height());
    // Scans the first cell's rectangle for a strongly red pixel (red above 200, green and blue
    // below 80), stopping at the first one found.
    bool red = false;
    for (int y = infinity.top(); y <= infinity.bottom() && !red; ++y)
        for (int x = infinity.left(); x <= infinity.right() && !red; ++x) {
            const QColor p = table.pixelColor(x, y);
            red = p.red() > 200 && p.green() < 80 && p.blue() < 80;
        }
    EXPECT_TRUE(red);
    // Beside the cells the backdrop shows: the row labels, the headers.
    EXPECT_EQ(table.copy(0, 0, 110, 240), backdrop.copy(0, 0, 110, 240));
}

// With the resources missing there is neither explanation text nor a backdrop. The press still
// stores the caption with an empty text, but Copy puts nothing and keeps the user's text.
TEST_F(NumberSetsWithoutResourcesTest, CopyWithNoBackdropAndAnEmptyPaneKeepsTheClipboard) {
    class Winfinity& w = open();
    fw::test::ClickWindow(w, 48, 100);  // the explanation is missing: the pane is emptied
    ASSERT_EQ(w.TAvexaChat().Text(), "");
    EXPECT_EQ(w.thestring, "INTEGERS:   \r");
    fw::Clipboard::SetText("the user's own text");
    EXPECT_TRUE(copy());
    EXPECT_EQ(fw::Clipboard::Text(), "the user's own text");
    EXPECT_FALSE(fw::Clipboard::PictureAvailable());
}
