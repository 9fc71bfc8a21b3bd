#include "DivisionSheetRules.h"

#include <algorithm>
#include <cctype>

#include "TextFunctions.h"

namespace longdiv {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool digitsAndPoints(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

std::string filterDivisionField(const std::string& text, const std::string& keyhold) {
    if (keyhold.empty() || keyhold == "." || (keyhold >= "0" && keyhold <= "9")) return text;
    if (keyhold.size() == 1 && isAsciiLetter(keyhold[0])) {
        std::string out;
        for (char c : text) {
            if (lower(c) != lower(keyhold[0])) out += c;
        }
        return out;
    }
    return ReplaceAll(text, keyhold, "");
}

int64_t caretAfterDivisionFilter(const std::string& text, const std::string& keyhold, int64_t caret) {
    if (caret <= 0) return 0;
    const std::string before = Left(text, caret);
    return caret - (Len(before) - Len(filterDivisionField(before, keyhold)));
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
