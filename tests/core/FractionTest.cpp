/*
 * Checks how Fraction turns entry text into a sign flag, a whole part, a reduced remainder n/d,
 * the gcd it divided by, a float, a decimal string and a continued fraction. Kind 0 reads "a/b"
 * text, kinds 1 and 2 read other forms, and kind 7 builds nothing. The tests also check that
 * FractionGenerate on a used object leaves nothing of the earlier value, that bad text is refused
 * with EntryError before any progress is logged, and that compareValue orders values exactly where
 * the floats cannot.
 */
#include "CoreFixture.h"

namespace {

// One expected parse per entry: sign, whole part and remainder are stored apart, so "-6/4" reduces
// by gcd 2 to 3/2, giving whole part 1 and remainder 1/2 with isnegative set.
struct Row {
    const char* entry;
    bool isnegative;
    const char* wholepart;
    const char* n;
    const char* d;
    const char* gcd;
    const char* value;  // the start of Str(realextfloat)
    // An empty string means the test skips this check, as for 355/113.
    const char* decimal;
    // Written "[whole; terms]", e.g. 3/4 = 0 + 1/(1 + 1/3) gives "[0; 1, 3]".
    const char* cf;
};

const Row kRows[] = {
    {"3/4", false, "0", "3", "4", "1", "0.75000", "0.75", "[0; 1, 3]"},
    {"-6/4", true, "1", "1", "2", "2", "-1.5000", "1.5", "[1; 2]"},
    {"10/5", false, "2", "0", "1", "5", "2.0000", "2.", "[2]"},
    {"5/5", false, "1", "0", "1", "5", "1.0000", "1.", "[1]"},
    {"-5/5", true, "1", "0", "1", "5", "-1.0000", "1.", "[1]"},
    {"0/7", false, "0", "0", "1", "7", "0", "0.", "[0]"},
    {"-0/7", true, "0", "0", "1", "7", "0", "0.", "[0]"},
    {"1/2/3", false, "0", "1", "2", "1", "0.5000", "0.5", "[0; 2]"},
    {"12/18", false, "0", "2", "3", "6", "0.6666", "0.<6>", "[0; 1, 2]"},
    {"355/113", false, "3", "16", "113", "1", "3.14159292", "", "[3; 7, 16]"},
};

}  // namespace

using FractionEntryTest = CoreTest;

TEST_F(FractionEntryTest, TableOfFractionEntries) {
    for (const Row& r : kRows) {
        // Names the failing entry in each message, since every row runs in one test.
        SCOPED_TRACE(r.entry);
        Fraction f(r.entry, 0);
        EXPECT_EQ(f.original, r.entry);
        EXPECT_EQ(f.isnegative, r.isnegative);
        EXPECT_EQ(Str(f.wholepart), r.wholepart);
        EXPECT_EQ(Str(f.n), r.n);
        EXPECT_EQ(Str(f.d), r.d);
        EXPECT_EQ(Str(f.gcd), r.gcd);
        // rfind at position 0 is a prefix test: the float's text only has to start with the
        // expected digits, and it is printed in full when it does not.
        EXPECT_EQ(Str(f.realextfloat).rfind(r.value, 0), 0u) << Str(f.realextfloat);
        if (*r.decimal) {
            EXPECT_EQ(f.decimal, r.decimal);
        }
        EXPECT_EQ(f.cf, r.cf);
        // Every row here is short enough that the continued fraction is never cut.
        EXPECT_FALSE(f.cfapproximate);
    }
}

TEST_F(FractionEntryTest, GcdByRemainders) {
    // The result is positive for a negative input, and a zero input yields the other one, down to
    // 0 for two zeros.
    EXPECT_EQ(Str(Fraction::getGCDfracobject(BigInteger::fromInt64(-12), BigInteger("18"))), "6");
    EXPECT_EQ(Str(Fraction::getGCDfracobject(BigInteger("0"), BigInteger("5"))), "5");
    EXPECT_EQ(Str(Fraction::getGCDfracobject(BigInteger("5"), BigInteger("0"))), "5");
    EXPECT_EQ(Str(Fraction::getGCDfracobject(BigInteger("0"), BigInteger("0"))), "0");
}

TEST_F(FractionEntryTest, UnknownKindLeavesEverythingEmptyAndSilent) {
    Fraction f("3/4", 7);
    EXPECT_TRUE(f.n.isZero());
    EXPECT_TRUE(f.d.isZero());
    EXPECT_TRUE(f.original.empty());
    EXPECT_TRUE(f.decimal.empty());
    EXPECT_TRUE(f.cf.empty());
    // The fixture's progress log stays empty, so an unknown kind does no work at all.
    EXPECT_TRUE(progress.empty());
}

TEST_F(FractionEntryTest, EmptyThenGenerateEqualsConstructor) {
    Fraction f;
    f.FractionGenerate("3; 7, 15, 1", 2);
    Fraction g("3; 7, 15, 1", 2);
    EXPECT_EQ(f.original, g.original);
    EXPECT_EQ(f.decimal, g.decimal);
    EXPECT_EQ(f.cf, g.cf);
    EXPECT_EQ(Fraction::compareValue(f, g), 0);
}

