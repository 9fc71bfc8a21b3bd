/*
 * Checks the opened number-sets window against its design. It compares each of its 30 controls, in
 * tab order, with the 28-cell table kCells, then checks the TAvexaChat pane and Canvas1. It also
 * checks that the array accessors pick members by index and throw past their ends, that the
 * two-line cells show two lines, that the window has a fixed size, title and backdrop, and that
 * typing leaves every shown text unchanged. Look reads the text, font, colours and alignment the
 * same way from either kind of control, so one table can describe both.
 */
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

#include "NumberSetsFixture.h"

namespace {

// One designed cell: the control name and its array index (-1 for a control that is not part of an
// array), its geometry in window pixels, the expected text, font pixel size, boldness and ink
// colour as 0xRRGGBB.
struct Design {
    const char* name;
    int index;
    int left, top, width, height;
    const char* text;
    int size;
    bool bold;
    uint32_t color;
};

// The 28 cells as designed, in the order they are made (their tab order).
const Design kCells[] = {
    {"TextField1", 0, 116, 97, 41, 24, "∞", 18, false, 0xff0000},
    {"TextField1", 1, 116, 136, 41, 24, "∞", 18, false, 0xff0000},
    {"TextField1", 2, 116, 172, 41, 24, "∞", 18, false, 0xff0000},
    {"TextField1", 3, 116, 207, 41, 24, "∞", 18, false, 0xff0000},
    {"TextField2", 0, 168, 97, 32, 24, "no", 14, false, 0x000000},
    {"TextField2", 1, 168, 136, 32, 24, "∞", 18, false, 0xff0000},
    {"TextField2", 2, 168, 172, 32, 24, "∞", 18, false, 0xff0000},
    {"TextField2", 3, 168, 207, 32, 24, "∞", 18, false, 0xff0000},
    {"TextField3", 0, 218, 99, 40, 22, "FINITE", 10, false, 0x000000},
    {"TextField3", 1, 218, 138, 40, 22, "FINITE", 10, false, 0x000000},
    {"TextField3", 2, 218, 172, 40, 24, "∞", 18, false, 0xff0000},
    {"TextField3", 3, 218, 207, 40, 24, "∞", 18, false, 0xff0000},
    {"TextField4", 0, 280, 97, 53, 22, "ZERO", 10, false, 0x000000},
    {"TextField4", 1, 280, 138, 53, 22, "ZERO", 10, false, 0x000000},
    {"TextField4", 2, 281, 175, 53, 22, "ZERO", 10, false, 0x000000},
    {"TextArea1", -1, 268, 206, 79, 30, "THE\rCONTINUUM", 10, false, 0x0000ff},
    {"TextField5", 0, 359, 96, 53, 22, "FINITE", 12, false, 0x000000},
    {"TextArea2", -1, 352, 133, 67, 30, "FINITE OR\rREPEATING", 10, false, 0x000000},
    {"TextField5", 1, 359, 170, 53, 24, "∞", 18, false, 0xff0000},
    {"TextField5", 2, 358, 207, 53, 24, "∞", 18, false, 0xff0000},
    {"TextField6", 0, 423, 96, 47, 24, "FINITE", 12, false, 0x000000},
    {"TextField6", 1, 424, 136, 47, 24, "FINITE", 12, false, 0x000000},
    {"TextField6", 2, 424, 207, 47, 24, "∞", 18, false, 0xff0000},
    {"TextField7", 0, 480, 96, 37, 24, "YES", 12, true, 0x10a477},
    {"TextArea3", -1, 423, 170, 47, 30, "∞\rRepeat", 10, false, 0x69009a},
    {"TextField7", 1, 480, 135, 37, 24, "YES", 12, true, 0x10a477},
    {"TextField7", 2, 480, 172, 37, 24, "YES", 12, true, 0x10a477},
    {"TextField7", 3, 480, 206, 37, 24, "NO", 12, true, 0x0600ff},
};

// QColor::fromRgb ignores the top byte and makes the colour opaque, so a table entry such as
// 0xff0000 compares equal to opaque red.
QColor Hex(uint32_t rgb) { return QColor::fromRgb(rgb); }

// What a cell shows, whichever kind of control it is.
struct Shown {
    std::string text;
    int pixelSize;
    bool bold;
    QColor ink, paper;
    Qt::Alignment alignment;
    bool readOnly;
};

// Tries TextField first. Anything else must be a TextArea, because the reference dynamic_cast
// throws std::bad_cast otherwise. Alignment is masked to its horizontal bits so that vertical
// flags do not spoil the comparison with Qt::AlignHCenter.
Shown Look(fw::Control& c) {
    if (auto* f = dynamic_cast<fw::TextField*>(&c))
        return {f->Text(), f->font().pixelSize(), f->font().bold(), f->palette().color(QPalette::Text),
                f->palette().color(QPalette::Base), f->alignment() & Qt::AlignHorizontal_Mask, f->isReadOnly()};
    auto& a = dynamic_cast<fw::TextArea&>(c);
    return {a.Text(), a.font().pixelSize(), a.font().bold(), a.palette().color(QPalette::Text),
            a.palette().color(QPalette::Base), a.document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
            a.isReadOnly()};
}

}  // namespace

