#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Analysis.h"
#include "BigNumber.h"
#include "PasteText.h"
#include "TextFunctions.h"
#include "Window1State.h"

TEST(PasteText, LinesSplitAtAnyLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitPastedLines("1/2\r1/3\r"), (V{"1/2", "1/3"}));
    EXPECT_EQ(splitPastedLines("1/2\n1/3\n"), (V{"1/2", "1/3"}));
    EXPECT_EQ(splitPastedLines("1/2\r\n1/3\r\n"), (V{"1/2", "1/3"}));
    EXPECT_EQ(splitPastedLines("1/2\r\r1/3"), (V{"1/2", "", "1/3"}));
    EXPECT_EQ(splitPastedLines(""), V{});
}

TEST(PasteText, LinesFarBeyondTheLimitsAreToldByTheirStart) {
    using K = PasteLine::Kind;
    const std::string million(1000000, '7');
    std::string thirteenTerms;
    while (thirteenTerms.size() < 1000000) thirteenTerms += ", 2";
    struct Case { const char* what; std::string line; K kind; };
    const Case cases[] = {
        {"a numerator of a million digits", million + "/3", K::TooLarge},
        {"a negative one", "-" + million + "/3", K::TooLarge},
        {"a denominator of a million digits", "1/" + million, K::TooLarge},
        {"a decimal of a million digits", "0." + million, K::TooLarge},
        {"a repeating block of a million digits", "0.1<" + million + ">", K::TooLarge},
        {"an integer part of a million digits", million + ".5", K::TooLarge},
        {"41 digits and then no digit", "0." + std::string(40, '1') + "x", K::TooLarge},
        {"a continued fraction of a million characters of terms", "[1; 2" + thirteenTerms + "]", K::TooLarge},
        {"one huge term", "[1; 2, " + million + "]", K::TooLarge},
        {"a decimal of a thousand digits before a slash", "1." + std::string(1000, '0') + "/2", K::TooLarge},
        // Not too large: numbers that read small, a long line of words.
        {"leading zeros", std::string(1000, '0') + "3/4", K::FractionLine},
        {"a paragraph", std::string(1000000, 'a') + ".", K::Skip},
        {"a decimal with a letter before its 41st digit", "0." + std::string(39, '1') + "x" + million, K::Skip},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyPastedLine(c.line).kind, c.kind) << c.what;
    }
}

