// Over many entries of every form, in the desktop's real fonts: unfolding
// finds the continued fraction's terms and ends with the remainder 1,
// collapsing ends with the value's fraction, and no step leaves a number
// partly erased, drawn over another, or under the help picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AnimationTesting.h"
#include "Fraction.h"

using namespace cfpicture;
using cfpicture::test::AnimationRun;
using cfpicture::test::Command;
using cfpicture::test::RealMetrics;

namespace {

// The entries below use form 0 for "a/b" text, 1 for decimals written "0.fixed.repeating", and 2
// for continued fraction text.
struct Entry {
    std::string text;
    int32_t form;
};

// A fixed spread of entries: small and large fractions, repeating decimals,
// continued fractions with large terms and ones cut after 49 terms.
std::vector<Entry> Entries() {
    std::vector<Entry> out;
    // A fixed seed and a 64-bit linear congruential step give the same entries on every run.
    uint64_t seed = 12345;
    auto next = [&seed](uint64_t bound) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The high bits of the state are taken modulo bound, so the result lies in [0, bound).
        return (seed >> 33) % bound;
    };
    for (int a = 1; a <= 12; ++a)
        for (int b = a + 1; b <= 30; b += 3) out.push_back({std::to_string(a) + "/" + std::to_string(b), 0});
    out.push_back({"355/113", 0});
    out.push_back({"-5/8", 0});
    out.push_back({"2147483646/2147483647", 0});
    for (int i = 0; i < 25; ++i) {
        // d lies in [2, 9999999999] and the numerator in [1, d - 1], so each fraction lies
        // strictly between 0 and 1.
        const uint64_t d = 2 + next(9999999998ULL);
        out.push_back({std::to_string(1 + next(d - 1)) + "/" + std::to_string(d), 0});
    }
    for (int i = 0; i < 25; ++i) {
        std::string fixed = std::to_string(next(100000)), repeating = std::to_string(1 + next(9999999999ULL));
        // For example, fixed "42" and repeating "7" give "0.42.7".
        out.push_back({"0." + fixed + "." + repeating, 1});
    }
    out.push_back({"0.9999999998.0000000001", 1});
    // The fixed part is empty here, so only a repeating part follows "0.".
    out.push_back({"0..0000000001", 1});
    for (int i = 0; i < 20; ++i) {
        std::string cf = std::to_string(next(5));
        // The first 15 continued fractions have 1 to 8 terms, and the last 5 have up to 60 terms,
        // enough to be cut.
        const uint64_t count = 1 + next(i < 15 ? 8 : 60);
        for (uint64_t k = 0; k < count; ++k) {
            // About one term in three is large, up to 2147483647; the others lie in 1 to 12.
            const uint64_t term = next(3) == 0 ? 1 + next(2147483647ULL) : 1 + next(12);
            // The first term after the whole part follows "; " and the rest follow ", ". For
            // example, "3; 7, 1".
            cf += (k ? ", " : "; ") + std::to_string(term);
        }
        out.push_back({cf, 2});
    }
    return out;
}

// The "..." marker of a cut continued fraction is not a term, so it is dropped before terms are
// compared with quotients.
std::vector<std::string> NumbersOf(const std::vector<std::string>& terms) {
    std::vector<std::string> numbers;
    for (const std::string& t : terms)
        if (t != "...") numbers.push_back(t);
    return numbers;
}

}  // namespace

TEST(AnimationPropertyTest, UnfoldFindsTheTermsAndCollapseTheFraction) {
    RealMetrics real;
    const PictureFont fonts[] = {{"Geneva", 9}, {"DejaVu Sans", 18}};
    for (const Entry& e : Entries()) {
        const Fraction f(e.text, e.form);
        const CfText cf = ReadCfText(f.cf);
        const std::vector<std::string> numbers = NumbersOf(cf.terms);
        for (const PictureFont& font : fonts) {
            SCOPED_TRACE(e.text + " = " + f.cf + " in " + font.name);

            AnimationRun unfold(real.surface(), cf.thecf, f.n, f.d, false, font);
            std::vector<std::string> quotients;
            for (const Command& c : unfold.RunToEnd()) {
                // Step 3 writes "quotient + remainder" in the stage's row.
                if (c.help != HelpPicture::Expand3) continue;
                const std::string& row = c.texts.at(0);
                // The row reads "label:quotient + remainder", and only the text between the colon
                // and " + " is kept as the quotient.
                const size_t from = row.find(':') + 1;
                quotients.push_back(row.substr(from, row.find(" + ") - from));
            }
            // When the fraction is cut, every listed term shows up as a quotient, and the run does
            // not end with numerator 1. Otherwise every term but the last is a quotient, and the
            // last term is the held remainder's denominator over numerator 1.
            if (cf.cut) {
                EXPECT_EQ(quotients, numbers);
                EXPECT_FALSE(unfold.Animator().heldN == 1);
            } else if (!numbers.empty()) {
                EXPECT_EQ(quotients, std::vector<std::string>(numbers.begin(), numbers.end() - 1));
                EXPECT_TRUE(unfold.Animator().heldN == 1) << Str(unfold.Animator().heldN);
                EXPECT_EQ(Str(unfold.Animator().heldD), numbers.back());
            }
            EXPECT_TRUE(unfold.View().Faults().empty()) << unfold.View().Faults().front();

            AnimationRun collapse(real.surface(), cf.thecf, f.n, f.d, true, font);
            collapse.RunToEnd();
            if (!cf.cut) {
                // When the continued fraction is complete, collapsing ends with the fraction's
                // numerator and denominator in rows 0 and 1.
                EXPECT_EQ(collapse.Row(0), Str(f.n));
                EXPECT_EQ(collapse.Row(1), Str(f.d));
            }
            EXPECT_TRUE(collapse.View().Faults().empty()) << collapse.View().Faults().front();
        }
    }
}
