#include "Fraction.h"

#include <string_view>
#include <utility>
#include <vector>

#include "Progress.h"
#include "TextFunctions.h"

namespace {

BigInteger pow10(size_t k) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, k);
    return BigInteger::fromMpz(r);
}

// A continued-fraction entry text "-[a; b, c]" is the negative of [a; b, c],
// as the main window writes a negative value; in "a; b, c" a sign is the
// whole part's own ("-2; 2" is -2 + 1/2). The text in the brackets, and
// whether the sign before them negates it.
std::pair<std::string_view, bool> continuedFractionBody(std::string_view text) {
    if (text.substr(0, 2) != "-[") return {text, false};
    text.remove_prefix(2);
    if (!text.empty() && text.back() == ']') text.remove_suffix(1);
    return {text, true};
}

// The items of a continued-fraction entry text (without its brackets) as
// 32-bit integers, or the reason they cannot be taken. Terms after the whole part must be 1 or more:
// a 0 or negative term would make a later denominator 0 or flip the sign.
std::string readContinuedFractionItems(const std::string& text, std::vector<int32_t>& items) {
    items.clear();
    std::string whole = NthField(text, ";", 1);
    std::string rest = NthField(text, ";", 2);
    auto whole32 = tryToInt32(Val(whole));
    if (!whole32) return "The whole part of the continued fraction is out of range.";
    items.push_back(*whole32);
    if (rest.empty()) return {};
    // The terms are the ","-separated fields of rest, read in one pass.
    std::string_view view(rest);
    while (true) {
        size_t comma = view.find(',');
        auto term = tryToInt32(Val(view.substr(0, comma)));
        if (!term) return "A term of the continued fraction is out of range.";
        if (*term < 1) return "The terms of a continued fraction after the whole part must be 1 or more.";
        items.push_back(*term);
        if (comma == std::string_view::npos) return {};
        view.remove_prefix(comma + 1);
    }
}

// True when ten times x (x >= 0) still fits an unsigned machine word.
bool fitsTimesTen(const mpz_class& x) {
    static_assert(sizeof(unsigned long) == sizeof(uint64_t), "GMP's unsigned long is a 64-bit word here");
    return mpz_sizeinbase(x.get_mpz_t(), 2) <= 60;
}

}  // namespace

Fraction::Fraction() = default;

Fraction::Fraction(const std::string& text, int32_t inputType) { FractionGenerate(text, inputType); }

std::string Fraction::entryProblem(const std::string& text, int32_t inputType) {
    switch (inputType) {
        case FractionEntry: {
            std::string s = (!text.empty() && text[0] == '-') ? text.substr(1) : text;
            if (!isDigits(NthField(s, "/", 1))) return "The numerator must be a whole number.";
            std::string den = NthField(s, "/", 2);
            if (!isDigits(den)) return "The denominator must be a whole number.";
            if (BigInteger(den).isZero()) return "No Division by Zero";
            return {};
        }
        case ContinuedFractionEntry: {
            std::vector<int32_t> items;
            return readContinuedFractionItems(std::string(continuedFractionBody(text).first), items);
        }
        default:
            // Decimal entries read any unusable digit group as 0, so every
            // text has a value; other kinds are left empty.
            return {};
    }
}

void Fraction::FractionGenerate(const std::string& text, int32_t inputType) {
    std::string problem = entryProblem(text, inputType);
    if (!problem.empty()) throw EntryError(problem);

    // A reused object keeps nothing of its earlier value: flags such as
    // decimalapproximate are only ever set, never cleared, by the steps below.
    *this = Fraction();

    switch (inputType) {
        case FractionEntry:
            original = text;
            inputFraction(text);
            break;
        case DecimalEntry:
            reportProgress("Calculating:  fraction");
            createfromD(text);
            inputFraction(Str(n) + "/" + Str(d));
            break;
        case ContinuedFractionEntry:
            reportProgress("Calculating:  fraction");
            createfromCF(text);
            inputFraction(Str(n) + "/" + Str(d));
            break;
        default:
            return;
    }
    decimalFromFraction();
    getcontinuedFraction();
}

BigInteger Fraction::getGCDfracobject(BigInteger a, BigInteger b) {
    if (a.sign() < 0) a = -a;
    mpz_class r;
    // Euclid by remainders; GMP's gcd gives the same number (and is
    // non-negative), with gcd(0, b) = |b| for the b >= 0 the callers pass.
    if (b.sign() < 0) {
        // Keep Euclid's result for a negative b: the last non-zero remainder
        // taken with floor division.
        while (!b.isZero()) {
            BigInteger t = a % b;
            a = b;
            b = t;
        }
        return a;
    }
    mpz_gcd(r.get_mpz_t(), a.mpz().get_mpz_t(), b.mpz().get_mpz_t());
    return BigInteger::fromMpz(r);
}

