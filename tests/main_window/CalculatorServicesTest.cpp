#include <gtest/gtest.h>

#include <limits>

#include "CalculatorServices.h"

TEST(CalculatorServices, AddAndMultiply) {
    struct Case { bool isAdd; int64_t a, b, c, d; const char* result; };
    const Case cases[] = {
        {true, 1, 2, 1, 3, "5/6"},
        {true, 1, 2, 1, 2, "1/1"},
        {true, 1, 2, -1, 2, "0/1"},
        {true, 1, 2, -3, 4, "-1/4"},
        {false, 2, 3, 3, 4, "1/2"},
        {false, -2, 3, 3, 4, "-1/2"},
        {false, 65536, 65537, 65537, 65536, "1/1"},
        {true, 99999, 100000, 1, 100000, "1/1"},
        // Results beyond 32 bits stay exact: the calculator decides what fits.
        {false, 1, 65536, 1, 65536, "1/4294967296"},
        {false, 2147483647, 1, 2147483647, 1, "4611686014132420609/1"},
        // Beyond 64 bits nothing wraps around.
        {false, std::numeric_limits<int64_t>::max(), 1, std::numeric_limits<int64_t>::max(), 1,
         "85070591730234615847396907784232501249/1"},
        // A negative denominator moves its sign to the numerator.
        {false, 1, -2, 1, 3, "-1/6"},
        // A zero denominator gives no result rather than a division by zero.
        {true, 1, 0, 1, 3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.isAdd ? add(c.a, c.b, c.c, c.d) : multiply(c.a, c.b, c.c, c.d), c.result)
            << (c.isAdd ? "add " : "multiply ") << c.a << "/" << c.b << ", " << c.c << "/" << c.d;
    }
}

TEST(CalculatorServices, GcdAndZero) {
    EXPECT_EQ(getGCD(-12, 18), 6);
    EXPECT_EQ(getGCD(0, 7), 7);
    EXPECT_EQ(zero("[3; 7, 16]"), "[0; 7, 16]");
    EXPECT_EQ(zero("[12; 1, 1, 2]"), "[0; 1, 1, 2]");
    EXPECT_EQ(zero("[0; 1, 3]"), "[0; 1, 3]");
    EXPECT_EQ(zero("[1; 1, 1, ...]"), "[0; 1, 1, ...]");
    EXPECT_EQ(zero("[7]"), "[0");
}
