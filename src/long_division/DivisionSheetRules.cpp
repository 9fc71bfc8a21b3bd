#include "DivisionSheetRules.h"

#include <algorithm>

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

bool digitsAndPoints(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

std::string filterDivisionField(const std::string& text, const std::string& keyhold, const CaseFold& fold) {
    if (keyhold.empty() || keyhold == "." || (keyhold >= "0" && keyhold <= "9")) return text;
    if (Len(keyhold) == 1) {
        const std::string key = fold(keyhold);
        std::string out;
        for (size_t i = 0; i < text.size();) {
            const std::string c = text.substr(i, characterBytes(static_cast<unsigned char>(text[i])));
            if (c != keyhold && fold(c) != key) out += c;
            i += c.size();
        }
        return out;
    }
    return ReplaceAll(text, keyhold, "");
}

int64_t caretAfterDivisionFilter(const std::string& text, const std::string& keyhold, int64_t caret,
                                 const CaseFold& fold) {
    if (caret <= 0) return 0;
    const std::string before = Left(text, caret);
    return caret - (Len(before) - Len(filterDivisionField(before, keyhold, fold)));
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
