/*
 * Adds and multiplies fractions in GMP integers, so 64-bit inputs cannot overflow, then reduces
 * the result by the GCD. getGCD works on magnitudes in unsigned 64-bit arithmetic.
 */
#include "CalculatorServices.h"

#include <gmpxx.h>

#include "TextFunctions.h"

namespace {

// Going through the decimal text carries any int64 value whole, including INT64_MIN.
mpz_class big(int64_t v) {
    mpz_class r;
    r.set_str(std::to_string(v), 10);
    return r;
}

std::string reduced(mpz_class p, mpz_class q) {
    if (sgn(q) == 0) return {};
    // Moves the sign onto the numerator so that the denominator written is positive: 1/-2 becomes
    // -1/2.
    if (sgn(q) < 0) {
        p = -p;
        q = -q;
    }
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), p.get_mpz_t(), q.get_mpz_t());  // gcd(0, q) = q
    p /= g;
    q /= g;
    return p.get_str() + "/" + q.get_str();
}

}  // namespace

std::string add(int64_t num1, int64_t den1, int64_t num2, int64_t den2) {
    return reduced(big(num1) * big(den2) + big(den1) * big(num2), big(den1) * big(den2));
}

std::string multiply(int64_t num1, int64_t den1, int64_t num2, int64_t den2) {
    return reduced(big(num1) * big(num2), big(den1) * big(den2));
}

int64_t getGCD(int64_t a, int64_t b) {
    // Unsigned arithmetic: |INT64_MIN| has no signed 64-bit value.
    uint64_t x = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
    uint64_t y = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
    while (y != 0) {
        uint64_t r = x % y;
        x = y;
        y = r;
    }
    return static_cast<int64_t>(x);  // only 2^63 itself would not fit
}

std::string zero(const std::string& text) {
    std::string head = NthField(text, ";", 1);
    // Keeps everything from the first ";" on: for "[3; 7]" the head is "[3", so "; 7]" follows
    // "[0".
    return "[0" + Mid(text, Len(head) + 1);
}
