// Feeds arbitrary text to Paste Input's reader and the main window's entry
// road (without windows): nothing may crash, the entries must stay in value
// order with one history line each, every line that is entered must enter
// the value it shows, as the line is read here on its own, and a line that
// shows a value well within the paste's limits must enter it.
#include <gmpxx.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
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
// into pieces at its blanks rather than walking it. The line's first number
// tells its kind and ends a piece (with a fraction's denominator, a
// decimal's last digit or ">", a continued fraction's "]"); the line shows
// its value when the pieces after it say nothing that could change it:
// - there are none;
// - the first is a word;
// - the first says the number again: "=", "≈", "~", "->", "→" or "=>";
// - the first is "(" or "[" joined to a word, or alone before one;
// - the first is a dash, "-", "–" or "—", and a word comes next, or it is
//   an en or em dash with nothing after it;
// - after a fraction, the first is "..." or "…", with a word next or nothing.
//   After a decimal or a continued fraction it would say that the digits or
//   the terms go on.
// A word begins with two letters of any alphabet, each with the marks that
// follow it, at most an apostrophe (' or ’) between them ("l'un"), or is a
// single letter with a word of two letters or more next ("a quarter", "и
// треть"), unless mathematics writes that letter for a sign or a number: x
// and X, Latin, Cyrillic or full width (a times sign), or a Greek letter.

// The blanks: the tab and Unicode's spaces (its category Zs), each made a
// plain space before the line is cut.
std::string withPlainBlanks(std::string_view line) {
    static const std::string_view kSpaces[] = {"\t", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002",
                                               "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
                                               "\u2009", "\u200A", "\u202F", "\u205F", "\u3000"};
    std::string out;
    for (size_t at = 0; at < line.size();) {
        bool space = false;
        for (const std::string_view s : kSpaces) {
            if (line.substr(at, s.size()) == s) {
                out += ' ';
                at += s.size();
                space = true;
                break;
            }
        }
        if (!space) out += line[at++];
    }
    return out;
}

