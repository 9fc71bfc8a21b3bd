/*
 * Checks the big-number layer through its visible results: reading digit strings into BigInteger,
 * integer arithmetic and comparison, conversion from double, zero divisors, and the fixed-length,
 * truncated text that Str gives for a BigFloat. Both suites share one fixture that sets the output
 * precision to 100 and the working precision to 400 before each test. The reset is needed because
 * OutputPrecisionIsProcessWide lowers the output precision to 10, and the other BigFloat tests
 * expect 100 digits.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "BigNumber.h"

namespace {
struct Precisions : ::testing::Test {
    void SetUp() override {
        mpSetOutputPrecision(100);
        mpSetPrecision(400);
    }
};
using BigIntegerTest = Precisions;
using BigFloatTest = Precisions;
}  // namespace

TEST_F(BigIntegerTest, ReadsDigitStringsAndNothingElse) {
    EXPECT_EQ(Str(BigInteger("000123")), "123");
    EXPECT_EQ(Str(BigInteger("123456789012345678901234567890")), "123456789012345678901234567890");
    // Any text that is not only decimal digits reads as zero without failing. This covers a sign,
    // blanks, a point, letters and a stray high byte.
    for (const char* notDigits : {"", "-5", "+5", " 5", "5 ", "12a", "abc", "1.5", "\xff"})
        EXPECT_EQ(Str(BigInteger(notDigits)), "0") << notDigits;
    EXPECT_EQ(Str(BigInteger()), "0");
}

TEST_F(BigIntegerTest, Arithmetic) {
    BigInteger a("17"), b("5");
    EXPECT_EQ(Str(a + b), "22");
    EXPECT_EQ(Str(a - b), "12");
    EXPECT_EQ(Str(b - a), "-12");
    EXPECT_EQ(Str(a * b), "85");
    EXPECT_EQ(Str(a / b), "3");
    EXPECT_EQ(Str(a % b), "2");
    EXPECT_EQ(Str(-a), "-17");
    EXPECT_EQ(Str(a), "17");  // operands unchanged
    EXPECT_EQ(Str((-BigInteger("10")) / b), "-2");  // a multiple of the divisor
    EXPECT_GT(a.compare(b), 0);
    EXPECT_EQ(a.compare(BigInteger("17")), 0);
    // compare also takes a plain int, so a BigInteger can be tested against small constants
    // without building one.
    EXPECT_GT(a.compare(1), 0);
    EXPECT_EQ(BigInteger().compare(0), 0);
}

TEST_F(BigIntegerTest, ZeroDivisorIsAnErrorNotACrash) {
    EXPECT_THROW(BigInteger("1") / BigInteger(), std::domain_error);
    EXPECT_THROW(BigInteger("1") % BigInteger(), std::domain_error);
}

TEST_F(BigIntegerTest, FromDouble) {
    // The two ends of the 32-bit int range convert exactly, while an infinite double is refused
    // with domain_error.
    EXPECT_EQ(Str(mpEquateBI_D(2147483647.0)), "2147483647");
    EXPECT_EQ(Str(mpEquateBI_D(-2147483648.0)), "-2147483648");
    EXPECT_THROW(mpEquateBI_D(std::numeric_limits<double>::infinity()), std::domain_error);
}

TEST_F(BigFloatTest, StrIsAFixedTruncatedPrefix) {
    BigFloat third = mpEquateBF_BI(BigInteger("1")) / mpEquateBF_BI(BigInteger("3"));
    // The number of threes matches the output precision of 100 set in SetUp, and a negative value
    // only gains a leading minus.
    EXPECT_EQ(Str(third), "0." + std::string(100, '3'));
    EXPECT_EQ(Str(-third), "-0." + std::string(100, '3'));
    BigFloat twoThirds = mpEquateBF_BI(BigInteger("2")) / mpEquateBF_BI(BigInteger("3"));
    EXPECT_EQ(Str(twoThirds), "0." + std::string(100, '6'));  // cut, not rounded to ...7
    BigFloat tenth = mpEquateBF_BI(BigInteger("1")) / mpEquateBF_BI(BigInteger("10"));
    EXPECT_EQ(Str(tenth), "0.1" + std::string(99, '0'));  // not 0.0999...
    BigFloat big = mpEquateBF_BI(BigInteger("22")) / mpEquateBF_BI(BigInteger("7"));
    EXPECT_EQ(Str(big).substr(0, 9), "3.1428571");
    EXPECT_EQ(Str(big).size(), 101u);  // 100 digits and the point
    EXPECT_EQ(Str(BigFloat()), "0");
    EXPECT_EQ(Str(-BigFloat()), "0");  // never "-0"
    // An integer value still gets a point and is padded to 100 digits in all: 5 before the point
    // and 95 zeros after it.
    EXPECT_EQ(Str(mpEquateBF_BI(BigInteger("12345"))), "12345." + std::string(95, '0'));
}

TEST_F(BigFloatTest, OutputPrecisionIsProcessWide) {
    // The lowered setting applies to later Str calls, and SetUp puts it back to 100 before the
    // next test.
    mpSetOutputPrecision(10);
    BigFloat third = mpEquateBF_BI(BigInteger("1")) / mpEquateBF_BI(BigInteger("3"));
    EXPECT_EQ(Str(third), "0.3333333333");
}

TEST_F(BigFloatTest, CompareAndZeroDivisor) {
    BigFloat a = mpEquateBF_BI(BigInteger("1")), b = mpEquateBF_BI(BigInteger("2"));
    EXPECT_LT(a.compare(b), 0);
    EXPECT_GT((-a).compare(-b), 0);
    // 1 + 1 and 2 compare equal, so compare returns 0 for equal values reached by different
    // routes.
    EXPECT_EQ((a + a).compare(b), 0);
    EXPECT_THROW(a / BigFloat(), std::domain_error);
}
