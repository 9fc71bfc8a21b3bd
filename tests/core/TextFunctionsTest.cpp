#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TextFunctions.h"

TEST(TextFunctions, StrOfIntegers) {
    EXPECT_EQ(Str(int32_t{0}), "0");
    EXPECT_EQ(Str(int32_t{-42}), "-42");
    EXPECT_EQ(Str(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Str(int64_t{1234567890123}), "1234567890123");
}

// Spaces may come before the number, and a '-' sign is allowed, but '+' or a leading '.' gives 0.
// An exponent is read when digits follow it, so "2e" gives 2. Overflow gives infinity and
// underflow gives 0.
TEST(TextFunctions, ValReadsTheLeadingNumber) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"", 0}, {"   ", 0}, {"abc", 0}, {".5", 0}, {"+5", 0}, {"7", 7}, {"  7", 7},
        {" 15", 15}, {"-3", -3}, {"12abc", 12}, {"1.5", 1.5}, {"-0.25x", -0.25},
        {"3; 7", 3}, {"4294967296", 4294967296.0}, {"9007199254740991", 9007199254740991.0},
        {"1e3", 1000}, {"2e", 2}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(Val(std::string(400, '9'))));
    EXPECT_EQ(Val("1e-999"), 0.0);
}

// InStr gives 0 when the text is absent. Mid with a start past the end gives "". A length running
// past the end is cut back, so Mid("abc", 3, 10) is "c".
TEST(TextFunctions, CharactersCountFromOne) {
    EXPECT_EQ(Len("héllo"), 5);
    EXPECT_EQ(Left("héllo", 2), "hé");
    EXPECT_EQ(Mid("héllo", 2), "éllo");
    EXPECT_EQ(Mid("héllo", 2, 2), "él");
    EXPECT_EQ(Mid("abc", 5), "");
    EXPECT_EQ(Mid("abc", 3, 10), "c");
    EXPECT_EQ(Right("abcd", 2), "cd");
    EXPECT_EQ(InStr("0.1<6>", "<"), 4);
    EXPECT_EQ(InStr("3/4", ";"), 0);
}

// Fields lie between separators, counted from 1. A field past the last one is "", and two adjacent
// separators hold an empty field. The empty string counts as zero fields.
TEST(TextFunctions, Fields) {
    EXPECT_EQ(NthField("3; 7, 15", ";", 1), "3");
    EXPECT_EQ(NthField("3; 7, 15", ";", 2), " 7, 15");
    EXPECT_EQ(NthField("3; 7, 15", ";", 3), "");
    EXPECT_EQ(NthField("abc", "/", 1), "abc");
    EXPECT_EQ(NthField("1/2/3", "/", 2), "2");
    EXPECT_EQ(NthField("a..b", ".", 2), "");
    EXPECT_EQ(CountFields("7, 15, 1", ","), 3);
    EXPECT_EQ(CountFields("7", ","), 1);
    EXPECT_EQ(CountFields("", ","), 0);
    EXPECT_EQ(ReplaceAll("1a2a3", "a", ""), "123");
    EXPECT_EQ(Chr(13), "\r");
    EXPECT_EQ(Chr(9), "\t");
}

// Conversion truncates toward zero (7.9 gives 7, -7.9 gives -7). NaN, infinity and anything
// outside the target range give no value; -2^31 fits and 2^31 does not.
TEST(TextFunctions, CheckedConversionsReportOutOfRange) {
    EXPECT_EQ(tryToInt32(2147483647.0), 2147483647);
    EXPECT_EQ(tryToInt32(-2147483648.0), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(tryToInt32(2147483648.0));
    EXPECT_FALSE(tryToInt32(-2147483649.0));
    EXPECT_FALSE(tryToInt32(std::nan("")));
    EXPECT_FALSE(tryToInt32(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(tryToInt32(7.9), 7);
    EXPECT_EQ(tryToInt32(-7.9), -7);
    EXPECT_FALSE(tryToInt64(9223372036854775808.0));
    EXPECT_EQ(tryToInt64(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    try {
        toInt32(1e10);
        FAIL() << "no error";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), "out of range");
    }
    EXPECT_THROW(toInt64(1e19), RangeError);
}

// The whole text must be an optional '-' followed by digits. Leading zeros are accepted, but '+',
// spaces, decimals and hex are refused.
TEST(TextFunctions, CheckedTextConversions) {
    EXPECT_EQ(tryParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(tryParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(tryParseInt32("007"), 7);
    for (const char* bad : {"2147483648", "4294967296", "", "-", "+1", " 1", "1 ", "1.5", "0x10", "a"})
        EXPECT_FALSE(tryParseInt32(bad)) << bad;
    EXPECT_EQ(tryParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(tryParseInt64("99999999999999999999"));
    EXPECT_THROW(parseInt32("99999999999"), RangeError);
    EXPECT_THROW(parseInt64("abc"), RangeError);
}
