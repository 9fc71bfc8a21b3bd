// The long division worked apart from any window: where its digits, marks
// and steps land on the paper, how it ends, and what its steps say.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BigNumber.h"
#include "CaseName.h"
#include "Fraction.h"
#include "LongDivisionEngine.h"
#include "TextFunctions.h"

using namespace longdiv;

namespace {

int32_t columnOf(int32_t x) { return x / gridWidth; }
int32_t rowOf(int32_t baseline) { return (baseline - Offset + 2) / gridHeight; }

// The quotient row (row 1) as column -> digit; later marks replace earlier ones.
std::map<int32_t, std::string> quotientRow(const WorkedDivision& w) {
    std::map<int32_t, std::string> row;
    for (const Mark& m : w.marks) {
        if (m.kind == Mark::Kind::Character && m.ink == Ink::Black && m.y == baselineY(1) && m.text != ".")
            row[columnOf(m.x)] = m.text;
    }
    return row;
}

std::string digitsFrom(const std::map<int32_t, std::string>& row, int32_t firstColumn) {
    std::string out;
    for (auto it = row.find(firstColumn); it != row.end(); ++it) {
        if (it->first != firstColumn + static_cast<int32_t>(out.size())) break;
        out += it->second;
    }
    return out;
}

// The column of the repeat mark, or -1.
int32_t repeatColumn(const WorkedDivision& w) {
    for (const Mark& m : w.marks)
        if (m.ink == Ink::RepeatMark) return columnOf(m.x);
    return -1;
}

// The overline over the repeating tail (a line along y 40) as first and last column, or {-1, -1}.
std::pair<int32_t, int32_t> overline(const WorkedDivision& w) {
    for (const Mark& m : w.marks)
        if (m.kind == Mark::Kind::Line && m.y == Offset && m.y2 == Offset) return {m.x / gridWidth, m.x2 / gridWidth - 1};
    return {-1, -1};
}

// The true decimal digits of numerator/denominator after the point, computed in one division.
std::string trueDigits(const std::string& numerator, const std::string& denominator, size_t count) {
    const BigInteger scaled = BigInteger(numerator) * BigInteger("1" + std::string(count, '0'));
    std::string digits = Str(scaled / BigInteger(denominator));
    return std::string(count - digits.size(), '0') + digits;
}

struct DivisionCase {
    const char* divisor;
    const char* dividend;
    int32_t firstColumn;    // of the quotient digits
    const char* digits;     // the quotient row from there
    int32_t overlineFrom;   // -1: none
    int32_t overlineTo;
    int32_t repeatColumn;   // -1: none
    size_t steps;
    DivisionEnd end;
    const char* bandText;
};

class DivisionTable : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(DivisionTable, DigitsMarksStepsAndEnd) {
    const DivisionCase& c = GetParam();
    const WorkedDivision w = workDivision(c.divisor, c.dividend);
    const auto row = quotientRow(w);
    EXPECT_EQ(digitsFrom(row, c.firstColumn), c.digits);
    EXPECT_EQ(row.count(c.firstColumn - 1), 0u) << "nothing stands before the first quotient digit";
    EXPECT_EQ(overline(w), std::make_pair(c.overlineFrom, c.overlineTo));
    EXPECT_EQ(repeatColumn(w), c.repeatColumn);
    EXPECT_EQ(w.steps.size(), c.steps);
    EXPECT_EQ(w.end, c.end);
    EXPECT_EQ(w.bandText, c.bandText);
    EXPECT_EQ(w.title, std::string("Long Division:  ") + c.dividend + "/" + c.divisor);
    for (size_t k = 0; k < w.steps.size(); ++k)
        EXPECT_EQ(w.steps[k].IsEndRepeat, c.end == DivisionEnd::Repeating && k + 1 == w.steps.size()) << "step " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Divisions, DivisionTable,
    ::testing::Values(
        DivisionCase{"7", "1", 4, "1428571", 4, 9, 10, 7, DivisionEnd::Repeating, "Repeating decimal tail."},
        DivisionCase{"4", "1", 4, "25", -1, -1, -1, 2, DivisionEnd::Exact, ""},
        DivisionCase{"6", "1", 4, "166", 5, 5, 6, 3, DivisionEnd::Repeating, "Repeating decimal tail."},
        DivisionCase{"7", "22", 4, "31428571", 5, 10, 11, 8, DivisionEnd::Repeating, "Repeating decimal tail."},
        DivisionCase{"7", "0.05", 4, "0071428571", 7, 12, 13, 8, DivisionEnd::Repeating, "Repeating decimal tail."},
        DivisionCase{"5", "10", 4, "2", -1, -1, -1, 1, DivisionEnd::Exact, ""},
        DivisionCase{"7", "20", 4, "28571428", 5, 10, 11, 8, DivisionEnd::Repeating, "Repeating decimal tail."},
        DivisionCase{"5", "12.345", 4, "2469", -1, -1, -1, 4, DivisionEnd::Exact, ""},
        DivisionCase{"1", "0", -1, "", -1, -1, -1, 0, DivisionEnd::EmptyDividend, ""}),
    [](const ::testing::TestParamInfo<DivisionCase>& info) {
        return CaseName(info.param.dividend) + "Over" + CaseName(info.param.divisor);
    });

TEST(LongDivision, SevenIntoOneAsWrittenByHand) {
    const WorkedDivision w = workDivision("7", "1");
    // The first subtraction: -7 in row 3, columns 3 and 4, underlined at y 100 from x 39 to 65.
    std::map<std::pair<int32_t, int32_t>, std::string> cells;
    bool underline = false, dividendPoint = false, quotientPoint = false;
    for (const Mark& m : w.marks) {
        if (m.kind == Mark::Kind::Character) cells[{columnOf(m.x), rowOf(m.y)}] = m.text;
        if (m.kind == Mark::Kind::Line && m.x == 39 && m.x2 == 65 && m.y == 100 && m.y2 == 100) underline = true;
        if (m.kind == Mark::Kind::Character && m.text == "." && m.x == 52) (m.y == 78 ? dividendPoint : quotientPoint) = true;
    }
    EXPECT_EQ(cells[std::make_pair(3, 3)], "-");
    EXPECT_EQ(cells[std::make_pair(4, 3)], "7");
    EXPECT_EQ(cells[std::make_pair(4, 4)], "3");
    EXPECT_TRUE(underline);
    EXPECT_TRUE(dividendPoint && quotientPoint);
    EXPECT_EQ(w.Remainders, (std::vector<std::string>{"3,3", "100-7=30", "300-28=20", "200-14=60", "600-56=40",
                                                      "400-35=50", "500-49=10", "100-7=30"}));
    ASSERT_EQ(w.steps.size(), 7u);
    EXPECT_EQ(w.steps[0].row, 4);
    EXPECT_EQ(w.steps[0].col, 4);
    EXPECT_EQ(w.steps[0].length, 2);
    EXPECT_EQ(Str(w.steps[0].divided), "10");
    EXPECT_EQ(w.steps[6].colRepeat, 4);
    EXPECT_EQ(w.StringatdivisionendSTR, "Repeating decimal tail.");
}

TEST(LongDivision, TwentyOverSevenTruncatesTheQuotientDigit) {
    const WorkedDivision w = workDivision("7", "20");
    std::map<std::pair<int32_t, int32_t>, std::string> cells;
    for (const Mark& m : w.marks)
        if (m.kind == Mark::Kind::Character) cells[{columnOf(m.x), rowOf(m.y)}] = m.text;
    EXPECT_EQ(cells[std::make_pair(4, 1)], "2");
    EXPECT_EQ(cells[std::make_pair(2, 3)], "-");
    EXPECT_EQ(cells[std::make_pair(3, 3)], "1");
    EXPECT_EQ(cells[std::make_pair(4, 3)], "4");
    EXPECT_EQ(cells[std::make_pair(4, 4)], "6");
}

TEST(LongDivision, TheOperandsStandOnTheirColumns) {
    // 10 divided by 7: the 7 at x 19, the bracket at x 32, the digits at 45
    // and 58 on baseline 78, the bar from 32 to 65 at y 60.
    const WorkedDivision w = workDivision("7", "10");
    auto has = [&](Mark::Kind kind, const std::string& text, int32_t x, int32_t y, int32_t x2, int32_t y2) {
        for (const Mark& m : w.marks)
            if (m.kind == kind && m.text == text && m.x == x && m.y == y && (kind == Mark::Kind::Character || (m.x2 == x2 && m.y2 == y2)))
                return true;
        return false;
    };
    EXPECT_TRUE(has(Mark::Kind::Character, "7", 19, 78, 0, 0));
    EXPECT_TRUE(has(Mark::Kind::Line, "", 32, 60, 32, 80));
    EXPECT_TRUE(has(Mark::Kind::Character, "1", 45, 78, 0, 0));
    EXPECT_TRUE(has(Mark::Kind::Character, "0", 58, 78, 0, 0));
    EXPECT_TRUE(has(Mark::Kind::Line, "", 32, 60, 65, 60));
}

TEST(LongDivision, AFullPaperStopsBeforeAStepWouldPassItsEdge) {
    // 1/97 has a period of 96 digits: 72 quotient digits fit, in columns 5 to 76.
    const WorkedDivision w = workDivision("97", "1");
    ASSERT_EQ(w.steps.size(), 72u);
    EXPECT_EQ(w.steps.front().col, 5);
    EXPECT_EQ(w.steps.back().col, 76);
    EXPECT_EQ(digitsFrom(quotientRow(w), 5), trueDigits("1", "97", 72));
    EXPECT_EQ(w.end, DivisionEnd::PaperFull);
    EXPECT_TRUE(w.StringAtDivisionEnd);
    EXPECT_EQ(w.bandText, "no more room to calculate, results incomplete!");
    EXPECT_EQ(w.StringatdivisionendSTR, "Partial results, paper full.");
    EXPECT_EQ(w.Remainders[1], "100-0=100");
    for (const Mark& m : w.marks) {
        EXPECT_LE(m.x, kPaperWidth) << m.text;
        EXPECT_LE(m.x2, kPaperWidth + 1);
    }
    // The rows wrap back to row 4 after the passes in columns 19, 33, 47, 61 and 75,
    // where the remainder is written again in green.
    std::vector<int32_t> wrapped;
    for (const Mark& m : w.marks)
        if (m.ink == Ink::WrappedRemainder && (wrapped.empty() || wrapped.back() != columnOf(m.x))) {
            EXPECT_EQ(rowOf(m.y), 4);
            wrapped.push_back(columnOf(m.x));
        }
    // A remainder of two digits is written over two columns.
    std::vector<int32_t> lastColumns;
    for (size_t i = 0; i < wrapped.size(); ++i)
        if (i + 1 == wrapped.size() || wrapped[i + 1] != wrapped[i] + 1) lastColumns.push_back(wrapped[i]);
    EXPECT_EQ(lastColumns, (std::vector<int32_t>{19, 33, 47, 61, 75}));
}

TEST(LongDivision, ADividendEndingOnTheLastColumnsGetsNoStep) {
    // A divisor in columns 1 to 40 and a dividend from column 42 to 76 (or
    // 77): no quotient digit fits.
    const std::string divisor(40, '9');
    for (const size_t dividendDigits : {35u, 36u}) {
        const WorkedDivision w = workDivision(divisor, "1" + std::string(dividendDigits - 1, '0'));
        EXPECT_TRUE(w.steps.empty()) << dividendDigits;
        EXPECT_EQ(w.end, DivisionEnd::PaperFull);
        EXPECT_EQ(w.bandText, "no more room to calculate, results incomplete!");
        EXPECT_EQ(w.StringatdivisionendSTR, "Partial results, paper full.");
    }
    // One column short of that, one digit fits, in column 76.
    const WorkedDivision w = workDivision(divisor, "1" + std::string(33, '0'));
    ASSERT_EQ(w.steps.size(), 1u);
    EXPECT_EQ(w.steps[0].col, 76);
}

TEST(LongDivision, NumbersBeyondMachineWordsAreWorkedExactly) {
    // [0; 134217728, 67108864] = 2^26 / (2^53 + 1): a double reads the
    // divisor as 2^53 and the division would end after 27 digits.
    const std::string divisor = "9007199254740993", dividend = "67108864";
    const WorkedDivision w = workDivision(divisor, dividend);
    const int32_t first = static_cast<int32_t>(divisor.size() + dividend.size()) + 2;
    ASSERT_GE(w.steps.size(), 10u);
    EXPECT_EQ(digitsFrom(quotientRow(w), first), trueDigits(dividend, divisor, w.steps.size()));
    // Partial dividend k is ten times the remainder of dividend * 10^k.
    BigInteger scaled(dividend);
    for (const LongDivisionStep& step : w.steps) {
        EXPECT_EQ(Str(step.divided), Str(scaled % BigInteger(divisor) * BigInteger("10")));
        scaled = scaled * BigInteger("10");
    }
    EXPECT_EQ(w.end, DivisionEnd::PaperFull);

    // 1/7 as (10^19 + 1) / (7 (10^19 + 1)), whose numbers leave 64 bits:
    // the remainders repeat after six digits all the same.
    const std::string d = "70000000000000000007", n = "10000000000000000001";
    ASSERT_FALSE(BigInteger(d).fitsInt64());
    const WorkedDivision big = workDivision(d, n);
    const int32_t c = static_cast<int32_t>(d.size() + n.size()) + 2;
    EXPECT_EQ(digitsFrom(quotientRow(big), c), "1428571");
    EXPECT_EQ(overline(big), std::make_pair(c, c + 5));
    EXPECT_EQ(repeatColumn(big), c + 6);
}

// Every character cell below the equation, and how many marks it holds
// (the repeat mark over its quotient digit and the points on the column
// borders left aside).
std::map<std::pair<int32_t, int32_t>, int> cellUse(const WorkedDivision& w) {
    std::map<std::pair<int32_t, int32_t>, int> cells;
    for (const Mark& m : w.marks)
        if (m.kind == Mark::Kind::Character && m.text != "." && m.ink != Ink::RepeatMark) ++cells[{columnOf(m.x), rowOf(m.y)}];
    return cells;
}

struct CrowdedCase {
    const char* name;
    std::string divisor;
    std::string dividend;
    size_t steps;
    DivisionEnd end;
};

// The fraction the main window makes of a decimal entry (whole part,
// fraction digits and period, each after a ".").
Fraction decimalEntry(const char* entry) {
    Fraction f;
    f.FractionGenerate(entry, Fraction::DecimalEntry);
    return f;
}

// A number as it reads on the paper: characters that stand in touching
// columns of one row, with the column of the last.
struct ReadNumber {
    int32_t row;
    int32_t lastColumn;
    std::string text;
};
std::vector<ReadNumber> numbersBelowTheEquation(const WorkedDivision& w) {
    std::map<std::pair<int32_t, int32_t>, std::string> cells;  // row, column
    for (const Mark& m : w.marks)
        if (m.kind == Mark::Kind::Character && rowOf(m.y) >= 3) cells[{rowOf(m.y), columnOf(m.x)}] = m.text;
    std::vector<ReadNumber> numbers;
    for (const auto& [cell, text] : cells) {
        const auto [row, column] = cell;
        if (!numbers.empty() && numbers.back().row == row && numbers.back().lastColumn + 1 == column) {
            numbers.back().lastColumn = column;
            numbers.back().text += text;
        } else {
            numbers.push_back({row, column, text});
        }
    }
    return numbers;
}

class CrowdedPaper : public ::testing::TestWithParam<CrowdedCase> {};

TEST_P(CrowdedPaper, APassNeverWritesWhereAnEarlierOneDid) {
    const CrowdedCase& c = GetParam();
    const WorkedDivision w = workDivision(c.divisor, c.dividend);
    for (const auto& [cell, marks] : cellUse(w))
        EXPECT_EQ(marks, 1) << "column " << cell.first << ", row " << cell.second;
    EXPECT_EQ(w.steps.size(), c.steps);
    EXPECT_EQ(w.end, c.end);
    if (c.end == DivisionEnd::PaperFull) {
        EXPECT_EQ(w.bandText, "no more room to calculate, results incomplete!");
        EXPECT_EQ(w.StringatdivisionendSTR, "Partial results, paper full.");
        EXPECT_TRUE(w.StringAtDivisionEnd);
    }
    // The digits that are shown are the quotient's, one step for each.
    const int32_t first = static_cast<int32_t>(w.dividerOriginal.size() + w.dividedOriginal.size()) + 2;
    EXPECT_EQ(digitsFrom(quotientRow(w), first), trueDigits(c.dividend, c.divisor, c.steps));
    for (size_t k = 0; k < w.steps.size(); ++k) EXPECT_EQ(w.steps[k].col, first + static_cast<int32_t>(k));
    // What a step explains stands where its boxes go: the subtrahend and
    // the remainder end in the quotient digit's column.
    for (const LongDivisionStep& step : w.steps) {
        EXPECT_EQ(cellUse(w).count({step.col, step.row}), 1u);
        EXPECT_EQ(cellUse(w).count({step.col, step.row - 1}), 1u);
    }
}

// Once the subtractions have gone back up the paper, each number still
// reads alone: the only numbers that touch on a row are a remainder and the
// digit brought down beside it, which together are the next partial
// dividend.
TEST_P(CrowdedPaper, NumbersOfPassesThatDoNotFollowOneAnotherNeverTouch) {
    const CrowdedCase& c = GetParam();
    const WorkedDivision w = workDivision(c.divisor, c.dividend);
    const BigInteger divisor(w.myDivider);
    for (const ReadNumber& number : numbersBelowTheEquation(w)) {
        SCOPED_TRACE("\"" + number.text + "\" in row " + std::to_string(number.row) + ", ending in column " +
                     std::to_string(number.lastColumn));
        // Every number ends in the column of its step's quotient digit.
        const auto step = std::find_if(w.steps.begin(), w.steps.end(),
                                       [&](const LongDivisionStep& s) { return s.col == number.lastColumn; });
        ASSERT_NE(step, w.steps.end());
        if (number.text.front() == '-') {
            EXPECT_EQ(number.text, "-" + Str(step->divided / divisor * divisor));
        } else {
            const BigInteger value(number.text);
            EXPECT_TRUE(value == step->divided || value == step->divided % divisor)
                << "partial dividend " << Str(step->divided);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Divisions, CrowdedPaper,
    ::testing::Values(
        // 0.1234567890<1234567891>: the subtractions after the first return
        // to row 4 would cover the first ones.
        CrowdedCase{"TwentyDigits", Str(decimalEntry("0.1234567890.1234567891").d),
                    Str(decimalEntry("0.1234567890.1234567891").n), 14, DivisionEnd::PaperFull},
        // 0.00000007<0000000001>: the remainder written again in row 4.
        CrowdedCase{"EighteenDigits", "499999999950000000", "34999999997", 14, DivisionEnd::PaperFull},
        CrowdedCase{"FourteenDigits", "10000000000007", "1", 14, DivisionEnd::PaperFull},
        CrowdedCase{"FifteenDigits", "100000000000031", "1", 14, DivisionEnd::PaperFull},
        // From twelve digits on, subtractions that go back up end beside
        // the earlier ones: [0; 17, 99991, 99989, 7], and periods that
        // would fill the paper.
        CrowdedCase{"ThirteenDigitsContinuedFraction", "1189764411671", "69986100691", 15, DivisionEnd::PaperFull},
        CrowdedCase{"TwelveDigits", "123456789012", "1", 21, DivisionEnd::PaperFull},
        CrowdedCase{"ThirteenDigits", "1234567890123", "1", 20, DivisionEnd::PaperFull},
        CrowdedCase{"TwelveDigitPrime", "999999999989", "1", 34, DivisionEnd::PaperFull},
        CrowdedCase{"ThirteenDigitPrime", "9999999999971", "1", 23, DivisionEnd::PaperFull},
        // Eleven digits leave a blank column beside the earlier ones.
        CrowdedCase{"ElevenDigits", "12345678901", "1", 63, DivisionEnd::PaperFull},
        // Narrow subtractions find room beside the earlier ones until the
        // last column.
        CrowdedCase{"TwoDigits", "97", "1", 72, DivisionEnd::PaperFull}),
    [](const ::testing::TestParamInfo<CrowdedCase>& info) { return std::string(info.param.name); });

TEST(LongDivision, OperandsLongerThanThePaperShowAsFarAsItGoes) {
    // The divisor of 500 terms of 2147483647 has thousands of digits.
    const std::string divisor(4666, '9');
    const std::string dividend = "1" + std::string(4665, '0');
    const WorkedDivision w = workDivision(divisor, dividend);
    EXPECT_TRUE(w.steps.empty());
    EXPECT_EQ(w.end, DivisionEnd::PaperFull);
    size_t characters = 0, refreshes = 0;
    for (const Mark& m : w.marks) {
        if (m.kind == Mark::Kind::Character) {
            ++characters;
            EXPECT_GE(m.x, 0);
            EXPECT_LE(m.x, kPaperWidth);
        }
        if (m.refreshAfter) ++refreshes;
    }
    // The divisor's columns 1 to 76 and nothing else; one refresh per digit written.
    EXPECT_EQ(characters, 76u);
    EXPECT_LE(refreshes, 76u + 3u);
}

TEST(LongDivision, ZeroQuotientDigitsAreStepsOfTheirOwn) {
    const WorkedDivision w = workDivision("7", "700");
    ASSERT_EQ(w.steps.size(), 3u);
    EXPECT_EQ(Str(w.steps[1].divided), "0");
    EXPECT_EQ(w.steps[1].length, 1);
    EXPECT_EQ(w.end, DivisionEnd::Exact);
}

// ---- operands ---------------------------------------------------------------------

struct RewriteCase {
    const char* dividend;
    const char* divisor;
    const char* rewrittenDividend;
    const char* rewrittenDivisor;
};

class Rewriting : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(Rewriting, MakesTheDivisorWhole) {
    const RewriteCase& c = GetParam();
    const Operands op = rewriteOperands(c.divisor, c.dividend);
    EXPECT_EQ(op.divided, c.rewrittenDividend);
    EXPECT_EQ(op.divider, c.rewrittenDivisor);
}

INSTANTIATE_TEST_SUITE_P(Operands, Rewriting,
                         ::testing::Values(RewriteCase{"1.5", "0.25", "150", "25"},
                                           RewriteCase{"3", "0.25", "300", "25"},
                                           RewriteCase{"1.2345", "0.5", "12.345", "5"},
                                           RewriteCase{"7", "2.50", "70", "25"},
                                           RewriteCase{"0.5", "0.25", "050", "25"},
                                           RewriteCase{".5", "7", "0.5", "7"},
                                           RewriteCase{"0.125", "0.5", "01.25", "5"},
                                           RewriteCase{"2.000", "4", "2", "4"},
                                           RewriteCase{"6", "1.000", "6", "1"},
                                           RewriteCase{"5.", "3", "5", "3"},
                                           RewriteCase{"21", "007", "21", "7"},
                                           RewriteCase{"0021", "007", "21", "7"},
                                           RewriteCase{"0", "3", "", "3"}),
                         [](const ::testing::TestParamInfo<RewriteCase>& info) {
                             return CaseName(info.param.dividend) + "Over" + CaseName(info.param.divisor);
                         });

struct HandOverCase {
    const char* dividend;
    const char* divisor;
    const char* numerator;
    const char* denominator;
};

class HandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, IsTheFractionThePaperShows) {
    const HandOverCase& c = GetParam();
    const ExactFraction f = divisionAsFraction(c.divisor, c.dividend);
    EXPECT_EQ(Str(f.numerator), c.numerator);
    EXPECT_EQ(Str(f.denominator), c.denominator);
}

INSTANTIATE_TEST_SUITE_P(Operands, HandOver,
                         ::testing::Values(HandOverCase{"2.5", "2", "25", "20"}, HandOverCase{"1", "0.5", "10", "5"},
                                           HandOverCase{"1.2345", "0.5", "12345", "5000"},
                                           HandOverCase{"0.05", "7", "5", "700"}, HandOverCase{"0021", "007", "21", "7"},
                                           HandOverCase{"22", "7", "22", "7"}, HandOverCase{"0.5", "0.25", "50", "25"},
                                           HandOverCase{"9999999", ".000007", "9999999000000", "7"}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                             return CaseName(info.param.dividend) + "Over" + CaseName(info.param.divisor);
                         });

// ---- steps ------------------------------------------------------------------------

struct ExplanationCase {
    const char* divisor;
    const char* dividend;
    size_t step;
    const char* text;
};

class Explanations : public ::testing::TestWithParam<ExplanationCase> {};

TEST_P(Explanations, WriteTheStepAsAnEquation) {
    const ExplanationCase& c = GetParam();
    const WorkedDivision w = workDivision(c.divisor, c.dividend);
    ASSERT_GE(w.steps.size(), c.step);
    EXPECT_EQ(stepExplanation(w.steps[c.step - 1], w.myDivider), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Explanations,
    ::testing::Values(
        ExplanationCase{"7", "1", 1, "10/7 = 1, R = 3:  7 * 1 + 3 = 10"},
        ExplanationCase{"7", "1", 7, "Step repeats at start of top line."},
        ExplanationCase{"7", "22", 1, "22/7 = 3, R = 1:  7 * 3 + 1 = 22"},
        ExplanationCase{"7", "22", 2, "10/7 = 1, R = 3:  7 * 1 + 3 = 10"},
        ExplanationCase{"7", "700", 2, "0/7 = 0, R = 0:  7 * 0 + 0 = 0"},
        ExplanationCase{"70", "1", 1, "10/70 = 0, R = 10:  70 * 0 + 10 = 10"},
        ExplanationCase{"0.25", "1.5", 1, "150/25 = 6, R = 0:  25 * 6 + 0 = 150"},
        // Beyond 32 bits: the divisor 2^32 of [0; 65535, 65537], and 1/2147483647's
        // tenth partial dividend.
        ExplanationCase{"4294967296", "65537", 1, "655370/4294967296 = 0, R = 655370:  4294967296 * 0 + 655370 = 655370"},
        ExplanationCase{"2147483647", "1", 10,
                        "10000000000/2147483647 = 4, R = 1410065412:  2147483647 * 4 + 1410065412 = 10000000000"}),
    [](const ::testing::TestParamInfo<ExplanationCase>& info) {
        return CaseName(info.param.dividend) + "Over" + CaseName(info.param.divisor) + "Step" +
               std::to_string(info.param.step);
    });

TEST(StepBoxes, CoverTheFourPlacesOfTheStep) {
    // 1/7 step 1: the quotient digit at x 52-65, y 40-60; the partial
    // dividend, subtrahend and remainder at x 39-65 in rows 2, 3 and 4.
    const WorkedDivision w = workDivision("7", "1");
    const StepBoxes b = stepBoxes(w.steps[0]);
    auto span = [](const Box& box) {
        return std::vector<double>{box.x - box.width / 2, box.x + box.width / 2, box.y - gridHeight / 2.0,
                                   box.y + gridHeight / 2.0};
    };
    EXPECT_EQ(span(b.chose), (std::vector<double>{52, 65, 40, 60}));
    EXPECT_EQ(span(b.divided), (std::vector<double>{39, 65, 60, 80}));
    EXPECT_EQ(span(b.subtract), (std::vector<double>{39, 65, 80, 100}));
    EXPECT_EQ(span(b.answer), (std::vector<double>{39, 65, 100, 120}));
}

// ---- the top band ---------------------------------------------------------------------

// Ten pixels a character at the band's text size, in proportion at others.
double fakeWidth(const std::string& text, double size) { return static_cast<double>(Len(text)) * 10 * size / kBandTextSize; }

// Lines of six fifths of the text size, five sixths of it above the baseline.
LineMetrics fakeLines(double size) {
    return {static_cast<int32_t>(size * 6 / 5), static_cast<int32_t>(size * 5 / 6)};
}

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

struct BandCase {
    const char* name;
    const char* text;
    int32_t windowWidth;
    std::vector<std::string> lines;
    double size;
    int32_t height = Offset;
};

class TopBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(TopBand, HoldsTheWholeTextWithinTheWindowAndThePaper) {
    const BandCase& c = GetParam();
    const BandLayout band = layOutBandText(c.text, c.windowWidth, fakeWidth, fakeLines);
    std::vector<std::string> lines;
    std::string joined;
    const LineMetrics m = fakeLines(band.textSize);
    int32_t previous = 0;
    for (const BandLine& line : band.lines) {
        lines.push_back(line.text);
        joined += line.text;
        const double half = fakeWidth(line.text, band.textSize) / 2;
        EXPECT_GE(line.x - half, 0) << line.text;
        EXPECT_LE(line.x + half, std::min(c.windowWidth, kPaperWidth)) << line.text;
        // Inside the band, one below the other.
        EXPECT_GE(line.y - m.ascent, previous) << line.text;
        previous = line.y - m.ascent + m.height;
    }
    EXPECT_LE(previous, band.height);
    EXPECT_EQ(withoutBlanks(joined), withoutBlanks(c.text)) << "nothing left out";
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(band.textSize, c.size);
    EXPECT_EQ(band.height, c.height);
    if (lines.size() == 1 && c.height == Offset) {
        EXPECT_EQ(band.lines[0].x, c.windowWidth / 2) << "centred on the window";
        EXPECT_EQ(band.lines[0].y, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TopBand,
    ::testing::Values(
        BandCase{"OneLine", "10/7 = 1, R = 3:  7 * 1 + 3 = 10", 500, {"10/7 = 1, R = 3:  7 * 1 + 3 = 10"}, 16},
        BandCase{"TwoLinesBrokenAfterTheColon", "10/7 = 1, R = 3:  7 * 1 + 3 = 10", 321, {"10/7 = 1, R = 3:", "7 * 1 + 3 = 10"}, 16},
        // Wider than the paper: centred on the window, not on the paper.
        BandCase{"CentredOnAWindowWiderThanThePaper", "10/7 = 1, R = 3:  7 * 1 + 3 = 10", 1100, {"10/7 = 1, R = 3:  7 * 1 + 3 = 10"}, 16},
        // Centred on 550 it would pass the paper's edge.
        BandCase{"ARemarkWithinThePaperOfAWideWindow", "A remark of ninety-odd characters, which centred on 550 would pass the paper's right-hand edge.", 1100,
                 {"A remark of ninety-odd characters, which centred", "on 550 would pass the paper's right-hand edge."}, 16},
        // A line after ":  " is still too wide: halved at a blank instead.
        BandCase{"HalvedAtABlankWhereTheEquationIsTooWide", "1/7 = 0, R = 1:  7 * 0 + 1 = 1 and a long remark after the equation", 400,
                 {"1/7 = 0, R = 1:  7 * 0 + 1 = 1 and", "a long remark after the equation"}, 16},
        BandCase{"TheEndTextOnTwoLines", "no more room to calculate, results incomplete!", 350,
                 {"no more room to calculate,", "results incomplete!"}, 16},
        // Two lines of 73 characters would only fit at size 10; the band
        // holds three lines of size 11, about as wide as each other.
        BandCase{"ThreeLinesOfSize11RatherThanTwoOfSize10",
                 "1234567890123456789012/1234567890123456789 = 9, R = 1234567890123456789:  "
                 "1234567890123456789 * 9 + 1234567890123456789 = 1234567890123456789012",
                 500,
                 {"1234567890123456789012/1234567890123456789 = 9,", "R = 1234567890123456789:  1234567890123456789 *",
                  "9 + 1234567890123456789 = 1234567890123456789012"},
                 11},
        // A 37-digit divisor at the narrowest window: broken after "/" too,
        // in a band grown to hold the lines.
        BandCase{"ThirtySevenDigitsAtTheNarrowestWindowInAGrownBand",
                 "12345678901234567890123456789012345678/1234567890123456789012345678901234567 = 9, "
                 "R = 1234567890123456789012345678901234567:  1234567890123456789012345678901234567 * 9 + "
                 "1234567890123456789012345678901234567 = 12345678901234567890123456789012345678",
                 335,
                 {"12345678901234567890123456789012345678/", "1234567890123456789012345678901234567 = 9,",
                  "R = 1234567890123456789012345678901234567:", "1234567890123456789012345678901234567 * 9",
                  "+ 1234567890123456789012345678901234567 =", "12345678901234567890123456789012345678"},
                 8, 6 * 9 + 2},
        // A number wider than the window is broken within it.
        BandCase{"ANumberWiderThanTheWindowBrokenWithinIt",
                 "1234567890123456789012345678901234567890123456789012345678901234567890", 200,
                 {"12345678901234567890123456789012345", "67890123456789012345678901234567890"}, 8, 40}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// ---- paper and placement ------------------------------------------------------------

TEST(Paper, HoldsSeventySixColumnsAndThirtySevenRows) {
    EXPECT_EQ(kColumnCapacity, 76);
    EXPECT_EQ(kRowCapacity, 37);
    EXPECT_EQ(stripeColor(0), (Rgb{255, 200, 255}));
    EXPECT_EQ(stripeColor(1), (Rgb{200, 200, 255}));
    EXPECT_EQ(stripeColor(2), (Rgb{200, 255, 255}));
    EXPECT_EQ(stripeColor(3), (Rgb{255, 255, 200}));
    EXPECT_EQ(stripeColor(75), (Rgb{255, 255, 200}));
}

struct PlacementCase {
    int32_t mainLeft, mainWidth, available;
    std::optional<int32_t> left;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, BesideTheMainWindowWhereThereIsRoom) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(leftBesideMainWindow(c.mainLeft, c.mainWidth, 500, c.available), c.left);
}

INSTANTIATE_TEST_SUITE_P(Window, Placement,
                         ::testing::Values(PlacementCase{20, 700, 1440, 720}, PlacementCase{20, 700, 1220, std::nullopt},
                                           PlacementCase{800, 700, 1440, 300}, PlacementCase{500, 700, 1440, std::nullopt}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return "MainAt" + std::to_string(info.param.mainLeft) + "Width" +
                                    std::to_string(info.param.mainWidth) + "ScreenWidth" +
                                    std::to_string(info.param.available);
                         });

}  // namespace
