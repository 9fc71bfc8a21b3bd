/*
 * Implements the number fields' keystroke filter, the caret shift that filter causes, and the
 * exact reading of a field's text into a 32-bit number, with a kind that tells why a reading
 * failed.
 */
#include "EntryRules.h"

#include <algorithm>

#include "TextFunctions.h"

bool keyIsDigit(const std::string& keyhold) { return keyhold >= "0" && keyhold <= "9"; }

std::string filterDigitField(const std::string& text, const std::string& keyhold) {
    if (keyIsDigit(keyhold)) return text;
    return ReplaceAll(text, keyhold, "");  // the empty key removes nothing
}

int64_t caretAfterFilter(const std::string& text, const std::string& keyhold, int64_t caret) {
    // A digit key or an empty key removes nothing, so the caret only needs clamping at 0.
    if (keyIsDigit(keyhold) || keyhold.empty() || caret <= 0) return std::max<int64_t>(caret, 0);
    // Left takes the first caret characters; the byte size of that prefix is where the caret
    // stands in text.
    const size_t caretByte = Left(text, caret).size();
    int64_t removed = 0;
    // The occurrences filterDigitField removes: from the left, not overlapping.
    for (size_t at = text.find(keyhold); at != std::string::npos && at < caretByte;
         at = text.find(keyhold, at + keyhold.size()))
        removed += Len(std::string_view(text).substr(at, std::min(at + keyhold.size(), caretByte) - at));
    // Example: text "12a3", key "a", caret 3: caretByte is 3 and there is one "a" at byte 2, so
    // the caret comes back as 2.
    return caret - removed;
}

FieldNumber readFieldNumber(std::string_view text, bool signAllowed) {
    if (text.empty()) return {};
    const bool negative = signAllowed && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (!isDigits(digits)) return {FieldNumber::NotWhole, 0};
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // Same length: the digits compare as the numbers do.
    constexpr std::string_view largest = "2147483647";
    if (digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest))
        return {FieldNumber::TooLarge, 0};
    int32_t value = 0;
    // The check above keeps this at most 2147483647, so it never overflows, and negating it below
    // fits too.
    for (char c : digits) value = value * 10 + (c - '0');
    return {FieldNumber::Number, negative ? -value : value};
}
