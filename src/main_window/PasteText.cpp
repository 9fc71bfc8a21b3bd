#include "PasteText.h"

#include <cmath>

#include "TextFunctions.h"

namespace {

bool isOptionalMinusDigits(const std::string& text) {
    if (!text.empty() && text[0] == '-') return isDigits(std::string_view(text).substr(1));
    return isDigits(text);
}

PasteLine fractionLine(const std::string& line) {
    PasteLine out;
    // Each field is read as a number; a field that is no whole number within
    // 64 bits cannot stand for an entry and is reported with the size test.
    double nv = Val(NthField(line, "/", 1));
    double dv = Val(NthField(line, "/", 2));
    // 1.5/2 is no fraction entry: entering it as 1/2 would change the value.
    if (std::isfinite(nv) && std::isfinite(dv) && (nv != std::trunc(nv) || dv != std::trunc(dv))) return out;
    auto n = tryToInt64(nv);
    auto d = tryToInt64(dv);
    if (!n || !d || Str(*n).size() > 10 || Str(*d).size() > 10) {
        out.kind = PasteLine::TooLarge;
        return out;
    }
    if (*n == 0 || *d == 0) return out;  // skipped silently
    // Ten characters still allow values past the 32-bit fields of an entry
    // (4294967296); those are too large, never entered changed.
    int64_t an = *n < 0 ? -*n : *n;
    int64_t ad = *d < 0 ? -*d : *d;
    if (an > INT32_MAX || ad > INT32_MAX) {
        out.kind = PasteLine::TooLarge;
        return out;
    }
    out.kind = PasteLine::FractionLine;
    out.numerator = static_cast<int32_t>(an);
    out.denominator = static_cast<int32_t>(ad);
    out.negative = (*n < 0) != (*d < 0);
    return out;
}

PasteLine decimalLine(const std::string& line) {
    PasteLine out;
    std::string I = NthField(line, ".", 1);
    std::string rest = NthField(line, ".", 2);
    std::string F, R;
    if (InStr(rest, "<") > 0) {
        F = NthField(rest, "<", 1);
        R = ReplaceAll(NthField(rest, "<", 2), ">", "");
    } else {
        F = rest;
    }
    // Only an optional "-" with digits before the point, and digits after it,
    // make a decimal; anything else ("Hello world.", "0.<x>", a cut continued
    // fraction ending in "...]") is a line of no known form.
    if (!isOptionalMinusDigits(I) || (!F.empty() && !isDigits(F)) || (!R.empty() && !isDigits(R))) return out;
    if (Len(I) + Len(F) + Len(R) > 40) {
        out.kind = PasteLine::TooLarge;
        return out;
    }
    out.kind = PasteLine::DecimalLine;
    out.integerPart = I;
    out.nonRepeating = F;
    out.repeating = R;
    return out;
}

PasteLine continuedFractionLine(const std::string& line) {
    PasteLine out;
    std::string s = ReplaceAll(ReplaceAll(line, "[", ""), "]", "");
    std::string terms = NthField(s, ";", 2);
    int64_t count = terms.empty() ? 0 : CountFields(terms, ",");
    if (count > 12) {
        out.kind = PasteLine::TooLarge;
        return out;
    }
    // Every term must be a whole number from 1 to the 32-bit limit; a term
    // that reads 0 (or below, or beyond) makes the line one of no known form.
    // Checking each term replaces the product of the terms, which could
    // overflow.
    for (int64_t k = 1; k <= count; ++k) {
        auto term = tryToInt32(Val(NthField(terms, ",", k)));
        if (!term || *term < 1) return out;
    }
    if (!tryToInt32(Val(NthField(s, ";", 1)))) return out;
    out.kind = PasteLine::ContinuedFractionLine;
    out.text = s;
    return out;
}

}  // namespace

std::vector<std::string> splitPastedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

PasteLine classifyPastedLine(const std::string& line) {
    if (InStr(line, "/") > 0) return fractionLine(line);
    if (InStr(line, ".") > 0) return decimalLine(line);
    if (InStr(line, ";") > 0) return continuedFractionLine(line);
    return {};
}
