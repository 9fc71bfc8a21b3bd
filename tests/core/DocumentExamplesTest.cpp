// The worked examples in the background texts are promises about what the
// program shows. This test reads them out of the texts in resources/ and
// checks every one against the number core, so a text and the arithmetic
// cannot drift apart.
//
// How an example is written in a text: a line that begins with exactly four
// blanks, then a fraction a/b of plain digits, then one or more parts, each
// introduced by " = ". A part is one of
//   a decimal expansion   0.75   0.1<6>   3.<142857>   5.     (Fraction::decimal)
//   a continued fraction  [0; 1, 3]   [5]   [0; 1, ..., 1, ...]  (Fraction::cf)
//   a reduced fraction    2/3      the value in lowest terms, whole part folded in
//   a mixed number        3 + 1/7  whole part + reduced proper fraction
// for instance
//       12/18 = 2/3 = 0.<6> = [0; 1, 2]
//       22/7 = 3 + 1/7 = 3.<142857> = [3; 7]
// Examples are of values of 0 or more: the texts carry no sign. Any line that
// begins with four blanks, a fraction and "=" has to be a well-formed example,
// so a mistyped one fails here instead of going unchecked.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BigNumber.h"
#include "Fraction.h"

#ifndef RC_SOURCE_DIR
#error "RC_SOURCE_DIR must name the source tree (set by tests/core/CMakeLists.txt)"
#endif

namespace {

struct Example {
    int line = 0;
    std::string fraction;            // "a/b" as written
    std::vector<std::string> parts;  // what the text says it equals
};

struct ReadResult {
    std::vector<Example> examples;
    std::vector<std::string> malformed;  // "line N: text"
};

const std::regex& candidatePattern() {
    static const std::regex re(R"(^    [0-9]+/[0-9]+ *=.*$)");
    return re;
}

const std::regex& examplePattern() {
    static const std::regex re(R"(^    ([0-9]+/[0-9]+)((?: = [^=]+)+)$)");
    return re;
}

bool isDecimalPart(const std::string& s) {
    static const std::regex re(R"(^[0-9]+\.[0-9]*(<[0-9]+>)?$)");
    return std::regex_match(s, re);
}
bool isCfPart(const std::string& s) {
    static const std::regex re(R"(^\[[0-9]+(; [0-9]+(, [0-9]+)*(, \.\.\.)?)?\]$)");
    return std::regex_match(s, re);
}
bool isReducedPart(const std::string& s) {
    static const std::regex re(R"(^[0-9]+/[0-9]+$)");
    return std::regex_match(s, re);
}
bool isMixedPart(const std::string& s) {
    static const std::regex re(R"(^[0-9]+ \+ [0-9]+/[0-9]+$)");
    return std::regex_match(s, re);
}

ReadResult readExamples(const std::string& text) {
    ReadResult result;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!std::regex_match(line, candidatePattern())) continue;
        std::smatch m;
        bool ok = std::regex_match(line, m, examplePattern());
        Example ex;
        ex.line = number;
        if (ok) {
            ex.fraction = m[1];
            std::string rest = m[2];  // " = x = y ..."
            for (size_t pos = 0; pos < rest.size();) {
                size_t next = rest.find(" = ", pos + 3);
                ex.parts.push_back(rest.substr(pos + 3, next == std::string::npos ? std::string::npos : next - pos - 3));
                pos = next == std::string::npos ? rest.size() : next;
            }
            for (const auto& p : ex.parts)
                ok = ok && (isDecimalPart(p) || isCfPart(p) || isReducedPart(p) || isMixedPart(p));
        }
        if (ok)
            result.examples.push_back(ex);
        else
            result.malformed.push_back("line " + std::to_string(number) + ": " + line);
    }
    return result;
}

std::string readResource(const std::string& name) {
    std::ifstream file(std::string(RC_SOURCE_DIR) + "/resources/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What the program shows for f in the form of the given part.
std::string shownAs(const Fraction& f, const std::string& part) {
    if (isDecimalPart(part)) return f.decimal;
    if (isCfPart(part)) return f.cf;
    if (isMixedPart(part)) return Str(f.wholepart) + " + " + Str(f.n) + "/" + Str(f.d);
    return Str(f.wholepart * f.d + f.n) + "/" + Str(f.d);
}

class DocumentExamples : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        mpSetOutputPrecision(100);
        mpSetPrecision(400);
    }
};

TEST_P(DocumentExamples, EveryExampleIsWhatTheProgramShows) {
    const std::string text = readResource(GetParam());
    ASSERT_FALSE(text.empty()) << "cannot read resources/" << GetParam();

    ReadResult read = readExamples(text);
    for (const auto& bad : read.malformed) ADD_FAILURE() << "malformed example, " << bad;
    ASSERT_FALSE(read.examples.empty()) << "resources/" << GetParam() << " holds no examples";

    for (const Example& ex : read.examples) {
        SCOPED_TRACE(std::string(GetParam()) + " line " + std::to_string(ex.line) + ": " + ex.fraction);
        Fraction f(ex.fraction, Fraction::FractionEntry);
        for (const std::string& part : ex.parts) EXPECT_EQ(shownAs(f, part), part);
    }
}

INSTANTIATE_TEST_SUITE_P(BackgroundTexts, DocumentExamples,
                         ::testing::Values("rationalnumbersdoc.txt", "LongDivisionTextUse.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('.'));  // without its ending
                         });

// The reader must not let a mistyped example slip through as prose.
TEST(DocumentExampleReader, TakesExamplesAndRejectsMistypedOnes) {
    const std::string text =
        "Prose mentioning 3/4 = 0.75 is not an example.\n"
        "    3/4 = 0.75 = [0; 1, 3]\n"
        "    22/7 = 3 + 1/7 = 3.<142857>\r\n"
        "     5/1 = 5.\n"          // five blanks: not an example
        "    3 + 1/7 = 22/7\n"     // does not start with a fraction
        "    1/6 = 0.1<6\n"        // unclosed block
        "    1/3 =0.<3>\n"         // missing blank
        "    2/3 = 0.<6> = \n";    // empty part
    ReadResult read = readExamples(text);
    ASSERT_EQ(read.examples.size(), 2u);
    EXPECT_EQ(read.examples[0].line, 2);
    EXPECT_EQ(read.examples[0].parts, (std::vector<std::string>{"0.75", "[0; 1, 3]"}));
    EXPECT_EQ(read.examples[1].parts, (std::vector<std::string>{"3 + 1/7", "3.<142857>"}));
    EXPECT_EQ(read.malformed.size(), 3u);
}

}  // namespace
