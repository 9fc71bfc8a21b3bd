/*
 * Wraps GMP integers and MPFR floats for the number core and holds the process-wide precisions, in
 * decimal digits. The working precision is turned into bits once, when it is set, and each
 * BigFloat built by default or by arithmetic takes those bits at that moment; a copy keeps its
 * source's bits instead. The output precision is read only when Str writes a BigFloat. Integer
 * quotient and remainder round toward minus infinity, and a zero divisor throws std::domain_error.
 */
#include "BigNumber.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TextFunctions.h"

namespace {

int32_t g_outputDigits = 100;
int32_t g_workingDigits = 400;

// Bits for a number of decimal digits, with guard bits so that the last
// digit asked for is still sound after a few operations.
mpfr_prec_t bitsFor(int32_t digits) {
    if (digits < 1) digits = 1;
    // 3.32... is log2(10); 400 digits gives ceil(1328.77) + 32 = 1361 bits.
    double bits = std::ceil(static_cast<double>(digits) * 3.3219280948873623) + 32;
    return static_cast<mpfr_prec_t>(bits);
}

// Kept in step with g_workingDigits until the first mpSetPrecision; both definitions above it come
// first in this file, so they are set before this line runs.
mpfr_prec_t g_workingBits = bitsFor(400);

}  // namespace

void mpSetOutputPrecision(int32_t digits) { g_outputDigits = std::max<int32_t>(1, digits); }

void mpSetPrecision(int32_t digits) {
    g_workingDigits = std::max<int32_t>(1, digits);
    g_workingBits = bitsFor(g_workingDigits);
}

int32_t mpOutputPrecision() { return g_outputDigits; }
int32_t mpPrecision() { return g_workingDigits; }

// ---- BigInteger -------------------------------------------------------------

BigInteger::BigInteger(std::string_view digits) {
    // Any other text leaves the default-constructed value, 0.
    if (isDigits(digits)) v_.set_str(std::string(digits), 10);
}

BigInteger BigInteger::fromInt64(int64_t value) {
    BigInteger r;
    // mpz_class takes long, which is 64 bits on this platform's ABI; going
    // through the text keeps it portable.
    r.v_.set_str(std::to_string(value), 10);
    return r;
}

BigInteger BigInteger::fromMpz(const mpz_class& value) {
    BigInteger r;
    r.v_ = value;
    return r;
}

BigInteger BigInteger::operator+(const BigInteger& x) const { return fromMpz(v_ + x.v_); }
BigInteger BigInteger::operator-(const BigInteger& x) const { return fromMpz(v_ - x.v_); }
BigInteger BigInteger::operator*(const BigInteger& x) const { return fromMpz(v_ * x.v_); }

BigInteger BigInteger::operator/(const BigInteger& x) const {
    if (sgn(x.v_) == 0) throw std::domain_error("division by zero");
    BigInteger r;
    // Floor division: -7 / 2 gives -4, not -3.
    mpz_fdiv_q(r.v_.get_mpz_t(), v_.get_mpz_t(), x.v_.get_mpz_t());
    return r;
}

BigInteger BigInteger::operator%(const BigInteger& x) const {
    if (sgn(x.v_) == 0) throw std::domain_error("division by zero");
    BigInteger r;
    // The remainder takes the divisor's sign: -7 % 2 gives 1.
    mpz_fdiv_r(r.v_.get_mpz_t(), v_.get_mpz_t(), x.v_.get_mpz_t());
    return r;
}

BigInteger BigInteger::operator-() const { return fromMpz(-v_); }

int BigInteger::compare(const BigInteger& x) const {
    int c = cmp(v_, x.v_);
    // GMP only promises the sign of its result, so it is folded to exactly -1, 0 or 1.
    return (c > 0) - (c < 0);
}

int BigInteger::compare(int32_t x) const {
    int c = mpz_cmp_si(v_.get_mpz_t(), x);
    return (c > 0) - (c < 0);
}

bool BigInteger::fitsInt64() const {
    static const mpz_class lo("-9223372036854775808");
    static const mpz_class hi("9223372036854775807");
    return v_ >= lo && v_ <= hi;
}

int64_t BigInteger::toInt64() const {
    if (!fitsInt64()) throw RangeError();
    return static_cast<int64_t>(mpz_get_si(v_.get_mpz_t()));
}

double BigInteger::toDouble() const { return v_.get_d(); }

size_t BigInteger::decimalDigits() const {
    if (sgn(v_) == 0) return 1;
    // The text of -123 is "-123", four characters, less one for the sign, so 3.
    return Str(*this).size() - (sgn(v_) < 0 ? 1 : 0);
}

BigInteger mpEquateBI_D(double x) {
    if (!std::isfinite(x)) throw std::domain_error("not a finite number");
    // Cut toward zero, so -2.7 becomes -2.
    return BigInteger::fromMpz(mpz_class(std::trunc(x)));
}

double mpEquateD_BI(const BigInteger& x) { return x.toDouble(); }

