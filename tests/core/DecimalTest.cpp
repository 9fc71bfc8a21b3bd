/*
 * Checks the decimal text that Fraction builds. A repeating block is written in angle brackets and
 * a whole value ends in a bare point. A period above 99 gives a cut text ending in "..." with
 * decimalapproximate set. Expected digits come from digitsOf, which uses plain integer division by
 * a power of ten and does not repeat Fraction's own long division. The last test builds many
 * denominators with known periods and turns each text back into a fraction to check it.
 */
#include "CoreFixture.h"

#include <random>

namespace {

BigInteger tenTo(size_t k) { return BigInteger("1" + std::string(k, '0')); }

// The first count digits after the point of num/den (0 <= num < den), by
// integer division of a power of ten: an independent way to the same digits.
std::string digitsOf(const std::string& num, const std::string& den, size_t count) {
    // num·10^count / den is the floor of (num/den)·10^count, whose digits are the first count
    // digits after the point. For 1/113 with count 3, 1000/113 = 8, which is padded to "008".
    BigInteger scaled = BigInteger(num) * BigInteger("1" + std::string(count, '0'));
    std::string digits = Str(scaled / BigInteger(den));
    // Needs num < den, so the quotient has at most count digits and the pad length cannot wrap.
    return std::string(count - digits.size(), '0') + digits;
}

}  // namespace

using DecimalExpansionTest = CoreTest;

TEST_F(DecimalExpansionTest, ExactExpansions) {
    struct Case { const char* entry; const char* decimal; };
    // A negative entry gives the same exact text as its positive value, since the sign is kept
    // apart.
    const Case cases[] = {
        {"3/4", "0.75"},   {"1/3", "0.<3>"},          {"1/6", "0.1<6>"},     {"1/12", "0.08<3>"},
        {"1/7", "0.<142857>"}, {"22/7", "3.<142857>"}, {"1/27", "0.<037>"},  {"1/1024", "0.0009765625"},
        {"5/1", "5."},     {"1/2", "0.5"},            {"1/5", "0.2"},        {"1/10", "0.1"},
        {"1/40", "0.025"}, {"7/1", "7."},             {"0/9", "0."},         {"-1/3", "0.<3>"},
        {"-22/7", "3.<142857>"}, {"1/81", "0.<012345679>"},
    };
    for (const auto& c : cases) {
        Fraction f(c.entry, 0);
        EXPECT_EQ(f.decimal, c.decimal) << c.entry;
        EXPECT_FALSE(f.decimalapproximate) << c.entry;
    }
}

TEST_F(DecimalExpansionTest, PeriodOf99IsStillExact) {
    // 1/199 has a period of 99, the longest still shown exactly. The label reaches #99 but never
    // #100.
    Fraction f("1/199", 0);
    EXPECT_FALSE(f.decimalapproximate);
    EXPECT_EQ(f.decimal, "0.<" + digitsOf("1", "199", 99) + ">");
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Calculating:  decimal repeating  #99"), progress.end());
    EXPECT_EQ(std::find(progress.begin(), progress.end(), "Calculating:  decimal repeating  #100"), progress.end());
}

TEST_F(DecimalExpansionTest, LongPeriodOfARepunitIsFoundExactly) {
    // 9 times the repunit of 23 ones is 10^23 − 1, so 1/R = 9/(10^23 − 1). That is a 23-digit
    // block of 22 zeros and a 9, with a denominator too big for 64 bits.
    std::string repunit(23, '1');
    Fraction f("1/" + repunit, 0);
    EXPECT_FALSE(f.decimalapproximate);
    EXPECT_EQ(f.decimal, "0.<" + std::string(22, '0') + "9>");
}

TEST_F(DecimalExpansionTest, PeriodAbove99GivesATruePrefixOfTheValue) {
    // The cut text keeps the minus sign, unlike exact text. It has 102 digits after the point: two
    // leading zeros of 1/113, then 100 significant ones. The last label is continued fraction #1,
    // and no creating-decimal label appears.
    for (const char* entry : {"1/113", "-1/113"}) {
        SCOPED_TRACE(entry);
        progress.clear();
        Fraction f(entry, 0);
        EXPECT_TRUE(f.decimalapproximate);
        EXPECT_TRUE(f.isnegative == (entry[0] == '-'));
        // 1/113 = 0.00884...: two zeros, then 100 significant digits.
        std::string expected = std::string(f.isnegative ? "-" : "") + "0." + digitsOf("1", "113", 102) + "...";
        EXPECT_EQ(f.decimal, expected);
        EXPECT_EQ(progress.back(), "Calculating:  continued fraction #1");
        EXPECT_EQ(std::count(progress.begin(), progress.end(), "Calculating:  creating decimal"), 0);
    }
}

