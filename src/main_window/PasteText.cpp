#include "PasteText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "TextFunctions.h"

namespace {

bool isOptionalMinusDigits(const std::string& text) {
    if (!text.empty() && text[0] == '-') return isDigits(std::string_view(text).substr(1));
    return isDigits(text);
}

// A line's size is judged early, from its first characters: a number that an
// entry can take is written with far fewer than kNumberChars characters, and
// a decimal has at most 40 digits, so a line of a million digits costs about
// what one of a hundred does (one search for its separator, no more).
constexpr size_t kNumberChars = 64;
constexpr int64_t kDecimalDigits = 40;

// Val of the number at the start of text, read from at most kNumberChars of
// its characters after its blanks, its sign and its leading zeros. A number
// cut there is still far beyond every limit that is tested on it.
double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && text[i] == '-') {
        number += '-';
        ++i;
    }
    const size_t zeros = i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i > zeros) number += '0';
    number.append(text.substr(i, kNumberChars));
    return Val(number);
}

PasteLine fractionLine(std::string_view line, size_t slash) {
    PasteLine out;
    // Each field is read as a number (which ends at the next "/"); a field
    // that is no whole number within 64 bits cannot stand for an entry and is
    // reported with the size test.
    double nv = leadingNumber(line);
    double dv = leadingNumber(line.substr(slash + 1));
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

// integer part "." non-repeating digits, then "<" repeating digits (its ">"
// left out) when there is a "<"; a further "." (or "<") ends the line's use.
PasteLine decimalLine(std::string_view line) {
    PasteLine out;
    // Only an optional "-" with digits before the point, and digits after it,
    // make a decimal; anything else ("Hello world.", "0.<x>", a cut continued
    // fraction ending in "...]") is a line of no known form. The characters
    // are read one by one up to the 41st digit: beyond it the line is too
    // large whatever follows.
    enum Part { Integer, NonRepeating, Repeating } part = Integer;
    std::string groups[3];
    int64_t count = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (part == Integer) {
            if (c == '.') {
                part = NonRepeating;
                continue;
            }
            if (!(c == '-' && i == 0) && !(c >= '0' && c <= '9')) return out;
        } else {
            if (c == '.') break;
            if (c == '<') {
                if (part == Repeating) break;
                part = Repeating;
                continue;
            }
            if (c == '>' && part == Repeating) continue;
            if (c < '0' || c > '9') return out;
        }
        groups[part] += c;
        if (++count > kDecimalDigits) {
            out.kind = PasteLine::TooLarge;
            return out;
        }
    }
    if (!isOptionalMinusDigits(groups[Integer])) return out;
    out.kind = PasteLine::DecimalLine;
    out.integerPart = groups[Integer];
    out.nonRepeating = groups[NonRepeating];
    out.repeating = groups[Repeating];
    return out;
}

// A "-" with nothing but blanks around it.
bool isSignAlone(std::string_view text) {
    const size_t sign = text.find_first_not_of(" \t");
    return sign != std::string_view::npos && text[sign] == '-' &&
           text.find_first_not_of(" \t", sign + 1) == std::string_view::npos;
}

PasteLine continuedFractionLine(std::string_view line, size_t semicolon) {
    PasteLine out;
    // The terms lie between the first ";" and the next; more than 12 of them
    // is too large, told from the commas alone (brackets are no part of it).
    const size_t termsEnd = line.find(';', semicolon + 1);
    const std::string_view terms = line.substr(semicolon + 1, termsEnd == std::string_view::npos ? std::string_view::npos
                                                                                                : termsEnd - semicolon - 1);
    int64_t commas = 0;
    for (size_t at = terms.find(','); at != std::string_view::npos; at = terms.find(',', at + 1)) {
        if (++commas >= 12) {
            out.kind = PasteLine::TooLarge;
            return out;
        }
    }
    // A sign before the bracket ("-[1; 2]", as the main window writes -3/2)
    // negates the whole continued fraction; a sign inside ("[-2; 2]") stays
    // the whole part's own.
    const size_t bracket = line.find('[');
    const bool negated = bracket < semicolon && isSignAlone(line.substr(0, bracket));
    std::string s = ReplaceAll(ReplaceAll(negated ? line.substr(bracket + 1) : line, "[", ""), "]", "");
    std::string termsText = NthField(s, ";", 2);
    int64_t count = termsText.empty() ? 0 : commas + 1;
    // Every term must be a whole number of at least 1: a term that reads 0
    // or below makes the line one of no known form, whatever the others are.
    // (Checking each term replaces the product of the terms, which could
    // overflow.) A term or whole part beyond the 32-bit limit is too large.
    bool tooLarge = !tryToInt32(leadingNumber(s));
    for (int64_t k = 1; k <= count; ++k) {
        const double term = leadingNumber(NthField(termsText, ",", k));
        if (term < 1) return out;
        if (!tryToInt32(term)) tooLarge = true;
    }
    if (tooLarge) {
        out.kind = PasteLine::TooLarge;
        return out;
    }
    out.kind = PasteLine::ContinuedFractionLine;
    out.text = negated ? "-[" + s + "]" : s;
    return out;
}

}  // namespace

std::vector<std::string> splitPastedLines(const std::string& text) {
    // Each line end is found by a search of its own kind (a long line costs
    // one pass), the next of each kind kept until it is passed.
    std::vector<std::string> lines;
    const std::string_view view(text);
    size_t start = 0;
    size_t nextCR = view.find('\r');
    size_t nextLF = view.find('\n');
    while (start < view.size()) {
        if (nextCR != std::string_view::npos && nextCR < start) nextCR = view.find('\r', start);
        if (nextLF != std::string_view::npos && nextLF < start) nextLF = view.find('\n', start);
        const size_t end = std::min(nextCR, nextLF);
        if (end == std::string_view::npos) {
            lines.emplace_back(view.substr(start));
            break;
        }
        lines.emplace_back(view.substr(start, end - start));
        start = end + 1;
        if (view[end] == '\r' && start < view.size() && view[start] == '\n') ++start;
    }
    return lines;
}

PasteLine classifyPastedLine(const std::string& line) {
    const std::string_view view(line);
    if (size_t slash = view.find('/'); slash != std::string_view::npos) return fractionLine(view, slash);
    if (view.find('.') != std::string_view::npos) return decimalLine(view);
    if (size_t semicolon = view.find(';'); semicolon != std::string_view::npos)
        return continuedFractionLine(view, semicolon);
    return {};
}

std::string quotedLine(const std::string& line) {
    constexpr int64_t kQuoted = 80;
    // Only the start of a long line is counted: Len would read it all.
    if (line.size() <= static_cast<size_t>(kQuoted)) return line;
    const std::string start = Left(std::string_view(line).substr(0, 4 * kQuoted), kQuoted);
    return start.size() == line.size() ? line : start + "\u2026";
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

void PasteReport::stoppedShortOfMemory(size_t line, size_t lines) { stop_ = Stop{true, {}, line, lines}; }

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
        const std::string where =
            stop_->line == 0 ? "before it read its lines."
                             : "at line " + std::to_string(stop_->line) + " of " + std::to_string(stop_->lines) +
                                   "; the lines after it were not read.";
        const bool memory = stop_->shortOfMemory;
        text = (memory ? "Not enough memory to go on: the paste stopped " : "An unexpected error stopped the paste ") +
               where + (text.empty() ? "" : "\r" + text);
        explanation = (memory ? kMakeRoomForEntries : stop_->what) + (explanation.empty() ? "" : "\r\r" + explanation);
    }
    return {text, explanation};
}