TEST_F(NumberSetsTest, TheThirtyControlsStandAsDesignedInTheirTabOrder) {
    class Winfinity& w = open();
    const std::vector<fw::Control*> controls = w.Controls();
    ASSERT_EQ(controls.size(), 30u);
    // Only the 28 table entries are walked here; controls[28] and controls[29] are checked by hand
    // below.
    for (size_t i = 0; i < std::size(kCells); ++i) {
        const Design& d = kCells[i];
        fw::Control& c = *controls[i];
        SCOPED_TRACE(std::string(d.name) + "(" + std::to_string(d.index) + ")");
        EXPECT_EQ(c.Name(), d.name);
        EXPECT_EQ(c.Index(), d.index);
        EXPECT_EQ(c.Left(), d.left);
        EXPECT_EQ(c.Top(), d.top);
        EXPECT_EQ(c.Width(), d.width);
        EXPECT_EQ(c.Height(), d.height);
        const Shown s = Look(c);
        EXPECT_EQ(s.text, d.text);
        EXPECT_EQ(s.pixelSize, d.size);
        EXPECT_EQ(s.bold, d.bold);
        EXPECT_EQ(s.ink, Hex(d.color));
        EXPECT_EQ(s.paper, QColor(Qt::white));
        EXPECT_EQ(s.alignment, Qt::AlignHCenter);
        EXPECT_TRUE(s.readOnly);
        EXPECT_TRUE(c.AcceptFocus());
        EXPECT_TRUE(c.Visible());
    }

    // The pane follows the cells in tab order and must span the full 520-pixel width under the
    // grid, from y = 242 to the bottom edge at 414.
    fw::Control& pane = *controls[28];
    EXPECT_EQ(pane.Name(), "TAvexaChat");
    EXPECT_EQ((std::vector<int>{pane.Left(), pane.Top(), pane.Width(), pane.Height()}),
              (std::vector<int>{0, 242, 520, 172}));
    const Shown s = Look(pane);
    EXPECT_EQ(s.text, "HI");
    // QFontInfo resolves the font actually used, so this compares real pixel sizes even when one
    // font is given in points.
    EXPECT_EQ(QFontInfo(w.TAvexaChat().font()).pixelSize(), QFontInfo(QGuiApplication::font()).pixelSize());
    EXPECT_EQ(s.ink, QColor(Qt::black));
    EXPECT_EQ(s.paper, QColor(Qt::white));
    EXPECT_TRUE(s.readOnly);
    EXPECT_EQ(w.TAvexaChat().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(w.TAvexaChat().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    fw::Control& canvas = *controls[29];
    EXPECT_EQ(canvas.Name(), "Canvas1");
    EXPECT_EQ(&canvas, &w.Canvas1());
    EXPECT_EQ((std::vector<int>{canvas.Left(), canvas.Top(), canvas.Width(), canvas.Height()}),
              (std::vector<int>{213, 0, 165, 19}));
    // The canvas is the only control here that refuses focus; every cell above must accept it.
    EXPECT_FALSE(canvas.AcceptFocus());
}

// TextArea2 fills column 5's rational row, at top 133, so TextField5(1) lands on the algebraic row
// at 170, not the rational one. TextField4, 5 and 6 each have members 0 to 2, so index 3 throws.
// TextField1 and TextField7 have members 0 to 3.
TEST_F(NumberSetsTest, AccessorsReachEachArrayMemberByItsIndexNotItsRow) {
    class Winfinity& w = open();
    // Members 1 and 2 of columns 5 and 6 skip the row a two-line cell takes.
    EXPECT_EQ(w.TextField5(1).Top(), 170);  // algebraic row
    EXPECT_EQ(w.TextField5(2).Top(), 207);  // transcendental row
    EXPECT_EQ(w.TextField6(2).Top(), 207);
    EXPECT_EQ(w.TextField2(0).Text(), "no");
    EXPECT_EQ(w.TextArea1().Text(), "THE\rCONTINUUM");
    // Pointers to members let one loop call each accessor with 3; all three must have the same
    // signature for the list to compile.
    for (auto member : {&Winfinity::TextField4, &Winfinity::TextField5, &Winfinity::TextField6})
        EXPECT_THROW((w.*member)(3), std::out_of_range);
    EXPECT_THROW(w.TextField1(4), std::out_of_range);
    EXPECT_THROW(w.TextField7(-1), std::out_of_range);
}

TEST_F(NumberSetsTest, TheTwoLineCellsShowTwoLines) {
    class Winfinity& w = open();
    for (fw::TextArea* cell : {&w.TextArea1(), &w.TextArea2(), &w.TextArea3()}) {
        SCOPED_TRACE(cell->Name());
        // Exactly two text blocks per cell, with vertical scrolling off, means both lines must be
        // visible inside the cell's 30-pixel height.
        EXPECT_EQ(cell->document()->blockCount(), 2);
        EXPECT_EQ(cell->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_TRUE(fw::test::TextFitsWithoutScrolling(*cell));
    }
}

TEST_F(NumberSetsTest, WindowIsFixedAtItsSizeUnderItsTitleWithItsBackdrop) {
    class Winfinity& w = open();
    EXPECT_EQ(w.Title(), "Number Sets and Infinity Properties");
    EXPECT_EQ(w.Width(), 520);
    EXPECT_EQ(w.Height(), 414);
    // Equal minimum and maximum sizes leave no room to resize, and the missing maximize button
    // below removes the other way to change the size.
    EXPECT_EQ(w.Widget()->minimumSize(), w.Widget()->maximumSize());  // no resizing by its edges
    const Qt::WindowFlags flags = w.Widget()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.MenuBarVisible());
    ASSERT_NE(w.Backdrop(), nullptr);
    EXPECT_EQ(w.Backdrop()->Width(), 520);
    EXPECT_EQ(w.Backdrop()->Height(), 414);
    // A freshly opened window starts with an empty thestring.
    EXPECT_TRUE(w.thestring.empty());
}

// Each target gets two characters and a Backspace. Since the controls are read-only, the shown
// text must match what it was before, and the keys must not close the window.
TEST_F(NumberSetsTest, TypingIntoCellsOrThePaneChangesNothing) {
    class Winfinity& w = open();
    fw::Control* targets[] = {&w.TextField3(1), &w.TextArea2(), &w.TAvexaChat()};
    for (fw::Control* c : targets) {
        SCOPED_TRACE(c->Name());
        const std::string before = Look(*c).text;
        c->SetFocus();
        fw::test::Type(*c, "7x");
        fw::test::PressKey(*c, Qt::Key_Backspace);
        EXPECT_EQ(Look(*c).text, before);
    }
    EXPECT_FALSE(w.IsClosed());
}
