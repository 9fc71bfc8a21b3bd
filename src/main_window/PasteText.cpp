#include "PasteText.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <string_view>

#include "TextFunctions.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The character that begins at line[at] (before the line's end), decoded
// from UTF-8 by ICU, and where the next one begins. Bytes that begin no
// well-formed sequence (a lone continuation byte, a sequence cut short, an
// overlong form, a surrogate) read as no character, a negative code: neither
// a blank nor a letter nor a mark, so that text in another encoding never
// passes for any of them.
struct Character {
    UChar32 code;
    size_t next;
};

Character characterAt(std::string_view line, size_t at) {
    Character c;
    c.next = at;
    U8_NEXT(reinterpret_cast<const uint8_t*>(line.data()), c.next, line.size(), c.code);
    return c;
}

// The length of the blank that begins at line[at], 0 when there is none.
// Blanks may stand around a number and within its form ("3 / 4", "[ 3 ; 7 ]"):
// a tab and every space of Unicode (its category Zs, as ICU knows it), as
// web pages and word processors put no-break, thin, narrow and ideographic
// spaces between a number and its words, or between a number's parts.
size_t blankAt(std::string_view line, size_t at) {
    if (at >= line.size()) return 0;
    const char first = line[at];
    if (first == ' ' || first == '\t') return 1;
    if (static_cast<unsigned char>(first) < 0x80) return 0;
    const Character c = characterAt(line, at);
    return c.code >= 0 && u_charType(c.code) == U_SPACE_SEPARATOR ? c.next - at : 0;
}

// The letters words are written in: Unicode's letters (its categories Lu,
// Ll, Lt, Lm and Lo, as ICU knows them), of every script, but for those that
// mathematics writes for numbers and sets (its Math property: 𝑥, ℝ, ℵ). A
// digit, a sign or a symbol is no letter, so that a line never enters a value
// it does not show ("1/2 ¾", "1/2 ٣").
bool isLetter(UChar32 c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0 && !u_hasBinaryProperty(c, UCHAR_MATH);
}

// Where the letter that begins at line[at] ends, with the marks that go
// with it (Unicode's category M: an accent typed apart, as in a decomposed
// "é", a vowel sign of the scripts of India); `at` when no letter begins
// there.
size_t letterEnd(std::string_view line, size_t at) {
    if (at >= line.size()) return at;
    const Character letter = characterAt(line, at);
    if (letter.code < 0 || !isLetter(letter.code)) return at;
    size_t end = letter.next;
    while (end < line.size() && static_cast<unsigned char>(line[end]) >= 0x80) {
        const Character mark = characterAt(line, end);
        if (mark.code < 0 || (U_GET_GC_MASK(mark.code) & U_GC_M_MASK) == 0) break;
        end = mark.next;
    }
    return end;
}

size_t skipBlanksFrom(std::string_view line, size_t at) {
    while (const size_t blank = blankAt(line, at)) at += blank;
    return at;
}

// Whether a word of two letters or more begins at line[at]: a letter and
// another, with at most an apostrophe between them, straight or curly
// ("l'unité", "o’clock"): a letter before an apostrophe is part of the
// word, never a letter alone.
bool twoLettersAt(std::string_view line, size_t at) {
    size_t second = letterEnd(line, at);
    if (second == at) return false;
    for (const std::string_view apostrophe : {"'", "\u2019"}) {
        if (line.substr(second, apostrophe.size()) == apostrophe) {
            second += apostrophe.size();
            break;
        }
    }
    return letterEnd(line, second) > second;
}

// The letters written for a times sign: x and X, and the Cyrillic and
// full-width letters that look like them.
bool isTimesSign(UChar32 c) {
    return c == 'x' || c == 'X' || c == 0x0445 || c == 0x0425 || c == 0xFF58 || c == 0xFF38;
}

