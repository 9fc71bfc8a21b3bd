#include "PrimeFactors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace {

using u128 = unsigned __int128;

// Trial division takes the primes below this bound; what is left has no
// factor below it, so a rest below its square is prime.
constexpr uint32_t kTrialBound = 1024;

// An odd prime with what makes "p divides x" one multiplication: x is a
// multiple of p exactly when x * inverse (mod 2^64) is at most limit, and
// then that product is x / p.
struct OddDivisor {
    uint64_t p = 0;
    uint64_t inverse = 0;
    uint64_t limit = 0;
};

constexpr uint64_t inverseMod2to64(uint64_t odd) {
    uint64_t inv = odd;  // right in the lowest 3 bits; each step doubles that
    for (int i = 0; i < 5; ++i) inv *= 2 - odd * inv;
    return inv;
}

constexpr std::array<bool, kTrialBound> sieve() {
    std::array<bool, kTrialBound> composite{};
    composite[0] = composite[1] = true;
    for (uint32_t i = 2; i * i < kTrialBound; ++i)
        if (!composite[i])
            for (uint32_t j = i * i; j < kTrialBound; j += i) composite[j] = true;
    return composite;
}

constexpr size_t oddPrimeCount() {
    const auto composite = sieve();
    size_t count = 0;
    for (uint32_t i = 3; i < kTrialBound; i += 2) count += composite[i] ? 0 : 1;
    return count;
}

// Built by the compiler: the first entry pays nothing for it.
constexpr auto kOddDivisors = [] {
    const auto composite = sieve();
    std::array<OddDivisor, oddPrimeCount()> out{};
    size_t k = 0;
    for (uint32_t i = 3; i < kTrialBound; i += 2) {
        if (composite[i]) continue;
        out[k++] = {i, inverseMod2to64(i), UINT64_MAX / i};
    }
    return out;
}();

// Arithmetic modulo an odd n in Montgomery form (values held as v * 2^64 mod
// n), so that a product modulo n needs no division.
class Montgomery {
public:
    explicit Montgomery(uint64_t n) : n_(n), inverse_(inverseMod2to64(n)) {
        one_ = (0 - n) % n;  // 2^64 mod n
        r2_ = static_cast<uint64_t>(static_cast<u128>(one_) * one_ % n);
    }
    uint64_t modulus() const { return n_; }
    uint64_t one() const { return one_; }
    uint64_t minusOne() const { return n_ - one_; }
    uint64_t from(uint64_t a) const { return reduce(static_cast<u128>(a % n_) * r2_); }
    uint64_t mul(uint64_t a, uint64_t b) const { return reduce(static_cast<u128>(a) * b); }
    uint64_t add(uint64_t a, uint64_t b) const {
        const uint64_t s = a + b;
        return (s < a || s >= n_) ? s - n_ : s;
    }
    uint64_t pow(uint64_t base, uint64_t e) const {
        uint64_t result = one_;
        while (e != 0) {
            if (e & 1) result = mul(result, base);
            base = mul(base, base);
            e >>= 1;
        }
        return result;
    }

private:
    // t * 2^-64 mod n for t < n * 2^64.
    uint64_t reduce(u128 t) const {
        const uint64_t hi = static_cast<uint64_t>(t >> 64);
        const uint64_t m = static_cast<uint64_t>(t) * inverse_;
        const uint64_t mnHi = static_cast<uint64_t>((static_cast<u128>(m) * n_) >> 64);
        return hi >= mnHi ? hi - mnHi : hi - mnHi + n_;
    }

    uint64_t n_;
    uint64_t inverse_;
    uint64_t one_;
    uint64_t r2_;
};

uint64_t gcd(uint64_t a, uint64_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    const int shift = std::countr_zero(a | b);
    a >>= std::countr_zero(a);
    while (b != 0) {
        b >>= std::countr_zero(b);
        if (a > b) std::swap(a, b);
        b -= a;
    }
    return a << shift;
}

