#include "CoreFixture.h"

using EntryTextTest = CoreTest;

TEST_F(EntryTextTest, DecimalAndContinuedFractionEntries) {
    struct Case { std::string text; int kind; std::string value; std::string original; };
    const std::string digits24 = "123456789012345678901234";
    const Case cases[] = {
        {"0.1.6", 1, "1/6", "0.1<6>"},
        {"0.25.", 1, "1/4", "0.25"},
        {"0..3", 1, "1/3", "0.<3>"},
        {"0..9", 1, "1/1", "0.<9>"},
        {"0.5a.", 1, "1/2", "0.5a"},
        {"-1.5.", 1, "-3/2", "-1.5"},
        {"-0.5.", 1, "-1/2", "-0.5"},
        {"3..", 1, "3/1", "3."},
        {"0." + digits24 + ".", 1, "61728394506172839450617/500000000000000000000000", "0." + digits24},
        {"3; 7, 15, 1", 2, "355/113", "[3; 7, 15, 1]"},
        {"0; 2", 2, "1/2", "[0; 2]"},
        {"; 5", 2, "1/5", "[; 5]"},
        {"2; 1, 1", 2, "5/2", "[2; 1, 1]"},
        {"-3; 2", 2, "-5/2", "[-3; 2]"},
        {"3;", 2, "3/1", "[3;]"},
        {"0; 1", 2, "1/1", "[0; 1]"},
        // A sign before the bracket negates the whole continued fraction, as
        // the main window writes a negative value; one inside stays the
        // whole part's own.
        {"-[1; 2]", 2, "-3/2", "-[1; 2]"},
        {"-2; 2", 2, "-3/2", "[-2; 2]"},
        {"-[0; 3, 2]", 2, "-2/7", "-[0; 3, 2]"},
        {"-[-2; 2]", 2, "3/2", "-[-2; 2]"},
        {"-[5;]", 2, "-5/1", "-[5;]"},
        {"-[0;]", 2, "0/1", "-[0;]"},
        // Unusable digit groups read as 0 without stopping the entry.
        {"x.5.", 1, "1/2", "x.5"},
        {"0..x", 1, "0/1", "0.<x>"},
        {"-.5.", 1, "-1/2", "-.5"},
        {"", 1, "0/1", "."},
        // Stray bytes of a broken multi-byte character are no digits either.
        {"0.25.\x82\x82", 1, "1/4", "0.25<\x82\x82>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Fraction f(c.text, c.kind);
        // The value as signed numerator over denominator, reduced.
        EXPECT_EQ(Str(f.signedNumerator()) + "/" + Str(f.d), c.value);
        EXPECT_EQ(f.original, c.original);
        EXPECT_EQ(Str(f.gcd), "1");
    }
}

TEST_F(EntryTextTest, ValueOneAndShortestForm) {
    Fraction one("0..9", 1);
    EXPECT_EQ(Str(one.wholepart), "1");
    EXPECT_TRUE(one.n.isZero());
    EXPECT_EQ(Str(one.d), "1");
    EXPECT_EQ(Str(one.realextfloat).rfind("1.000", 0), 0u);
    EXPECT_EQ(Fraction("2; 1, 1", 2).cf, "[2; 2]");
    Fraction neg("-1.5.", 1);
    EXPECT_TRUE(neg.isnegative);
    EXPECT_EQ(Str(neg.wholepart), "1");
    EXPECT_EQ(Str(neg.n) + "/" + Str(neg.d), "1/2");
}

TEST_F(EntryTextTest, ContinuedFractionsOutsideTheFormAreRefused) {
    for (const char* text : {"0; -1, 1", "1; -2, 2", "2; 1, -1", "1; 4294967296", "99999999999; 2",
                             "3; 0", "3; 7, 0, 2", "3; ", "3; 7,", "1; 2, ...]", "-2147483649; 1",
                             "-[0; 2, 0]", "-[2147483648; 1]"}) {
        SCOPED_TRACE(text);
        progress.clear();
        EXPECT_FALSE(Fraction::entryProblem(text, 2).empty());
        EXPECT_THROW(Fraction(text, 2), EntryError);
        EXPECT_TRUE(progress.empty());
    }
    Fraction f("-2147483648; 2147483647", 2);  // the ends of the 32-bit range still fit
    EXPECT_TRUE(f.isnegative);
}