// Whether a word begins at line[at]: a letter of any script. A letter
// alone, not followed by another, is more often a number or a sign than a
// word, in every script: a times sign ("2/3 x 3", "132/31 х 3" with a
// Cyrillic х), an unknown ("1/2 y"), a constant ("3/4 π"), an operator
// ("1/2 乘 3"). It begins a word only when blanks and a word of two letters
// or more follow it ("1/2 a cup", "1/2 и треть"), and never when it is a
// times sign or a Greek letter.
bool wordAt(std::string_view line, size_t at) {
    if (twoLettersAt(line, at)) return true;
    const size_t end = letterEnd(line, at);
    if (end == at) return false;
    const UChar32 letter = characterAt(line, at).code;
    UErrorCode error = U_ZERO_ERROR;
    if (isTimesSign(letter) || uscript_getScript(letter, &error) == USCRIPT_GREEK) return false;
    const size_t following = skipBlanksFrom(line, end);
    return following > end && twoLettersAt(line, following);
}

// Whether what follows a line's first number, which ends at line[at], lets
// the line show that number's value and no other. After a blank it may be:
// - the line's end, or words ("0.25 is 1/4", "1/2 and 1/3"), which are not read;
// - a restatement of the number: "=", "≈", "~", "->", "→" or "=>" standing
//   alone, before a blank or the line's end, and anything after it
//   ("22/7 ≈ 3.142857", "-6/4 = -1 - 1/2 (GCD = 2)", "0.5 -> 1/2");
// - a "(" or "[" opening words ("3/4 (three quarters)");
// - a dash (-, – or —) standing alone before words ("3/4 - three quarters"),
//   or an en or em dash ending the line;
// - after a fraction, an ellipsis (... or …) standing alone before words or
//   ending the line ("3/4 …"). After a decimal or a continued fraction it
//   says that the digits or the terms go on ("0.333 ...").
// Anything else, whatever sign or symbol it is, may make the line show
// another value ("0.5 – 0.25", "2/3 ^ 2", "1/2 % 3", "3/4 ± 1/4", "1.5 / 2",
// "0.1 <6>"), and so does a character joined to the number ("3/4.",
// "1.5e3"): the line is not entered.
bool showsNumberAlone(std::string_view line, size_t at, bool ellipsisMayFollow) {
    const size_t next = skipBlanksFrom(line, at);
    if (next == line.size()) return true;
    if (next == at) return false;
    const auto standsAlone = [&](std::string_view sign) {
        const size_t end = next + sign.size();
        return line.substr(next, sign.size()) == sign && (end == line.size() || blankAt(line, end) > 0);
    };
    for (const std::string_view restatement : {"=", "\u2248", "~", "->", "\u2192", "=>"})
        if (standsAlone(restatement)) return true;
    for (const std::string_view dashOrEllipsis : {"-", "\u2013", "\u2014", "...", "\u2026"}) {
        if (!standsAlone(dashOrEllipsis)) continue;
        const bool ellipsis = dashOrEllipsis == "..." || dashOrEllipsis == "\u2026";
        if (ellipsis && !ellipsisMayFollow) return false;
        const size_t after = skipBlanksFrom(line, next + dashOrEllipsis.size());
        if (after == line.size()) return dashOrEllipsis != "-";  // a hyphen at the end may be a minus to come
        return wordAt(line, after);
    }
    if (line[next] == '(' || line[next] == '[') return wordAt(line, skipBlanksFrom(line, next + 1));
    return wordAt(line, next);
}

// A line's size is judged as its numbers are read, from their first
// characters: a number with more digits than an entry can take is too large
// there, whatever follows, as is a decimal's 41st character or a continued
// fraction's 13th term. So a line of a million digits costs about what one
// of a hundred does (the pass over its first digits that tells its kind, no
// more).
constexpr int kEntryDigits = 10;  // 2147483647
constexpr int64_t kDecimalChars = 40;
constexpr int64_t kContinuedFractionTerms = 12;

