/*
 * Each test constructs a Fraction and compares the progress messages it gave, in order, with a
 * fixed list. The CoreTest fixture collects them in `progress`. The second constructor argument
 * picks the kind of entry. A decimal entry (1) or continued-fraction entry (2) adds a leading
 * "fraction" step before the usual sequence. The last test removes the listener to show that
 * construction still works with none installed.
 */
#include "CoreFixture.h"

using ProgressTest = CoreTest;

namespace {
// Gives the prefix followed by each number from `from` to `to` inclusive; ("#", 1, 3) gives "#1",
// "#2", "#3", and from > to gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}
// Concatenates the lists in the order given, so an expected sequence can mix literal entries with
// numbered runs.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
}  // namespace

// 3/4 is 0.75, so the decimal gets two nonrepeating passes and no repeating pass.
TEST_F(ProgressTest, SequenceForThreeQuarters) {
    Fraction f("3/4", 0);
    EXPECT_EQ(progress, (std::vector<std::string>{
                            "Calculating:  reducing fraction",
                            "Calculating:  decimal nonrepeating",
                            "Calculating:  decimal repeating",
                            "Calculating:  creating decimal",
                            "Calculating:  creating decimal nonrepeating #1",
                            "Calculating:  creating decimal nonrepeating #2",
                            "Calculating:  continued fraction",
                            "Calculating:  continued fraction #1",
                            "Calculating:  continued fraction #2",
                        }));
}

// 1/6 is 0.1<6>: one nonrepeating digit and one repeating digit; the repeating pass text has two
// spaces before "#".
TEST_F(ProgressTest, SequenceForOneSixth) {
    Fraction f("1/6", 0);
    EXPECT_EQ(progress, (std::vector<std::string>{
                            "Calculating:  reducing fraction",
                            "Calculating:  decimal nonrepeating",
                            "Calculating:  decimal repeating",
                            "Calculating:  decimal repeating  #1",
                            "Calculating:  creating decimal",
                            "Calculating:  creating decimal nonrepeating #1",
                            "Calculating:  creating decimal repeating #1",
                            "Calculating:  continued fraction",
                            "Calculating:  continued fraction #1",
                        }));
}

// Exactly 100 numbered repeating passes are expected, then the continued fraction, with no
// "creating decimal" entries at all.
TEST_F(ProgressTest, SequenceForOneOver113StopsTheDecimalAtPass100) {
    Fraction f("1/113", 0);
    EXPECT_EQ(progress, join({{"Calculating:  reducing fraction", "Calculating:  decimal nonrepeating",
                               "Calculating:  decimal repeating"},
                              numbered("Calculating:  decimal repeating  #", 1, 100),
                              {"Calculating:  continued fraction", "Calculating:  continued fraction #1"}}));
}

// The list is cleared between the two constructions, so at(0) checks the second entry's own first
// message.
TEST_F(ProgressTest, DecimalAndContinuedFractionEntriesAnnounceTheFractionFirst) {
    Fraction d("0.1.6", 1);
    EXPECT_EQ(progress.at(0), "Calculating:  fraction");
    EXPECT_EQ(progress.at(1), "Calculating:  reducing fraction");
    progress.clear();
    Fraction c("3; 7", 2);
    EXPECT_EQ(progress.at(0), "Calculating:  fraction");
}

// Plain TEST without the fixture; the sink returned by setProgressSink is put back at the end so
// later tests keep their listener.
TEST(ProgressSinkTest, NothingInstalledMeansNothingHappens) {
    ProgressSink previous = setProgressSink(nullptr);
    EXPECT_FALSE(hasProgressSink());
    Fraction f("1/7", 0);  // must not fail without a listener
    EXPECT_EQ(f.decimal, "0.<142857>");
    setProgressSink(std::move(previous));
}
