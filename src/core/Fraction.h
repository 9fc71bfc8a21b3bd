// One rational number entered by the user, held exactly, with every text the
// program derives from it. Built once from an entry text and never changed.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "BigNumber.h"

// An entry text outside its form (a zero or malformed denominator, a
// continued-fraction term below 1 or beyond 32 bits, ...). The message is
// written for the user.
class EntryError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Fraction {
public:
    // A continued-fraction entry text is "a; b, c" without brackets (a sign
    // there is the whole part's own), or "-[a; b, c]", the negative of
    // [a; b, c], as the main window writes a negative value.
    enum InputType : int32_t { FractionEntry = 0, DecimalEntry = 1, ContinuedFractionEntry = 2 };

    // Every property is final when the constructor returns. Throws EntryError
    // (before any progress text) for an entry text outside its form.
    Fraction(const std::string& text, int32_t inputType);
    Fraction();  // empty; complete it with FractionGenerate
    void FractionGenerate(const std::string& text, int32_t inputType);

    // Why an entry text cannot be taken, or the empty text when it can.
    static std::string entryProblem(const std::string& text, int32_t inputType);

    // The steps of the construction, in the order it runs them.
    void createfromD(const std::string& text);
    void createfromCF(const std::string& text);
    static BigInteger getGCDfracobject(BigInteger a, BigInteger b);
    void getcontinuedFraction();
    void inputFraction(const std::string& text);
    void decimalFromFraction();

    // Exact order of two values (sign, then cross-multiplication): <0, 0, >0.
    static int compareValue(const Fraction& a, const Fraction& b);
    // The signed value as numerator and positive denominator.
    BigInteger signedNumerator() const;  // -(wholepart*d+n) when negative
    BigInteger denominator() const { return d; }

    std::string original;
    BigInteger gcd;
    std::string decimal;
    std::string cf;
    bool decimalapproximate = false;
    bool isnegative = false;
    BigFloat realextfloat;
    BigInteger n;
    BigInteger d;
    BigInteger wholepart;
    bool cfapproximate = false;

    static constexpr int kMaxPeriod = 99;
    static constexpr int kMaxCfTerms = 49;
};

bool operator<(const Fraction& a, const Fraction& b);