// Reads a pasted line from its start. The line's first number tells its
// kind (see firstNumberKind), and it is entered only when each part of that
// number is a number: blanks around it, a "-" joined to the digits (or the
// "[") it signs, where the kind allows one, digits. The number's end (a
// fraction's denominator, a decimal's last digits or its ">", a continued
// fraction's "]") may be followed by blanks and words or a restatement,
// which are not read: "-6/4 = -1 - 1/2 (GCD = 2)" is -6/4 and "0.25 is 1/4"
// is 0.25 (see showsNumberAlone). Anything else is a line of no known form,
// skipped, so that a line never enters a value it does not show ("1 + 1/2"
// is not 1/2, "1/2 + 1/3" not 1/2, "- 3/4" a list's item rather than -3/4).
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}
    size_t at() const { return at_; }
    void moveTo(size_t at) { at_ = at; }
    bool atEnd() const { return at_ == line_.size(); }
    // Where a line's first number may end: here, when what follows shows no
    // other value (see showsNumberAlone); an ellipsis may follow a fraction.
    bool atEndOfNumber(bool ellipsisMayFollow) const { return showsNumberAlone(line_, at_, ellipsisMayFollow); }
    bool sees(char c) const { return at_ < line_.size() && line_[at_] == c; }
    bool take(char c) {
        if (!sees(c)) return false;
        ++at_;
        return true;
    }
    void skipBlanks() { at_ = skipBlanksFrom(line_, at_); }
    // Passes the digits from here; false when there are none.
    bool skipDigits() {
        const size_t start = at_;
        while (at_ < line_.size() && isDigit(line_[at_])) ++at_;
        return at_ > start;
    }
    // The digits from here, each one of the characters left in budget;
    // false when they run past it.
    bool takeDigits(int64_t& budget) {
        for (; at_ < line_.size() && isDigit(line_[at_]); ++at_)
            if (--budget < 0) return false;
        return true;
    }

    // A whole number: a "-" where the kind allows one, then digits.
    struct Whole {
        enum State { Missing, Read, TooLong } state = Missing;
        bool negative = false;
        int64_t magnitude = 0;  // of at most kEntryDigits digits
    };
    Whole whole(bool signAllowed) {
        Whole out;
        if (signAllowed) out.negative = take('-');
        const size_t start = at_;
        int significant = 0;
        for (; at_ < line_.size() && isDigit(line_[at_]); ++at_) {
            const int digit = line_[at_] - '0';
            if (significant == 0 && digit == 0) continue;  // a leading zero
            if (++significant > kEntryDigits) {
                out.state = Whole::TooLong;
                return out;
            }
            out.magnitude = out.magnitude * 10 + digit;
        }
        if (at_ > start) out.state = Whole::Read;
        return out;
    }

private:
    std::string_view line_;
    size_t at_ = 0;
};

using Whole = LineReader::Whole;

PasteLine tooLarge() {
    PasteLine out;
    out.kind = PasteLine::TooLarge;
    return out;
}

// What a fraction's numerator or denominator may be: its decimal text at
// most ten characters, a minus counted (-2147483647 is too large), and
// within the 32 bits of an entry (4294967295 has ten characters).
bool fitsFraction(const Whole& x) {
    return x.magnitude <= INT32_MAX && Str(x.negative ? -x.magnitude : x.magnitude).size() <= 10;
}

// numerator "/" denominator, each with a sign of its own (3/-4 is -3/4).
PasteLine fractionLine(std::string_view line) {
    PasteLine out;
    LineReader r(line);
    r.skipBlanks();
    const Whole n = r.whole(true);
    if (n.state == Whole::TooLong) return tooLarge();
    r.skipBlanks();
    if (n.state == Whole::Missing || !r.take('/')) return out;
    r.skipBlanks();
    const Whole d = r.whole(true);
    if (d.state == Whole::TooLong) return tooLarge();
    if (d.state == Whole::Missing || !r.atEndOfNumber(true)) return out;
    if (!fitsFraction(n) || !fitsFraction(d)) return tooLarge();
    if (n.magnitude == 0 || d.magnitude == 0) return out;  // skipped silently
    out.kind = PasteLine::FractionLine;
    out.numerator = static_cast<int32_t>(n.magnitude);
    out.denominator = static_cast<int32_t>(d.magnitude);
    out.negative = n.negative != d.negative;
    return out;
}

