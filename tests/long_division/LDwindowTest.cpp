// The long-division window as the user meets it: opened from the main
// window, its paper, its steps clicked, Select None, Copy, resizing, Ctrl+W,
// its place on the screen and the main window's hand-off after each entry.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPalette>

#include "LongDivisionFixture.h"

namespace {

using LDwindowTest = LongDivisionTest;

TEST_F(LDwindowTest, TheButtonWorksTheCurrentValuesProperFraction) {
    // 7/3 is 2 1/3: the paper divides 1 by 3; -3/4 divides 3 by 4.
    class LDwindow& w = divide(7, 3);
    EXPECT_EQ(w.Title(), "Long Division:  1/3");
    EXPECT_TRUE(main().LDisOpen);
    EXPECT_TRUE(App().LDisOpened);
    EXPECT_TRUE(App().LDisReady);
    EXPECT_EQ(sheet(), nullptr) << "a window given a value asks for none";
    main().fractionInput(3, 4, true);
    EXPECT_EQ(w.Title(), "Long Division:  3/4") << "every entry is handed to the open window";
    EXPECT_EQ(w.LDsteps().size(), 2u);
}

TEST_F(LDwindowTest, WithoutAValueTheSheetComesUpOnceWithinTheWindow) {
    fw::test::ModalAnswerer modal;
    class LDwindow& w = pushDivisionButton();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->ParentWindow(), &w);
    EXPECT_TRUE(sheet()->Visible());
    EXPECT_EQ(modal.Count(), 0) << "the sheet never holds up its caller";
    int sheets = 0;
    for (fw::Window* open : fw::Window::List()) sheets += dynamic_cast<class LDwindowInput*>(open) != nullptr;
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(App().LDisOpened);
    // Later activations leave it alone.
    sheet()->PushButton1().Push();
    fw::test::Settle();
    main().Show();
    w.Show();
    fw::test::Settle();
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(LDwindowTest, ThePaperIsRuledAndTheDivisionDrawnOnIt) {
    class LDwindow& w = divide(1, 7);
    // Stripes from below the top band: column 0 pink, 1 blue, 2 cyan, 3
    // yellow, half-transparent on white; the band and the strip right of
    // column 75 stay white.
    const QColor stripes[] = {paperPixel(w, 3, 700), paperPixel(w, 16, 700), paperPixel(w, 29, 700), paperPixel(w, 42, 700)};
    EXPECT_GT(stripes[0].red(), 240);
    EXPECT_LT(stripes[0].green(), 240);
    EXPECT_GT(stripes[0].blue(), 240);
    EXPECT_LT(stripes[1].red(), 240);
    EXPECT_GT(stripes[1].blue(), 240);
    EXPECT_LT(stripes[2].red(), 240);
    EXPECT_GT(stripes[2].green(), 240);
    EXPECT_LT(stripes[3].blue(), 240);
    EXPECT_EQ(paperPixel(w, 500, 10), QColor(Qt::white));
    EXPECT_EQ(paperPixel(w, 995, 700), QColor(Qt::white));
    // The divisor in column 1, the dividend in column 3, the quotient in 4 to 10.
    EXPECT_TRUE(inkInCell(w, 1, 2));
    EXPECT_TRUE(inkInCell(w, 3, 2));
    for (int c = 4; c <= 10; ++c) EXPECT_TRUE(inkInCell(w, c, 1)) << c;
    EXPECT_FALSE(inkInCell(w, 11, 1));
    // The repeat mark over column 10 is red.
    bool red = false;
    for (int y = 41; y < 60; ++y)
        for (int x = 131; x < 143; ++x) {
            const QColor c = paperPixel(w, x, y);
            red = red || (c.red() > 200 && c.green() < 150 && c.blue() < 150);
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(inkInBand(w, 0, 0, 1000, 40)) << "the end text stands in the top band";
    EXPECT_EQ(w.CurrentlyPrinted, "Repeating decimal tail.");
    EXPECT_EQ(w.ControlArray("RectSelect").size(), 8u) << "the template and one target per step";
}

TEST_F(LDwindowTest, AClickOnAQuotientDigitExplainsItsStep) {
    class LDwindow& w = divide(1, 7);
    fw::test::ClickWindow(w, 13 * 4 + 6, 50);  // the first quotient digit
    EXPECT_EQ(w.CurrentlyPrinted, "10/7 = 1, R = 3:  7 * 1 + 3 = 10");
    const fw::Group2D& overlay = w.StepPic->Objects();
    ASSERT_EQ(overlay.Count(), 4u);
    EXPECT_EQ(overlay.Item(0).get(), w.r_chose.get());
    EXPECT_DOUBLE_EQ(w.r_chose->X, 58.5);
    EXPECT_DOUBLE_EQ(w.r_chose->Y, 50);
    EXPECT_DOUBLE_EQ(w.r_answer->Y, 110);
    EXPECT_DOUBLE_EQ(w.r_answer->Width, 26);
    // The boxes show translucent over the paper.
    const QImage shown = fw::test::Grab(w.Canvas1());
    const QColor chosen = shown.pixelColor(55, 3);  // the paper's row 1 at the canvas's top
    EXPECT_LT(chosen.red(), 200);
    EXPECT_GT(chosen.green(), 200);

    fw::test::ClickWindow(w, 13 * 5 + 6, 50);
    EXPECT_EQ(w.CurrentlyPrinted, "30/7 = 4, R = 2:  7 * 4 + 2 = 30");
    EXPECT_EQ(overlay.Count(), 4u) << "one step's boxes at a time";
    fw::test::ClickWindow(w, 13 * 10 + 6, 50);
    EXPECT_EQ(w.CurrentlyPrinted, "Step repeats at start of top line.");
    // The template is no step.
    w.RectSelect_MouseDown(w.RectSelect(0), 1, 1);
    EXPECT_EQ(w.CurrentlyPrinted, "Step repeats at start of top line.");
}

struct BandCase {
    const char* name;
    const char* value;  // a decimal entry (with its period after a second point) or a fraction
    int clickWidth;     // the window's width when the step is clicked
    int readWidth;      // and when it is read
    int column;         // of the quotient digit clicked
    bool twoLines;
};

class LDwindowBand : public LongDivisionTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(LDwindowBand, AnExplanationIsReadWholeWithinTheWindow) {
    const BandCase& c = GetParam();
    Fraction f;
    const std::string value = c.value;
    f.FractionGenerate(value, value.find('/') != std::string::npos ? Fraction::FractionEntry : Fraction::DecimalEntry);
    main().exactFractionInput(f.n, f.d, false);
    class LDwindow& w = pushDivisionButton();
    w.SetSize(c.clickWidth, 600);
    fw::test::Settle();
    fw::test::ClickWindow(w, 13 * c.column + 6, 50);
    ASSERT_EQ(w.StepPic->Objects().Count(), 4u) << "a step is shown";
    w.SetSize(c.readWidth, 600);
    fw::test::Settle();
    ASSERT_EQ(w.Width(), c.readWidth);
    const QImage band = bandImage(w);
    int first = -1, last = -1;
    for (int x = 0; x < band.width(); ++x)
        for (int y = 0; y < band.height(); ++y)
            if (isDark(band.pixelColor(x, y))) {
                if (first < 0) first = x;
                last = x;
            }
    ASSERT_GE(first, 0);
    // Nothing of it stands at or beyond the window's edges, or the paper's.
    EXPECT_GE(first, 2);
    EXPECT_LE(last, std::min(c.readWidth, 1000) - 3);
    // The second line stands in the lower half of the band.
    EXPECT_EQ(inkInBand(w, 0, 29, 1000, 10), c.twoLines);
    if (!c.twoLines) {
        // As it always stood: one line centred on the window.
        EXPECT_LE(std::abs((first + last) / 2 - c.readWidth / 2), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Explanations, LDwindowBand,
    ::testing::Values(
        // 10/7 = 1, R = 3:  7 * 1 + 3 = 10
        BandCase{"ShortAtTheNarrowestWidth", "1/7", 350, 350, 4, false},
        // [0; 65535, 65537]: 655370/4294967296 = 0, R = 655370:  4294967296 * 0 + ...
        BandCase{"TenDigitDivisorAtTheNarrowestWidth", "65537/4294967296", 350, 350, 17, true},
        // [0; 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], first quotient digit.
        BandCase{"TenDigitDivisorAtTheDefaultWidth", "701216922/1004933203", 500, 500, 21, true},
        // 0.1234567890<1234567891>: a divisor of 20 digits.
        BandCase{"TwentyDigitDivisorAtTheLargestWidth", "0.1234567890.1234567891", 1100, 1100, 42, true},
        BandCase{"TwentyDigitDivisorAtTheDefaultWidth", "0.1234567890.1234567891", 1100, 500, 42, true}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// The step whose explanation is longest.
int32_t longestExplanation(const class LDwindow& w) {
    size_t longest = 0;
    int32_t step = 0;
    for (size_t k = 0; k < w.LDsteps().size(); ++k) {
        const size_t length = longdiv::stepExplanation(w.LDsteps()[k], w.myDivider).size();
        if (length > longest) {
            longest = length;
            step = static_cast<int32_t>(k + 1);
        }
    }
    return step;
}

struct LongDivision {
    const char* name;
    const char* numerator;
    const char* denominator;
};

class LDwindowLongBand : public LongDivisionTest,
                         public ::testing::WithParamInterface<std::tuple<LongDivision, int>> {};

TEST_P(LDwindowLongBand, TheLongestExplanationIsWholeWithinTheWindow) {
    const auto& [division, width] = GetParam();
    main().exactFractionInput(BigInteger(division.numerator), BigInteger(division.denominator), false);
    class LDwindow& w = pushDivisionButton();
    ASSERT_EQ(w.myDivider, division.denominator);
    w.SetSize(width, 600);
    fw::test::Settle();
    ASSERT_EQ(w.Width(), width);
    const int32_t k = longestExplanation(w);
    ASSERT_GT(k, 0);
    w.DrawStep(k);
    fw::test::Settle();
    ASSERT_EQ(w.CurrentlyPrinted, longdiv::stepExplanation(w.LDsteps()[static_cast<size_t>(k - 1)], w.myDivider));
    const int band = w.BandHeight();
    const QImage shown = bandImage(w);
    ASSERT_EQ(shown.height(), band);
    int first = -1, last = -1, top = -1, bottom = -1;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < band; ++y)
            if (isDark(shown.pixelColor(x, y))) {
                if (first < 0) first = x;
                last = x;
                top = top < 0 ? y : std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(first, 0);
    // Within the window and the paper's width, clear of their edges, and within the band.
    EXPECT_GE(first, 2);
    EXPECT_LE(last, std::min(width, 1000) - 3);
    EXPECT_GE(top, 1);
    EXPECT_LE(bottom, band - 2);
    // The paper starts below the band; on it the step's box, its click
    // target and the divisor stand where they always do.
    EXPECT_EQ(w.Canvas1().Top(), band);
    EXPECT_DOUBLE_EQ(w.r_chose->Y, 50);
    EXPECT_EQ(w.RectSelect(k).Top(), 40);
    EXPECT_TRUE(inkInCell(w, 1, 2)) << "the divisor's first digit in row 2";
}

INSTANTIATE_TEST_SUITE_P(
    Widths, LDwindowLongBand,
    ::testing::Combine(
        ::testing::Values(
            // 0.1234567890<1234567891>: a divisor of 20 digits.
            LongDivision{"TwentyDigits", "12345678900000000001", "99999999990000000000"},
            // A divisor of 30 digits, 2^99.
            LongDivision{"ThirtyDigits", "123456789012345678901234567891", "633825300114114700748351602688"},
            // The longest divisor with a step on the paper, 37 digits (2^122):
            // its explanation takes more lines than the band holds at the
            // narrowest widths.
            LongDivision{"ThirtySevenDigits", "1234567890123456789012345678901234567",
                         "5316911983139663491615228241121378304"}),
        ::testing::Values(350, 400, 450, 500, 600, 700, 800, 900, 1000, 1100)),
    [](const ::testing::TestParamInfo<std::tuple<LongDivision, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "At" + std::to_string(std::get<1>(info.param));
    });

TEST_F(LDwindowTest, ABandGrownForAnExplanationGivesItsRoomBackWhenTheWindowWidens) {
    main().exactFractionInput(BigInteger("1234567890123456789012345678901234567"),
                              BigInteger("5316911983139663491615228241121378304"), false);
    class LDwindow& w = pushDivisionButton();
    const QImage fresh = w.thepic->Image();
    w.SetSize(350, 600);
    fw::test::Settle();
    const int32_t k = longestExplanation(w);
    w.DrawStep(k);
    fw::test::Settle();
    const int band = w.BandHeight();
    ASSERT_GT(band, 40) << "a 37-digit step's explanation needs more than the band's 40 pixels at 350";
    EXPECT_EQ(w.Canvas1().Top(), band) << "the paper moved down in the window";
    EXPECT_EQ(w.Canvas1().Height(), 600 - band);
    w.SetSize(1100, 600);
    fw::test::Settle();
    EXPECT_EQ(w.BandHeight(), 40);
    EXPECT_EQ(w.Canvas1().Top(), 40);
    EXPECT_EQ(w.Canvas1().Height(), 560);
    EXPECT_DOUBLE_EQ(w.r_chose->Y, 50);
    EXPECT_EQ(w.RectSelect(k).Top(), 40);
    // The paper itself never moved: it is as the division left it.
    EXPECT_TRUE(w.thepic->Image() == fresh);
}

// The least height from low to high at which the window, `width` wide,
// shows the whole height of its paper, without a vertical bar, its band as
// it is now: found by resizing it, which is quick, where opening a window
// for each height is not.
int LeastHeightWithoutAVerticalBar(class LDwindow& w, int width, int low, int high) {
    while (low < high) {
        const int height = low + (high - low) / 2;
        w.SetSize(width, height);
        fw::test::Settle();
        if (w.Canvas1().VerticalBarShown()) {
            low = height + 1;
        } else {
            high = height;
        }
    }
    return low;
}

// A step whose explanation needs a taller band brings a vertical scroll
// bar, which narrows the paper shown; Select None gives the window back its
// look from before the step, whatever the scroll does meanwhile. The bar
// comes only in a narrow band of heights (674 to 680 at 350 wide, as the
// fonts are): from the least height whose paper holds the division under
// the band as it is, to the last one short of holding it under the grown
// band. Those two heights are tried, each with its neighbour outside the
// band, and the smallest and largest heights besides.
TEST_F(LDwindowTest, SelectNoneAfterATallExplanationGivesBackTheWindowAsItWas) {
    fw::test::ScopedScreenSize screen(1600, 1200);
    // As reached through [0; 2147483647, 2147483647, 2147483647, 2147483647]:
    // a 37-digit divisor, the paper full.
    main().exactFractionInput(BigInteger("998877665544332211"), BigInteger("5316911983139663491615228241121378304"),
                              false);
    class LDwindow& w = pushDivisionButton();
    ASSERT_GE(w.LDsteps().size(), 13u);
    w.SetSize(350, 720);
    fw::test::Settle();
    const int band = w.BandHeight();
    w.DrawStep(13);
    fw::test::Settle();
    const int grownBy = w.BandHeight() - band;
    ASSERT_GT(grownBy, 0) << "step 13's explanation needs more than the band's 40 pixels at 350";
    fw::test::PressShortcut(w, "Cmd+N");
    fw::test::Settle();
    const int holds = LeastHeightWithoutAVerticalBar(w, 350, 640, 720);
    ASSERT_GT(holds, 640);
    ASSERT_LT(holds + grownBy, 720);
    int barsCame = 0;
    for (const int height : {640, holds - 1, holds, holds + grownBy - 1, holds + grownBy, 720}) {
        SCOPED_TRACE(height);
        w.SetSize(350, height);
        fw::test::Settle();
        fw::ScrollCanvas& paper = w.Canvas1();
        paper.ScrollTo(paper.MaxScrollX(), 0);
        fw::test::Settle();
        const QImage before = fw::test::Grab(w);
        const bool barBefore = paper.VerticalBarShown();
        w.DrawStep(13);
        fw::test::Settle();
        EXPECT_EQ(w.BandHeight(), band + grownBy);
        barsCame += !barBefore && paper.VerticalBarShown();
        // Where the step's boxes end, with the scroll bar the band brought.
        paper.ScrollTo(paper.MaxScrollX(), 0);
        fw::test::Settle();
        fw::test::PressShortcut(w, "Cmd+N");
        fw::test::Settle();
        EXPECT_EQ(w.BandHeight(), band);
        ASSERT_TRUE(fw::test::Grab(w) == before) << "the window looks as before the step";
    }
    EXPECT_GT(barsCame, 0) << "no height brought the vertical bar with the step";
}

TEST_F(LDwindowTest, OnASmallScreenTheWindowFitsAndALongQuotientCanBeReachedAndClicked) {
    fw::test::ScopedScreenSize screen(800, 600);
    class LDwindow& w = divideDecimal("0.1234567890.1234567891");
    const fw::ScreenArea area = fw::AvailableScreenArea();
    const fw::Margins m = fw::OuterMargins(w);
    EXPECT_GE(w.Left() - m.left, area.left);
    EXPECT_GE(w.Top() - m.top, area.top);
    EXPECT_LE(w.Left() + w.Width() + m.right, area.left + area.width);
    EXPECT_LE(w.Top() + w.Height() + m.bottom, area.top + area.height);

    // The first quotient digits are in view.
    fw::ScrollCanvas& paper = w.Canvas1();
    for (int32_t k : {1, 2}) {
        const int x = w.RectSelect(k).Left() - paper.ScrollX();
        EXPECT_GE(x, 0) << k;
        EXPECT_LE(x + 13, paper.VisibleWidth()) << k;
    }
    // A click on the second explains its step; its box shows over the digit
    // where the digit is seen, the explanation in the band above the paper.
    const QPoint at = w.RectSelect(2).Widget()->mapTo(w.Content(), QPoint(6, 10));
    fw::test::ClickWindow(w, at.x(), at.y());
    EXPECT_EQ(w.CurrentlyPrinted.rfind(Str(w.LDsteps()[1].divided) + "/99999999990000000000 = ", 0), 0u);
    const QImage shown = fw::test::Grab(w.Canvas1());
    const QColor chosen = shown.pixelColor(w.RectSelect(2).Left() - paper.ScrollX() + 3, 3);
    EXPECT_LT(chosen.red(), 200);
    EXPECT_GT(chosen.green(), 200);
    EXPECT_TRUE(inkInBand(w, 0, 0, w.Width(), w.BandHeight()));

    // Scrolling reaches the division's last row and last column.
    int right = 0, bottom = 0;
    for (int x = 0; x < 1000; ++x)
        for (int y = 40; y < 800; ++y)
            if (isDark(paperPixel(w, x, y))) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(paper.MaxScrollX() + paper.VisibleWidth(), right + 1);
    EXPECT_GE(paper.ContentTop() + paper.MaxScrollY() + paper.VisibleHeight(), bottom + 1);
    EXPECT_GT(paper.MaxScrollY(), 0);
}

// A scroll moves the paper and its click targets; the band above stays as
// it is, never laid out again.
TEST_F(LDwindowTest, TheClickTargetsFollowTheScrollUnderABandThatStaysAsItIs) {
    class LDwindow& w = divideDecimal("0.1234567890.1234567891");
    w.SetSize(400, 500);
    fw::test::Settle();
    fw::ScrollCanvas& paper = w.Canvas1();
    w.DrawStep(1);
    fw::test::Settle();
    const std::string explanation = w.CurrentlyPrinted;
    const QImage band = bandImage(w);
    int clicked = 0;
    for (int x : {0, paper.MaxScrollX(), 200}) {
        paper.ScrollTo(x, 0);
        fw::test::Settle();
        SCOPED_TRACE(paper.ScrollX());
        EXPECT_EQ(w.CurrentlyPrinted, explanation);
        EXPECT_TRUE(bandImage(w) == band);
        // A target seen where its digit is shown takes the click there.
        const int left = w.RectSelect(1).Left() - paper.ScrollX();
        if (left >= 0 && left + 13 <= paper.VisibleWidth()) {
            w.DrawStep(2);
            fw::test::ClickWindow(w, left + 6, paper.Top() + 10);
            EXPECT_EQ(w.CurrentlyPrinted, explanation);
            ++clicked;
        }
    }
    EXPECT_GE(clicked, 1);
}

// Scrolled down to the boxes of a step, the band with its explanation stays
// at the top of the window, the paper scrolling below it; a quotient digit
// scrolled up out of the paper's part takes no click. Copy takes the band
// and the part of the paper shown.
TEST_F(LDwindowTest, TheBandStaysInViewWhenThePaperIsScrolledDown) {
    fw::test::ScopedScreenSize screen(800, 600);
    class LDwindow& w = divideDecimal("0.1234567890.1234567891");
    fw::ScrollCanvas& paper = w.Canvas1();
    ASSERT_GT(paper.MaxScrollY(), 30);
    w.DrawStep(2);
    fw::test::Settle();
    const std::string explanation = w.CurrentlyPrinted;
    const int band = w.BandHeight();
    const QImage bandShown = bandImage(w).convertToFormat(QImage::Format_RGB32);
    for (int down : {30, paper.MaxScrollY()}) {
        SCOPED_TRACE(down);
        paper.ScrollTo(paper.ScrollX(), down);
        fw::test::Settle();
        const QImage window = w.Content()->grab().toImage();
        EXPECT_TRUE(window.copy(0, 0, w.Width(), band).convertToFormat(QImage::Format_RGB32) == bandShown);
        // Below the band, the paper as scrolled.
        const int paperY = paper.ContentTop() + paper.ScrollY();
        EXPECT_EQ(window.pixelColor(3, band + 5).rgb(), paperPixel(w, paper.ScrollX() + 3, paperY + 5).rgb());
        // The first step's digit is scrolled away above the paper's part
        // shown: a click on the band there is no click on it.
        const QPoint at = w.RectSelect(1).Widget()->mapTo(w.Content(), QPoint(6, 10));
        ASSERT_LT(at.y(), band);
        if (at.y() >= 0) {
            fw::test::ClickWindow(w, at.x(), at.y());
            EXPECT_EQ(w.CurrentlyPrinted, explanation);
        }
        w._Editcopy_Action();
        auto copied = fw::Clipboard::GetPicture();
        ASSERT_NE(copied, nullptr);
        const QImage image = copied->Image().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.width(), w.Width());
        EXPECT_EQ(image.height(), w.Height());
        EXPECT_TRUE(image.copy(0, 0, w.Width(), band) == bandShown);
        for (int y = 0; y < paper.VisibleHeight(); y += 9)
            for (int x = 0; x < paper.VisibleWidth(); x += 9)
                ASSERT_EQ(image.pixelColor(x, band + y).rgb(), paperPixel(w, paper.ScrollX() + x, paperY + y).rgb())
                    << x << ", " << y;
    }
}

// The rightmost quotient digit in view clicked with the paper scrolled to
// its far right: [0; 2147483647, 2147483647, 2147483647, 2147483647], whose
// explanations take up to six lines at the narrowest width. The band grows,
// the paper's room shrinks and a vertical bar may come where the digit
// stood; the paper scrolls by as little as brings its box back. The bar
// comes only in a narrow band of heights (about 474 to 489 at 350 wide, as
// the fonts are): from the least height whose paper holds the division
// under the band as the window opens, to the last one short of holding it
// under the grown band. Each width is tried at those two heights, each with
// its neighbour outside the band, and at the smallest and largest heights;
// at least one size must bring the bar over the digit: otherwise (after a
// change of font metrics, say) the test would no longer try what it is for.
class LDwindowClickedDigit : public LongDivisionTest {
protected:
    class LDwindow& open() {
        return divideEntry("0; 2147483647, 2147483647, 2147483647, 2147483647", Fraction::ContinuedFractionEntry);
    }
    // What a click on the digit did.
    struct Clicked {
        bool barMet = false;  // the vertical bar came over the digit's box
        int bandGrownBy = 0;
    };
    // Clicks the digit in a window of that size, just opened.
    void clickRightmostDigit(int width, int height, Clicked& clicked) {
        class LDwindow& w = open();
        w.SetSize(width, height);
        fw::test::Settle();
        ASSERT_EQ(w.Width(), width);
        ASSERT_EQ(w.Height(), height);
        fw::ScrollCanvas& paper = w.Canvas1();
        paper.ScrollTo(paper.MaxScrollX(), 0);
        fw::test::Settle();
        ASSERT_GT(paper.ScrollX(), 0);
        const int32_t steps = static_cast<int32_t>(w.LDsteps().size());
        int32_t k = 0;
        for (int32_t i = 1; i <= steps; ++i) {
            const int left = w.RectSelect(i).Left() - paper.ScrollX();
            if (left >= 0 && left + 13 <= paper.VisibleWidth()) k = i;
        }
        ASSERT_GT(k, 0);
        const int scrolledTo = paper.ScrollX();
        const bool barBefore = paper.VerticalBarShown();
        const int leftBefore = w.RectSelect(k).Left() - scrolledTo;
        const int bandBefore = w.BandHeight();
        const QPoint at = w.RectSelect(k).Widget()->mapTo(w.Content(), QPoint(6, 10));
        fw::test::ClickWindow(w, at.x(), at.y());
        fw::test::Settle();
        ASSERT_EQ(w.CurrentlyPrinted, longdiv::stepExplanation(w.LDsteps()[static_cast<size_t>(k - 1)], w.myDivider));
        // The bar came with the click and stands where the box stood.
        clicked.barMet = !barBefore && paper.VerticalBarShown() && leftBefore + 14 > paper.VisibleWidth();
        clicked.bandGrownBy = w.BandHeight() - bandBefore;
        // The box, where the canvas shows it: 13 x 20, its outline on its
        // right and bottom edges one pixel further.
        const int left = static_cast<int>(w.r_chose->X - w.r_chose->Width / 2) - paper.ContentLeft() - paper.ScrollX();
        const int top = static_cast<int>(w.r_chose->Y - w.r_chose->Height / 2) - paper.ContentTop() - paper.ScrollY();
        EXPECT_GE(left, 0);
        EXPECT_LE(left + 14, paper.VisibleWidth());
        EXPECT_GE(top, 0);
        EXPECT_LE(top + 21, paper.VisibleHeight());
        // By the least scroll: back to the part shown's right edge, or not at all.
        if (paper.ScrollX() != scrolledTo) {
            EXPECT_EQ(left + 14, paper.VisibleWidth());
        }
        EXPECT_EQ(paper.ScrollY(), 0);
        // Seen, where no bar stands: the box's colour inside its right edge, and
        // its outline.
        const QImage seen = fw::test::Grab(paper);
        EXPECT_LT(seen.pixelColor(left + 11, top + 3).red(), 200);
        EXPECT_GT(seen.pixelColor(left + 11, top + 3).green(), 200);
        EXPECT_TRUE(isDark(seen.pixelColor(left + 13, top + 3)));
        EXPECT_TRUE(isDark(seen.pixelColor(left + 6, top + 20)));
    }
};

TEST_F(LDwindowClickedDigit, StaysWhollyInView) {
    fw::test::ScopedScreenSize screen(1600, 1200);
    int barsMet = 0;
    for (const int width : {350, 420}) {
        // Each size starts from a window just opened.
        auto clickAt = [&](int height) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            Clicked clicked;
            clickRightmostDigit(width, height, clicked);
            barsMet += clicked.barMet;
            if (class LDwindow* w = window()) w->Close();
            fw::test::Settle();
            return clicked;
        };
        const int holds = LeastHeightWithoutAVerticalBar(open(), width, 380, 720);
        window()->Close();
        fw::test::Settle();
        ASSERT_GT(holds, 380) << width;
        const int grownBy = clickAt(holds).bandGrownBy;
        ASSERT_LT(holds + grownBy, 720) << width;
        for (const int height : std::set<int>{380, holds - 1, holds + grownBy - 1, holds + grownBy, 720}) {
            if (height != holds) clickAt(height);
        }
    }
    EXPECT_GT(barsMet, 0) << "no size brought the vertical bar over the clicked digit";
}

// The keys of a scrolled view reach the paper through the hidden fields
// that take the window's keys.
TEST_F(LDwindowTest, ThePaperScrollsByKeys) {
    class LDwindow& w = divide(1, 97);
    w.SetSize(400, 350);
    fw::test::Settle();
    fw::ScrollCanvas& paper = w.Canvas1();
    ASSERT_TRUE(paper.HorizontalBarShown() && paper.VerticalBarShown());
    ASSERT_GT(paper.MaxScrollY(), paper.VisibleHeight()) << "a page down is not yet the end";
    paper.ScrollTo(0, 0);
    struct Press {
        int key;
        int x, y;  // the scroll after it
    };
    const Press presses[] = {
        {Qt::Key_Right, 20, 0},
        {Qt::Key_Right, 40, 0},
        {Qt::Key_Down, 40, 20},
        {Qt::Key_Left, 20, 20},
        {Qt::Key_Up, 20, 0},
        {Qt::Key_PageDown, 20, paper.VisibleHeight()},
        {Qt::Key_PageUp, 20, 0},
        {Qt::Key_End, paper.MaxScrollX(), paper.MaxScrollY()},
        {Qt::Key_Home, 0, 0},
    };
    for (fw::KeyCatcher* field : {&w.TextField1(), &w.TextField2()}) {
        field->SetFocus();
        fw::test::Settle();
        ASSERT_EQ(w.FocusedControl(), field);
        for (const Press& press : presses) {
            SCOPED_TRACE(press.key);
            fw::test::PressKey(w, press.key);
            EXPECT_EQ(paper.ScrollX(), press.x);
            EXPECT_EQ(paper.ScrollY(), press.y);
        }
    }
    EXPECT_EQ(window(), &w) << "no key of these closes the window";
}

TEST_F(LDwindowTest, ASmallDivisionOnALargeScreenIsShownWholeWithoutScrolling) {
    fw::test::ScopedScreenSize screen(1600, 1200);
    class LDwindow& w = divide(1, 7);
    const fw::ScrollCanvas& paper = w.Canvas1();
    EXPECT_EQ(w.Width(), 500);
    EXPECT_EQ(w.Height(), 750);
    EXPECT_FALSE(paper.HorizontalBarShown());
    EXPECT_FALSE(paper.VerticalBarShown());
    EXPECT_EQ(paper.VisibleWidth(), 500);
    EXPECT_EQ(paper.ScrollX(), 0);
}

TEST_F(LDwindowTest, ASavedPlaceLargerThanTheScreenIsBroughtWithinIt) {
    class LDwindow& w = divide(1, 7);
    w.SetSize(1100, 800);
    w.SetLeft(400);
    w.SetTop(300);
    fw::test::Settle();
    w.Close();
    fw::test::Settle();
    ASSERT_EQ(App().LDwindowWidth, 1100);
    fw::test::ScopedScreenSize screen(800, 600);
    class LDwindow& again = pushDivisionButton();
    const fw::ScreenArea room = fw::ContentRoom(again);
    EXPECT_EQ(again.Width(), room.width);
    EXPECT_EQ(again.Height(), room.height);
    const fw::Margins m = fw::OuterMargins(again);
    EXPECT_GE(again.Left() - m.left, 0);
    EXPECT_GE(again.Top() - m.top, 0);
    EXPECT_LE(again.Left() + again.Width() + m.right, 800);
    EXPECT_LE(again.Top() + again.Height() + m.bottom, 600);
}

TEST_F(LDwindowTest, SelectNoneTakesTheBoxesAwayAndPutsBackTheEndText) {
    class LDwindow& w = divide(1, 7);
    fw::test::ClickWindow(w, 13 * 4 + 6, 50);
    fw::test::PressShortcut(w, "Cmd+N");
    EXPECT_EQ(w.StepPic->Objects().Count(), 0u);
    EXPECT_EQ(w.CurrentlyPrinted, "Repeating decimal tail.");

    // After an exact end the explanation stays.
    main().fractionInput(1, 4, false);
    fw::test::ClickWindow(w, 13 * 5 + 6, 50);
    fw::test::PressShortcut(w, "Cmd+N");
    EXPECT_EQ(w.StepPic->Objects().Count(), 0u);
    EXPECT_EQ(w.CurrentlyPrinted, "20/4 = 5, R = 0:  4 * 5 + 0 = 20");
}

TEST_F(LDwindowTest, AFullPaperSaysSoAndKeepsTheShorterTextForLater) {
    class LDwindow& w = divide(1, 97);
    EXPECT_EQ(w.LDsteps().size(), 72u);
    EXPECT_EQ(w.StringatdivisionendSTR, "Partial results, paper full.");
    EXPECT_EQ(w.CurrentlyPrinted, "Partial results, paper full.");
    for (fw::Control* target : w.ControlArray("RectSelect")) EXPECT_LE(target->Left() + 13, 1001);
    w.SetSize(600, 500);
    fw::test::Settle();
    EXPECT_EQ(w.Band().Width(), w.Width());
    EXPECT_EQ(w.Canvas1().Width(), w.Width());
    EXPECT_EQ(w.Canvas1().Top(), w.BandHeight());
    EXPECT_EQ(w.Canvas1().Top() + w.Canvas1().Height(), w.Height());
    EXPECT_EQ(w.CurrentlyPrinted, "Partial results, paper full.");
    EXPECT_TRUE(inkInBand(w, 0, 0, 600, 40));
}

TEST_F(LDwindowTest, ADivisionWithNoRoomLeftBelowEndsAsAFullPaperAndEveryStepStillExplainsItself) {
    // 0.1234567890<1234567891>: after the rows wrap, the next subtraction
    // would stand on the first ones.
    Fraction f;
    f.FractionGenerate("0.1234567890.1234567891", Fraction::DecimalEntry);
    main().exactFractionInput(f.n, f.d, false);
    class LDwindow& w = pushDivisionButton();
    ASSERT_EQ(Str(f.d), "99999999990000000000");
    EXPECT_EQ(w.CurrentlyPrinted, "Partial results, paper full.");
    EXPECT_TRUE(inkInBand(w, 0, 0, 1000, 40)) << "the band says the results are incomplete";
    w.SetSize(1100, 800);
    fw::test::Settle();
    const std::vector<fw::Control*> targets = w.ControlArray("RectSelect");
    ASSERT_EQ(targets.size(), w.LDsteps().size() + 1);
    ASSERT_GT(w.LDsteps().size(), 1u);
    for (size_t k = 1; k < targets.size(); ++k) {
        fw::test::ClickWindow(w, targets[k]->Left() + 6, 50);
        const std::string partial = Str(w.LDsteps()[k - 1].divided);
        EXPECT_EQ(w.CurrentlyPrinted.rfind(partial + "/99999999990000000000 = ", 0), 0u) << "step " << k;
        EXPECT_EQ(w.StepPic->Objects().Count(), 4u);
    }
}

TEST_F(LDwindowTest, ANewDivisionStartsOnAFreshPaper) {
    class LDwindow& w = divide(1, 7);
    fw::test::ClickWindow(w, 13 * 4 + 6, 50);
    main().fractionInput(1, 4, false);
    fw::test::Settle();
    EXPECT_EQ(shownClickTargets(w).size(), 3u);
    EXPECT_EQ(w.RectSelect(1).Left(), 13 * 4);
    EXPECT_EQ(w.StepPic->Objects().Count(), 0u);
    EXPECT_EQ(w.CurrentlyPrinted, "");
    EXPECT_FALSE(inkInBand(w, 0, 0, 1000, 40));
    EXPECT_FALSE(inkInCell(w, 6, 1)) << "nothing of 1/7 is left";
}

TEST_F(LDwindowTest, EveryDivisionHasOneClickTargetPerStepOverItsDigit) {
    // Fewer steps, more steps, none, and the same again.
    class LDwindow& w = divide(1, 4);
    w.SetSize(1100, 800);
    fw::test::Settle();
    for (auto [numerator, denominator] : std::vector<std::pair<int, int>>{{1, 7}, {1, 97}, {1, 3}, {4, 2}, {22, 7}, {22, 7}}) {
        main().fractionInput(numerator, denominator, false);
        fw::test::Settle();
        const std::vector<fw::Control*> targets = shownClickTargets(w);
        ASSERT_EQ(targets.size(), w.LDsteps().size() + 1) << numerator << "/" << denominator;
        for (size_t k = 1; k < targets.size(); ++k) {
            const longdiv::LongDivisionStep& step = w.LDsteps()[k - 1];
            EXPECT_EQ(targets[k]->Index(), static_cast<int32_t>(k));
            EXPECT_EQ(targets[k]->Left(), 13 * step.col);
            EXPECT_EQ(targets[k]->Top(), 40);
            EXPECT_TRUE(targets[k]->Visible() && targets[k]->Enabled());
        }
        if (targets.size() > 1) {
            fw::test::ClickWindow(w, targets.back()->Left() + 6, 50);
            EXPECT_DOUBLE_EQ(w.r_chose->X, 13 * w.LDsteps().back().col + 6.5) << "the last step is shown";
        }
    }
}

TEST_F(LDwindowTest, AWholeValueShowsOnlyDivisorAndBracket) {
    class LDwindow& w = divide(4, 2);
    EXPECT_EQ(w.Title(), "Long Division:  0/1");
    EXPECT_TRUE(w.LDsteps().empty());
    EXPECT_TRUE(inkInCell(w, 1, 2));
    EXPECT_FALSE(inkInCell(w, 3, 2));
    EXPECT_FALSE(inkInBand(w, 0, 0, 1000, 40));
}

TEST_F(LDwindowTest, AnOperandLongerThanThePaperIsDrawnAsFarAsItGoes) {
    const std::string nines(4666, '9');
    main().exactFractionInput(BigInteger("1"), BigInteger(nines), false);
    class LDwindow& w = pushDivisionButton();
    int paints = 0;
    auto paint = w.Canvas1().Paint;
    w.Canvas1().Paint = [&](fw::Canvas& c, fw::Graphics& g) {
        ++paints;
        paint(c, g);
    };
    main().exactFractionInput(BigInteger("2"), BigInteger(nines), false);
    EXPECT_EQ(w.Title(), "Long Division:  2/" + nines);
    EXPECT_TRUE(w.LDsteps().empty());
    EXPECT_EQ(w.CurrentlyPrinted, "Partial results, paper full.");
    EXPECT_TRUE(inkInCell(w, 76, 2)) << "the divisor reaches the paper's edge";
    EXPECT_LE(paints, 90) << "one repaint per visible divisor digit, and a few more";
}

TEST_F(LDwindowTest, CopyPutsWhatTheCanvasShowsOfThePaperWithoutTheBoxes) {
    class LDwindow& w = divide(1, 7);
    w.SetSize(1100, 800);
    fw::test::Settle();
    fw::test::ClickWindow(w, 13 * 4 + 6, 50);
    fw::test::PressShortcut(w, "Cmd+C");
    const fw::PicturePtr copied = fw::Clipboard::GetPicture();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Width(), w.Width());
    EXPECT_EQ(copied->Height(), w.Height()) << "the band and the paper below it";
    const QImage& image = copied->Image();
    EXPECT_EQ(image.pixelColor(3, 700), paperPixel(w, 3, 700)) << "unscaled";
    EXPECT_EQ(image.pixelColor(55, 43), paperPixel(w, 55, 43)) << "no box";
    EXPECT_EQ(image.pixelColor(1050, 400), QGuiApplication::palette().color(QPalette::Window)) << "beyond the paper";
    bool band = false;
    for (int x = 0; x < 1100 && !band; ++x)
        for (int y = 0; y < 40 && !band; ++y) band = isDark(image.pixelColor(x, y));
    EXPECT_TRUE(band) << "the explanation is on the paper";
}

struct CopyCase {
    const char* name;
    int numerator, denominator;
    int width, height;
    int scrollX, scrollY;
};

class LDwindowCopy : public LongDivisionTest, public ::testing::WithParamInterface<CopyCase> {};

// Copy gives the band and the paper as the window shows them, pixel for
// pixel (a step's boxes cleared first, as Copy leaves them out); where a
// scroll bar stands, the window's background.
TEST_P(LDwindowCopy, GivesWhatTheWindowShows) {
    const CopyCase& c = GetParam();
    class LDwindow& w = divide(c.numerator, c.denominator);
    w.SetSize(c.width, c.height);
    fw::test::Settle();
    fw::ScrollCanvas& paper = w.Canvas1();
    paper.ScrollTo(c.scrollX, c.scrollY);
    ASSERT_EQ(paper.ScrollX(), c.scrollX);
    ASSERT_EQ(paper.ScrollY(), c.scrollY);
    w.DrawStep(1);
    fw::test::PressShortcut(w, "Cmd+N");
    fw::test::Settle();
    fw::test::PressShortcut(w, "Cmd+C");
    const fw::PicturePtr copied = fw::Clipboard::GetPicture();
    ASSERT_TRUE(copied);
    const QImage image = copied->Image().convertToFormat(QImage::Format_RGB32);
    const QImage shown = w.Content()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), shown.size());
    const QColor background = QGuiApplication::palette().color(QPalette::Window);
    const int barsFromX = paper.VisibleWidth();
    const int barsFromY = paper.Top() + paper.VisibleHeight();
    int differ = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool bar = y >= paper.Top() && (x >= barsFromX || y >= barsFromY);
            const QRgb expected = bar ? background.rgb() : shown.pixel(x, y);
            if (image.pixel(x, y) != expected && differ++ < 5)
                ADD_FAILURE() << "at " << x << ", " << y << (bar ? " (a bar's place)" : "") << ": copied "
                              << QColor(image.pixel(x, y)).name().toStdString() << ", expected "
                              << QColor(expected).name().toStdString();
        }
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, LDwindowCopy,
                         ::testing::Values(CopyCase{"WiderThanThePaper", 1, 7, 1100, 700, 0, 0},
                                           CopyCase{"WithScrollBars", 1, 97, 400, 350, 150, 30}),
                         [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST_F(LDwindowTest, RightOfThePaperAWideWindowShowsTheDesktopsWindowBackground) {
    class LDwindow& w = divide(1, 7);
    w.SetSize(1100, 800);
    fw::test::Settle();
    const QImage shown = fw::test::Grab(w);
    const QColor beyond = shown.pixelColor(1050, shown.height() / 2);
    EXPECT_EQ(beyond, QGuiApplication::palette().color(QPalette::Window));
    EXPECT_NE(beyond, QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(995, shown.height() / 2), QColor(Qt::white)) << "the paper up to its edge";
}

TEST_F(LDwindowTest, TheEditMenuOffersNoEditingOfTheHiddenFields) {
    class LDwindow& w = divide(1, 7);
    fw::Clipboard::SetText("12");
    w.TextField1().SetFocus();
    fw::test::Settle();
    ASSERT_EQ(w.FocusedControl(), &w.TextField1());
    fw::Application::RunEnablingPass();
    fw::MenuBar& bar = *w.GetMenuBar();
    for (const char* name : {"EditUndo", "EditCut", "EditPaste", "EditClear", "EditSelectAll"}) {
        ASSERT_NE(bar.Lookup(name), nullptr) << name;
        EXPECT_FALSE(bar.Lookup(name)->Enabled()) << name;
    }
    for (const char* name : {"EditCopy", "EditSelectNone", "optionsinput"}) EXPECT_TRUE(bar.Lookup(name)->Enabled()) << name;
    // Nor do the keys: Ctrl+V and typing leave the hidden field empty.
    fw::test::PressKey(w, Qt::Key_V, Qt::ControlModifier, "");
    fw::test::PressKey(w, Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(w.TextField1().Text(), "");
}

TEST_F(LDwindowTest, CtrlWClosesTheWindowAndItsPlaceIsKeptForTheNextOne) {
    fw::test::ScopedScreenSize screen(1600, 1200);
    class LDwindow& w = divide(1, 7);
    w.SetLeft(100);
    w.SetTop(60);
    w.SetSize(900, 700);
    fw::test::Settle();
    const int left = w.Left(), top = w.Top();
    {
        fw::test::ScopedCommandKey none(false);
        fw::test::PressKey(w, Qt::Key_W, Qt::NoModifier, "w");
        EXPECT_NE(window(), nullptr) << "W alone closes nothing";
    }
    {
        fw::test::ScopedCommandKey command;
        fw::test::PressKey(w, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, "W");
    }
    fw::test::Settle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(main().LDisOpen);
    EXPECT_TRUE(App().LDwindowOpen);
    EXPECT_EQ(App().LDwindowWidth, 900);
    EXPECT_EQ(App().LDwindowHeight, 700);
    // Wherever the main window is now.
    main().SetLeft(300);
    class LDwindow& again = pushDivisionButton();
    EXPECT_EQ(again.Left(), left);
    EXPECT_EQ(again.Top(), top);
    EXPECT_EQ(again.Width(), 900);
    EXPECT_EQ(again.Height(), 700);
    EXPECT_EQ(again.Title(), "Long Division:  1/7");
}

struct PlacementCase {
    int mainLeft;
    int screenWidth;
    int expectedLeft;  // -1: where the desktop puts it
};

class LDwindowPlacement : public LongDivisionTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(LDwindowPlacement, OpensBesideTheMainWindowWhereThereIsRoom) {
    const PlacementCase& c = GetParam();
    fw::test::ScopedScreenSize screen(c.screenWidth, 900);
    main().SetLeft(c.mainLeft);
    main().SetWidth(700);
    fw::test::Settle();
    class LDwindow& w = divide(1, 7);
    if (c.expectedLeft >= 0)
        EXPECT_EQ(w.Left(), c.expectedLeft);
    else
        EXPECT_NE(w.Left(), c.mainLeft + 700) << "no room on the right";
}

INSTANTIATE_TEST_SUITE_P(Screen, LDwindowPlacement,
                         ::testing::Values(PlacementCase{20, 1440, 720}, PlacementCase{800, 1440, 300},
                                           PlacementCase{20, 1220, -1}, PlacementCase{500, 1440, -1}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return "MainAt" + std::to_string(info.param.mainLeft) + "ScreenWidth" +
                                    std::to_string(info.param.screenWidth);
                         });

TEST_F(LDwindowTest, ShowMainAndTheSheetItemAnswerWhileTheWindowIsInFront) {
    class LDwindow& w = divide(1, 7);
    fw::Application::RunEnablingPass();
    for (fw::MenuItem* item : {optionsinput(), EditCopy(), EditSelectNone(), editshowlist()}) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->Enabled()) << item->Name();
    }
    fw::test::PressShortcut(w, "Cmd+i");
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->ParentWindow(), &w);
    sheet()->PushButton1().Push();
    fw::test::Settle();
    fw::test::PressShortcut(w, "Cmd+M");
    fw::test::Settle();
    EXPECT_EQ(fw::Window::Front(), &main());
}

}  // namespace
