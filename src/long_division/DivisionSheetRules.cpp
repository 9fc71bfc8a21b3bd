#include "DivisionSheetRules.h"

#include <algorithm>
#include <vector>

#include "TextFunctions.h"

namespace longdiv {

namespace {

// The length in bytes of the UTF-8 character that begins with lead.
size_t characterBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// The UTF-8 characters of a text, one by one.
std::vector<std::string> charactersOf(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        out.push_back(text.substr(i, characterBytes(static_cast<unsigned char>(text[i]))));
        i += out.back().size();
    }
    return out;
}

bool digitsAndPoints(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

std::string filterDivisionField(const std::string& text, const std::string& keyhold, const CaseFold& fold) {
    // A key may bring several characters at once (an input method, key
    // events run together): each is judged alone.
    struct Unwanted {
        std::string character, folded;
    };
    std::vector<Unwanted> unwanted;
    for (std::string& k : charactersOf(keyhold)) {
        if (digitsAndPoints(k)) continue;
        std::string folded = fold(k);
        unwanted.push_back({std::move(k), std::move(folded)});
    }
    if (unwanted.empty()) return text;
    std::string out;
    for (const std::string& c : charactersOf(text)) {
        const std::string folded = fold(c);
        const bool goes = std::any_of(unwanted.begin(), unwanted.end(),
                                      [&](const Unwanted& u) { return c == u.character || folded == u.folded; });
        if (!goes) out += c;
    }
    return out;
}

int64_t caretAfterDivisionFilter(const std::string& text, const std::string& keyhold, int64_t caret,
                                 const CaseFold& fold) {
    // The filter takes characters out one by one, so what stays before the
    // caret is the filtered text's beginning.
    if (caret <= 0) return 0;
    return Len(filterDivisionField(Left(text, caret), keyhold, fold));
}

bool readsAsZero(const std::string& text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return true;
    if (text[i] == '-') ++i;
    bool pointSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (pointSeen) break;
            pointSeen = true;
        } else if (c >= '1' && c <= '9') {
            return false;
        } else if (c != '0') {
            break;
        }
    }
    return true;
}

std::string divisionSheetRefusal(const std::string& divisor, const std::string& dividend) {
    if (readsAsZero(divisor) || readsAsZero(dividend)) return "No Zeroes!";
    if (CountFields(divisor, ".") > 2 || CountFields(dividend, ".") > 2) return "multiple decimal points!";
    if (!digitsAndPoints(divisor) || !digitsAndPoints(dividend)) return "Digits only!";
    return {};
}

}  // namespace longdiv