// Denominators 2^a 5^b R with R dividing 10^k - 1 (k up to 99) have exact
// expansions, from a few bits to far beyond a machine word. Each text must
// give back the value, with no shorter repeating block and no shorter
// non-repeating part that would do.
TEST_F(DecimalExpansionTest, ExactExpansionsGiveTheValueInTheirShortestForm) {
    // A fixed seed makes the numerators the same on every run.
    std::mt19937_64 random(99);
    const BigInteger one("1");
    for (size_t k = 1; k <= 99; ++k) {
        const BigInteger nines = tenTo(k) - one;
        // 27 divides 10^k − 1 only when 3 divides k, so 3 is used otherwise. All three values of R
        // therefore divide 10^k − 1.
        for (const BigInteger& R : {nines, nines / BigInteger("9"), nines / BigInteger(k % 3 ? "3" : "27")}) {
            for (int twos : {0, 1, 4, 9}) {
                for (int fives : {0, 3}) {
                    BigInteger d = R;
                    for (int i = 0; i < twos; ++i) d = d * BigInteger("2");
                    for (int i = 0; i < fives; ++i) d = d * BigInteger("5");
                    std::string digits;
                    // The random digit string is one digit longer than d and is reduced mod 3d.
                    // This gives numerators below 3d, so whole parts 0 to 2 appear as well as
                    // proper fractions.
                    for (size_t i = 0; i < Str(d).size() + 1; ++i) digits += static_cast<char>('0' + random() % 10);
                    const BigInteger n = BigInteger(digits) % (d * BigInteger("3"));
                    const std::string entry = Str(n) + "/" + Str(d);
                    SCOPED_TRACE(entry);
                    progress.clear();
                    Fraction f(entry, 0);
                    ASSERT_FALSE(f.decimalapproximate);

                    const std::string& text = f.decimal;
                    const size_t point = text.find('.'), open = text.find('<');
                    const std::string whole = text.substr(0, point);
                    const std::string fixed = text.substr(point + 1, open == std::string::npos ? std::string::npos : open - point - 1);
                    const std::string block = open == std::string::npos ? "" : text.substr(open + 1, text.size() - open - 2);
                    const BigInteger scale = tenTo(fixed.size());
                    const BigInteger head = BigInteger(whole) * scale + BigInteger(fixed);
                    if (block.empty()) {
                        // With no block, whole.fixed = n/d means head·d = n·10^len(fixed). A
                        // trailing zero would mean a shorter fixed part also works.
                        EXPECT_EQ(head * d, n * scale);
                        if (!fixed.empty()) {
                            EXPECT_NE(fixed.back(), '0');
                        }
                    } else {
                        ASSERT_EQ(text.back(), '>');
                        const BigInteger cycle = tenTo(block.size()) - one;
                        // With a block B of length L, the value is (head + B/(10^L − 1))/10^f. For
                        // 1/6 = "0.1<6>": head 1, scale 10, cycle 9, and (9 + 6)·6 = 90 = 1·10·9.
                        EXPECT_EQ((head * cycle + BigInteger(block)) * d, n * scale * cycle);
                        // A block that equals its own rotation by a proper divisor p repeats with
                        // period p, so a shorter block would do.
                        for (size_t p = 1; p < block.size(); ++p) {
                            if (block.size() % p == 0) {
                                EXPECT_NE(block, block.substr(p) + block.substr(0, p)) << p;
                            }
                        }
                        if (!fixed.empty()) {
                            // Equal last digits would let the block rotate right and the fixed
                            // part lose a digit. For example, 0.1<61> is 0.<16>.
                            EXPECT_NE(fixed.back(), block.back());
                        }
                    }
                }
            }
        }
    }
}
