/*
 * Checks the continued fractions that Fraction builds from entry text, and the progress labels it
 * reports on the way. The kind argument picks the entry form: 0 for a/b, 1 for a decimal and 2 for
 * a continued fraction. The fixture records every progress text, which lets the second test read
 * the last label shown.
 */
#include "CoreFixture.h"

using ContinuedFractionTest = CoreTest;

TEST_F(ContinuedFractionTest, TableOfExpansions) {
    struct Case { std::string entry; int kind; std::string cf; bool cut; };
    std::string ones49;
    // An entry of 60 ones is shown as 49 ones and "...", with cfapproximate set. An entry of 48
    // ones and a 2, also 49 terms after the whole part, stays exact.
    for (int i = 0; i < 49; ++i) ones49 += "1, ";
    std::string ones48;
    for (int i = 0; i < 48; ++i) ones48 += "1, ";
    const Case cases[] = {
        {"3/4", 0, "[0; 1, 3]", false},
        {"22/7", 0, "[3; 7]", false},
        {"355/113", 0, "[3; 7, 16]", false},
        {"5/8", 0, "[0; 1, 1, 1, 2]", false},
        {"1/2", 0, "[0; 2]", false},
        {"7/1", 0, "[7]", false},
        {"0/5", 0, "[0]", false},
        {"-3/4", 0, "[0; 1, 3]", false},
        {"0." + std::string(20, '0') + "1.", 1, "[0; 1" + std::string(21, '0') + "]", false},
        {continuedFractionOfOnes(60), 2, "[0; " + ones49 + "...]", true},
        {continuedFractionOfOnes(48, ", 2"), 2, "[0; " + ones48 + "2]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Fraction f(c.entry, c.kind);
        EXPECT_EQ(f.cf, c.cf);
        EXPECT_EQ(f.cfapproximate, c.cut);
    }
}

TEST_F(ContinuedFractionTest, PassesShownOnTheLabel) {
    Fraction cut(continuedFractionOfOnes(60), 2);
    // progress is cleared so that back() holds only labels from 3/4, whose expansion [0; 1, 3]
    // ends at pass #2.
    EXPECT_EQ(progress.back(), "Calculating:  continued fraction #49");
    progress.clear();
    Fraction f("3/4", 0);
    EXPECT_EQ(progress.back(), "Calculating:  continued fraction #2");
}
