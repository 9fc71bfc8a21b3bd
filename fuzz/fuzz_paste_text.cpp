// Feeds arbitrary text to Paste Input's reader and the main window's entry
// road (without windows): nothing may crash, the entries must stay in value
// order with one history line each, and every line that is entered must
// enter the value it shows, as the line is read here on its own.
#include <gmpxx.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BigNumber.h"
#include "MemoryRoom.h"
#include "PasteText.h"
#include "Window1State.h"

namespace {

// A second reading of the forms a pasted line may take, by cutting the line
// into its parts rather than walking it: a number stands between blanks,
// and the line's first number, which tells its kind, may be followed (after
// a fraction's denominator, a decimal, a continued fraction's "]") by
// blanks and further words, but not by blanks and a second number or a
// sign that would go on with the first.

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The line from its first non-blank up to the blank that follows.
std::string_view firstWord(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    size_t end = 0;
    while (end < s.size() && !isBlank(s[end])) ++end;
    return s.substr(0, end);
}

// What follows the line's first word.
std::string_view afterFirstWord(std::string_view s) {
    const std::string_view word = firstWord(s);
    return s.substr(static_cast<size_t>(word.data() - s.data()) + word.size());
}

// The line with each no-break space (U+00A0, U+2007, U+202F) made a space:
// they are blanks like any other.
std::string withPlainBlanks(std::string_view line) {
    std::string out(line);
    for (const std::string_view noBreak : {"\u00A0", "\u2007", "\u202F"})
        for (size_t at = out.find(noBreak); at != std::string::npos; at = out.find(noBreak, at + 1))
            out.replace(at, noBreak.size(), " ");
    return out;
}

// What may follow the first number: nothing, or words that begin with
// neither a digit nor a sign of arithmetic or of a number's form.
bool onlyWordsAfter(std::string_view rest) {
    rest = trimmed(rest);
    if (rest.empty()) return true;
    if (std::string_view("0123456789/.<>+-*;,[").find(rest.front()) != std::string_view::npos) return false;
    for (const std::string_view sign : {"\u00D7", "\u00F7", "\u2212"})
        if (rest.substr(0, sign.size()) == sign) return false;
    return true;
}

bool digitsOnly(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits, after a "-" where one is allowed.
std::optional<mpz_class> wholeNumber(std::string_view s, bool signAllowed) {
    const bool negative = signAllowed && !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    if (!digitsOnly(s)) return std::nullopt;
    mpz_class value(std::string(s), 10);
    return negative ? mpz_class(-value) : value;
}

mpz_class tenTo(size_t n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

std::optional<mpq_class> fractionShown(std::string_view line) {
    const size_t slash = line.find('/');
    const auto n = wholeNumber(trimmed(line.substr(0, slash)), true);
    const auto d = wholeNumber(firstWord(line.substr(slash + 1)), true);
    if (!n || !d || *d == 0 || !onlyWordsAfter(afterFirstWord(line.substr(slash + 1)))) return std::nullopt;
    mpq_class q(*n, *d);
    q.canonicalize();
    return q;
}

std::optional<mpq_class> decimalShown(std::string_view line) {
    if (!onlyWordsAfter(afterFirstWord(line))) return std::nullopt;
    std::string_view word = firstWord(line);
    std::string_view repeating;
    if (!word.empty() && word.back() == '>') {
        const size_t open = word.find('<');
        if (open == std::string_view::npos) return std::nullopt;
        repeating = word.substr(open + 1, word.size() - open - 2);
        if (!digitsOnly(repeating)) return std::nullopt;
        word = word.substr(0, open);
    }
    const size_t point = word.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    const std::string_view integer = word.substr(0, point), nonRepeating = word.substr(point + 1);
    const auto whole = wholeNumber(integer, true);
    if (!whole || (!nonRepeating.empty() && !digitsOnly(nonRepeating))) return std::nullopt;
    mpq_class value(abs(*whole));
    const mpz_class scale = tenTo(nonRepeating.size());
    if (!nonRepeating.empty()) value += mpq_class(mpz_class(std::string(nonRepeating), 10), scale);
    if (!repeating.empty())
        value += mpq_class(mpz_class(std::string(repeating), 10), (tenTo(repeating.size()) - 1) * scale);
    value.canonicalize();
    return integer.front() == '-' ? mpq_class(-value) : value;
}

std::optional<mpq_class> continuedFractionShown(std::string_view line) {
    std::string_view s = line;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    bool negated = false;
    if (s.size() > 1 && s[0] == '-' && s[1] == '[') {
        negated = true;
        s.remove_prefix(1);
    }
    std::string_view body = s;
    const bool bracketed = !s.empty() && s.front() == '[';
    if (bracketed) {
        const size_t close = s.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        if (close + 1 < s.size() && !isBlank(s[close + 1])) return std::nullopt;
        if (!onlyWordsAfter(s.substr(close + 1))) return std::nullopt;
        body = s.substr(1, close - 1);
    }
    // A bracketed whole part needs no ";" ("[2]"); "[3] ; 4" is [3] and words.
    const size_t semicolon = body.find(';');
    if (semicolon == std::string_view::npos && !bracketed) return std::nullopt;
    const auto whole = wholeNumber(trimmed(body.substr(0, semicolon)), true);
    if (!whole) return std::nullopt;
    std::vector<mpz_class> terms;
    std::string_view rest = semicolon == std::string_view::npos ? std::string_view() : body.substr(semicolon + 1);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const auto term = wholeNumber(trimmed(rest.substr(0, comma)), false);
        if (!term || *term == 0) return std::nullopt;
        terms.push_back(*term);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
        if (rest.empty()) return std::nullopt;  // "[3; 7,]"
    }
    mpq_class value = 0;
    for (size_t k = terms.size(); k-- > 0;) value = 1 / (terms[k] + value);
    value += *whole;
    value.canonicalize();
    return negated ? mpq_class(-value) : value;
}

// The value a line shows, its kind told by its first number: a "[" or "-["
// begins a continued fraction; else "-" and digits are followed by "." for a
// decimal, or by blanks and "/" for a fraction or ";" for a continued
// fraction. None for a line of no known form.
std::optional<mpq_class> shownValueOf(std::string_view line) {
    std::string_view s = line;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    if (s.substr(0, 2) == "-[" || s.substr(0, 1) == "[") return continuedFractionShown(line);
    const size_t digits = s.find_first_not_of("0123456789", !s.empty() && s.front() == '-' ? 1 : 0);
    const std::string_view number = s.substr(0, digits);
    if (number.empty() || number == "-") return std::nullopt;
    if (digits < s.size() && s[digits] == '.') return decimalShown(line);
    const std::string_view after = trimmed(s.substr(number.size()));
    if (!after.empty() && after.front() == '/') return fractionShown(line);
    if (!after.empty() && after.front() == ';') return continuedFractionShown(line);
    return std::nullopt;
}

std::optional<mpq_class> shownValue(std::string_view line) { return shownValueOf(withPlainBlanks(line)); }

// The longest text an entry keeps of a pasted line, its Copy Input line:
// "-[-2147483648; " and 12 terms of ten digits, each with ", " or "]" after
// it. An entry keeps its numbers alone, never the line's blanks or leading
// zeros, so a paste's memory does not grow with the length of its lines.
constexpr size_t kLongestEntryText = 15 + 12 * 12;

// Whether an entry's text writes its numbers as the program does: no number
// begins with a 0 that other digits follow ("00.5", "[3; 07]"), and a whole
// part 0 has no minus ("[-0; 2]"), which a decimal's "-0.5" keeps, as it
// signs the whole decimal there.
bool writtenAsTheProgramDoes(const std::string& text) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t k = 0; k + 1 < text.size(); ++k) {
        if (text[k] != '0' || (k > 0 && (isDigit(text[k - 1]) || text[k - 1] == '.' || text[k - 1] == '<'))) continue;
        if (isDigit(text[k + 1])) return false;
        if (k > 0 && text[k - 1] == '-' && text[k + 1] != '.') return false;
    }
    return true;
}

