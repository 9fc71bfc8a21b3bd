#include <gtest/gtest.h>

#include "PasteText.h"

TEST(PasteText, LinesSplitAtAnyLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitPastedLines("1/2\r1/3\r"), (V{"1/2", "1/3"}));
    EXPECT_EQ(splitPastedLines("1/2\n1/3\n"), (V{"1/2", "1/3"}));
    EXPECT_EQ(splitPastedLines("1/2\r\n1/3\r\n"), (V{"1/2", "1/3"}));
    EXPECT_EQ(splitPastedLines("1/2\r\r1/3"), (V{"1/2", "", "1/3"}));
    EXPECT_EQ(splitPastedLines(""), V{});
}

TEST(PasteText, KindsAndFaults) {
    using K = PasteLine::Kind;
    struct Case { const char* line; K kind; int32_t n; int32_t d; bool neg; };
    const Case cases[] = {
        {"3/4", K::FractionLine, 3, 4, false},
        {"-3/4", K::FractionLine, 3, 4, true},
        {"3/-4", K::FractionLine, 3, 4, true},
        {"-3/-4", K::FractionLine, 3, 4, false},
        {"1/2/3", K::FractionLine, 1, 2, false},
        {"2147483647/2147483646", K::FractionLine, 2147483647, 2147483646, false},
        {"12345678901/2", K::TooLarge, 0, 0, false},   // 11 digits
        {"-1234567890/2", K::TooLarge, 0, 0, false},   // 11 characters with the sign
        {"4294967296/2", K::TooLarge, 0, 0, false},    // 10 digits, beyond 32 bits
        {"1/4294967296", K::TooLarge, 0, 0, false},
        {"2147483648/3", K::TooLarge, 0, 0, false},
        {"99999999999999999999/3", K::TooLarge, 0, 0, false},  // beyond 64 bits
        {"3/0", K::Skip, 0, 0, false},
        {"0/5", K::Skip, 0, 0, false},
        {"abc/5", K::Skip, 0, 0, false},
        {"1.5/2", K::Skip, 0, 0, false},
        {"abc", K::Skip, 0, 0, false},
        {"", K::Skip, 0, 0, false},
    };
    for (const auto& c : cases) {
        PasteLine p = classifyPastedLine(c.line);
        EXPECT_EQ(p.kind, c.kind) << c.line;
        if (c.kind == K::FractionLine) {
            EXPECT_EQ(p.numerator, c.n) << c.line;
            EXPECT_EQ(p.denominator, c.d) << c.line;
            EXPECT_EQ(p.negative, c.neg) << c.line;
        }
    }
}

TEST(PasteText, Decimals) {
    using K = PasteLine::Kind;
    struct Case { std::string line; K kind; std::string i, f, r; };
    const Case cases[] = {
        {"0.1<6>", K::DecimalLine, "0", "1", "6"},
        {"0.25", K::DecimalLine, "0", "25", ""},
        {"0.<3>", K::DecimalLine, "0", "", "3"},
        {"-1.5", K::DecimalLine, "-1", "5", ""},
        {"3.", K::DecimalLine, "3", "", ""},
        {"1." + std::string(39, '1'), K::DecimalLine, "1", std::string(39, '1'), ""},  // 40 in all
        {"1." + std::string(40, '1'), K::TooLarge, "", "", ""},                       // 41
        {"Hello world.", K::Skip, "", "", ""},
        {"0.<x>", K::Skip, "", "", ""},
        {"a.5", K::Skip, "", "", ""},
        {"[0; 1, 1, ...]", K::Skip, "", "", ""},  // a cut continued fraction
    };
    for (const auto& c : cases) {
        PasteLine p = classifyPastedLine(c.line);
        EXPECT_EQ(p.kind, c.kind) << c.line;
        if (c.kind == K::DecimalLine) {
            EXPECT_EQ(p.integerPart, c.i);
            EXPECT_EQ(p.nonRepeating, c.f);
            EXPECT_EQ(p.repeating, c.r);
        }
    }
}