std::string Str(const BigInteger& x) { return x.mpz().get_str(10); }

// ---- BigFloat ---------------------------------------------------------------

BigFloat::BigFloat() {
    mpfr_init2(v_, g_workingBits);
    mpfr_set_zero(v_, 1);
}

BigFloat::BigFloat(const BigFloat& other) {
    mpfr_init2(v_, mpfr_get_prec(other.v_));
    mpfr_set(v_, other.v_, MPFR_RNDN);
}

BigFloat::BigFloat(BigFloat&& other) noexcept {
    // The moved-from object gets a valid, freshly set-up value at the least precision, so its
    // destructor and later assignment still work.
    mpfr_init2(v_, MPFR_PREC_MIN);
    mpfr_swap(v_, other.v_);
}

BigFloat& BigFloat::operator=(const BigFloat& other) {
    if (this != &other) {
        // mpfr_set_prec drops the old value, so the copy comes after it, at the source's
        // precision.
        mpfr_set_prec(v_, mpfr_get_prec(other.v_));
        mpfr_set(v_, other.v_, MPFR_RNDN);
    }
    return *this;
}

BigFloat& BigFloat::operator=(BigFloat&& other) noexcept {
    // The old value goes to other, and its destructor frees it.
    if (this != &other) mpfr_swap(v_, other.v_);
    return *this;
}

BigFloat::~BigFloat() { mpfr_clear(v_); }

BigFloat BigFloat::fromInt(long value) {
    BigFloat r;
    mpfr_set_si(r.v_, value, MPFR_RNDN);
    return r;
}

BigFloat BigFloat::operator+(const BigFloat& x) const {
    // The result takes the working precision in force now, not the operands' precision.
    BigFloat r;
    mpfr_add(r.v_, v_, x.v_, MPFR_RNDN);
    return r;
}

BigFloat BigFloat::operator/(const BigFloat& x) const {
    if (mpfr_zero_p(x.v_)) throw std::domain_error("division by zero");
    BigFloat r;
    mpfr_div(r.v_, v_, x.v_, MPFR_RNDN);
    return r;
}

BigFloat BigFloat::operator-() const {
    BigFloat r;
    mpfr_neg(r.v_, v_, MPFR_RNDN);
    return r;
}

int BigFloat::compare(const BigFloat& x) const {
    int c = mpfr_cmp(v_, x.v_);
    return (c > 0) - (c < 0);
}

bool BigFloat::isZero() const { return mpfr_zero_p(v_) != 0; }

BigFloat mpEquateBF_BI(const BigInteger& x) {
    BigFloat r;
    mpfr_set_z(r.raw(), x.mpz().get_mpz_t(), MPFR_RNDN);
    return r;
}

std::string Str(const BigFloat& x) {
    const __mpfr_struct* v = x.raw();
    if (mpfr_nan_p(v)) return "NaN";
    if (mpfr_inf_p(v)) return mpfr_signbit(v) ? "-Infinity" : "Infinity";
    if (mpfr_zero_p(v)) return "0";

    // The output precision is read once here, so one call uses a single digit count throughout.
    const int32_t digits = g_outputDigits;
    // A binary value stands for a decimal one (1/10 is stored a hair below
    // 0.1), so read a few more digits rounded to nearest and then cut: the
    // cut digits are then those of the exact value unless the extra digits
    // are all nines, which the working precision makes vanishingly rare.
    const size_t extra = 12;
    // Leaves room beyond the digits asked for, for the sign and the terminating '\0'.
    std::vector<char> buf(digits + extra + 16);
    mpfr_exp_t exp = 0;
    // mant comes back with digits + 12 digits and no point, and exp is chosen so the value is
    // 0.mant x 10^exp.
    mpfr_get_str(buf.data(), &exp, 10, digits + extra, v, MPFR_RNDN);
    std::string mant(buf.data());
    bool negative = false;
    if (!mant.empty() && mant[0] == '-') {
        negative = true;
        mant.erase(0, 1);
    }
    // With 3 digits, 2/3 gives "666666..." cut to "666", not rounded to "667".
    mant.resize(std::min<size_t>(mant.size(), static_cast<size_t>(digits)));
    if (mant.find_first_not_of('0') == std::string::npos) return "0";

    // mant holds d1 d2 ... with the value 0.d1d2... x 10^exp.
    std::string out;
    // With mant "123" and exp -2 this gives "0.00123".
    if (exp <= 0) {
        out = "0.";
        out.append(static_cast<size_t>(-exp), '0');
        out += mant;
    } else if (static_cast<size_t>(exp) >= mant.size()) {
        out = mant;
        out.append(static_cast<size_t>(exp) - mant.size(), '0');
    } else {
        // With mant "12345" and exp 2 this gives "12.345".
        out = mant.substr(0, static_cast<size_t>(exp)) + "." + mant.substr(static_cast<size_t>(exp));
    }
    return negative ? "-" + out : out;
}