uint64_t distance(uint64_t a, uint64_t b) { return a > b ? a - b : b - a; }

// A proper factor of an odd composite n (Pollard's rho, Brent's variant:
// the differences are multiplied together and their gcd with n taken once
// per batch).
uint64_t findFactor(uint64_t n) {
    const Montgomery m(n);
    constexpr uint64_t kBatch = 64;
    for (uint64_t c = 1;; ++c) {
        const auto f = [&](uint64_t v) { return m.add(m.mul(v, v), c % n); };
        uint64_t y = m.one(), x = y, saved = y, product = m.one(), g = 1;
        for (uint64_t r = 1; g == 1; r <<= 1) {
            x = y;
            for (uint64_t i = 0; i < r; ++i) y = f(y);
            for (uint64_t k = 0; k < r && g == 1; k += kBatch) {
                saved = y;
                const uint64_t steps = std::min(kBatch, r - k);
                for (uint64_t i = 0; i < steps; ++i) {
                    y = f(y);
                    product = m.mul(product, distance(x, y));
                }
                g = gcd(product, n);
            }
        }
        if (g == n) {
            // The batch overshot: walk it again one step at a time.
            do {
                saved = f(saved);
                g = gcd(distance(x, saved), n);
            } while (g == 1);
        }
        if (g != n) return g;
        // This polynomial cycled modulo n itself; try the next one.
    }
}

// Appends the prime factors of x (which has no factor below the trial
// bound), unsorted and with repeats.
void splitRest(uint64_t x, std::vector<uint64_t>& primes) {
    if (x == 1) return;
    if (x < static_cast<uint64_t>(kTrialBound) * kTrialBound || isPrime(x)) {
        primes.push_back(x);
        return;
    }
    const uint64_t d = findFactor(x);
    splitRest(d, primes);
    splitRest(x / d, primes);
}

}  // namespace

bool isPrime(uint64_t x) {
    if (x < 2) return false;
    if (x % 2 == 0) return x == 2;
    for (const OddDivisor& d : kOddDivisors) {
        if (d.p * d.p > x) return true;
        if (x * d.inverse <= d.limit) return false;
    }
    // The first k primes as bases leave no strong pseudoprime below these
    // bounds; all twelve, none below 3.3 * 10^24, so none in 64 bits.
    constexpr uint64_t kBases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    const size_t bases = x < 3474749660383ull ? 6 : x < 341550071728321ull ? 7 : x < 3825123056546413051ull ? 9 : 12;
    const Montgomery m(x);
    const int s = std::countr_zero(x - 1);
    const uint64_t odd = (x - 1) >> s;
    for (size_t i = 0; i < bases; ++i) {
        const uint64_t a = kBases[i];
        uint64_t y = m.pow(m.from(a), odd);
        if (y == m.one() || y == m.minusOne()) continue;
        bool witness = true;
        for (int r = 1; r < s && witness; ++r) {
            y = m.mul(y, y);
            if (y == m.minusOne()) witness = false;
        }
        if (witness) return false;
    }
    return true;
}

std::vector<PrimePower> primeFactors(uint64_t x) {
    std::vector<PrimePower> out;
    if (x < 2) return out;
    if (const int twos = std::countr_zero(x); twos > 0) {
        out.push_back({2, twos});
        x >>= twos;
    }
    for (const OddDivisor& d : kOddDivisors) {
        if (d.p * d.p > x) break;
        if (x * d.inverse > d.limit) continue;
        int e = 0;
        do {
            x *= d.inverse;
            ++e;
        } while (x * d.inverse <= d.limit);
        out.push_back({d.p, e});
    }
    if (x == 1) return out;
    std::vector<uint64_t> primes;
    splitRest(x, primes);
    std::sort(primes.begin(), primes.end());
    for (uint64_t p : primes) {
        if (!out.empty() && out.back().prime == p)
            ++out.back().exponent;
        else
            out.push_back({p, 1});
    }
    return out;
}