bool isBlank(char c) { return c == ' '; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The pieces of s between its blanks.
std::vector<std::string_view> pieces(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t at = 0; at < s.size();) {
        const size_t end = std::min(s.find(' ', at), s.size());
        if (end > at) out.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// The line from its first non-blank up to the blank that follows.
std::string_view firstWord(std::string_view s) {
    const std::vector<std::string_view> p = pieces(s);
    return p.empty() ? std::string_view() : p.front();
}

// What follows the line's first word.
std::string_view afterFirstWord(std::string_view s) {
    const std::string_view word = firstWord(s);
    return s.substr(static_cast<size_t>(word.data() - s.data()) + word.size());
}

// The characters of a piece, decoded from UTF-8 by ICU; bytes that begin
// no well-formed sequence read as no character (a negative code).
std::vector<UChar32> characters(std::string_view piece) {
    std::vector<UChar32> out;
    for (size_t at = 0; at < piece.size();) {
        UChar32 c;
        U8_NEXT(reinterpret_cast<const uint8_t*>(piece.data()), at, piece.size(), c);
        out.push_back(c);
    }
    return out;
}

// A letter: Unicode's letters (categories Lu, Ll, Lt, Lm, Lo) as ICU knows
// them, but for the letters of mathematics (its Math property: 𝑥, ℝ).
bool isLetter(UChar32 c) {
    return c >= 0 && (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0 && !u_hasBinaryProperty(c, UCHAR_MATH);
}
// A mark (category M), which belongs to the letter before it.
bool isMark(UChar32 c) { return c >= 0 && (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }
bool isApostrophe(UChar32 c) { return c == '\'' || c == 0x2019; }
// x and X, and the Cyrillic and full-width letters written for them.
bool isTimesSign(UChar32 c) {
    for (const UChar32 x : {U'x', U'X', U'\u0445', U'\u0425', U'\uFF58', U'\uFF38'})
        if (c == x) return true;
    return false;
}
bool isGreek(UChar32 c) {
    UErrorCode error = U_ZERO_ERROR;
    return uscript_getScript(c, &error) == USCRIPT_GREEK;
}

// Past the marks from c[at].
size_t afterMarks(const std::vector<UChar32>& c, size_t at) {
    while (at < c.size() && isMark(c[at])) ++at;
    return at;
}

// Whether piece begins with two letters, an apostrophe at most between them.
bool twoLetters(std::string_view piece) {
    const std::vector<UChar32> c = characters(piece);
    if (c.empty() || !isLetter(c[0])) return false;
    size_t second = afterMarks(c, 1);
    if (second < c.size() && isApostrophe(c[second])) ++second;
    return second < c.size() && isLetter(c[second]);
}

// Whether piece, with next the piece after it (or nothing), is a word.
bool isWord(std::string_view piece, std::optional<std::string_view> next) {
    if (twoLetters(piece)) return true;
    const std::vector<UChar32> c = characters(piece);
    if (c.empty() || !isLetter(c[0]) || afterMarks(c, 1) < c.size()) return false;  // no letter alone
    if (isTimesSign(c[0]) || isGreek(c[0])) return false;
    return next && twoLetters(*next);
}

// Whether what follows a line's first number (after it, a blank or the
// line's end) lets the line show that number's value.
bool nothingElseShown(std::string_view rest, bool afterFraction) {
    if (!rest.empty() && !isBlank(rest.front())) return false;
    const std::vector<std::string_view> p = pieces(rest);
    if (p.empty()) return true;
    const std::optional<std::string_view> second = p.size() > 1 ? std::optional(p[1]) : std::nullopt;
    const std::optional<std::string_view> third = p.size() > 2 ? std::optional(p[2]) : std::nullopt;
    for (const std::string_view sign : {"=", "\u2248", "~", "->", "\u2192", "=>"})
        if (p[0] == sign) return true;
    const bool hyphen = p[0] == "-", dash = p[0] == "\u2013" || p[0] == "\u2014";
    const bool ellipsis = p[0] == "..." || p[0] == "\u2026";
    if (ellipsis && !afterFraction) return false;
    if (hyphen || dash || ellipsis) return second ? isWord(*second, third) : !hyphen;
    if (p[0].front() == '(' || p[0].front() == '[') {
        const std::string_view opened = p[0].substr(1);
        return opened.empty() ? second && isWord(*second, third) : isWord(opened, second);
    }
    return isWord(p[0], second);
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

// What a line shows: the value of its first number and that number as the
// line writes it.
struct Shown {
    mpq_class value;
    std::string_view number;
};

// The text from first to the end of last, both within one line.
std::string_view span(std::string_view first, std::string_view last) {
    return {first.data(), static_cast<size_t>(last.data() + last.size() - first.data())};
}

std::optional<Shown> fractionShown(std::string_view line) {
    const size_t slash = line.find('/');
    const std::string_view numerator = trimmed(line.substr(0, slash)), after = line.substr(slash + 1);
    const std::string_view denominator = firstWord(after);
    const auto n = wholeNumber(numerator, true), d = wholeNumber(denominator, true);
    Shown shown;
    if (!n || !d || *d == 0 || !nothingElseShown(afterFirstWord(after), true)) return std::nullopt;
    shown.value = mpq_class(*n, *d);
    shown.value.canonicalize();
    shown.number = span(numerator, denominator);
    return shown;
}

std::optional<Shown> decimalShown(std::string_view line) {
    Shown shown;
    if (!nothingElseShown(afterFirstWord(line), false)) return std::nullopt;
    shown.number = firstWord(line);
    std::string_view word = shown.number;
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
    shown.value = integer.front() == '-' ? mpq_class(-value) : value;
    return shown;
}

std::optional<Shown> continuedFractionShown(std::string_view line) {
    Shown shown;
    std::string_view s = line;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    shown.number = trimmed(s);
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
        if (!nothingElseShown(s.substr(close + 1), false)) return std::nullopt;
        body = s.substr(1, close - 1);
        shown.number = span(shown.number, s.substr(close, 1));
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
    shown.value = negated ? mpq_class(-value) : value;
    return shown;
}

// The value a line shows, its kind told by its first number: a "[" or "-["
// begins a continued fraction; else "-" and digits are followed by "." for a
// decimal, or by blanks and "/" for a fraction or ";" for a continued
// fraction. None for a line of no known form.
std::optional<Shown> shownValueOf(std::string_view line) {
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

// Whether a line that shows a value must enter it: its number within every
// limit of a paste by far (no number of ten digits, no more than 12 terms,
// 40 characters at most) and its value not 0 (a fraction 0/5 is skipped).
bool mustEnter(const Shown& shown) {
    size_t digits = 0, longest = 0;
    for (const char c : shown.number) {
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        longest = std::max(longest, digits);
    }
    return longest < 10 && std::count(shown.number.begin(), shown.number.end(), ',') < 12 &&
           shown.number.size() <= 40 && shown.value != 0;
}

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

    // Line by line: a line enters one entry, of the value it shows, or none;
    // a line that shows a value within the paste's limits enters it.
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
        const std::string plain = withPlainBlanks(line);
        const std::optional<Shown> shown = shownValueOf(plain);
        if (oneByOne.entryCount() == before) {
            if (shown && mustEnter(*shown)) std::abort();  // a value shown, yet skipped
            continue;
        }
        if (!shown || oneByOne.entryCount() != before + 1) std::abort();
        mpq_class entered(oneByOne.f->signedNumerator().mpz(), oneByOne.f->denominator().mpz());
        entered.canonicalize();
        if (entered != shown->value) std::abort();
        if (oneByOne.f->original.size() > kLongestEntryText) std::abort();
        if (!writtenAsTheProgramDoes(oneByOne.f->original)) std::abort();
    }
    return 0;
}