// Room for every entry without looking: a paste looks at the memory left
// before its first line, and here each line is a paste of its own.
class NeverShortOfMemory : public MemoryGauge {
public:
    bool hasRoom(MemoryNeed, const MemoryCost&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool init = [] {
        mpSetOutputPrecision(100);
        mpSetPrecision(400);
        return true;
    }();
    (void)init;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Window1State w;
    w.importText(text);
    size_t lines = 0;
    for (char c : w.inputstring) lines += c == '\r';
    if (lines != w.entryCount()) std::abort();
    for (size_t i = 1; i < w.Fr.size(); ++i)
        if (Fraction::compareValue(*w.Fr[i - 1], *w.Fr[i]) > 0) std::abort();

    // Line by line: a line enters one entry, of the value it shows, or none.
    // One for every run: a window's state finds its memory gauge as it is made.
    static Window1State& oneByOne = [] () -> Window1State& {
        static Window1State state;
        state.setMemoryGauge(std::make_shared<NeverShortOfMemory>());
        return state;
    }();
    oneByOne.clearEntries();
    for (const std::string& line : splitPastedLines(text)) {
        const size_t before = oneByOne.entryCount();
        oneByOne.importText(line);
        if (oneByOne.entryCount() == before) continue;
        const std::optional<mpq_class> shown = shownValue(line);
        if (!shown || oneByOne.entryCount() != before + 1) std::abort();
        mpq_class entered(oneByOne.f->signedNumerator().mpz(), oneByOne.f->denominator().mpz());
        entered.canonicalize();
        if (entered != *shown) std::abort();
        if (oneByOne.f->original.size() > kLongestEntryText) std::abort();
        if (!writtenAsTheProgramDoes(oneByOne.f->original)) std::abort();
    }
    return 0;
}
