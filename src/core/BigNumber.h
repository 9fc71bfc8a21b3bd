// Exact integers (GMP) and arbitrary-precision floating point (MPFR) with the
// operations the number core and the windows use. Every operation returns a
// new value and leaves its operands unchanged.
#pragma once

#include <cstdint>
#include <gmpxx.h>
#include <mpfr.h>
#include <stdexcept>
#include <string>
#include <string_view>

class BigInteger {
public:
    BigInteger() = default;  // 0
    // Unsigned decimal digits, leading zeros allowed. Any other text (empty,
    // a sign, blanks, letters) reads as 0: the entry forms decide what such a
    // text means, and reading it must never fail.
    explicit BigInteger(std::string_view digits);
    static BigInteger fromInt64(int64_t value);
    static BigInteger fromMpz(const mpz_class& value);

    BigInteger operator+(const BigInteger& x) const;
    BigInteger operator-(const BigInteger& x) const;
    BigInteger operator*(const BigInteger& x) const;
    // Integer quotient and remainder (floor division, so the remainder lies
    // in 0 .. divisor-1 for a positive divisor). A zero divisor throws
    // std::domain_error rather than stopping the process.
    BigInteger operator/(const BigInteger& x) const;
    BigInteger operator%(const BigInteger& x) const;
    BigInteger operator-() const;

    int compare(const BigInteger& x) const;  // <0, 0, >0
    int compare(int32_t x) const;
    bool operator==(const BigInteger& x) const { return compare(x) == 0; }
    bool operator==(int32_t x) const { return compare(x) == 0; }
    auto operator<=>(const BigInteger& x) const { return compare(x) <=> 0; }
    auto operator<=>(int32_t x) const { return compare(x) <=> 0; }

    bool isZero() const { return sgn(v_) == 0; }
    int sign() const { return sgn(v_); }
    bool fitsInt64() const;
    int64_t toInt64() const;  // only when fitsInt64()
    double toDouble() const;
    size_t decimalDigits() const;  // digits of the magnitude, 1 for 0

    const mpz_class& mpz() const { return v_; }

private:
    mpz_class v_;
};

// A whole number held in a double. A non-finite value throws std::domain_error.
BigInteger mpEquateBI_D(double x);
double mpEquateD_BI(const BigInteger& x);

std::string Str(const BigInteger& x);

class BigFloat {
public:
    BigFloat();  // 0 at the working precision
    BigFloat(const BigFloat& other);
    BigFloat(BigFloat&& other) noexcept;
    BigFloat& operator=(const BigFloat& other);
    BigFloat& operator=(BigFloat&& other) noexcept;
    ~BigFloat();

    static BigFloat fromInt(long value);

    BigFloat operator+(const BigFloat& x) const;
    BigFloat operator/(const BigFloat& x) const;  // a zero divisor throws std::domain_error
    BigFloat operator-() const;
    int compare(const BigFloat& x) const;
    bool operator==(const BigFloat& x) const { return compare(x) == 0; }
    auto operator<=>(const BigFloat& x) const { return compare(x) <=> 0; }

    bool isZero() const;
    const __mpfr_struct* raw() const { return v_; }
    __mpfr_struct* raw() { return v_; }

private:
    mpfr_t v_;
};

BigFloat mpEquateBF_BI(const BigInteger& x);

// Fixed notation, no exponent, the significant digits of the output
// precision cut toward zero (so the text is a true prefix of the value's
// decimal expansion), "-" before a negative value and never "-0".
std::string Str(const BigFloat& x);

// Process-wide precisions in significant decimal digits.
void mpSetOutputPrecision(int32_t digits);
void mpSetPrecision(int32_t digits);
int32_t mpOutputPrecision();
int32_t mpPrecision();
