/*
 * Builds the text the main window writes for one entry, and the three list cells, from a Fraction
 * whose fields are already computed. analysisBlock chooses its first line by whether the original
 * text holds "/", "." or "[". It then adds the decimal, continued-fraction and factor lines.
 * Factor lines go through getFactors, which may stop to show a message.
 */
#include "Analysis.h"

#include <cstdint>

#include "PrimeFactors.h"
#include "TextFunctions.h"

namespace {

// Writes one prime power as "(p)", or "(p^e)" when e > 1: p = 2, e = 3 gives "(2^3)".
void appendFactor(std::string& out, uint64_t p, int e) {
    out += "(" + std::to_string(p);
    if (e > 1) out += "^" + std::to_string(e);
    out += ")";
}

bool isWholePartZero(const Fraction& F) { return F.wholepart.isZero(); }

}  // namespace

std::string getFactors(const std::string& number, const MessageFn& message) {
    // The length test comes before any conversion, so a text of at most 12 characters is all that
    // reaches the factoring.
    if (Len(number) > 12) {
        if (message) message("numbers too big for program to factor.", number);
        return "can not factor";
    }
    auto parsed = tryToInt64(Val(number));
    // A text that does not convert, or a value below 2, has no prime factors and gives the empty
    // text.
    if (!parsed || *parsed < 2) return {};
    std::string result;
    for (const PrimePower& f : primeFactors(static_cast<uint64_t>(*parsed))) appendFactor(result, f.prime, f.exponent);
    return result;
}

std::string analysisBlock(const Fraction& F, const MessageFn& message) {
    const std::string CR = "\r";
    const std::string sign = F.isnegative ? "-" : "";
    const std::string op = F.isnegative ? " - " : " + ";
    const std::string w = Str(F.wholepart), n = Str(F.n), d = Str(F.d), g = Str(F.gcd);
    const bool wholeZero = isWholePartZero(F);

    std::string block;
    // The first line follows the entry's own notation. An entry with none of "/", "." or "[" gets
    // no first line, only the "\r".
    if (InStr(F.original, "/") > 0) {
        if (F.gcd == 1 && wholeZero)
            block = F.original + " is reduced.";
        else if (wholeZero)
            block = F.original + " = " + sign + n + "/" + d + " (GCD = " + g + ")";
        else
            block = F.original + " = " + sign + w + op + n + "/" + d + " (GCD = " + g + ")";
    } else if (InStr(F.original, ".") > 0) {
        block = F.original + " = " + sign + (wholeZero ? "" : w + op) + n + "/" + d;
    } else if (InStr(F.original, "[") > 0) {
        block = "cf" + F.original + " = " + sign + (wholeZero ? "" : w + op) + n + "/" + d;
    }
    block += CR;

    if (F.decimalapproximate) {
        block += "Decimal too large for program:  approximate value is..." + CR;
        block += Str(F.realextfloat) + "..." + CR;
    } else {
        block += "Decimal = " + sign + F.decimal + CR;
    }
    // The warning comes before the continued-fraction line it qualifies.
    if (F.cfapproximate) block += "CF too long for complete calculation:" + CR;
    block += "Continued Fraction = " + sign + F.cf + CR;

    block += "Reduced Factors:";
    // Each factor line is added only for values above 1, so getFactors is never asked to factor 0
    // or 1 here.
    if (F.n > 1) block += CR + "Above: " + getFactors(n, message);
    if (F.d > 1) block += CR + "Below: " + getFactors(d, message);
    if (F.gcd > 1) block += CR + "GCD:: " + getFactors(g, message);
    return block;
}

std::string listFractionCell(const Fraction& F) {
    const std::string proper = Str(F.wholepart) + " + " + Str(F.n) + "/" + Str(F.d);
    return F.isnegative ? "-(" + proper + ")" : proper;
}

std::string listDecimalCell(const Fraction& F) {
    // The ?: binds looser than ||, so a "-" is added only when the decimal is exact and the value
    // is negative.
    return F.decimalapproximate || !F.isnegative ? F.decimal : "-" + F.decimal;
}

std::string listCfCell(const Fraction& F) { return (F.isnegative ? "cf-" : "cf") + F.cf; }

ListCells listCells(const Fraction& F) { return {listFractionCell(F), listDecimalCell(F), listCfCell(F)}; }
