/*
 * Implements the text and number helpers over UTF-8 byte strings. Character positions are found by
 * walking the bytes and counting every byte that is not a continuation byte (10xxxxxx), so Len,
 * Left, Mid, Right and InStr all rest on byteOffset and charCount and take time linear in the
 * text. Val scans the longest number-shaped prefix by hand and lets std::from_chars convert it.
 * The checked conversions wrap the optional-returning try functions and throw RangeError when
 * these give nothing.
 */
#include "TextFunctions.h"

#include <charconv>
#include <cmath>
#include <limits>

std::string Str(int32_t value) { return std::to_string(value); }
std::string Str(int64_t value) { return std::to_string(value); }

// Example: " -12.5e3x" skips the blank, takes the minus, scans "12.5e3" and stops at the x;
// from_chars reads 12500 and the result is -12500.
double Val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    // No digit at the start of the number: ".5", "-" and "abc" all give 0.
    if (i == digitsStart) return 0.0;
    // Optional fraction and exponent; from_chars does the correctly rounded
    // reading independently of the process locale.
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    // The exponent is taken only with at least one digit, so in "3e" or "3e+" the scan ends before
    // the e and 3 is read.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expStart = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expStart) i = j;
    }
    double value = 0.0;
    // Reading starts at the digits, after the minus, so the sign is applied only at the end.
    auto [ptr, ec] = std::from_chars(text.data() + digitsStart, text.data() + i, value);
    (void)ptr;
    // Example: "1e-400" is out of range; its mantissa holds a 1, so infinity is chosen first, then
    // the "e-" found by the loop below turns it into 0.
    if (ec == std::errc::result_out_of_range) {
        // Too large: infinity; too small: zero. Either way no crash downstream,
        // since every integer conversion is checked.
        value = (text.substr(digitsStart, i - digitsStart).find_first_not_of("0.") == std::string_view::npos)
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
        for (size_t k = digitsStart; k < i; ++k) {
            if (text[k] == 'e' || text[k] == 'E') {
                if (k + 1 < i && text[k + 1] == '-') value = 0.0;
                break;
            }
        }
    } else if (ec != std::errc()) {
        // Any other conversion error gives 0.
        value = 0.0;
    }
    return negative ? -value : value;
}

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character index idx (0-based), or text.size() when beyond.
size_t byteOffset(std::string_view text, int64_t idx) {
    if (idx <= 0) return 0;
    size_t pos = 0;
    int64_t count = 0;
    // Each pass steps over one lead byte and its continuation bytes. Example: in "héllo", where é
    // is two bytes, index 2 is reached at byte 3, the first l.
    while (pos < text.size()) {
        if (count == idx) return pos;
        ++pos;
        while (pos < text.size() && isContinuation(static_cast<unsigned char>(text[pos]))) ++pos;
        ++count;
    }
    return text.size();
}

// Counts the characters that begin within the first bytes bytes; InStr uses it to turn a byte
// position into a character position.
int64_t charCount(std::string_view text, size_t bytes) {
    int64_t count = 0;
    for (size_t i = 0; i < bytes && i < text.size(); ++i)
        if (!isContinuation(static_cast<unsigned char>(text[i]))) ++count;
    return count;
}

}  // namespace

int64_t Len(std::string_view text) { return charCount(text, text.size()); }

std::string Left(std::string_view text, int64_t count) {
    // A count beyond the text gives the whole text, since byteOffset then returns its size.
    if (count <= 0) return {};
    return std::string(text.substr(0, byteOffset(text, count)));
}

std::string Mid(std::string_view text, int64_t start) {
    // A start below 1 is taken as 1; a start past the end gives "".
    if (start < 1) start = 1;
    return std::string(text.substr(byteOffset(text, start - 1)));
}

std::string Mid(std::string_view text, int64_t start, int64_t count) {
    if (count <= 0) return {};
    if (start < 1) start = 1;
    // The count is measured within rest, from start: Mid("héllo", 2, 2) takes rest "éllo", whose
    // first two characters end at byte 3, giving "él".
    std::string_view rest = text.substr(byteOffset(text, start - 1));
    return std::string(rest.substr(0, byteOffset(rest, count)));
}

std::string Right(std::string_view text, int64_t count) {
    // Example: Right("héllo", 2) finds len 5 and returns Mid from character 4, "lo".
    int64_t len = Len(text);
    if (count <= 0) return {};
    if (count >= len) return std::string(text);
    return Mid(text, len - count + 1);
}