TEST(PasteText, AQuotedLineIsCutAfterEightyCharacters) {
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\u00e9";
    struct Case { std::string line; std::string quoted; };
    const Case cases[] = {
        {"", ""},
        {"12345678901/2", "12345678901/2"},
        {std::string(80, '1'), std::string(80, '1')},
        {std::string(81, '1'), std::string(80, '1') + "\u2026"},
        {std::string(1000000, '7') + "/3", std::string(80, '7') + "\u2026"},
        {accents.substr(0, 160), accents.substr(0, 160)},  // 80 characters in 160 bytes
        {accents, accents.substr(0, 160) + "\u2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quotedLine(c.line), c.quoted) << c.line.substr(0, 20);
    }
}

namespace {

// What one entry puts on the screen and the clipboard, made by the program's
// own code: the lines of its text block, its list row's cells and Copy
// Input's line.
struct Shown {
    std::vector<std::string> block;
    ListCells cells;
    std::string copied;
    // The block's line that begins with start.
    std::string line(const std::string& start) const {
        for (const std::string& l : block)
            if (l.rfind(start, 0) == 0) return l;
        ADD_FAILURE() << "no line " << start;
        return {};
    }
    // What follows label on that line ("-[1; 2]" after "Continued Fraction = ").
    std::string after(const std::string& label) const { return line(label).substr(label.size()); }
    // What the block's first line shows before " = " ("cf[3; 7, 15, 1]").
    std::string entry() const { return block[0].substr(0, block[0].find(" = ")); }
};

Shown shown(const std::function<void(Window1State&)>& enter) {
    Window1State w;
    enter(w);
    Shown s;
    const std::string block = w.outputBlocks().back();
    for (int64_t k = 1; k <= CountFields(block, "\r"); ++k) s.block.push_back(NthField(block, "\r", k));
    s.cells = listCells(*w.f);
    s.copied = *w.copyInputText(true, {});
    s.copied.pop_back();  // its carriage return
    return s;
}

// Tells what pasting one line did: "skipped", "too large" or the value
// entered, reduced, as "-3/2" (a whole number without "/1"); an entry whose
// numbers are too big to factor is entered all the same.
class PastingWindow : public Window1State {
public:
    std::string paste(const std::string& line) {
        importText(line + "\r");
        const bool notFactored =
            messages_.size() == 1 && messages_[0].first.rfind("numbers too big for program to factor", 0) == 0;
        if (entryCount() == 1 && (messages_.empty() || notFactored)) {
            const std::string n = Str(f->signedNumerator());
            return f->denominator() == 1 ? n : n + "/" + Str(f->denominator());
        }
        if (entryCount() == 0 && messages_.empty()) return "skipped";
        if (entryCount() == 0 && messages_ == Messages{{kInputTooLarge, quotedLine(line)}}) return "too large";
        return "entered " + std::to_string(entryCount()) + " with " + std::to_string(messages_.size()) + " messages";
    }

protected:
    void message(const std::string& m, const std::string& e) override { messages_.emplace_back(m, e); }

private:
    using Messages = std::vector<std::pair<std::string, std::string>>;
    Messages messages_;
};

}  // namespace

// Every line enters the value it shows, or nothing: the lines the main window
// writes (its text block, its list's cells, Copy Input) among them.
TEST(PasteText, ALineEntersTheValueItShowsOrNothing) {
    mpSetOutputPrecision(100);
    mpSetPrecision(400);
    const Shown minusSixFourths = shown([](Window1State& w) { w.fractionInput(6, 4, true); });
    const Shown sevenThirds = shown([](Window1State& w) { w.fractionInput(7, 3, false); });
    const Shown oneThird = shown([](Window1State& w) { w.fractionInput(1, 3, false); });
    const Shown threeHalves = shown([](Window1State& w) { w.fractionInput(3, 2, false); });
    const Shown tenDigits = shown([](Window1State& w) { w.fractionInput(2147483647, 1, true); });
    const Shown approximate = shown([](Window1State& w) { w.fractionInput(1, 113, false); });  // a period of 112
    const Shown twentyTwoSevenths = shown([](Window1State& w) { w.decimalInput("3", "", "142857"); });
    const Shown oneSixth = shown([](Window1State& w) { w.decimalInput("0", "1", "6"); });
    const Shown minusOneAndAHalf = shown([](Window1State& w) { w.decimalInput("-1", "5", ""); });
    const Shown minusOneSixth = shown([](Window1State& w) { w.decimalInput("-0", "1", "6"); });
    const Shown nearPi = shown([](Window1State& w) { w.continiuedFractionInput("3; 7, 15, 1"); });
    const Shown minusTwoAndAHalf = shown([](Window1State& w) { w.continiuedFractionInput("-2; 2"); });
    const Shown minusTwoSevenths = shown([](Window1State& w) { w.continiuedFractionInput("-[0; 3, 2]"); });
    const Shown two = shown([](Window1State& w) { w.fractionInput(2, 1, false); });
    const Shown minusTwo = shown([](Window1State& w) { w.fractionInput(2, 1, true); });
    std::string sixtyOnes = "1; 1";
    for (int k = 1; k < 60; ++k) sixtyOnes += ", 1";
    const Shown cut = shown([&](Window1State& w) { w.continiuedFractionInput(sixtyOnes); });

    struct Row {
        std::string line;
        std::string enters;
    };
    const Row rows[] = {
        // The text view's lines: an entry's first line enters its entry, which
        // leads it; the words after it are not read.
        {minusSixFourths.block[0], "-3/2"},  // -6/4 = -1 - 1/2 (GCD = 2)
        {sevenThirds.block[0], "7/3"},       // 7/3 = 2 + 1/3 (GCD = 1)
        {oneThird.block[0], "1/3"},          // 1/3 is reduced.
        {tenDigits.block[0], "too large"},   // -2147483647/1 = -2147483647 - 0/1 (GCD = 1)
        {twentyTwoSevenths.block[0], "22/7"},     // 3.<142857> = 3 + 1/7
        {oneSixth.block[0], "1/6"},               // 0.1<6> = 1/6
        {minusOneAndAHalf.block[0], "-3/2"},      // -1.5 = -1 - 1/2
        {minusOneSixth.block[0], "-1/6"},         // -0.1<6> = -1/6
        {nearPi.block[0], "skipped"},             // cf[3; 7, 15, 1] = 3 + 16/113
        {nearPi.entry(), "skipped"},              // cf[3; 7, 15, 1]
        {minusTwoAndAHalf.entry(), "skipped"},    // cf[-2; 2]
        {minusTwoSevenths.entry(), "skipped"},    // cf-[0; 3, 2]
        {minusSixFourths.line("Decimal = "), "skipped"},
        {approximate.line("Decimal too large"), "skipped"},
        {approximate.block[2], "too large"},  // the approximate value, 100 digits and "..."
        {nearPi.line("Continued Fraction = "), "skipped"},           // Continued Fraction = [3; 7, 16]
        {minusSixFourths.line("Continued Fraction = "), "skipped"},  // Continued Fraction = -[1; 2]
        {nearPi.after("Continued Fraction = "), "355/113"},
        {minusSixFourths.after("Continued Fraction = "), "-3/2"},  // -[1; 2]
        {two.line("Continued Fraction = "), "skipped"},             // Continued Fraction = [2]
        {two.after("Continued Fraction = "), "2"},                  // [2]
        {minusTwo.after("Continued Fraction = "), "-2"},            // -[2]
        {cut.line("CF too long"), "skipped"},
        {cut.line("Continued Fraction = "), "skipped"},  // ends "...]"
        {cut.after("Continued Fraction = "), "too large"},  // its 13th term is read before the "..."
        {minusSixFourths.line("Reduced Factors:"), "skipped"},
        {minusSixFourths.line("GCD:: "), "skipped"},
        {nearPi.line("Above: "), "skipped"},
        // The list's cells.
        {threeHalves.cells.fraction, "skipped"},      // 1 + 1/2
        {oneThird.cells.fraction, "skipped"},         // 0 + 1/3
        {minusSixFourths.cells.fraction, "skipped"},  // -(1 + 1/2)
        {minusSixFourths.cells.decimal, "-3/2"},      // -1.5
        {twentyTwoSevenths.cells.decimal, "22/7"},    // 3.<142857>
        {sevenThirds.cells.decimal, "7/3"},           // 2.<3>
        {approximate.cells.decimal, "too large"},
        {nearPi.cells.cf, "skipped"},           // cf[3; 7, 16]
        {minusSixFourths.cells.cf, "skipped"},  // cf-[1; 2]
        {cut.cells.cf, "skipped"},
        // Copy Input's lines.
        {minusSixFourths.copied, "-3/2"},      // -6/4
        {tenDigits.copied, "too large"},       // -2147483647/1: the minus counts
        {twentyTwoSevenths.copied, "22/7"},    // 3.<142857>
        {oneSixth.copied, "1/6"},              // 0.1<6>
        {minusOneAndAHalf.copied, "-3/2"},     // -1.5
        {nearPi.copied, "355/113"},            // [3; 7, 15, 1]
        {minusTwoAndAHalf.copied, "-3/2"},     // [-2; 2]
        {minusTwoSevenths.copied, "-2/7"},     // -[0; 3, 2]
        {cut.copied, "too large"},             // [1; 1, ... (60 terms)]
        // Parts of the window's lines, and lines typed elsewhere.
        {"-1 - 1/2", "skipped"},
        {"2 3/4", "skipped"},
        {"1/2/3", "skipped"},
        {"0.5.5", "skipped"},
        {"--[1; 2]", "skipped"},
        {"3/4", "3/4"},
        {"-3/4", "-3/4"},
        {" 3 / 4 ", "3/4"},
        {"3/-4", "-3/4"},
        {"-3/-4", "3/4"},
        {"0003/4", "3/4"},
        {"3/4 is 0.75", "3/4"},  // a blank, then words that are not read
        {"3/4\t(three quarters)", "3/4"},
        // No-break spaces are blanks, as web pages put them after a number.
        {"0.25\u00A0is a quarter", "1/4"},
        {"3\u202F/\u202F4 (three quarters)", "3/4"},
        {"[3;\u20077]", "22/7"},
        {"\u00A0-1.5", "-3/2"},
        {"22/7\u00A0\u2248 3.142857", "22/7"},
        // After the number and a blank: the line's end, words, a restatement,
        // words in brackets, a dash before words, or an ellipsis after a
        // fraction. Anything else may show another value.
        {"1/2 3", "skipped"},
        {"1.5 / 2", "skipped"},
        {"1/2 / 3", "skipped"},
        {"3/4 /5", "skipped"},
        {"0.1 <6> = 1/6", "skipped"},
        {"0. 25", "skipped"},
        {"0.\t25", "skipped"},
        {"1/2 + 1/3 = 5/6", "skipped"},
        {"2/3 * 3", "skipped"},
        {"0.5 - 0.25", "skipped"},
        {"1/2 \u2212 1/3", "skipped"},  // a typeset minus
        {"[1; 2] , 3", "skipped"},
        {"2/3 \u00A0> 1/2", "skipped"},
        {"0.5 \u2013 0.25", "skipped"},  // an en dash for a minus
        {"2/3 ^ 2", "skipped"},
        {"2/3 x 3", "skipped"},  // x is a times sign, never a word
        {"2/3 X 3", "skipped"},
        {"1/2 \u00B7 3", "skipped"},  // middle dot
        {"1/2 \u22C5 3", "skipped"},  // dot operator
        {"1/2 \uFF0B 1/3", "skipped"},  // full-width plus
        {"1/2 % 3", "skipped"},
        {"1/2 : 1/4", "skipped"},
        {"1/2 \u2044 3", "skipped"},  // fraction slash
        {"1/2 \u2014 1/3", "skipped"},
        {"1/2 \u2260 1/3", "skipped"},
        {"1/2 =/= 1/3", "skipped"},
        {"1/2 | 1/3", "skipped"},
        {"3/4 \u00B1 1/4", "skipped"},
        {"1/2 \u2009+ 1/3", "skipped"},  // a thin space is a blank
        {"0.5 %", "skipped"},  // another value: a half of a hundredth
        {"0.5 \u2030", "skipped"},
        {"3/4 (0.75)", "skipped"},
        {"3/4 \u03C0", "skipped"},  // a Greek letter alone is a number
        {"1/2 y", "skipped"},        // so is a Latin letter alone
        {"1/2 a b", "skipped"},
        {"0.5 - x", "skipped"},
        {"3/4 -", "skipped"},  // a minus, its number still to come
        {"0.333 ...", "skipped"},  // the digits go on
        {"0.5 \u2026", "skipped"},
        {"[1; 2, 2] \u2026", "skipped"},  // the terms go on
        {"1/2 \u0663", "skipped"},  // digits of other scripts are no letters
        {"1/2 \u0969", "skipped"},
        {"1/2 \uFF13", "skipped"},
        {"1/2 \u00BE", "skipped"},
        {"1/2 \u03F6 3", "skipped"},  // a sign among the Greek letters
        {"1/2 \xFF", "skipped"},       // no UTF-8
        {"1/2 \xE2\x80", "skipped"},  // UTF-8 cut short
        {"3/4 - three quarters", "3/4"},
        {"0.25 - a quarter", "1/4"},
        {"[3; 7, 15, 1] - near pi", "355/113"},
        {"3/4 \u2014 three quarters", "3/4"},
        {"3/4 \u2013", "3/4"},
        {"0.5 -> 1/2", "1/2"},
        {"0.5 \u2192 1/2", "1/2"},
        {"1/2 => 0.5", "1/2"},
        {"1/2 ~ 0.5", "1/2"},
        {"3/4 ...", "3/4"},
        {"3/4 \u2026", "3/4"},
        {"3/4 \u2026 and more", "3/4"},
        {"3/4 [three quarters]", "3/4"},
        {"1/2 and 1/3", "1/2"},  // words are not read
        {"1/2 a cup", "1/2"},
        {"3/4\u2009is three quarters", "3/4"},  // thin, em and ideographic spaces
        {"3/4\u2003(three quarters)", "3/4"},
        {"22/7\u3000\u2248 3.142857", "22/7"},
        {"1\u2009/\u20094", "1/4"},
        // Words of any script.
        {"0.5 \u00E9gale un demi", "1/2"},
        {"1/2 \u03AD\u03BD\u03B1 \u03B4\u03B5\u03CD\u03C4\u03B5\u03C1\u03BF", "1/2"},  // ένα δεύτερο
        {"1/2 \u044D\u0442\u043E \u043F\u043E\u043B\u043E\u0432\u0438\u043D\u0430", "1/2"},  // это половина
        {"1/2 \u0438 \u0442\u0440\u0435\u0442\u044C", "1/2"},  // и треть: a letter alone before a word
        {"1/2 \u662F\u4E00\u534A", "1/2"},  // 是一半
        {"1/2 \u662F \u4E00\u534A", "1/2"},
        {"1/2 \u306F\u534A\u5206", "1/2"},  // は半分
        {"1/2 \uC808\uBC18", "1/2"},  // 절반
        {"1/2 \u0646\u0635\u0641", "1/2"},  // نصف
        {"1/2 \u0906\u0927\u093E", "1/2"},  // आधा
        {"1/2 \u0939\u0948 \u0906\u0927\u093E", "1/2"},  // है आधा: a vowel sign goes with its letter
        {"0.5 e\u0301gale un demi", "1/2"},  // an accent typed apart
        {"1/2 \u1796\u17B6\u1780\u17CB\u1780\u178E\u17D2\u178F\u17B6\u179B", "1/2"},  // ពាក់កណ្តាល
        {"1/2 \u0EC0\u0E84\u0EB4\u0EC8\u0E87", "1/2"},  // ເຄິ່ງ
        {"1/2 \U0001D465\U0001D466", "skipped"},  // the letters of mathematics are no words
        {"3/4\u200Bis three quarters", "skipped"},  // a zero-width space is no blank
        // A word may hold an apostrophe between its letters, straight or curly.
        {"102/3 c'est un tiers", "34"},
        {"102/3 c\u2019est un tiers", "34"},
        {"407/3 l'unit\u00E9", "407/3"},
        {"407/3 l\u2019unit\u00E9", "407/3"},
        {"408/3 d'un tout", "136"},
        {"408/3 d\u2019un tout", "136"},
        {"409/3 l\u2019unit\u00E9", "409/3"},
        {"409/3 l'unit\u00E9", "409/3"},
        {"413/3 (l'un)", "413/3"},
        {"413/3 (l\u2019un)", "413/3"},
        {"414/3 - l'autre", "138"},
        {"414/3 - l\u2019autre", "138"},
        {"417/3 \u2014 c'est", "139"},
        {"417/3 \u2014 c\u2019est", "139"},
        {"411/3 o'clock", "137"},
        {"411/3 o\u2019clock", "137"},
        {"1/2 est un demi", "1/2"},
        {"1/2 c'est la moiti\u00E9", "1/2"},
        {"3/4 l' 2", "skipped"},  // an apostrophe after a letter alone
        {"3/4 'tis 2", "skipped"},
        // A letter alone between two numbers is a times sign, an unknown or
        // an operator, in any script.
        {"132/31 \u0445 3", "skipped"},  // the Cyrillic х
        {"132/31 \u0425 3", "skipped"},  // and Х
        {"2/3 \u0445 3", "skipped"},
        {"132/31 \u0445 \u0442\u0440\u0438", "skipped"},  // х три: a times sign however words follow
        {"2/3 \uFF58 three", "skipped"},  // a full-width x
        {"1/2 \u0438 1/3", "skipped"},  // и
        {"1/2 \u4E58 3", "skipped"},  // 乘: times
        {"1/2 \u534A", "skipped"},  // a letter alone at the end, as "1/2 y"
        {"1/2 \u03B1 \u03C4\u03BF \u03BC\u03B9\u03C3\u03CC", "skipped"},  // α το μισό: a Greek letter alone
        {"3/4.", "skipped"},
        {"3/4x", "skipped"},
        {"1e3/7", "skipped"},
        {"1.5/2", "skipped"},
        {"1,5/2", "skipped"},
        {"abc/5", "skipped"},
        {"+3/4", "skipped"},
        {"- 3/4", "skipped"},  // a list's item
        {"0/5", "skipped"},
        {"3/0", "skipped"},
        {"2147483647/1", "2147483647"},
        {"-214748364/1", "-214748364"},
        {"2147483647/2147483646", "2147483647/2147483646"},
        {"2147483648/1", "too large"},
        {"2147483648/3", "too large"},
        {"12345678901/2", "too large"},                // 11 digits
        {"00000000001/3", "1/3"},                      // leading zeros are not counted
        {"-0000000001/3", "-1/3"},
        {"-1234567890/2", "too large"},                // 11 characters with the sign
        {"4294967296/2", "too large"},                 // 10 digits, beyond 32 bits
        {"1/4294967296", "too large"},
        {"99999999999999999999/3", "too large"},       // beyond 64 bits
        {" -1.5 ", "-3/2"},
        {"0.25", "1/4"},
        {"0.25 is a quarter", "1/4"},
        {"0.25 is 1/4", "1/4"},  // the first number tells the kind
        {"3.", "3"},
        {"0.<3>", "1/3"},
        {"0.1<6", "skipped"},
        {"0.1<6>3", "skipped"},
        {"0.5<>", "skipped"},
        {".5", "skipped"},
        {"0.333...", "skipped"},
        {"0 .5", "skipped"},
        {"Hello world.", "skipped"},
        {"0.<x>", "skipped"},
        {"a.5", "skipped"},
        {"1." + std::string(39, '1'), std::string(40, '1') + "/1" + std::string(39, '0')},  // 40 in all
        {"1." + std::string(40, '1'), "too large"},
        {"1.5" + std::string(38, '0'), "3/2"},  // 40 digits
        {"-1.5" + std::string(37, '0'), "-3/2"},
        {"1.5" + std::string(39, '0'), "too large"},
        {"-1.5" + std::string(38, '0'), "too large"},  // the minus counts
        {"[3; 7, 15]", "333/106"},
        {"[-3; 2]", "-5/2"},
        {"[3; 7, 15, 1] is near pi", "355/113"},
        {"[3; 7, 15, 1] is near pi.", "355/113"},
        {"[2] is two", "2"},
        {"-[-2]", "2"},
        {"3; 7, 15, 1", "355/113"},
        {"-3; 2", "-5/2"},
        {"[3;]", "3"},
        {" - [0; 3, 2]", "skipped"},  // a list's item too
        {"-[-2; 2]", "3/2"},
        {"-[2147483648; 2]", "too large"},
        {"-[1; 0]", "skipped"},
        {"[ 3 ; 7 , 16 ]", "355/113"},
        {"[-0; 2, 3]", "3/7"},  // its entry [0; 2, 3]
        {"-00.5", "-1/2"},      // its entry -0.5
        {"3; 7 8", "skipped"},
        {"- 3; 2", "skipped"},
        {"[3; 7, 15, 1", "skipped"},
        {"3; 7, 15, 1]", "skipped"},
        {"[3; 7, 15, 1]x", "skipped"},
        {"[3; ]", "skipped"},
        {"[3; 7,]", "skipped"},
        {"[3; 0]", "skipped"},
        {"[1; 0, 2]", "skipped"},  // a zero term after the whole part
        {"[0]", "0"},              // a whole part of 0 alone
        {"[3; 7, 0]", "skipped"},
        {"[3; -7]", "skipped"},
        {"[1; -1, 1]", "skipped"},
        {"[0; 2, -2]", "skipped"},
        {"[0; 1, 1, ...]", "skipped"},  // a cut continued fraction
        {"[2", "skipped"},
        {"[]", "skipped"},
        {"[1; 65536, 65536, 65536, 65536, 65536]", "1208944267484615676198913/1208925820740529081745408"},
        // Terms and whole parts beyond 32 bits are too large, as on the
        // continued-fraction sheet; a term below 1 still makes the line one
        // of no known form, wherever it stands.
        {"[0; 2147483647]", "1/2147483647"},
        {"[-2147483648; 2]", "-4294967295/2"},
        {"[0; 2147483648]", "too large"},
        {"[0; 10000000000007]", "too large"},
        {"[1; 4294967296]", "too large"},
        {"[99999999999; 2]", "too large"},
        {"[-2147483649; 2]", "too large"},
        {"[0; 2147483648, 0]", "skipped"},
        {"[0; -2147483649]", "skipped"},
        {"[0; 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2]", "233/377"},  // 12 terms
        {"cf[0; 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2]", "skipped"},
        {"[0; 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2]", "too large"},
        {"abc", "skipped"},
        {"5", "skipped"},
        {"\u22123/4", "skipped"},
        {"", "skipped"},
    };
    for (const Row& row : rows) {
        PastingWindow w;
        EXPECT_EQ(w.paste(row.line), row.enters) << row.line;
    }
}

// An entered line's entry is its numbers alone, as the program writes them:
// Copy Input writes it without the text around it and without the blanks
// and leading zeros of the line (nor the minus of a whole part 0), so what
// a paste keeps of a line stays small however long the line.
TEST(PasteText, CopyInputWritesAnEnteredLineAsItsNumbersAlone) {
    mpSetOutputPrecision(100);
    mpSetPrecision(400);
    struct Case { std::string pasted; std::string copied; };
    const Case cases[] = {
        {"-6/4 = -1 - 1/2 (GCD = 2)", "-6/4"},
        {"  0.25 is a quarter", "0.25"},
        {"-0.1<6> = -1/6", "-0.1<6>"},
        {"[3; 7, 15, 1] is near pi", "[3; 7, 15, 1]"},
        {" -[0; 3, 2] again", "-[0; 3, 2]"},
        {"00.5", "0.5"},
        {"-0003.5 is -7/2", "-3.5"},
        {"[-0; 2]", "[0; 2]"},
        {"-[-00; 2]", "-[0; 2]"},
        {" 3; 7 ", "[3; 7]"},
        {"[ 3 ; 7 , 16 ]", "[3; 7, 16]"},
        {"[3;]", "[3]"},
        {"-[ 2 ]", "-[2]"},
        {"[-0003; 0002,\t02]", "[-3; 2, 2]"},
        {"[1;" + std::string(1000000, ' ') + "2]", "[1; 2]"},
        {"[" + std::string(1000000, '0') + "1; 2]", "[1; 2]"},
    };
    for (const Case& c : cases) {
        Window1State w;
        w.importText(c.pasted + "\r");
        // Quoted, so that a failure shows the start of a megabyte, not all of it.
        EXPECT_EQ(quotedLine(w.copyInputText(true, {}).value_or("nothing entered")), c.copied + "\r")
            << quotedLine(c.pasted);
    }
}
