// Reading pasted text back into entries: lines in the forms Copy Input
// writes (a/b or -a/b, i.f<r>, [a; b, c]).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Splits at carriage return, line feed and CR-LF alike, so text from any
// program keeps its lines. An empty last line is dropped.
std::vector<std::string> splitPastedLines(const std::string& text);

struct PasteLine {
    enum Kind { Skip, TooLarge, FractionLine, DecimalLine, ContinuedFractionLine };
    Kind kind = Skip;
    // FractionLine: magnitudes and sign.
    int32_t numerator = 0;
    int32_t denominator = 0;
    bool negative = false;
    // DecimalLine: integer part, non-repeating and repeating digits.
    std::string integerPart, nonRepeating, repeating;
    // ContinuedFractionLine: the entry text without brackets.
    std::string text;
};

// What one pasted line asks for. TooLarge means: report "input too large for
// program" with the line as the explanation; Skip: ignore it silently. A
// line's size is told from its start: a million digits are read no further
// than forty.
PasteLine classifyPastedLine(const std::string& line);

inline const char* kInputTooLarge = "input too large for program";

// A line as a message quotes it: at most its first 80 characters, followed
// by "…" when it is longer.
std::string quotedLine(const std::string& line);
