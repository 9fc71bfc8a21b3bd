#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AnimationTesting.h"
#include "Fraction.h"

using namespace cfpicture;
using cfpicture::test::AnimationRun;
using cfpicture::test::Command;
using cfpicture::test::FixedMetrics;
using cfpicture::test::RealMetrics;
using cfpicture::test::Token;
using H = cfpicture::HelpPicture;

namespace {

BigInteger B(const char* digits) { return BigInteger(digits); }

// Steps the animation of the terms (" 7, 16") to its end; one that has not
// ended after more steps than any takes (a few for each term) fails and is
// left there.
void StepToTheEnd(CFunfoldment& animator, bool collapse, const std::string& terms) {
    const size_t most = 20 * (static_cast<size_t>(std::count(terms.begin(), terms.end(), ',')) + 1) + 100;
    for (size_t step = 0; !animator.Finished(collapse); ++step) {
        if (step == most) {
            ADD_FAILURE() << "the animation did not end in " << most << " steps";
            return;
        }
        animator.DoStep(collapse);
    }
}

struct Expected {
    std::vector<std::string> texts;
    std::optional<H> help;
    bool shown;
    int stage, step;
};

void ExpectCommands(AnimationRun& run, const Expected& start, const std::vector<Expected>& commands) {
    auto check = [](const Command& got, const Expected& want, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(got.texts, want.texts);
        EXPECT_EQ(got.help, want.help);
        EXPECT_EQ(got.shown, want.shown);
        EXPECT_EQ(got.stage, want.stage);
        EXPECT_EQ(got.step, want.step);
    };
    check(run.Start(), start, "start picture");
    for (size_t i = 0; i < commands.size(); ++i) check(run.Next(), commands[i], "command " + std::to_string(i + 1));
    EXPECT_TRUE(run.View().Faults().empty()) << run.View().Faults().front();
}

}  // namespace

// Rows are named by number: "1:6 + 1" is the text 6 + 1 on row 1.
TEST(UnfoldTest, TwoSevenths) {
    FixedMetrics m;
    AnimationRun run(m, " 3, 2", B("2"), B("7"), false);
    ExpectCommands(run, {{"0:2", "1:7"}, std::nullopt, true, 0, 3},
                   {
                       {{"0:1", "2:2"}, H::Expand1, true, 1, 1},  // 1 over 7 over 2
                       {{"1:6 + 1"}, H::Expand2, true, 1, 2},
                       {{"1:3 + 1", "2:2"}, H::Expand3, true, 1, 3},  // 3 + 1 over 2
                       {{}, std::nullopt, false, 2, 3},  // nothing more to draw
                       {{}, std::nullopt, true, 2, 3},  // finished: the help area is cleared
                       {{}, std::nullopt, true, 2, 3},  // and stays finished
                   });
    EXPECT_EQ(run.Row(0), "1");
    EXPECT_EQ(run.Row(1), "3 + 1");
    EXPECT_EQ(run.Row(2), "2");
}

TEST(UnfoldTest, FiveThirteenthsEndsAsItsStaircase) {
    FixedMetrics m;
    AnimationRun run(m, " 2, 1, 1, 2", B("5"), B("13"), false);
    std::vector<std::string> divisions;
    for (const Command& c : run.RunToEnd()) {
        if (c.help == H::Expand2) divisions.push_back(c.texts.at(0));
    }
    EXPECT_EQ(divisions, (std::vector<std::string>{"1:10 + 3", "2:3 + 2", "3:2 + 1"}));
    const std::vector<std::string> rows = {run.Row(0), run.Row(1), run.Row(2), run.Row(3), run.Row(4)};
    EXPECT_EQ(rows, (std::vector<std::string>{"1", "2 + 1", "1 + 1", "1 + 1", "2"}));
    EXPECT_TRUE(run.View().Faults().empty()) << run.View().Faults().front();
}