TEST(PasteText, ContinuedFractions) {
    using K = PasteLine::Kind;
    struct Case { std::string line; K kind; std::string text; };
    const Case cases[] = {
        {"[3; 7, 15]", K::ContinuedFractionLine, "3; 7, 15"},
        {"[-3; 2]", K::ContinuedFractionLine, "-3; 2"},
        // A sign before the bracket negates the whole continued fraction.
        {"-[1; 2]", K::ContinuedFractionLine, "-[1; 2]"},
        {" - [0; 3, 2]", K::ContinuedFractionLine, "-[0; 3, 2]"},
        {"-[-2; 2]", K::ContinuedFractionLine, "-[-2; 2]"},
        {"-[2147483648; 2]", K::TooLarge, ""},
        {"-[1; 0]", K::Skip, ""},
        {"[3;]", K::ContinuedFractionLine, "3;"},
        {"[0; 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2]", K::ContinuedFractionLine, "0; 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2"},
        {"[0; 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2]", K::TooLarge, ""},  // 13 terms
        {"[3; 7, 0]", K::Skip, ""},
        {"[3; 7,]", K::Skip, ""},
        {"[1; -1, 1]", K::Skip, ""},
        {"[0; 2, -2]", K::Skip, ""},
        {"[1; 65536, 65536, 65536, 65536, 65536]", K::ContinuedFractionLine, "1; 65536, 65536, 65536, 65536, 65536"},
        // Terms and whole parts beyond 32 bits are too large, as on the
        // continued-fraction sheet; a term below 1 still makes the line
        // one of no known form, wherever it stands.
        {"[0; 2147483647]", K::ContinuedFractionLine, "0; 2147483647"},
        {"[-2147483648; 2]", K::ContinuedFractionLine, "-2147483648; 2"},
        {"[0; 2147483648]", K::TooLarge, ""},
        {"[0; 10000000000007]", K::TooLarge, ""},
        {"[1; 4294967296]", K::TooLarge, ""},
        {"[99999999999; 2]", K::TooLarge, ""},
        {"[-2147483649; 2]", K::TooLarge, ""},
        {"[0; 2147483648, 0]", K::Skip, ""},
        {"[0; -2147483649]", K::Skip, ""},
    };
    for (const auto& c : cases) {
        PasteLine p = classifyPastedLine(c.line);
        EXPECT_EQ(p.kind, c.kind) << c.line;
        if (c.kind == K::ContinuedFractionLine) {
            EXPECT_EQ(p.text, c.text);
        }
    }
}

TEST(PasteText, LinesFarBeyondTheLimitsAreToldByTheirStart) {
    using K = PasteLine::Kind;
    const std::string million(1000000, '7');
    std::string thirteenTerms;
    while (thirteenTerms.size() < 1000000) thirteenTerms += ", 2";
    struct Case { const char* what; std::string line; K kind; };
    const Case cases[] = {
        {"a numerator of a million digits", million + "/3", K::TooLarge},
        {"a negative one", "-" + million + "/3", K::TooLarge},
        {"a denominator of a million digits", "1/" + million, K::TooLarge},
        {"a decimal of a million digits", "0." + million, K::TooLarge},
        {"a repeating block of a million digits", "0.1<" + million + ">", K::TooLarge},
        {"an integer part of a million digits", million + ".5", K::TooLarge},
        {"41 digits and then no digit", "0." + std::string(40, '1') + "x", K::TooLarge},
        {"a continued fraction of a million characters of terms", "[1; 2" + thirteenTerms + "]", K::TooLarge},
        {"one huge term", "[1; 2, " + million + "]", K::TooLarge},
        // Not too large: numbers that read small, a long line of words.
        {"leading zeros", std::string(1000, '0') + "3/4", K::FractionLine},
        {"a fraction whose digits run out", "1." + std::string(1000, '0') + "/2", K::FractionLine},
        {"a paragraph", std::string(1000000, 'a') + ".", K::Skip},
        {"a decimal with a letter before its 41st digit", "0." + std::string(39, '1') + "x" + million, K::Skip},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyPastedLine(c.line).kind, c.kind) << c.what;
    }
}

TEST(PasteText, AQuotedLineIsCutAfterEightyCharacters) {
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\u00e9";
    struct Case { std::string line; std::string quoted; };
    const Case cases[] = {
        {"", ""},
        {"12345678901/2", "12345678901/2"},
        {std::string(80, '1'), std::string(80, '1')},
        {std::string(81, '1'), std::string(80, '1') + "\u2026"},
        {std::string(1000000, '7') + "/3", std::string(80, '7') + "\u2026"},
        {accents.substr(0, 160), accents.substr(0, 160)},  // 80 characters in 160 bytes
        {accents, accents.substr(0, 160) + "\u2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quotedLine(c.line), c.quoted) << c.line.substr(0, 20);
    }
}
