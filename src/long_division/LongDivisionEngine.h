// The long division as it is written by hand, worked on exact integers and
// laid out on ruled paper, apart from any window: the quotient on row 1,
// divisor and dividend on row 2, and under them one subtraction per quotient
// digit. A worked division is a list of marks (characters and lines in paper
// coordinates, in the order they are drawn), one step record per
// subtraction and how the division ended; the window draws the marks and
// explains the steps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BigNumber.h"

namespace longdiv {

// ---- the paper ----------------------------------------------------------------

// One column is gridWidth pixels wide, one row gridHeight high; the grid
// starts below a top band Offset pixels high. Row 1 holds the quotient,
// row 2 divisor and dividend, the subtractions start in row 3.
inline constexpr int32_t gridWidth = 13;
inline constexpr int32_t gridHeight = 20;
inline constexpr int32_t Offset = 40;
inline constexpr int32_t kPaperWidth = 1000;
inline constexpr int32_t kPaperHeight = 800;
// Columns 0 to 75 are whole and striped; column 76 is the last one a
// character still fits on.
inline constexpr int32_t kColumnCapacity = kPaperWidth / gridWidth;  // 76
inline constexpr int32_t kRowCapacity = (kPaperHeight - Offset - gridHeight) / gridHeight;  // 37
// Past this row the subtractions go back up to row 4, beside the earlier
// ones; a subtraction that would write where an earlier one stands, or
// without a blank column beside the numbers of one that is not the step
// before it, ends the division as a full paper does.
inline constexpr int32_t kLastRowBeforeWrap = kRowCapacity - 7;  // 30

// Where a character of column col and row row stands: centred on x, on the baseline y.
inline int64_t cellX(int64_t col) { return col * gridWidth + gridWidth / 2; }
inline int64_t baselineY(int64_t row) { return row * gridHeight + Offset - 2; }
// The line under row row (the top edge of row row + 1).
inline int64_t lineUnderRow(int64_t row) { return Offset + row * gridHeight; }

// The colour of the stripe over column k: four pale colours in turn.
struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb stripeColor(int32_t column);

// ---- operands -------------------------------------------------------------------

struct Operands {
    std::string divider;  // whole digits without leading zeros
    std::string divided;  // digits with at most one ".", never first or last
};
// The points moved until the divisor is whole: both texts lose their
// leading zeros, a zero fraction goes, and the divisor's point moves right
// as far as it takes, the dividend's with it ("1.5", "0.25" -> "150", "25";
// "0.5", "0.25" -> "050", "25"). Texts of digits and at most one "." each.
Operands rewriteOperands(const std::string& divisor, const std::string& dividend);

// The fraction the paper shows: the rewritten dividend without its point
// over the rewritten divisor times ten to the number of digits after that
// point (2.5 over 2 is 25/20, 1 over 0.5 is 10/5).
struct ExactFraction {
    BigInteger numerator;
    BigInteger denominator;
};
ExactFraction divisionAsFraction(const std::string& divisor, const std::string& dividend);

// ---- a worked division ----------------------------------------------------------

// How a mark is drawn: black; an appended dividend zero in blue; a
// remainder written again after the rows wrapped in green; the repeat mark
// in translucent bold red.
enum class Ink { Black, AppendedZero, WrappedRemainder, RepeatMark };

struct Mark {
    enum class Kind { Character, Line };
    Kind kind = Kind::Character;
    std::string text;   // a character (or "X")
    int32_t x = 0;      // a character: centred on x, baseline y; a line: its start
    int32_t y = 0;
    int32_t x2 = 0;     // a line's end
    int32_t y2 = 0;
    Ink ink = Ink::Black;
    // The user is to see the paper as it stands after this mark (the
    // divisor written digit by digit, each digit brought down).
    bool refreshAfter = false;
};

// One subtraction.
struct LongDivisionStep {
    int32_t row = 0;     // the remainder's row (the subtrahend above it, the partial dividend above that)
    int32_t col = 0;     // the quotient digit's column, where all three end
    int32_t length = 0;  // digits of the partial dividend's value (1 for 0)
    BigInteger divided;  // the partial dividend
    bool IsEndRepeat = false;  // the step at which the partial dividend came back
    int32_t colRepeat = 0;     // on that step, the column where the repeating tail begins
};

enum class DivisionEnd {
    EmptyDividend,  // nothing to divide: only divisor and bracket
    Exact,          // a remainder 0
    Repeating,      // a partial dividend came back: the tail is marked
    PaperFull,      // no column left for the next quotient digit, or no
                    // room below for its subtraction apart from the earlier ones
};

struct WorkedDivision {
    std::string title;            // "Long Division:  " dividend "/" divisor, as received
    std::string dividerOriginal;  // the rewritten operands
    std::string dividedOriginal;
    std::string myDivider;        // the divisor the steps divide by
    // Only marks that lie on the paper: a number longer than the paper is
    // wide shows as far as the paper goes.
    std::vector<Mark> marks;
    std::vector<LongDivisionStep> steps;  // step k at index k - 1
    // The record of the zeros brought down, by which a repeat is found:
    // element 0 "column,row" of the dividend's last digit, then one
    // "partial dividend 0-subtrahend=remainder 0" per appended zero.
    std::vector<std::string> Remainders;
    DivisionEnd end = DivisionEnd::EmptyDividend;
    bool StringAtDivisionEnd = false;
    std::string StringatdivisionendSTR;  // what Select None and a resize write into the top band
    std::string bandText;                // what the end writes into the top band now ("" for none)
};

// Works divisor into dividend: texts of digits with at most one "." each,
// the divisor not reading as 0.
WorkedDivision workDivision(const std::string& divisor, const std::string& dividend);

// ---- steps ----------------------------------------------------------------------

// "10/7 = 1, R = 3:  7 * 1 + 3 = 10", or for the step at which the
// division found its repeat "Step repeats at start of top line.".
std::string stepExplanation(const LongDivisionStep& step, const std::string& myDivider);

// The highlight boxes of a step, gridHeight high, placed by their centres.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
};
struct StepBoxes {
    Box chose;     // the quotient digit, row 1
    Box divided;   // the partial dividend
    Box subtract;  // the subtrahend
    Box answer;    // the remainder
};
StepBoxes stepBoxes(const LongDivisionStep& step);

