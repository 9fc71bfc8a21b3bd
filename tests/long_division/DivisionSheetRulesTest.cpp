// What the long-division sheet lets into its fields and which divisions its
// OK refuses.
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "DivisionSheetRules.h"
#include "Services.h"

using namespace longdiv;

namespace {

// One row of the refusal table: the two field texts as they stand and the warning
// divisionSheetRefusal must give for them, where an empty warning means the division goes through.
struct RefusalCase {
    const char* divisor;
    const char* dividend;
    const char* refusal;
};

class SheetRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Calls the rule alone, with no window. The rows can therefore hold texts that typing could never
// leave in a field, since the key filter takes out a typed "-" or "e".
TEST_P(SheetRefusal, TellsWhyOrLetsTheDivisionThrough) {
    const RefusalCase& c = GetParam();
    EXPECT_EQ(divisionSheetRefusal(c.divisor, c.dividend), c.refusal);
}

// The order of the checks shows in "..5" and "0..1": both hold more than one point, yet the zero
// refusal wins. An empty dividend and a lone "." count as zero too. Leading zeros ("007", "0021"),
// a leading point (".5") and seven digits in each field all pass.
INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetRefusal,
    ::testing::Values(
        // Zeros first, then points, then anything that is not a digit.
        RefusalCase{"3", "", "No Zeroes!"}, RefusalCase{"0.0", "4", "No Zeroes!"}, RefusalCase{"..5", "4", "No Zeroes!"},
        RefusalCase{"7", ".", "No Zeroes!"}, RefusalCase{"0..1", "4", "No Zeroes!"},
        RefusalCase{"1.2.3", "4", "multiple decimal points!"}, RefusalCase{"4", "1..", "multiple decimal points!"},
        RefusalCase{"7a", "1", "Digits only!"}, RefusalCase{"-5", "1", "Digits only!"},
        RefusalCase{"1e5", "1", "Digits only!"}, RefusalCase{" 5", "1", "Digits only!"},
        RefusalCase{"5", "1\xc2\xb2", "Digits only!"},
        RefusalCase{"7", ".5", ""}, RefusalCase{"0.5", "1", ""}, RefusalCase{"007", "0021", ""},
        RefusalCase{"1234567", "7654321", ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
        // Each test is named from both texts. Gtest needs every row's name to differ, so two rows
        // with the same pair would clash.
        return "Divisor" + CaseName(info.param.divisor) + "Dividend" + CaseName(info.param.dividend);
    });

// text is the field after a key, keyhold the characters that key brought, and filtered the field
// once judged.
struct FilterCase {
    const char* text;
    const char* keyhold;
    const char* filtered;
};

class SheetFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SheetFilter, TakesOutTheKeyTypedLastUnlessItIsADigitOrPoint) {
    const FilterCase& c = GetParam();
    // Case folding is asked for, so a typed letter also takes out the other case of that letter.
    EXPECT_EQ(filterDivisionField(c.text, c.keyhold, fw::Text::CaseFolded), c.filtered);
}

// A digit or a point as the key removes nothing, so "1x2" after "2" keeps its x. An empty key or a
// Backspace, absent from the text, removes nothing either. Folding lets x take X and ω take Ω, but
// é leaves a plain e in "1é2e". With a key of several characters, "19a9A" under "9a" loses a and A
// and keeps every 9, and the key's order does not matter ("ab" or "ba").
INSTANTIATE_TEST_SUITE_P(Sheet, SheetFilter,
                         ::testing::Values(FilterCase{"1a2", "a", "12"}, FilterCase{"1..2", ".", "1..2"},
                                           FilterCase{"1x2", "2", "1x2"}, FilterCase{"x1X2x", "x", "12"},
                                           FilterCase{"1-2", "-", "12"}, FilterCase{"12", "\b", "12"},
                                           FilterCase{"1x2", "", "1x2"}, FilterCase{"1é2É", "é", "12"},
                                           FilterCase{"1é2É", "É", "12"}, FilterCase{"Ω1ω", "ω", "1"},
                                           FilterCase{"1é2e", "é", "12e"},
                                           // A key of several characters (an input method, key
                                           // events run together): each character counts alone.
                                           FilterCase{"1999", "99", "1999"}, FilterCase{"19a9A", "9a", "199"},
                                           FilterCase{"1a2b.", "ab.", "12."}, FilterCase{"1ab2", "ba", "12"}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                             return CaseName(info.param.text) + "Key" + CaseName(info.param.keyhold);
                         });

// caret is where the caret stood before the filter, and after is where it must stand once the
// filter has run.
struct CaretCase {
    const char* text;
    const char* keyhold;
    int64_t caret;
    int64_t after;
};

class SheetFilterCaret : public ::testing::TestWithParam<CaretCase> {};

TEST_P(SheetFilterCaret, StaysAfterTheCharactersBeforeItThatStay) {
    const CaretCase& c = GetParam();
    EXPECT_EQ(caretAfterDivisionFilter(c.text, c.keyhold, c.caret, fw::Text::CaseFolded), c.after);
}

// The new caret counts only what stays to its left. "1a2" with caret 2 has "1a" before it, of
// which "1" stays, giving 1. "a1A2a" with caret 4 keeps "12", giving 2. "9999" under "99" loses
// nothing, so 3 stays 3. A caret of 5 in the two-character "1a" still gives 1.
INSTANTIATE_TEST_SUITE_P(Sheet, SheetFilterCaret,
                         ::testing::Values(CaretCase{"1a2", "a", 2, 1}, CaretCase{"a1A2a", "a", 4, 2},
                                           CaretCase{"12a", "a", 1, 1}, CaretCase{"1\xc3\xa9" "2x", "x", 3, 3},
                                           CaretCase{"x\xc3\xa9" "2x", "x", 4, 2},
                                           CaretCase{"12", "", 2, 2}, CaretCase{"1é2É3", "é", 4, 2},
                                           CaretCase{"9999", "99", 3, 3}, CaretCase{"1a2b3", "ab", 4, 2},
                                           // Never past the text's end.
                                           CaretCase{"1a", "a", 5, 1}),
                         [](const ::testing::TestParamInfo<CaretCase>& info) {
                             return CaseName(info.param.text) + "Key" + CaseName(info.param.keyhold) + "CaretAt" +
                                    std::to_string(info.param.caret);
                         });

}  // namespace
