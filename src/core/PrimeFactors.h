// Prime factorisation of numbers that fit a machine word, fast enough to run
// on every entry: small primes are divided out, what is left is tested for
// primality and, when composite, split by Pollard's rho.
#pragma once

#include <cstdint>
#include <vector>

struct PrimePower {
    uint64_t prime;
    int exponent;
    bool operator==(const PrimePower&) const = default;
};

// The prime factors of x in ascending order, each with its exponent; empty
// for 0 and 1.
std::vector<PrimePower> primeFactors(uint64_t x);

// Exact for every 64-bit number (Miller-Rabin with a set of bases known to
// leave no 64-bit pseudoprime).
bool isPrime(uint64_t x);