TEST(CollapseTest, ThirteenThirtieths) {
    FixedMetrics m;
    AnimationRun run(m, " 2, 3, 4", B("13"), B("30"), true);
    ExpectCommands(run, {{"0:1", "1:2 + 1", "2:3 + 1", "3:4"}, std::nullopt, true, 2, 3},
                   {
                       {{"2:12 +  1", "3:4"}, H::Collapse3, true, 2, 2},
                       {{"2:13", "3:4"}, H::Collapse2, true, 2, 1},
                       {{"1:4", "2:13"}, H::Collapse1, true, 1, 3},  // row 1 reads 2 + 4 over 13
                       {{"1:26 +  4", "2:13"}, H::Collapse3, true, 1, 2},
                       {{"1:30", "2:13"}, H::Collapse2, true, 1, 1},
                       {{"0:13", "1:30"}, H::Collapse1, true, 0, 3},
                       {{}, std::nullopt, true, 0, 3},  // finished
                   });
    EXPECT_EQ(run.Row(0), "13");
    EXPECT_EQ(run.Row(1), "30");
    EXPECT_EQ(run.Row(2), "");
}

TEST(CollapseTest, ThreeSevenths) {
    FixedMetrics m;
    AnimationRun run(m, " 2, 3", B("3"), B("7"), true);
    ExpectCommands(run, {{"0:1", "1:2 + 1", "2:3"}, std::nullopt, true, 1, 3},
                   {
                       {{"1:6 +  1", "2:3"}, H::Collapse3, true, 1, 2},
                       {{"1:7", "2:3"}, H::Collapse2, true, 1, 1},
                       {{"0:3", "1:7"}, H::Collapse1, true, 0, 3},
                       {{}, std::nullopt, true, 0, 3},
                   });
}