int64_t InStr(std::string_view text, std::string_view part) {
    // An empty part is found at position 1 in any non-empty text and not at all in the empty one.
    if (part.empty()) return text.empty() ? 0 : 1;
    size_t pos = text.find(part);
    if (pos == std::string_view::npos) return 0;
    // The byte position of the match becomes a character count, made 1-based.
    return charCount(text, pos) + 1;
}

std::string NthField(std::string_view text, std::string_view separator, int64_t k) {
    if (k < 1) return {};
    // Without a separator the whole text is the only field.
    if (separator.empty()) return k == 1 ? std::string(text) : std::string();
    size_t start = 0;
    // Each pass finds the separator that ends the current field and moves past it. Example:
    // "a,b,,c" split at "," gives "b" for k 2, "" for k 3, "c" for k 4 and "" for k 5.
    for (int64_t field = 1;; ++field) {
        size_t next = text.find(separator, start);
        if (field == k)
            return std::string(text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
        if (next == std::string_view::npos) return {};
        start = next + separator.size();
    }
}

int64_t CountFields(std::string_view text, std::string_view separator) {
    if (text.empty()) return 0;
    // With an empty separator a non-empty text is one field.
    if (separator.empty()) return 1;
    int64_t count = 1;
    size_t pos = 0;
    // Matches are counted left to right without overlap: "a,,b" has two separators and so 3
    // fields, and "aaa" split at "aa" has 2.
    while ((pos = text.find(separator, pos)) != std::string_view::npos) {
        ++count;
        pos += separator.size();
    }
    return count;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    // An empty find would match at the same position forever, so the text is returned unchanged.
    if (find.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t next = text.find(find, pos);
        if (next == std::string_view::npos) {
            out.append(text.substr(pos));
            return out;
        }
        out.append(text.substr(pos, next - pos));
        out.append(replacement);
        // The search resumes after the match, so replaced text is never scanned again and matches
        // do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
        pos = next + find.size();
    }
}

// Encodes code as UTF-8 in one to four bytes chosen by its range; a code of 0x110000 or above
// gives "". Example: 0xE9 is below 0x800 and becomes the two bytes 0xC3 0xA9.
std::string Chr(uint32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

namespace {

template <typename T>
std::optional<T> doubleToInt(double value) {
    // NaN and the infinities never convert.
    if (!std::isfinite(value)) return std::nullopt;
    double whole = std::trunc(value);
    // The bounds are exact powers of two, so the comparisons are exact.
    constexpr double lo = -static_cast<double>(std::numeric_limits<T>::max()) - 1.0;
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    // The whole part is what is compared, so for int32 2147483647.9 converts to 2147483647 while
    // 2147483648.0 is refused.
    if (whole < lo || whole >= hiExclusive) return std::nullopt;
    return static_cast<T>(whole);
}

template <typename T>
std::optional<T> textToInt(std::string_view text) {
    size_t i = 0;
    if (!text.empty() && text[0] == '-') i = 1;
    // isDigits rejects the empty text, a lone "-", blanks and a "+" before from_chars sees
    // anything.
    if (!isDigits(text.substr(i))) return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // ec reports a value that does not fit, such as "2147483648" for int32; the end check requires
    // the whole text to have been read.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> tryToInt32(double value) { return doubleToInt<int32_t>(value); }
std::optional<int64_t> tryToInt64(double value) { return doubleToInt<int64_t>(value); }

// The throwing forms only turn an empty optional into RangeError.
int32_t toInt32(double value) {
    auto r = tryToInt32(value);
    if (!r) throw RangeError();
    return *r;
}

int64_t toInt64(double value) {
    auto r = tryToInt64(value);
    if (!r) throw RangeError();
    return *r;
}

std::optional<int32_t> tryParseInt32(std::string_view text) { return textToInt<int32_t>(text); }
std::optional<int64_t> tryParseInt64(std::string_view text) { return textToInt<int64_t>(text); }

int32_t parseInt32(std::string_view text) {
    auto r = tryParseInt32(text);
    if (!r) throw RangeError();
    return *r;
}

int64_t parseInt64(std::string_view text) {
    auto r = tryParseInt64(text);
    if (!r) throw RangeError();
    return *r;
}

bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
