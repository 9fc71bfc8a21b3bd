#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "PrimeFactors.h"

void PrintTo(const PrimePower& f, std::ostream* os) { *os << f.prime << "^" << f.exponent; }

namespace {

// The plain method the fast one must agree with: every divisor from 2 up to
// the square root of what is left.
std::vector<PrimePower> byTrialDivision(uint64_t x) {
    std::vector<PrimePower> out;
    for (uint64_t k = 2; k * k <= x; k += (k == 2 ? 1 : 2)) {
        int e = 0;
        while (x % k == 0) {
            x /= k;
            ++e;
        }
        if (e > 0) out.push_back({k, e});
    }
    if (x > 1) out.push_back({x, 1});
    return out;
}

}  // namespace

TEST(PrimeFactorsTest, PrimalityAcrossTheWholeWord) {
    struct Case { uint64_t x; bool prime; };
    const Case cases[] = {
        {0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {1021, true}, {1023, false},
        {1031ull * 1031, false},                // square of the first prime past the trial divisors
        {1031ull * 1033, false},
        {2047, false},                          // strong pseudoprime to base 2
        {3215031751ull, false},                 // strong pseudoprime to bases 2, 3, 5 and 7
        {3474749660383ull, false},              // ... to every base up to 13
        {341550071728321ull, false},            // ... up to 17
        {3825123056546413051ull, false},        // ... up to 23
        {999999999989ull, true},                // the largest 12-digit prime
        {999962000357ull, false},               // 999979 * 999983
        {2305843009213693951ull, true},         // 2^61 - 1
        {18446744073709551557ull, true},        // the largest 64-bit prime
        {UINT64_MAX, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isPrime(c.x), c.prime) << c.x;
}

TEST(PrimeFactorsTest, HardCasesFactorCompletely) {
    struct Case { uint64_t x; std::vector<PrimePower> factors; };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {}},
        {999962000357ull, {{999979, 1}, {999983, 1}}},
        {999966000289ull, {{999983, 2}}},
        {991921850317ull, {{9973, 3}}},
        {1002101470343ull, {{10007, 3}}},
        {1031ull * 1033 * 1039, {{1031, 1}, {1033, 1}, {1039, 1}}},
        {988053892081ull, {{997, 4}}},
        {549755813888ull, {{2, 39}}},
        {4611686014132420609ull, {{2147483647, 2}}},
        {18446744073709551557ull, {{18446744073709551557ull, 1}}},
        {UINT64_MAX, {{3, 1}, {5, 1}, {17, 1}, {257, 1}, {641, 1}, {65537, 1}, {6700417, 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(primeFactors(c.x), c.factors) << c.x;
}

// Random numbers of every length up to 12 digits, products of two or three
// random numbers from 1024 up, and cases that reach Pollard's rho for
// certain: products of two primes past the trial divisors (near each other,
// far apart, or equal) and of three.
TEST(PrimeFactorsTest, AgreesWithTrialDivisionOnRandomNumbers) {
    std::mt19937_64 random(1214);
    auto between = [&](uint64_t lo, uint64_t hi) { return std::uniform_int_distribution<uint64_t>(lo, hi)(random); };
    auto primeFrom = [](uint64_t x) {
        while (byTrialDivision(x) != std::vector<PrimePower>{{x, 1}}) ++x;
        return x;
    };
    std::vector<uint64_t> numbers;
    for (int i = 0; i < 8000; ++i) {
        uint64_t top = 10;
        for (uint64_t digits = between(1, 12); digits > 1; --digits) top *= 10;
        numbers.push_back(between(2, top - 1));
    }
    for (int i = 0; i < 2000; ++i) numbers.push_back(between(1024, 999999) * between(1024, 999999));
    for (int i = 0; i < 1000; ++i) numbers.push_back(between(1024, 9999) * between(1024, 9999) * between(1024, 9999));
    for (int i = 0; i < 300; ++i) {
        const uint64_t p = primeFrom(between(1024, 999000));
        numbers.push_back(p * primeFrom(p + between(1, 1000)));
        numbers.push_back(p * primeFrom(between(1024, 999999)));
        numbers.push_back(p * p);
    }
    for (int i = 0; i < 100; ++i) numbers.push_back(primeFrom(between(1024, 9999)) * primeFrom(between(1024, 9999)) *
                                                    primeFrom(between(1024, 9999)));
    for (uint64_t x : numbers) ASSERT_EQ(primeFactors(x), byTrialDivision(x)) << x;
}