void Fraction::inputFraction(const std::string& text) {
    reportProgress("Calculating:  reducing fraction");
    std::string s;
    if (!text.empty() && text[0] == '-') {
        isnegative = true;
        s = text.substr(1);
    } else {
        isnegative = false;
        s = text;
    }
    n = BigInteger(NthField(s, "/", 1));
    d = BigInteger(NthField(s, "/", 2));
    if (d.isZero()) throw EntryError("No Division by Zero");
    wholepart = n / d;
    if (n == d) {
        gcd = d;
        n = BigInteger();
        d = BigInteger::fromInt64(1);
        realextfloat = BigFloat::fromInt(isnegative ? -1 : 1);
        return;
    }
    if (n > d) n = n % d;
    gcd = getGCDfracobject(n, d);
    n = n / gcd;
    d = d / gcd;
    realextfloat = mpEquateBF_BI(n) / mpEquateBF_BI(d) + mpEquateBF_BI(wholepart);
    if (isnegative) realextfloat = -realextfloat;
}

void Fraction::decimalFromFraction() {
    reportProgress("Calculating:  decimal nonrepeating");
    const mpz_class& den = d.mpz();
    mpz_class p = den;
    unsigned long c2 = mpz_scan1(p.get_mpz_t(), 0);
    if (sgn(p) == 0) c2 = 0;
    mpz_fdiv_q_2exp(p.get_mpz_t(), p.get_mpz_t(), c2);
    unsigned long c5 = 0;
    if (sgn(p) != 0) c5 = mpz_remove(p.get_mpz_t(), p.get_mpz_t(), mpz_class(5).get_mpz_t());
    const mpz_class& R = p;
    const unsigned long S = std::max(c2, c5);

    reportProgress("Calculating:  decimal repeating");
    long period = 0;
    if (R > 1) {
        // The period is the order of 10 modulo R; follow 10^i mod R instead
        // of forming 10^i - 1 itself, in a machine word when 10 * R fits one.
        const bool wordSized = fitsTimesTen(R);
        const uint64_t R64 = wordSized ? mpz_get_ui(R.get_mpz_t()) : 0;
        uint64_t t64 = 1;
        mpz_class t = 1;
        for (long i = 1;; ++i) {
            reportProgress("Calculating:  decimal repeating  #", i);
            if (i > kMaxPeriod) {
                decimalapproximate = true;
                decimal = Str(realextfloat) + "...";
                return;
            }
            bool backToOne;
            if (wordSized) {
                t64 = t64 * 10 % R64;
                backToOne = t64 == 1;
            } else {
                t *= 10;
                mpz_fdiv_r(t.get_mpz_t(), t.get_mpz_t(), R.get_mpz_t());
                backToOne = t == 1;
            }
            if (backToOne) {
                period = i;
                break;
            }
        }
    }

    reportProgress("Calculating:  creating decimal");
    std::string digits;
    digits.reserve(S + period + 2);
    // Long division by d: each remainder is below d, so ten times it fits a
    // machine word whenever ten times d does.
    const bool wordSized = fitsTimesTen(den);
    const uint64_t d64 = wordSized ? mpz_get_ui(den.get_mpz_t()) : 0;
    uint64_t r64 = wordSized ? mpz_get_ui(n.mpz().get_mpz_t()) * 10 : 0;
    mpz_class r = wordSized ? mpz_class() : n.mpz() * 10;
    mpz_class q;
    auto nextDigit = [&]() {
        if (wordSized) {
            digits += static_cast<char>('0' + r64 / d64);
            r64 = r64 % d64 * 10;
            return;
        }
        mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), r.get_mpz_t(), den.get_mpz_t());
        digits += static_cast<char>('0' + q.get_ui());
        r *= 10;
    };
    for (unsigned long j = 1; j <= S; ++j) {
        reportProgress("Calculating:  creating decimal nonrepeating #", static_cast<long>(j));
        nextDigit();
    }
    if (R > 1) digits += '<';
    for (long j = 1; j <= period; ++j) {
        reportProgress("Calculating:  creating decimal repeating #", j);
        nextDigit();
    }
    if (R > 1) digits += '>';
    decimal = Str(wholepart) + "." + digits;
}

void Fraction::getcontinuedFraction() {
    reportProgress("Calculating:  continued fraction");
    if (n.isZero()) {
        cf = "[" + Str(wholepart) + "]";
        return;
    }
    std::string text = "[" + Str(wholepart) + "; ";
    mpz_class A = n.mpz(), B = d.mpz(), q, r;
    for (int k = 1; k <= kMaxCfTerms; ++k) {
        reportProgress("Calculating:  continued fraction #", k);
        std::swap(A, B);
        mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), A.get_mpz_t(), B.get_mpz_t());
        if (sgn(r) == 0) {
            text += q.get_str() + "]";
            break;
        }
        text += q.get_str() + ", ";
        if (k == kMaxCfTerms) {
            text += "...]";
            cfapproximate = true;
            break;
        }
        A = r;
    }
    cf = text;
}

