// Text and number helpers in the shapes the rest of the program expects:
// characters are counted from 1, fields are split at one separator, and
// number texts are read leniently (Val) or strictly (the checked conversions).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown by the checked conversions when a value does not fit the target type.
class RangeError : public std::out_of_range {
public:
    RangeError() : std::out_of_range("out of range") {}
};

std::string Str(int32_t value);
std::string Str(int64_t value);

// The number at the start of the text: leading blanks skipped, an optional
// "-", then digits with an optional fraction and exponent. Anything else
// (empty, blanks only, a text not starting with a digit or "-") gives 0.
double Val(std::string_view text);

// Character counts and positions are in characters (UTF-8 code points), from 1.
int64_t Len(std::string_view text);
std::string Left(std::string_view text, int64_t count);
std::string Mid(std::string_view text, int64_t start);
std::string Mid(std::string_view text, int64_t start, int64_t count);
std::string Right(std::string_view text, int64_t count);
// Position of the first occurrence of part, from 1, or 0 when absent.
int64_t InStr(std::string_view text, std::string_view part);
// Field k (from 1) of text split at separator; beyond the last field: "".
std::string NthField(std::string_view text, std::string_view separator, int64_t k);
// Number of fields; 1 when the separator does not occur, 0 for the empty text.
int64_t CountFields(std::string_view text, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);
std::string Chr(uint32_t code);

// Checked conversions. A double converts when it is finite and its whole part
// (fractions are cut toward zero) lies in the target's range.
std::optional<int32_t> tryToInt32(double value);
std::optional<int64_t> tryToInt64(double value);
int32_t toInt32(double value);  // throws RangeError
int64_t toInt64(double value);  // throws RangeError

// A text converts when it is an optional "-" followed by one or more digits
// and the number fits; nothing else is accepted (no blanks, no "+").
std::optional<int32_t> tryParseInt32(std::string_view text);
std::optional<int64_t> tryParseInt64(std::string_view text);
int32_t parseInt32(std::string_view text);  // throws RangeError (also for a malformed text)
int64_t parseInt64(std::string_view text);  // throws RangeError

// True when text is one or more of the characters 0 to 9 and nothing else.
bool isDigits(std::string_view text);