// An optional "-", the integer part's digits, ".", the non-repeating digits,
// and "<" + the repeating digits + ">" when there are any. The minus and the
// digits count toward the decimal's 40 characters.
PasteLine decimalLine(std::string_view line) {
    PasteLine out;
    LineReader r(line);
    r.skipBlanks();
    int64_t budget = kDecimalChars;
    const size_t integerStart = r.at();
    if (r.take('-')) --budget;
    const size_t digitsStart = r.at();
    if (!r.takeDigits(budget)) return tooLarge();
    if (r.at() == digitsStart) return out;  // ".5" or "-.5": no integer part
    const size_t point = r.at();
    if (!r.take('.')) return out;
    if (!r.takeDigits(budget)) return tooLarge();
    const size_t nonRepeatingEnd = r.at();
    size_t repeatingStart = nonRepeatingEnd, repeatingEnd = nonRepeatingEnd;
    if (r.take('<')) {
        repeatingStart = r.at();
        if (!r.takeDigits(budget)) return tooLarge();
        repeatingEnd = r.at();
        if (repeatingEnd == repeatingStart || !r.take('>')) return out;
    }
    if (!r.atEndOfNumber(false)) return out;  // "0.5.5", "0.1<6>3", "1.5e3", "1.5 / 2", "0. 25"
    out.kind = PasteLine::DecimalLine;
    // The integer part as the program writes it, without leading zeros
    // ("00.5" is the entry 0.5); its minus stays, also before a 0, where it
    // signs the whole decimal ("-0.5").
    const std::string_view digits = line.substr(digitsStart, point - digitsStart);
    out.integerPart = line.substr(integerStart, digitsStart - integerStart);
    out.integerPart += digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    out.nonRepeating = line.substr(point + 1, nonRepeatingEnd - point - 1);
    out.repeating = line.substr(repeatingStart, repeatingEnd - repeatingStart);
    return out;
}

// A whole part or term as the entry text holds it: its sign and digits,
// without the leading zeros, so that what an entry keeps of a line stays
// within some 160 characters (13 numbers) however long the line. A whole
// part -0 is written 0, which its value is ([-0; 2] is 0 + 1/2).
void appendNumber(std::string& text, const Whole& x) {
    if (x.negative && x.magnitude != 0) text += '-';
    text += std::to_string(x.magnitude);
}

// "[" whole part ";" terms separated by "," "]", the brackets optional
// together; then, after a "]", nothing or a blank and further text. A
// bracketed whole part needs no ";" ("[2]", as the main window writes a
// whole number). A "-" alone before the "[" ("-[1; 2]", as the main window
// writes -3/2) negates the whole continued fraction; one inside ("[-2; 2]")
// is the whole part's own. Anything else before the bracket ("cf[3; 7, 16]",
// "Continued Fraction = [3; 7, 16]", "--[1; 2]", "- [1; 2]" as a list's item
// is written) makes the line one of no known form. The entry text is
// written as the program writes a continued fraction ("3; 7, 16"), without
// the blanks of the line: a line of a million blanks between two terms is
// an entry of a few characters.
PasteLine continuedFractionLine(std::string_view line) {
    PasteLine out;
    LineReader r(line);
    r.skipBlanks();
    bool negated = false;
    if (const size_t sign = r.at(); r.take('-')) {
        negated = r.sees('[');
        if (!negated) r.moveTo(sign);  // the whole part's sign: "-3; 2"
    }
    const bool bracketed = r.take('[');
    r.skipBlanks();
    const Whole whole = r.whole(true);
    if (whole.state == Whole::TooLong) return tooLarge();
    if (whole.state == Whole::Missing) return out;
    std::string text;
    appendNumber(text, whole);
    r.skipBlanks();
    // A whole part or term beyond 32 bits is too large, as on the
    // continued-fraction sheet, unless a term 0 makes the line one of no
    // known form (it has no value).
    bool beyond32Bits = whole.magnitude > (whole.negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX});
    if (r.take(';')) {
        // "[3;]" is its whole part alone; "[3; ]" and "[3; 7,]" have a term
        // that is no number.
        if (!(bracketed ? r.sees(']') : r.atEnd())) {
            for (int64_t terms = 1;; ++terms) {
                if (terms > kContinuedFractionTerms) return tooLarge();
                r.skipBlanks();
                const Whole term = r.whole(false);
                if (term.state == Whole::TooLong) return tooLarge();
                if (term.state == Whole::Missing || term.magnitude == 0) return out;
                beyond32Bits = beyond32Bits || term.magnitude > INT32_MAX;
                text += terms == 1 ? "; " : ", ";
                appendNumber(text, term);
                r.skipBlanks();
                if (!r.take(',')) break;
            }
        }
    } else if (!bracketed) {
        return out;  // a whole number alone is no continued fraction
    }
    // Without brackets nothing may follow the last term but blanks: "3; 7 8"
    // shows no one continued fraction.
    if (bracketed ? !(r.take(']') && r.atEndOfNumber(false)) : !r.atEnd()) return out;
    if (beyond32Bits) return tooLarge();
    out.kind = PasteLine::ContinuedFractionLine;
    out.text = negated ? "-[" + text + "]" : std::move(text);
    return out;
}