void Fraction::createfromD(const std::string& text) {
    std::string I = NthField(text, ".", 1);
    std::string F = NthField(text, ".", 2);
    std::string R = NthField(text, ".", 3);
    original = I + "." + F;
    if (!R.empty()) original += "<" + R + ">";

    bool negative = !I.empty() && I[0] == '-';
    BigInteger W(negative ? std::string_view(I).substr(1) : std::string_view(I));

    // Each character of F counts by its own reading, so a stray letter is a 0
    // digit and does not shift the others.
    BigInteger a, b = BigInteger::fromInt64(1);
    size_t lenF = static_cast<size_t>(Len(F));
    if (!F.empty()) {
        std::string acc;
        acc.reserve(lenF);
        for (size_t i = 0; i < F.size(); ++i) {
            unsigned char ch = static_cast<unsigned char>(F[i]);
            if ((ch & 0xC0) == 0x80) continue;  // inside a multi-byte character
            acc += (ch >= '0' && ch <= '9') ? static_cast<char>(ch) : '0';
        }
        a = BigInteger(acc);
        b = pow10(lenF);
        BigInteger g = getGCDfracobject(a, b);
        a = a / g;
        b = b / g;
    }

    BigInteger c, e = BigInteger::fromInt64(1);
    // A repeating group that is not a digit string reads as 0 (c = 0 over
    // e = 1), whatever its length in characters.
    if (!R.empty() && isDigits(R)) {
        c = BigInteger(R);
        e = pow10(static_cast<size_t>(Len(R))) - BigInteger::fromInt64(1);
        BigInteger g = getGCDfracobject(e, c);
        c = c / g;
        e = e / g;
        e = e * pow10(lenF);
        g = getGCDfracobject(c, e);
        c = c / g;
        e = e / g;
    }

    BigInteger num, den;
    if (!F.empty() && !R.empty()) {
        num = a * e + c * b;
        den = b * e;
        BigInteger g = getGCDfracobject(num, den);
        num = num / g;
        den = den / g;
    } else if (!F.empty()) {
        num = a;
        den = b;
    } else if (!R.empty()) {
        num = c;
        den = e;
    } else {
        num = BigInteger();
        den = BigInteger::fromInt64(1);
    }
    n = num + W * den;
    if (negative) n = -n;
    d = den;
}

void Fraction::createfromCF(const std::string& text) {
    const auto [body, negated] = continuedFractionBody(text);
    std::vector<int32_t> items;
    std::string problem = readContinuedFractionItems(std::string(body), items);
    if (!problem.empty()) throw EntryError(problem);
    mpz_class num = items.back(), den = 1;
    if (items.size() == 1) {
        num = items[0];
        den = 1;
    } else {
        for (size_t k = items.size() - 1; k-- > 0;) {
            mpz_class next = items[k] * num + den;
            den = num;
            num = next;
        }
    }
    BigInteger g = getGCDfracobject(BigInteger::fromMpz(num), BigInteger::fromMpz(den));
    n = BigInteger::fromMpz(num) / g;
    d = BigInteger::fromMpz(den) / g;
    if (negated) n = -n;
    original = negated ? "-[" + std::string(body) + "]" : "[" + text + "]";
}

BigInteger Fraction::signedNumerator() const {
    BigInteger v = wholepart * d + n;
    return isnegative ? -v : v;
}

int Fraction::compareValue(const Fraction& a, const Fraction& b) {
    // Rounding to nearest keeps the order of values (never reverses it), so
    // two floats of one precision that differ are in the exact order; only
    // equal floats need the exact cross-multiplication.
    if (mpfr_get_prec(a.realextfloat.raw()) == mpfr_get_prec(b.realextfloat.raw())) {
        int c = a.realextfloat.compare(b.realextfloat);
        if (c != 0) return c;
    }
    // Equal values (a list of many entries holds many) and values of one
    // denominator and whole part compare by their numerators alone.
    if (a.isnegative == b.isnegative && a.d == b.d && a.wholepart == b.wholepart) {
        const int c = a.n.compare(b.n);
        return a.isnegative ? (c < 0) - (c > 0) : (c > 0) - (c < 0);
    }
    mpz_class left = a.signedNumerator().mpz() * b.d.mpz();
    mpz_class right = b.signedNumerator().mpz() * a.d.mpz();
    int c = cmp(left, right);
    return (c > 0) - (c < 0);
}

bool operator<(const Fraction& a, const Fraction& b) { return Fraction::compareValue(a, b) < 0; }
