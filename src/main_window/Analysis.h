// The text block the main window writes for each entry, and the prime
// factorisation it shows. Plain C++ so that it is testable without windows.
#pragma once

#include <functional>
#include <string>

#include "Fraction.h"

// Shows a message with one line of explanation and returns when it is
// dismissed (the main window passes its modal message box).
using MessageFn = std::function<void(const std::string& message, const std::string& explanation)>;

// "(2^2)(3)" for "12". A text longer than 12 characters is not factored: the
// message "numbers too big for program to factor." is shown with the number as
// its explanation and the result is "can not factor".
std::string getFactors(const std::string& number, const MessageFn& message);

// The lines of one entry, each line ended by "\r" up to the continued
// fraction, then "Reduced Factors:" and the factor lines, each preceded by
// "\r"; no "\r" after the last line. Factor messages are shown in the order
// numerator, denominator, GCD.
std::string analysisBlock(const Fraction& F, const MessageFn& message);

// The texts of an entry's row in the list: its fraction as whole part plus
// proper part, its decimal and its continued fraction. A negative value
// carries its sign as the text block writes it, the fraction in parentheses
// so that the sign covers the whole part and the proper part together:
// "-(1 + 1/2)", "-1.5", "cf-[1; 2]" for -3/2. An approximate decimal is
// written from the value and has its sign already.
struct ListCells {
    std::string fraction;
    std::string decimal;
    std::string cf;
};
ListCells listCells(const Fraction& F);
// Each cell alone, for a list that reads one cell at a time.
std::string listFractionCell(const Fraction& F);
std::string listDecimalCell(const Fraction& F);
std::string listCfCell(const Fraction& F);
