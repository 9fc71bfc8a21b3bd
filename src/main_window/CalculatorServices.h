// Exact fraction arithmetic for the calculator sheet and the continued
// fraction of a proper part for the picture window.
#pragma once

#include <cstdint>
#include <string>

// num1/den1 + num2/den2 and num1/den1 x num2/den2 in lowest terms as
// "numerator/denominator", the sign on the numerator and the denominator
// always positive; 0 gives "0/1". Computed exactly, so a result beyond 64
// bits is still written in full (the calculator decides whether it fits
// its fields). A zero denominator gives the empty text.
std::string add(int64_t num1, int64_t den1, int64_t num2, int64_t den2);
std::string multiply(int64_t num1, int64_t den1, int64_t num2, int64_t den2);

// Euclid by remainders on |a| and b; getGCD(0, q) = q.
int64_t getGCD(int64_t a, int64_t b);

// The continued-fraction text with its whole part replaced by 0:
// "[3; 7, 16]" gives "[0; 7, 16]".
std::string zero(const std::string& text);