// ---- the top band ----------------------------------------------------------------

inline constexpr double kBandTextSize = 16;
// Smaller than this a text in the band is not read any more.
inline constexpr double kSmallestBandTextSize = 8;

// One line of the top band, centred on x, standing on the baseline y.
struct BandLine {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
};
struct BandLayout {
    double textSize = kBandTextSize;
    std::vector<BandLine> lines;
    // The band's height: Offset, or more when the lines need it (the paper
    // then stands lower by the difference).
    int32_t height = Offset;
};
// The width of a text at a text size, in pixels.
using TextWidth = std::function<double(const std::string& text, double size)>;
// How a font of a text size sets its lines: the distance from one baseline
// to the next, and from a line's top to its baseline.
struct LineMetrics {
    int32_t height = 0;
    int32_t ascent = 0;
};
using TextLines = std::function<LineMetrics(double size)>;

// How a text is written into the top band of a window windowWidth pixels
// wide (from the paper's left edge), whole and within that width and the
// paper's: on one line centred on the window when it fits; else on two
// lines, broken after ":" of its ":  " or at the blank that best halves it,
// or on as many lines as the band holds, broken at blanks, at the largest
// size down from kBandTextSize at which they fit; at the smallest size also
// after a "/" and, for a number wider than the room, within it, and in a
// band grown to hold all the lines that takes.
BandLayout layOutBandText(const std::string& text, int32_t windowWidth, const TextWidth& width, const TextLines& lines);

// ---- the window's place -----------------------------------------------------------

// The left edge that puts a window of the given width beside the main
// window: to its right when that stays within the available width, else to
// its left when that stays right of the screen's edge, else none.
std::optional<int32_t> leftBesideMainWindow(int32_t mainLeft, int32_t mainWidth, int32_t width,
                                            int32_t availableWidth);

}  // namespace longdiv