TEST_F(FractionEntryTest, GenerateOnAReusedFractionKeepsNothingOfTheEarlierValue) {
    // 956722026041/1548008755920 is a ratio of Fibonacci numbers: its
    // continued fraction is cut; 1/113 has no period within 99 digits.
    const struct {
        const char* earlier;
        int32_t earlierKind;
        const char* later;
        int32_t laterKind;
    } cases[] = {
        {"1/113", 0, "1/3", 0},
        {"956722026041/1548008755920", 0, "3/4", 0},
        {"-6/4", 0, "0.1.6", 1},
        {"3; 7, 15, 1", 2, "1/2", 0},
        {"1/113", 0, "3/4", 7},
    };
    // Each case compares a reused object with a fresh one field by field, including one where the
    // later kind is 7 and everything must end up empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.earlier) + " then " + c.later);
        Fraction reused(c.earlier, c.earlierKind);
        reused.FractionGenerate(c.later, c.laterKind);
        Fraction fresh(c.later, c.laterKind);
        EXPECT_EQ(reused.original, fresh.original);
        EXPECT_EQ(Str(reused.gcd), Str(fresh.gcd));
        EXPECT_EQ(reused.decimal, fresh.decimal);
        EXPECT_EQ(reused.cf, fresh.cf);
        EXPECT_EQ(reused.decimalapproximate, fresh.decimalapproximate);
        EXPECT_EQ(reused.isnegative, fresh.isnegative);
        EXPECT_EQ(Str(reused.realextfloat), Str(fresh.realextfloat));
        EXPECT_EQ(Str(reused.n), Str(fresh.n));
        EXPECT_EQ(Str(reused.d), Str(fresh.d));
        EXPECT_EQ(Str(reused.wholepart), Str(fresh.wholepart));
        EXPECT_EQ(reused.cfapproximate, fresh.cfapproximate);
    }
    // The earlier values really had the flags the later ones must not keep.
    EXPECT_TRUE(Fraction("1/113", 0).decimalapproximate);
    EXPECT_TRUE(Fraction("956722026041/1548008755920", 0).cfapproximate);
}

TEST_F(FractionEntryTest, MalformedFractionTextsAreRefusedBeforeAnyDivision) {
    for (const char* text : {"1/0", "-3/0", "1/000", "1/-3", "1/a", "1/", "5", "1/ 3", "a/3", "/3", "--1/3", "+1/3", ""}) {
        SCOPED_TRACE(text);
        // Cleared per text, so that a message left by an earlier case is not taken for this one's.
        progress.clear();
        // Refused forms include a sign in the denominator, any sign other than a single leading
        // minus, spaces, a missing part and no slash.
        EXPECT_FALSE(Fraction::entryProblem(text, 0).empty());
        EXPECT_THROW(Fraction(text, 0), EntryError);
        EXPECT_TRUE(progress.empty());
    }
    EXPECT_EQ(Fraction::entryProblem("1/0", 0), "No Division by Zero");
}

TEST_F(FractionEntryTest, ExactOrderAgreesWithFloatsAndSeesWhatTheyCannot) {
    const char* ascending[] = {"-7/2", "-8/3", "-7/3", "-1/1", "-1/3", "0/1", "1/113",
                               "1/3",  "3/4",  "1/1",  "4/3",  "5/3",  "22/7"};
    // Each neighbouring pair is checked both ways, and the float order must agree with the exact
    // order.
    for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
        Fraction a(ascending[i], 0), b(ascending[i + 1], 0);
        EXPECT_LT(Fraction::compareValue(a, b), 0) << ascending[i];
        EXPECT_GT(Fraction::compareValue(b, a), 0);
        EXPECT_LT(a.realextfloat.compare(b.realextfloat), 0);
    }
    // A negative zero compares equal to zero.
    EXPECT_EQ(Fraction::compareValue(Fraction("-0/7", 0), Fraction("0/3", 0)), 0);
    EXPECT_EQ(Fraction::compareValue(Fraction("6/4", 0), Fraction("0.1.5", 1)), 1);
    EXPECT_EQ(Fraction::compareValue(Fraction("3/2", 0), Fraction("1.5.", 1)), 0);

    // Two values whose difference lies far below the 400-digit floats: the
    // floats are equal, the exact order is not.
    std::string p = "1" + std::string(450, '0');
    Fraction c(p + "/" + p + "1", 0);    // 10^450 / (10^451 + 1)
    Fraction d(p + "0/" + p + "11", 0);  // 10^451 / (10^452 + 11)
    EXPECT_EQ(c.realextfloat.compare(d.realextfloat), 0);
    // Cross-multiplying gives 10^902 + 11*10^450 against 10^902 + 10*10^450, so c is the larger by
    // a margin the floats cannot hold.
    EXPECT_NE(Fraction::compareValue(c, d), 0);
    EXPECT_GT(Fraction::compareValue(c, d), 0);
    // Values of one denominator, also below zero, and equal values.
    const std::string q = p + "1";
    for (const std::string sign : {"", "-"}) {
        SCOPED_TRACE(sign);
        // p + "1" is 10^451 + 1, which is q, so larger is exactly 1 (or -1) and smaller lies just
        // below it in size.
        Fraction smaller(sign + p + "/" + q, 0), larger(sign + p + "1/" + q, 0);
        // compareValue returns exactly -1, 0 or 1, and a minus sign flips the order of the same
        // magnitudes.
        EXPECT_EQ(Fraction::compareValue(smaller, larger), sign.empty() ? -1 : 1);
        EXPECT_EQ(Fraction::compareValue(larger, smaller), sign.empty() ? 1 : -1);
        EXPECT_EQ(Fraction::compareValue(larger, Fraction(sign + p + "1/" + q, 0)), 0);
    }
}