// The kind of a line's first number: a "[", or "-[", begins a continued
// fraction; otherwise a sign and digits, then "." for a decimal, or blanks
// and "/" for a fraction or ";" for a continued fraction. What follows that
// number is the kind's own reading to judge (see showsNumberAlone), and
// none of it tells the kind: "0.25 is 1/4" is a decimal and "[3; 7, 15, 1]
// is near pi." a continued fraction.
enum class FirstNumber { None, Fraction, Decimal, ContinuedFraction };

FirstNumber firstNumberKind(std::string_view line) {
    LineReader r(line);
    r.skipBlanks();
    if (r.take('-')) {
        if (!r.skipDigits()) return r.sees('[') ? FirstNumber::ContinuedFraction : FirstNumber::None;
    } else {
        if (r.sees('[')) return FirstNumber::ContinuedFraction;
        if (!r.skipDigits()) return FirstNumber::None;
    }
    if (r.sees('.')) return FirstNumber::Decimal;
    r.skipBlanks();
    if (r.sees('/')) return FirstNumber::Fraction;
    if (r.sees(';')) return FirstNumber::ContinuedFraction;
    return FirstNumber::None;
}

}  // namespace

bool PastedLines::next(std::string_view& line) {
    // Each line end is found by a search of its own kind (a long line costs
    // one pass), the next of each kind kept until it is passed.
    if (start_ >= text_.size()) return false;
    if (nextCR_ != std::string_view::npos && nextCR_ < start_) nextCR_ = text_.find('\r', start_);
    if (nextLF_ != std::string_view::npos && nextLF_ < start_) nextLF_ = text_.find('\n', start_);
    const size_t end = std::min(nextCR_, nextLF_);
    if (end == std::string_view::npos) {
        line = text_.substr(start_);
        start_ = text_.size();
        return true;
    }
    line = text_.substr(start_, end - start_);
    start_ = end + 1;
    if (text_[end] == '\r' && start_ < text_.size() && text_[start_] == '\n') ++start_;
    return true;
}

size_t PastedLines::count() const {
    PastedLines lines(text_);
    size_t n = 0;
    for (std::string_view line; lines.next(line);) ++n;
    return n;
}

std::vector<std::string> splitPastedLines(const std::string& text) {
    std::vector<std::string> out;
    PastedLines lines(text);
    for (std::string_view line; lines.next(line);) out.emplace_back(line);
    return out;
}

PasteLine classifyPastedLine(std::string_view line) {
    switch (firstNumberKind(line)) {
        case FirstNumber::Fraction:
            return fractionLine(line);
        case FirstNumber::Decimal:
            return decimalLine(line);
        case FirstNumber::ContinuedFraction:
            return continuedFractionLine(line);
        case FirstNumber::None:
            break;
    }
    return {};
}

std::string quotedLine(std::string_view line) {
    constexpr int64_t kQuoted = 80;
    // Only the start of a long line is counted: Len would read it all.
    if (line.size() <= static_cast<size_t>(kQuoted)) return std::string(line);
    const std::string start = Left(line.substr(0, 4 * kQuoted), kQuoted);
    return start.size() == line.size() ? start : start + "\u2026";
}

