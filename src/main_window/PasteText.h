// Reading pasted text back into entries: lines in the forms Copy Input
// writes (a/b or -a/b, i.f<r>, [a; b, c]), a negative continued fraction as
// the main window writes it (-[a; b, c]), and any of them followed by a
// blank and words or a restatement, as the first line of an entry's text
// block is ("-6/4 = -1 - 1/2 (GCD = 2)", "0.1<6> = 1/6"). A line enters the
// value it shows or nothing: its number counts only where words, a
// restatement or nothing follow it. Anything else after it, whatever sign or
// symbol ("1/2 + 1/3 = 5/6", "1.5 / 2", "0.5 – 0.25", "1/2 % 3"), may show
// another value, and the line enters nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lines of pasted text, one at a time: a carriage return, a line feed
// and CR-LF alike end a line, so text from any program keeps its lines; an
// empty last line is dropped. Read in place, so that a paste takes no
// memory in proportion to its text beyond the text itself.
class PastedLines {
public:
    explicit PastedLines(std::string_view text)
        : text_(text), nextCR_(text.find('\r')), nextLF_(text.find('\n')) {}
    // How many lines there are (one pass over the text).
    size_t count() const;
    // The next line, or false after the last.
    bool next(std::string_view& line);

private:
    std::string_view text_;
    size_t start_ = 0;
    size_t nextCR_, nextLF_;  // the next line ends found, each of its kind
};

// All the lines at once.
std::vector<std::string> splitPastedLines(const std::string& text);

struct PasteLine {
    enum Kind { Skip, TooLarge, FractionLine, DecimalLine, ContinuedFractionLine };
    Kind kind = Skip;
    // FractionLine: magnitudes and sign.
    int32_t numerator = 0;
    int32_t denominator = 0;
    bool negative = false;
    // DecimalLine: integer part (its sign and digits without leading zeros,
    // "-0" for "-000"), non-repeating and repeating digits.
    std::string integerPart, nonRepeating, repeating;
    // ContinuedFractionLine: the entry text, without brackets ("-2; 2" for
    // [-2; 2]), or "-[a; b, c]" for a line with a sign before its bracket;
    // written as the program writes it, its numbers alone, whatever blanks
    // and leading zeros stood in the line.
    std::string text;
};

// What one pasted line asks for, told by its first number. TooLarge means:
// report "input too large for program" with the line as the explanation;
// Skip: ignore it silently (a line of no known form, such as "1 + 1/2",
// "cf[3; 7, 16]", "1/2/3" or "1/2 / 3", or one with a zero numerator,
// denominator or term). A number's size is told from its start: a million
// digits are read no further than forty.
PasteLine classifyPastedLine(std::string_view line);

inline const char* kInputTooLarge = "input too large for program";

// A line as a message quotes it: at most its first 80 characters, followed
// by "…" when it is longer.
std::string quotedLine(std::string_view line);

// The messages a paste would have shown line by line, gathered so that the
// user is told once, when it ends.
class PasteReport {
public:
    // A line that was not entered, with its message and explanation.
    void notEntered(const std::string& message, const std::string& explanation);
    // A message about an entry that was made all the same (a number of it too
    // big to factor). An entry counts once however many messages it brings:
    // newEntry tells the first of them.
    void notFactored(const std::string& message, const std::string& explanation, const std::string& entry,
                     bool newEntry);
    // An error (what) stopped the paste at its line `line` of `lines` (0:
    // before it read its lines): what was gathered till then is still told,
    // after the error.
    void stopped(const std::string& what, size_t line, size_t lines);
    // The same for a paste stopped short of memory, while some was left;
    // makeRoom says what can make room. Stopped at its first line, it tells
    // that no line was entered, and where shorterFits is not 0, that a
    // paste of about that many lines would go in.
    void stoppedShortOfMemory(size_t line, size_t lines, const std::string& makeRoom, size_t shorterFits = 0);
    bool empty() const { return gathered_ == 0 && !stop_; }
    // What to show: the only message gathered as it was, or one message
    // with a line per kind of message ("input too large for program: 9
    // pasted lines not entered.") and, as its explanation, the lines not
    // entered and the entries not factored, one a line; a paste that an
    // error stopped says so first, in its message and its explanation.
    // Only the first kListed of them are listed: what a paste gathers, and
    // the text the message's box holds, stays within about a megabyte
    // however large the pasted text (each line is quoted by at most its
    // first 80 characters), so a clipboard of millions of refused lines is
    // not copied whole into the report and the box. A list cut short ends
    // with how many more there are.
    std::pair<std::string, std::string> message() const;
    static constexpr size_t kListed = 10000;

private:
    struct List {
        std::string lines;  // each ended by a carriage return
        size_t more = 0;    // not listed
    };
    void list(List& to, const std::string& line);
    struct Kind {
        std::string message;
        bool entered;
        size_t count;
    };
    void count(const std::string& message, bool entered);
    size_t gathered_ = 0;
    std::pair<std::string, std::string> first_;
    struct Stop {
        bool shortOfMemory;
        std::string what;  // the error's own words, or what makes room when memory ran short
        size_t line, lines;
        size_t shorterFits = 0;  // lines of a paste that would go in
    };
    std::optional<Stop> stop_;
    std::vector<Kind> kinds_;  // in order of their first message
    List notEntered_, notFactored_;
    size_t listed_ = 0;  // in both
};