// One term: the start picture is already the end. A whole number has no
// term at all: both directions show 0 over 1 and are finished at once.
TEST(AnimatorTest, NothingToUnfoldOrCollapse) {
    struct Case {
        const char* name;
        const char* terms;
        const char* n;
        const char* d;
        bool collapse;
        Expected start;
        std::vector<Expected> commands;
    };
    const std::vector<Case> cases = {
        {"unfold 1/3", " 3", "1", "3", false, {{"0:1", "1:3"}, std::nullopt, true, 0, 3},
         {{{}, std::nullopt, false, 1, 3}, {{}, std::nullopt, true, 1, 3}}},
        {"collapse 1/5", " 5", "1", "5", true, {{"0:1", "1:5"}, std::nullopt, true, 0, 3},
         {{{}, std::nullopt, true, 0, 3}}},
        {"unfold 5", "", "0", "1", false, {{"0:0", "1:1"}, std::nullopt, true, 0, 3},
         {{{}, std::nullopt, true, 0, 3}}},
        {"collapse 5", "", "0", "1", true, {{"0:0", "1:1"}, std::nullopt, true, 0, 3},
         {{{}, std::nullopt, true, 0, 3}, {{}, std::nullopt, true, 0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedMetrics m;
        AnimationRun run(m, c.terms, B(c.n), B(c.d), c.collapse);
        ExpectCommands(run, c.start, c.commands);
    }
}

// Numbers far beyond 32 and 64 bits are worked exactly.
TEST(UnfoldTest, ExactBeyondMachineIntegers) {
    struct Case {
        const char* entry;
        int32_t form;
        std::vector<std::string> divisions;  // what step 2 of each stage writes
    };
    const std::vector<Case> cases = {
        // A double would read d as 1506995859288349440 and leave the remainder 0.
        {"0; 115971840, 282489090, 46", Fraction::ContinuedFractionEntry,
         {"1:1506995859288349440 + 46", "2:12994498140 + 1"}},
        {"0; 2147483647, 1", Fraction::ContinuedFractionEntry, {}},  // [0; 2147483648]
        // 0.9999999998<0000000001>: n and d beyond 2^63.
        {"0.9999999998.0000000001", Fraction::DecimalEntry,
         {"1:99999999970000000003 + 19999999997", "2:99999999965000000003 + 5000000000",
          "3:15000000000 + 4999999997", "4:4999999997 + 3", "5:4999999995 + 2", "6:2 + 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const Fraction f(c.entry, c.form);
        FixedMetrics m;
        AnimationRun run(m, ReadCfText(f.cf).thecf, f.n, f.d, false);
        EXPECT_EQ(run.Start().texts, (std::vector<std::string>{"0:" + Str(f.n), "1:" + Str(f.d)}));
        std::vector<std::string> divisions;
        for (const Command& cmd : run.RunToEnd()) {
            if (cmd.help == H::Expand2) divisions.push_back(cmd.texts.at(0));
        }
        EXPECT_EQ(divisions, c.divisions);
        EXPECT_TRUE(run.View().Faults().empty()) << run.View().Faults().front();
    }
}

TEST(CollapseTest, ExactBeyondMachineIntegers) {
    struct Case {
        const char* entry;
        int32_t form;
        const char* n;
        const char* d;
    };
    const std::vector<Case> cases = {
        // Through doubles it would end with ...440 over ...581.
        {"0; 1, 115971840, 282489090, 46", Fraction::ContinuedFractionEntry, "1506995859288349486",
         "1506995872282847627"},
        {"0.9999999998.0000000001", Fraction::DecimalEntry, "99999999970000000003", "99999999990000000000"},
        // Combined numbers of many digits replace narrower ones: nothing old stays under them.
        {"0; 1, 1, 1, 1, 1, 3000000, 3000000, 3000000", Fraction::ContinuedFractionEntry, "135000027000030000003",
         "216000045000048000005"},
        {"0; 2147483647, 2147483647, 2147483647, 2147483647", Fraction::ContinuedFractionEntry,
         "9903520300447984154648248317", "21267647892944572750833918312085192709"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const Fraction f(c.entry, c.form);
        FixedMetrics m;
        AnimationRun run(m, ReadCfText(f.cf).thecf, f.n, f.d, true);
        run.RunToEnd();
        EXPECT_EQ(run.Row(0), c.n);
        EXPECT_EQ(run.Row(1), c.d);
        EXPECT_TRUE(run.View().Faults().empty()) << run.View().Faults().front();
    }
}

// A continued fraction cut after 49 terms: its mark "..." is no term.
TEST(AnimatorTest, TheMarkOfACutContinuedFractionIsNoTerm) {
    std::string entry = "0";
    for (int i = 0; i < 60; ++i) entry += std::string(i ? ", " : "; ") + "1";
    const Fraction f(entry, Fraction::ContinuedFractionEntry);
    ASSERT_TRUE(f.cfapproximate);
    const std::string terms = ReadCfText(f.cf).thecf;

    FixedMetrics m;
    AnimationRun unfold(m, terms, f.n, f.d, false);
    int stages = 0;
    for (const Command& c : unfold.RunToEnd()) stages += c.help == H::Expand3 ? 1 : 0;
    EXPECT_EQ(stages, 49);
    EXPECT_FALSE(unfold.Animator().heldN == 1) << "more terms follow: the innermost numerator is not 1";
    EXPECT_TRUE(unfold.View().Faults().empty()) << unfold.View().Faults().front();

    // The collapse works on the 49 numbers and ends with their fraction.
    std::string first49 = "0";
    for (int i = 0; i < 49; ++i) first49 += std::string(i ? ", " : "; ") + "1";
    const Fraction shorter(first49, Fraction::ContinuedFractionEntry);
    AnimationRun collapse(m, terms, f.n, f.d, true);
    EXPECT_EQ(collapse.Animator().cfMembers.size(), 49u);
    // Its start picture shows the mark as text after the last term, so it
    // is seen that the fraction was cut; the first step takes it away.
    ASSERT_GE(collapse.Start().texts.size(), 2u);
    EXPECT_EQ(collapse.Start().texts.back(), "49:...");
    EXPECT_EQ(collapse.Row(49), "1 ...");
    EXPECT_TRUE(collapse.View().Faults().empty()) << collapse.View().Faults().front();
    collapse.Next();
    EXPECT_EQ(collapse.Row(49).find("..."), std::string::npos) << collapse.Row(49);
    for (const Command& c : collapse.RunToEnd()) {
        for (const std::string& t : c.texts) EXPECT_EQ(t.find(":0 +  1"), std::string::npos) << t;
    }
    EXPECT_EQ(collapse.Row(0), Str(shorter.n));
    EXPECT_EQ(collapse.Row(1), Str(shorter.d));
    EXPECT_TRUE(collapse.View().Faults().empty()) << collapse.View().Faults().front();
}

// The collapse of a continued fraction cut after 49 terms ends with the
// fraction of the terms drawn, not the entry's value: the mark of the cut
// stays beside it, right of both numbers at the height of its bar. A
// fraction that was not cut ends with its two numbers alone.
TEST(CollapseTest, TheLastPictureOfACutContinuedFractionKeepsTheMark) {
    std::string cycling = "0";
    for (int i = 0; i < 500; ++i) cycling += std::string(i ? ", " : "; ") + std::to_string(1 + i % 9);
    struct Case {
        std::string entry;
        const char* n;
        const char* d;
        bool marked;
    };
    const Case cases[] = {
        {cycling, "9675711532274555643690460549093", "13866527569975953021840257692930", true},
        {"3; 7, 16", "16", "113", false},
    };
    RealMetrics real;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.substr(0, 20));
        const Fraction f(c.entry, Fraction::ContinuedFractionEntry);
        ASSERT_EQ(f.cfapproximate, c.marked);
        FixedMetrics fixed;
        for (PictureSurface* metrics : {static_cast<PictureSurface*>(&fixed), &real.surface()}) {
            AnimationRun run(*metrics, ReadCfText(f.cf).thecf, f.n, f.d, true);
            const std::vector<Command> commands = run.RunToEnd();
            ASSERT_FALSE(commands.empty());
            const Command& last = commands.back();
            EXPECT_EQ(last.help, H::Collapse1);
            EXPECT_EQ(last.stage, 0);
            EXPECT_EQ(run.Row(0), c.n);
            EXPECT_EQ(run.Row(1), c.d);
            // Whatever stands beside the two rows.
            double numbersRight = 0;
            std::vector<Token> others;
            for (const Token& t : run.View().Tokens()) {
                if (t.baseline == run.Animator().Base(0) || t.baseline == run.Animator().Base(1)) {
                    numbersRight = std::max(numbersRight, t.right);
                } else {
                    others.push_back(t);
                }
            }
            if (c.marked) {
                ASSERT_EQ(others.size(), 1u);
                EXPECT_EQ(others[0].text, "...");
                EXPECT_GT(others[0].left, numbersRight);
                EXPECT_GT(others[0].baseline, run.Animator().Base(0));
                EXPECT_LT(others[0].baseline, run.Animator().Base(1));
            } else {
                EXPECT_TRUE(others.empty()) << others.front().text;
            }
            EXPECT_TRUE(run.View().Faults().empty()) << run.View().Faults().front();
            run.Next();  // the finished command keeps the picture
            EXPECT_EQ(run.View().Tokens().size(), others.size() + 2);
        }
    }
}

// The help area stays clear of everything the animation draws.
TEST(AnimatorTest, TheHelpAreaMovesRightOfWideNumbers) {
    RealMetrics real;
    const std::string terms = " 2147483647, 2147483647, 2147483647, 2147483647";
    AnimationRun run(real.surface(), terms, B("9903520300447984154648248317"),
                     B("21267647892944572750833918312085192709"), true);
    run.RunToEnd();
    EXPECT_GT(run.Extent().right, CFunfoldment::kHelpX);
    EXPECT_EQ(run.HelpX(), run.Extent().right + 10);
    EXPECT_TRUE(run.View().Faults().empty()) << run.View().Faults().front();

    AnimationRun small(real.surface(), " 7, 16", B("16"), B("113"), false);
    EXPECT_EQ(small.HelpX(), CFunfoldment::kHelpX);
}

// Measuring an unfolding whose numbers are far wider than the widest picture
// gives the same depth and a width past that picture, as measuring every
// text letter by letter does.
TEST(AnimatorTest, MeasuringAnUnfoldingOfHugeNumbersGivesItsSize) {
    std::string entry = "0";
    for (int i = 0; i < 1500; ++i) entry += std::string(i ? ", " : "; ") + "2147483647";
    const Fraction f(entry, Fraction::ContinuedFractionEntry);
    const std::string terms = ReadCfText(f.cf).thecf;
    RealMetrics real;
    const PictureFont font{"Geneva", 9};
    ASSERT_GT(real.surface().StringWidth(Str(f.d)), 2.0 * kMaxPictureWidth);

    const AnimationExtent measured = MeasureAnimation(real.surface(), kMaxPictureWidth, terms, f.n, f.d, font, 16, false);
    RecordingSurface everyText(real.surface(), false);
    CFunfoldment animator(everyText, kMaxPictureWidth, 0, terms, f.n, f.d, font, 16);
    animator.DrawFraction();
    StepToTheEnd(animator, false, terms);
    EXPECT_EQ(measured.bottom, everyText.Bottom());
    EXPECT_GE(everyText.Right(), kMaxPictureWidth);
    EXPECT_GE(measured.right, kMaxPictureWidth);
}

namespace {

// Digits set as a font with kerning sets them: "1" next to "1" a pixel and a
// quarter closer than the two alone.
class KernedMetrics : public FixedMetrics {
public:
    double StringWidth(const std::string& text) const override {
        double width = FixedMetrics::StringWidth(text);
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i - 1] == '1' && text[i] == '1') width -= 1.25;
        }
        return width;
    }
};

struct Reach {
    int64_t right, bottom;
};

// How far right and down the whole animation draws when every text is laid
// out as drawn.
Reach LaidOutEveryText(PictureSurface& metrics, const std::string& terms, const Fraction& f,
                                 const PictureFont& font, bool collapse) {
    RecordingSurface everyText(metrics, false);
    CFunfoldment animator(everyText, kMaxPictureWidth, 0, terms, f.n, f.d, font, 16);
    if (collapse) {
        animator.DrawCF();
    } else {
        animator.DrawFraction();
    }
    StepToTheEnd(animator, collapse, terms);
    return {everyText.Right(), everyText.Bottom()};
}

std::string RepeatedTerms(int count, const std::string& term) {
    std::string entry = "0";
    for (int i = 0; i < count; ++i) entry += std::string(i ? ", " : "; ") + term;
    return entry;
}

}  // namespace

// Measuring takes shortcuts with long numbers; the size it gives is still
// exactly that of the animation as drawn, in the fonts the picture uses and
// in one that sets some digits closer together.
TEST(AnimatorTest, MeasuringGivesTheSizeOfTheAnimationAsDrawn) {
    RealMetrics real;
    KernedMetrics kerned;
    struct Case {
        const char* what;
        std::string entry;
        PictureFont font;
        PictureSurface* metrics;
    };
    const Case cases[] = {
        {"100 terms of 1..9, numbers of 60 digits", [] {
             std::string e = "0";
             for (int i = 0; i < 100; ++i) e += std::string(i ? ", " : "; ") + std::to_string(1 + i % 9);
             return e;
         }(), {"Geneva", 9}, &real.surface()},
        {"terms of 2147483647: numbers of about 700 digits", RepeatedTerms(75, "2147483647"), {"Geneva", 9},
         &real.surface()},
        {"the same in a serif font of 14", RepeatedTerms(75, "2147483647"), {"DejaVu Serif", 14}, &real.surface()},
        {"numbers of about 2,100 digits, short of the widest picture", RepeatedTerms(220, "2147483647"),
         {"DejaVu Sans Mono", 9}, &real.surface()},
        {"kerned ones", RepeatedTerms(70, "111"), {"Geneva", 9}, &kerned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Fraction f(c.entry, Fraction::ContinuedFractionEntry);
        const std::string terms = ReadCfText(f.cf).thecf;
        for (bool collapse : {false, true}) {
            SCOPED_TRACE(collapse ? "collapse" : "unfold");
            const AnimationExtent measured =
                MeasureAnimation(*c.metrics, kMaxPictureWidth, terms, f.n, f.d, c.font, 16, collapse);
            const Reach drawn = LaidOutEveryText(*c.metrics, terms, f, c.font, collapse);
            EXPECT_EQ(measured.right, drawn.right);
            EXPECT_EQ(measured.bottom, drawn.bottom);
            EXPECT_LT(drawn.right, 2 * kMaxPictureWidth) << "a case for exact widths, not far past";
        }
    }
}

// A text or line drawn near the largest coordinate reaches past it by its
// width, however far.
TEST(RecordingSurfaceTest, ExtentsReachPastTheLargestCoordinate) {
    constexpr int64_t kLast = INT32_MAX;
    FixedMetrics metrics;  // letters 6 wide; 3 below the baseline
    struct Case {
        const char* what;
        std::string text;  // empty: a line from (x, y) to (0, 0)
        int x, y;
        int64_t right, bottom;
    };
    const Case cases[] = {
        {"a short text", "1234", INT32_MAX - 5, 100, kLast - 5 + 24, 103},
        {"a text a million letters long", std::string(1000000, '7'), INT32_MAX, 0, kLast + 6000000, 3},
        {"a text on the last row", "1", 0, INT32_MAX, 6, kLast + 3},
        {"a line to the last pixel", "", INT32_MAX, INT32_MAX, kLast + 1, kLast + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface recorder(metrics, false);
        if (c.text.empty()) {
            recorder.DrawLine(c.x, c.y, 0, 0);
        } else {
            recorder.DrawString(c.text, c.x, c.y);
        }
        EXPECT_EQ(recorder.Right(), c.right);
        EXPECT_EQ(recorder.Bottom(), c.bottom);
    }
}
