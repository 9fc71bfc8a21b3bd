// The digit filter's rule and the exact reading of a field, without windows.
#include <gtest/gtest.h>

#include "EntryRules.h"

TEST(EntryRulesTest, FilterRemovesEveryOccurrenceOfANonDigitKey) {
    struct Case {
        const char* text;
        const char* keyhold;
        const char* kept;
    };
    const Case cases[] = {
        {"12a", "a", "12"},
        {"7x8x", "x", "78"},       // occurrences brought in earlier go too
        {"7x8", "5", "7x8"},       // a digit key lets any text stand
        {"7x8", "", "7x8"},        // no key pressed yet: nothing removed
        {"7x8", "0", "7x8"},
        {"7x8", "9", "7x8"},
        {"1-2", "-", "12"},
        {"1.5", ".", "15"},
        {"12", "\x08", "12"},      // Backspace: its control character is never in the text
        {"1xy2x", "xy", "12x"},    // a longer key is removed as a whole
        {"1X2", "x", "1X2"},       // letters are compared with their case
        {"1:2", ":", "12"},        // ":" lies just above "9"
        {"1/2", "/", "12"},        // "/" lies just below "0"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filterDigitField(c.text, c.keyhold), c.kept) << c.text << " with key " << c.keyhold;
    }
    EXPECT_FALSE(keyIsDigit(""));
    EXPECT_TRUE(keyIsDigit("5"));
    EXPECT_TRUE(keyIsDigit("5x"));  // compared as texts: between "5" and "6"
}

TEST(EntryRulesTest, TheCaretKeepsItsPlaceAmongTheCharactersThatStay) {
    struct Case {
        const char* text;
        const char* keyhold;
        int64_t caret;  // in characters, before and after the filter
        int64_t after;
    };
    const Case cases[] = {
        {"12a", "a", 3, 2},        // typed at the end
        {"1a2", "a", 2, 1},        // typed in the middle
        {"1a2", "a", 1, 1},        // removed characters after the caret do not move it
        {"x1x2x", "x", 5, 2},
        {"1xy2", "xy", 3, 1},      // the caret inside a removed key goes to its start
        {"é1x2", "x", 4, 3},  // counted in characters, not bytes
        {"1é2", "é", 2, 1},
        {"1x2", "5", 2, 2},        // a digit key removes nothing
        {"1x2", "", 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caretAfterFilter(c.text, c.keyhold, c.caret), c.after) << c.text << " with key " << c.keyhold;
    }
}

TEST(EntryRulesTest, FieldsAreReadAsExactWholeNumbers) {
    struct Case {
        const char* text;
        bool signAllowed;
        FieldNumber::Kind kind;
        int32_t value;
    };
    const Case cases[] = {
        {"", false, FieldNumber::Number, 0},
        {"000", false, FieldNumber::Number, 0},
        {"42", false, FieldNumber::Number, 42},
        {"0000000000042", false, FieldNumber::Number, 42},  // leading zeros are no size
        {"2147483647", false, FieldNumber::Number, 2147483647},
        {"2147483648", false, FieldNumber::TooLarge, 0},
        {"4294967296", false, FieldNumber::TooLarge, 0},
        {"99999999999999999999", false, FieldNumber::TooLarge, 0},
        {"0.5", false, FieldNumber::NotWhole, 0},
        {"-3", false, FieldNumber::NotWhole, 0},
        {"5abc", false, FieldNumber::NotWhole, 0},
        {" 5", false, FieldNumber::NotWhole, 0},
        {"-3", true, FieldNumber::Number, -3},
        {"-2147483647", true, FieldNumber::Number, -2147483647},
        {"-2147483648", true, FieldNumber::TooLarge, 0},  // its magnitude has no 32-bit value
        {"-", true, FieldNumber::NotWhole, 0},
        {"--3", true, FieldNumber::NotWhole, 0},
        {"3-", true, FieldNumber::NotWhole, 0},
        {"1e3", true, FieldNumber::NotWhole, 0},
    };
    for (const Case& c : cases) {
        const FieldNumber n = readFieldNumber(c.text, c.signAllowed);
        EXPECT_EQ(n.kind, c.kind) << c.text;
        EXPECT_EQ(n.value, c.value) << c.text;
    }
}
