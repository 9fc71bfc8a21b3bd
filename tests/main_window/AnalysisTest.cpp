/*
 * Checks the analysis text block for one entry, the cells of its list row, and the factoring, all
 * against exact expected strings. Each test builds a Fraction from text and an entry kind: 0 for a
 * fraction, 1 for a decimal and 2 for a continued fraction, as the cases use them. The fixture's
 * record callback collects every message the analysis sends, so a test can demand no messages or
 * an exact sequence. Precision is set in SetUp, before any test builds a Fraction.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Analysis.h"
#include "BigNumber.h"
#include "Fraction.h"

namespace {

struct AnalysisTest : ::testing::Test {
    // Each message reported, as (text, the number it concerns), in the order it was sent.
    std::vector<std::pair<std::string, std::string>> messages;
    // Captures this, so reports from every analysis call land in this fixture's messages.
    MessageFn record = [this](const std::string& m, const std::string& e) { messages.emplace_back(m, e); };
    void SetUp() override {
        // The approximate decimals compared below through Str of the stored value are written at
        // these precisions.
        mpSetOutputPrecision(100);
        mpSetPrecision(400);
    }
    // Parses text as the given kind and returns its whole block, with reports going to record.
    std::string block(const std::string& text, int kind) { return analysisBlock(Fraction(text, kind), record); }
};

// Joins the parts with carriage returns between them and none at either end: {"a", "b"} gives
// "a\rb".
std::string lines(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "\r") + p;
    return out;
}

}  // namespace

TEST_F(AnalysisTest, BlocksOfSingleEntries) {
    struct Case { std::string text; int kind; std::string block; };
    // A proper fraction with GCD 1 says "is reduced."; any other fraction splits off its whole
    // part and names the GCD, even 1 as for 7/3. Decimal entries give no GCD. Repeating digits sit
    // in angle brackets: "0.1.6" is 0.1<6>.
    const Case cases[] = {
        {"3/4", 0, lines({"3/4 is reduced.", "Decimal = 0.75", "Continued Fraction = [0; 1, 3]", "Reduced Factors:", "Above: (3)", "Below: (2^2)"})},
        {"-6/4", 0, lines({"-6/4 = -1 - 1/2 (GCD = 2)", "Decimal = -1.5", "Continued Fraction = -[1; 2]", "Reduced Factors:", "Below: (2)", "GCD:: (2)"})},
        {"12/18", 0, lines({"12/18 = 2/3 (GCD = 6)", "Decimal = 0.<6>", "Continued Fraction = [0; 1, 2]", "Reduced Factors:", "Above: (2)", "Below: (3)", "GCD:: (2)(3)"})},
        {"7/3", 0, lines({"7/3 = 2 + 1/3 (GCD = 1)", "Decimal = 2.<3>", "Continued Fraction = [2; 3]", "Reduced Factors:", "Below: (3)"})},
        {"0/7", 0, lines({"0/7 = 0/1 (GCD = 7)", "Decimal = 0.", "Continued Fraction = [0]", "Reduced Factors:", "GCD:: (7)"})},
        {"5/5", 0, lines({"5/5 = 1 + 0/1 (GCD = 5)", "Decimal = 1.", "Continued Fraction = [1]", "Reduced Factors:", "GCD:: (5)"})},
        {"0/1", 0, lines({"0/1 is reduced.", "Decimal = 0.", "Continued Fraction = [0]", "Reduced Factors:"})},
        {"0.1.6", 1, lines({"0.1<6> = 1/6", "Decimal = 0.1<6>", "Continued Fraction = [0; 6]", "Reduced Factors:", "Below: (2)(3)"})},
        {"-1.5.", 1, lines({"-1.5 = -1 - 1/2", "Decimal = -1.5", "Continued Fraction = -[1; 2]", "Reduced Factors:", "Below: (2)"})},
    };
    for (const auto& c : cases) EXPECT_EQ(block(c.text, c.kind), c.block) << c.text;
    // No entry here may produce a message.
    EXPECT_TRUE(messages.empty());
}

TEST_F(AnalysisTest, ListCellsCarryTheSignOfANegativeEntry) {
    struct Case { std::string text; int kind; std::string fraction, decimal, cf; };
    // A negative entry's fraction cell wraps the whole part and remainder in -( ), and its decimal
    // and continued fraction lead with the minus. Even -0/7 keeps its minus.
    const Case cases[] = {
        {"3/4", 0, "0 + 3/4", "0.75", "cf[0; 1, 3]"},
        {"-6/4", 0, "-(1 + 1/2)", "-1.5", "cf-[1; 2]"},
        {"-5/5", 0, "-(1 + 0/1)", "-1.", "cf-[1]"},
        {"-0/7", 0, "-(0 + 0/1)", "-0.", "cf-[0]"},  // as its text block writes it
        {"-7.5.", 1, "-(7 + 1/2)", "-7.5", "cf-[7; 2]"},
        {"-0.1.6", 1, "-(0 + 1/6)", "-0.1<6>", "cf-[0; 6]"},
    };
    for (const auto& c : cases) {
        const Fraction f(c.text, c.kind);
        const ListCells cells = listCells(f);
        EXPECT_EQ(cells.fraction, c.fraction) << c.text;
        EXPECT_EQ(cells.decimal, c.decimal) << c.text;
        EXPECT_EQ(cells.cf, c.cf) << c.text;
        // The sign is the one the text block gives the decimal and the continued fraction.
        const std::string b = analysisBlock(f, record);
        // The trailing "\r" makes the cell match the whole rest of the line. substr(2) drops the
        // cell's "cf", so the list and the block must agree on both sign and terms.
        EXPECT_NE(b.find("Decimal = " + cells.decimal + "\r"), std::string::npos) << c.text;
        EXPECT_NE(b.find("Continued Fraction = " + cells.cf.substr(2) + "\r"), std::string::npos) << c.text;
    }
    // An approximate decimal is written from the value, sign and all: no second sign.
    const Fraction approximate("-1/113", 0);
    // The two checks below hold only for an approximate decimal, so the test stops if -1/113 is
    // not one.
    ASSERT_TRUE(approximate.decimalapproximate);
    EXPECT_EQ(listCells(approximate).decimal, Str(approximate.realextfloat) + "...");
    EXPECT_EQ(listCells(approximate).decimal.substr(0, 7), "-0.0088");
}

TEST_F(AnalysisTest, ApproximateDecimalOfAContinuedFraction) {
    // 3 + 1/(7 + 1/(15 + 1/1)) = 3 + 16/113. The final term 1 folds into the 15 before it, giving
    // [3; 7, 16], and 16 = 2^4 is the only factor above.
    Fraction f("3; 7, 15, 1", 2);
    EXPECT_EQ(analysisBlock(f, record),
              lines({"cf[3; 7, 15, 1] = 3 + 16/113", "Decimal too large for program:  approximate value is...",
                     Str(f.realextfloat) + "...", "Continued Fraction = [3; 7, 16]", "Reduced Factors:", "Above: (2^4)",
                     "Below: (113)"}));
    EXPECT_EQ(Str(f.realextfloat).substr(0, 12), "3.1415929203");
}

TEST_F(AnalysisTest, CutContinuedFractionGetsItsOwnLine) {
    std::string text = "0;";
    // Builds "0; 1, 1, ..." with 60 ones after the semicolon.
    for (int i = 0; i < 60; ++i) text += i ? ", 1" : " 1";
    std::string b = block(text, 2);
    // A continued fraction this long gets the notice on its own line, and its terms end in ",
    // ...]" just before the factors.
    EXPECT_NE(b.find("\rCF too long for complete calculation:\rContinued Fraction = [0; 1, 1"), std::string::npos);
    EXPECT_NE(b.find(", ...]\rReduced Factors:"), std::string::npos);
}

TEST_F(AnalysisTest, NumbersTooLongToFactorAreReportedInOrder) {
    // numerator, denominator and GCD of 13 digits each
    std::string n13 = "1000000000001", d13 = "1000000000003";  // coprime odd numbers
    std::string g = "1000000000000";
    // Since n13 and d13 are coprime, the GCD is g and the fraction reduces to n13/d13, so all
    // three numbers have 13 digits.
    BigInteger num = BigInteger(n13) * BigInteger(g), den = BigInteger(d13) * BigInteger(g);
    std::string b = block(Str(num) + "/" + Str(den), 0);
    // There is one report per number, in the order numerator, denominator, GCD. Each factor line
    // then reads "can not factor".
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], std::make_pair(std::string("numbers too big for program to factor."), n13));
    EXPECT_EQ(messages[1].second, d13);
    EXPECT_EQ(messages[2].second, g);
    EXPECT_NE(b.find("\rAbove: can not factor\rBelow: can not factor\rGCD:: can not factor"), std::string::npos);
}

TEST_F(AnalysisTest, Factors) {
    struct Case { const char* number; const char* factors; };
    // Numbers of up to 12 digits are factored into primes in rising order, with a repeated prime p
    // written as (p^k).
    const Case cases[] = {
        {"12", "(2^2)(3)"}, {"360", "(2^3)(3^2)(5)"}, {"7", "(7)"}, {"1024", "(2^10)"},
        {"999999999999", "(3^3)(7)(11)(13)(37)(101)(9901)"},
        {"999999999989", "(999999999989)"},        // the largest 12-digit prime
        {"999966000289", "(999983^2)"},            // square of the largest 6-digit prime
        {"999962000357", "(999979)(999983)"},      // two 6-digit primes
        {"1106558897", "(1031)(1033)(1039)"},      // three primes just past the small ones
        {"991921850317", "(9973^3)"},
        {"988053892081", "(997^4)"},
        {"549755813888", "(2^39)"},
        {"2147483647", "(2147483647)"},
    };
    for (const auto& c : cases) EXPECT_EQ(getFactors(c.number, record), c.factors) << c.number;
    EXPECT_TRUE(messages.empty());
    // A 13-digit number is refused, with one report that names it.
    EXPECT_EQ(getFactors("1000000000000", record), "can not factor");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "numbers too big for program to factor.");
    EXPECT_EQ(messages[0].second, "1000000000000");
}