namespace {
// "1 pasted line", "9 pasted lines".
std::string counted(size_t n, const char* one, const char* many) { return std::to_string(n) + (n == 1 ? one : many); }
}  // namespace

void PasteReport::count(const std::string& message, bool entered) {
    for (Kind& kind : kinds_) {
        if (kind.message == message && kind.entered == entered) {
            ++kind.count;
            return;
        }
    }
    kinds_.push_back({message, entered, 1});
}

void PasteReport::list(List& to, const std::string& line) {
    if (listed_ == kListed) {
        ++to.more;
        return;
    }
    ++listed_;
    to.lines += line + "\r";
}

void PasteReport::notEntered(const std::string& message, const std::string& explanation) {
    if (gathered_++ == 0) first_ = {message, explanation};
    count(message, false);
    list(notEntered_, explanation);
}

void PasteReport::notFactored(const std::string& message, const std::string& explanation, const std::string& entry,
                              bool newEntry) {
    if (gathered_++ == 0) first_ = {message, explanation};
    if (!newEntry) return;
    count(message, true);
    list(notFactored_, quotedLine(entry));
}

void PasteReport::stopped(const std::string& what, size_t line, size_t lines) {
    stop_ = Stop{false, what, line, lines};
}

void PasteReport::stoppedShortOfMemory(size_t line, size_t lines, const std::string& makeRoom, size_t shorterFits) {
    stop_ = Stop{true, makeRoom, line, lines, shorterFits};
}

std::pair<std::string, std::string> PasteReport::message() const {
    if (gathered_ <= 1 && !stop_) return first_;
    // A line per kind of message: the lines not entered first, then the
    // entries not factored.
    std::string text;
    for (const bool entered : {false, true}) {
        for (const Kind& kind : kinds_) {
            if (kind.entered != entered) continue;
            // "numbers too big for program to factor." leads its line without its point.
            std::string heading = kind.message;
            if (!heading.empty() && heading.back() == '.') heading.pop_back();
            text += (text.empty() ? "" : "\r") + heading + ": " +
                    (entered ? counted(kind.count, " pasted entry", " pasted entries") + " not factored."
                             : counted(kind.count, " pasted line", " pasted lines") + " not entered.");
        }
    }
    std::string explanation;
    auto add = [&explanation](const char* heading, const List& list, const char* moreOne, const char* moreMany) {
        if (list.lines.empty() && list.more == 0) return;
        if (!explanation.empty()) explanation += "\r";  // an empty line between the two
        explanation += heading;
        explanation += "\r";
        explanation += list.lines;
        if (list.more != 0) explanation += "and " + counted(list.more, moreOne, moreMany) + ".\r";
    };
    add("Not entered:", notEntered_, " more line", " more lines");
    add("Not factored:", notFactored_, " more entry", " more entries");
    if (!explanation.empty()) explanation.pop_back();  // no empty line at the end
    if (stop_) {
        // The error leads, as the program tells any error that stops an action.
        const char* after = stop_->line == 1 ? "; no line was entered." : "; the lines after it were not read.";
        std::string where = stop_->line == 0 ? "before it read its lines."
                                             : "at line " + std::to_string(stop_->line) + " of " +
                                                   std::to_string(stop_->lines) + after;
        // About as many as would go in, said no higher: two figures kept.
        if (size_t about = stop_->shorterFits; about > 0) {
            size_t scale = 1;
            while (about >= 100) {
                about /= 10;
                scale *= 10;
            }
            where += " A paste of about " + counted(about * scale, " line", " lines") + " would go in.";
        }
        const bool memory = stop_->shortOfMemory;
        text = (memory ? "Not enough memory to go on: the paste stopped " : "An unexpected error stopped the paste ") +
               where + (text.empty() ? "" : "\r" + text);
        explanation = stop_->what + (explanation.empty() ? "" : "\r\r" + explanation);
    }
    return {text, explanation};
}
