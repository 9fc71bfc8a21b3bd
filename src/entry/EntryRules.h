// What the entry sheets share apart from any window: the keystroke filter of
// their number fields and the exact reading of what a field holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Whether the key stored last lets a change of a digit-only field stand: it
// lies between "0" and "9", compared as texts (the empty key lies below "0").
// The key stored is the last one that reached the field (fw::KeyReachesField):
// Return and Enter, which go to the sheet, are not stored, so they change
// nothing of what a later paste keeps.
bool keyIsDigit(const std::string& keyhold);

// What a digit-only field keeps after a change of its text: the text with
// every occurrence of the stored key removed, unless the key is a digit.
// Text that came in without that key (pasted, dropped, set by the program)
// keeps all its other characters.
std::string filterDigitField(const std::string& text, const std::string& keyhold);
// Where a caret that stood caret characters into text stands after that
// filter: every removed character before it moves it back by one.
int64_t caretAfterFilter(const std::string& text, const std::string& keyhold, int64_t caret);

// The number a field holds, read exactly: a numerator, denominator or term
// must be a whole number that fits a signed 32-bit integer without its
// smallest value, so that its magnitude fits too.
struct FieldNumber {
    enum Kind {
        Number,    // value holds it; an empty field reads as 0
        NotWhole,  // anything but digits (after one "-" where a sign may stand)
        TooLarge,  // digits beyond 2147483647 in magnitude
    };
    Kind kind = Number;
    int32_t value = 0;
};
FieldNumber readFieldNumber(std::string_view text, bool signAllowed);

// The largest magnitude a field's number may have.
inline constexpr int32_t kLargestFieldNumber = 2147483647;
