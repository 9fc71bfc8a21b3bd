#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BigNumber.h"
#include "PasteFixture.h"
#include "Progress.h"
#include "PasteText.h"
#include "Window1State.h"

namespace {

// Records what the window would show, in order.
class RecordingWindow : public Window1State {
public:
    std::vector<std::string> events;
    std::vector<std::string> progress;
    std::vector<std::pair<std::string, std::string>> messages;
    std::function<void()> onMessage;
    std::function<void()> onList;
    std::function<void()> onStart;  // as an entry starts its work
    // Called at each stage of an entry ("start", "progress", "status",
    // "block", "list") before it is recorded.
    std::function<void(const std::string& stage)> at;
    std::vector<std::string> handedToPicture;  // f's entry, at each hand-off

protected:
    void closeSheet(SheetKind k) override { events.push_back("close " + std::to_string(k)); }
    void startCalc() override {
        stage("start");
        events.push_back("start");
        if (onStart) onStart();
    }
    void EndCalc() override {
        events.push_back("end");
        Window1State::EndCalc();
    }
    void calcUndone(bool blockRemoved) override { events.push_back(blockRemoved ? "undone with its block" : "undone"); }
    void showStatus(const std::string& s) override {
        if (s.rfind("Calculating:", 0) == 0) {
            stage("progress");
            progress.push_back(s);  // the core's stages, checked on their own
        } else {
            stage("status");
            events.push_back("status " + s);
        }
    }
    void message(const std::string& m, const std::string& e) override {
        messages.emplace_back(m, e);
        if (onMessage) onMessage();
    }
    void blockAdded(const std::string&) override {
        stage("block");
        events.push_back("block");
    }
    void FillList() override {
        stage("list");
        events.push_back("list");
        if (onList) onList();
    }
    void CFwindowCheck() override {
        events.push_back("cf window");
        handedToPicture.push_back(f ? f->original : "<none>");
    }
    void LDwindowCheck() override { events.push_back("ld window"); }

private:
    void stage(const std::string& name) {
        if (at) at(name);
    }
};

// The advice of a message that memory ran short on the machine, with no
// side window open, for an entry or a paste: with entries made before, and
// with none.
const std::string kMakeRoomForEntries =
    "The entries made before it are kept. The computer has too little memory left. To make room, clear the entries "
    "(Clear Entrees) or quit other programs.";
const std::string kMakeRoomWithoutEntries =
    "The computer has too little memory left. To make room, quit other programs.";

// Room for withRoom long runs, and for one more where oneMore; its walls are
// the machine's, whatever this machine's are.
class MemoryGaugeFixture : public MemoryGauge {
public:
    explicit MemoryGaugeFixture(int withRoom, bool oneMore = true) : withRoom_(withRoom), oneMore_(oneMore) {}
    bool hasRoom(MemoryNeed need, const MemoryCost&) override {
        const bool room = need == MemoryNeed::OneMore ? oneMore_ : ++longRunReads <= withRoom_;
        refusedBy_ = room ? MemoryWall::None : MemoryWall::Machine;
        return room;
    }
    MemoryWall wallHit() override { return MemoryWall::Machine; }
    int longRunReads = 0;

private:
    int withRoom_;
    bool oneMore_;
};

struct Window1StateTest : ::testing::Test {
    RecordingWindow w;
    void SetUp() override {
        mpSetOutputPrecision(100);
        mpSetPrecision(400);
        w.setMemoryGauge(std::make_shared<MemoryGaugeFixture>(std::numeric_limits<int>::max()));
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (const auto& e : w.Fr) out.push_back(e ? e->original : "<empty>");
        return out;
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Window1StateTest, StartsEmpty) {
    EXPECT_EQ(w.f, nullptr);
    ASSERT_EQ(w.Fr.size(), 1u);
    EXPECT_EQ(w.Fr[0], nullptr);
    EXPECT_TRUE(w.n_original.isZero());
    EXPECT_FALSE(w.prefillNumbers());
    EXPECT_TRUE(w.IsPicFontDefault);
    EXPECT_EQ(w.entryCount(), 0u);
}

TEST_F(Window1StateTest, FractionEntryRunsThePipelineInOrder) {
    w.fractionInput(3, 4, true);
    EXPECT_EQ(w.events, (V{"close 0", "start", "block", "list", "end", "cf window", "ld window"}));
    EXPECT_EQ(w.f->original, "-3/4");
    EXPECT_EQ(w.inputstring, "-3/4\r");
    EXPECT_EQ(w.Fr[0], w.f);
    EXPECT_TRUE(w.isnegative);
}

TEST_F(Window1StateTest, NegativeZeroAndSignsInTheArguments) {
    w.fractionInput(0, 7, true);
    EXPECT_EQ(w.f->original, "-0/7");
    EXPECT_TRUE(w.f->isnegative);
    w.fractionInput(-3, 4, true);  // a negative magnitude flips the flag
    EXPECT_EQ(w.f->original, "3/4");
    w.fractionInput(std::numeric_limits<int32_t>::min(), 1, false);
    EXPECT_EQ(w.f->original, "-2147483648/1");
}

TEST_F(Window1StateTest, ZeroDenominatorIsReportedAndEntersNothing) {
    w.fractionInput(3, 0, false);
    EXPECT_EQ(w.entryCount(), 0u);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first, "No Division by Zero");
    EXPECT_TRUE(w.inputstring.empty());
}

TEST_F(Window1StateTest, AnExactFractionFromTheLongDivisionWindowIsNotHandedBack) {
    w.isLDinput = true;
    w.exactFractionInput(BigInteger("9999999000000"), BigInteger("7"), false);
    EXPECT_EQ(w.f->original, "9999999000000/7");
    EXPECT_EQ(w.events, (V{"close 0", "start", "block", "list", "end", "cf window"}));
    EXPECT_FALSE(w.isLDinput);
    // A refused one does not keep the flag for the next entry either.
    w.isLDinput = true;
    w.exactFractionInput(BigInteger("5"), BigInteger("0"), false);
    EXPECT_FALSE(w.isLDinput);
    EXPECT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.entryCount(), 1u);
}

TEST_F(Window1StateTest, DecimalEntryShowsFormattingBeforeItsBlock) {
    w.decimalInput("0", "1", "6");
    EXPECT_EQ(w.events, (V{"close 1", "start", "status Formating window...", "block", "list", "end", "cf window", "ld window"}));
    EXPECT_EQ(w.inputstring, "0.1<6>\r");
    EXPECT_EQ(w.progress.front(), "Calculating:  fraction");
    EXPECT_EQ(w.progress.back(), "Calculating:  continued fraction #1");
}

TEST_F(Window1StateTest, HistoryKeepsEntryOrderWhateverTheValueOrder) {
    w.continiuedFractionInput("3; 7, 15, 1");
    w.fractionInput(1, 2, false);
    w.decimalInput("0", "", "3");
    EXPECT_EQ(w.inputstring, "[3; 7, 15, 1]\r1/2\r0.<3>\r");
    EXPECT_EQ(listed(), (V{"0.<3>", "1/2", "[3; 7, 15, 1]"}));
}

TEST_F(Window1StateTest, OutputFramesEachBlockWithEmptyLines) {
    w.fractionInput(3, 4, false);
    const std::string first = w.outputBlocks()[0];
    EXPECT_EQ(w.outputText(), first + "\r\r");
    w.fractionInput(1, 2, false);
    const std::string second = w.outputBlocks()[1];
    EXPECT_EQ(w.outputText(), second + "\r\r\r\r" + first + "\r\r");
    EXPECT_EQ(second.substr(0, 16), "1/2 is reduced.\r");
}

TEST_F(Window1StateTest, EntriesStandInValueOrderEqualOnesInEntryOrder) {
    w.fractionInput(3, 4, false);
    w.fractionInput(6, 8, false);
    w.fractionInput(1, 2, false);
    w.fractionInput(5, 4, false);
    EXPECT_EQ(listed(), (V{"1/2", "3/4", "6/8", "5/4"}));
    Window1State other;
    other.fractionInput(1, 3, false);
    other.fractionInput(1, 2, true);
    other.fractionInput(3, 2, true);
    std::vector<std::string> order;
    for (const auto& e : other.Fr) order.push_back(e->original);
    EXPECT_EQ(order, (V{"-3/2", "-1/2", "1/3"}));
}

TEST_F(Window1StateTest, CopyInputInBothViews) {
    EXPECT_FALSE(w.copyInputText(true, {}));             // text view, nothing entered: clipboard untouched
    EXPECT_EQ(w.copyInputText(false, {}), std::string());  // list view: the empty text
    w.fractionInput(1, 2, false);
    w.fractionInput(1, 3, false);
    w.fractionInput(1, 2, false);
    EXPECT_EQ(w.copyInputText(true, {}), "1/2\r1/3\r1/2\r");
    EXPECT_EQ(w.copyInputText(false, {0, 1, 2}), "1/3\r1/2\r1/2\r");
    EXPECT_EQ(w.copyInputText(false, {2, 0, 1}), "1/2\r1/3\r1/2\r");  // rows dragged
}

TEST_F(Window1StateTest, PasteEntersEveryFormAndReportsOrSkipsTheRest) {
    w.importText("-3/4\r[3; 7, 15]\r0.1<6>\r0.25\r3/0\r0/5\rabc\r12345678901/2\r4294967296/2\r1/4294967296\r"
                 "2147483648/3\r99999999999999999999/3\rHello world.\r0.<x>\ra.5\r[0; 1, 1, ...]\r"
                 "[1; -1, 1]\r[0; 2, -2]\r[1; 4294967296]\r1/7\n2/7\r\n3/7");
    EXPECT_EQ(w.inputstring, "-3/4\r[3; 7, 15]\r0.1<6>\r0.25\r1/7\r2/7\r3/7\r");
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first, "input too large for program: 6 pasted lines not entered.");
    EXPECT_EQ(w.messages[0].second, "Not entered:\r12345678901/2\r4294967296/2\r1/4294967296\r2147483648/3\r"
                                    "99999999999999999999/3\r[1; 4294967296]");
}

TEST_F(Window1StateTest, ALineOfAMillionDigitsIsReportedByItsFirstEightyCharacters) {
    const std::string digits(1000000, '7');
    w.importText("1/2\r0." + digits + "\r" + digits + "/3\r1/3\r");
    EXPECT_EQ(w.inputstring, "1/2\r1/3\r");  // the lines around them still entered
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].second,
              "Not entered:\r0." + digits.substr(0, 78) + "\u2026\r" + digits.substr(0, 80) + "\u2026");
    // Alone, it is quoted the same way.
    w.messages.clear();
    w.importText(digits + "/3");
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], std::make_pair(std::string(kInputTooLarge), digits.substr(0, 80) + "\u2026"));
}

TEST_F(Window1StateTest, APasteTellsWhatItDidNotEnterOrFactorInOneMessageAtItsEnd) {
    // Thirty decimals whose reduced numbers are too long to factor, nine
    // fractions and a continued fraction too large to enter, one plain line.
    w.onMessage = [&] { EXPECT_FALSE(w.busy()); };
    w.importText(refusedAndUnfactoredPaste());
    EXPECT_EQ(w.entryCount(), 31u);
    EXPECT_EQ(std::count(w.inputstring.begin(), w.inputstring.end(), '\r'), 31);
    EXPECT_EQ(w.inputstring.substr(0, 32), "0.1234567890123\r0.1234567890130\r");
    EXPECT_EQ(w.inputstring.substr(w.inputstring.size() - 4), "2/7\r");
    ASSERT_EQ(w.messages.size(), 1u);
    const auto& [message, explanation] = w.messages[0];
    // Three of the decimals reduce far enough to be factored: 0.1234567890144
    // is 38580246567/312500000000.
    EXPECT_EQ(message, "input too large for program: 10 pasted lines not entered.\r"
                       "numbers too big for program to factor: 27 pasted entries not factored.");
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> out;
        for (size_t at = 0, end; at <= explanation.size(); at = end + 1) {
            end = std::min(explanation.find('\r', at), explanation.size());
            out.push_back(explanation.substr(at, end - at));
        }
        return out;
    }();
    ASSERT_EQ(lines.size(), 1u + 10u + 1u + 1u + 27u);
    EXPECT_EQ(V(lines.begin(), lines.begin() + 3), (V{"Not entered:", "12345678901/7", "12345678902/7"}));
    EXPECT_EQ(V(lines.begin() + 10, lines.begin() + 15),
              (V{"[0; 2147483648]", "", "Not factored:", "0.1234567890123", "0.1234567890130"}));
    EXPECT_EQ(lines.back(), "0.1234567890326");
    for (const char* factored : {"0.1234567890144", "0.1234567890200", "0.1234567890256"})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), factored), 0) << factored;
}

TEST_F(Window1StateTest, APasteListsTenThousandLinesAndCountsTheRest) {
    std::string text;
    for (int i = 0; i < 9999; ++i) text += "12345678901/7\r";
    text += "0.1234567890123\r12345678902/7\r12345678903/7\r0.1234567890130\r0.1234567890137\r";
    w.importText(text);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first, "input too large for program: 10001 pasted lines not entered.\r"
                                   "numbers too big for program to factor: 3 pasted entries not factored.");
    const std::string& explanation = w.messages[0].second;
    // "Not entered:", the first 9999 lines, how many more, an empty line,
    // "Not factored:", the first entry (the 10,000th listed), how many more.
    EXPECT_EQ(std::count(explanation.begin(), explanation.end(), '\r') + 1, 1 + 9999 + 1 + 1 + 1 + 1 + 1);
    const std::string end = "12345678901/7\rand 2 more lines.\r\rNot factored:\r0.1234567890123\rand 2 more entries.";
    EXPECT_EQ(explanation.substr(explanation.size() - end.size()), end);
}

TEST_F(Window1StateTest, APasteWithOneMessageShowsItAsATypedEntryWould) {
    RecordingWindow typed;
    typed.decimalInput("0", "", "0000000000001");  // 1/9999999999999
    ASSERT_EQ(typed.messages.size(), 1u);
    struct Case {
        const char* pasted;
        std::pair<std::string, std::string> message;
    };
    const Case cases[] = {
        {"1/2\r12345678901/2\r1/3\r", {"input too large for program", "12345678901/2"}},
        {"[0; 10000000000007]\r", {"input too large for program", "[0; 10000000000007]"}},
        {"1/3\r0.<0000000000001>\r1/4\r", typed.messages[0]},
        // More than one message, if only of one entry, gives the summary.
        {"0.1234567890123\r",
         {"numbers too big for program to factor: 1 pasted entry not factored.", "Not factored:\r0.1234567890123"}},
        {"12345678901/2\r0.<0000000000001>\r",
         {"input too large for program: 1 pasted line not entered.\r"
          "numbers too big for program to factor: 1 pasted entry not factored.",
          "Not entered:\r12345678901/2\r\rNot factored:\r0.<0000000000001>"}},
    };
    for (const Case& c : cases) {
        w.messages.clear();
        w.importText(c.pasted);
        EXPECT_EQ(w.messages, (std::vector<std::pair<std::string, std::string>>{c.message})) << c.pasted;
    }
    w.messages.clear();
    w.importText("1/2\rabc\r3/0\r[1; 0]\r");  // skipped lines are no news
    EXPECT_TRUE(w.messages.empty());
}

TEST_F(Window1StateTest, APasteStoppedByAnErrorTellsItWithWhatItGatheredAndKeepsItsEntries) {
    struct Case {
        const char* what;
        const char* pasted;
        int failing;        // the entry that fails, counted from 1
        const char* error;  // what it throws; null: out of memory
        V entries;    // in Fr's order
        std::pair<std::string, std::string> message;
    };
    const std::string makeRoom = kMakeRoomForEntries;
    const Case cases[] = {
        {"after lines entered and reported",
         "1/2\r12345678901/2\r1/3\rabc\r0.1234567890123\r2/3\r99999999999/7\r1/4\r",
         4,
         nullptr,
         {"0.1234567890123", "1/3", "1/2"},
         {"Not enough memory to go on: the paste stopped at line 6 of 8; the lines after it were not read.\r"
          "input too large for program: 1 pasted line not entered.\r"
          "numbers too big for program to factor: 1 pasted entry not factored.",
          makeRoom + "\r\rNot entered:\r12345678901/2\r\rNot factored:\r0.1234567890123"}},
        {"at its first line", "2/3\r1/4\r", 1, nullptr, {"<empty>"},
         {"Not enough memory to go on: the paste stopped at line 1 of 2; no line was entered.",
          kMakeRoomWithoutEntries}},
        // An entry too big to factor that then fails is not reported as an entry.
        {"an error other than memory", "1/2\r0.1234567890123\r", 2, "no way", {"1/2"},
         {"An unexpected error stopped the paste at line 2 of 2; the lines after it were not read.", "no way"}},
        // Its words are no part of telling which it was.
        {"an error that says nothing", "1/2\r2/3\r", 2, "", {"1/2"},
         {"An unexpected error stopped the paste at line 2 of 2; the lines after it were not read.", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWindow pasting;
        int started = 0;
        pasting.at = [&](const std::string& stage) {
            if (stage == "list" && ++started == c.failing) {
                if (!c.error) throw std::bad_alloc();
                throw std::runtime_error(c.error);
            }
        };
        size_t listedAtMessage = 0;
        pasting.onMessage = [&] { listedAtMessage = pasting.Fr.size(); };
        EXPECT_NO_THROW(pasting.importText(c.pasted));
        std::vector<std::string> entries;
        for (const auto& e : pasting.Fr) entries.push_back(e ? e->original : "<empty>");
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(listedAtMessage, c.entries.size());  // in place behind the message
        EXPECT_EQ(pasting.messages, (std::vector<std::pair<std::string, std::string>>{c.message}));
        // The next paste runs as any other.
        pasting.at = nullptr;
        pasting.messages.clear();
        pasting.importText("5/7\r");
        EXPECT_TRUE(pasting.messages.empty());
        EXPECT_EQ(pasting.inputstring.substr(pasting.inputstring.size() - 4), "5/7\r");
        EXPECT_FALSE(pasting.busy());
    }
}

namespace {

// Everything an entry changes that the user can see or that the next one reads.
struct Entered {
    std::string output, input;
    V listed;
    std::string last;
    std::optional<std::pair<int32_t, int32_t>> prefill;
    bool negative;
    std::string decimal, cf;
    bool operator==(const Entered&) const = default;
};

Entered entered(Window1State& w) {
    w.settleEntries();
    V listed;
    for (const auto& e : w.Fr) listed.push_back(e ? e->original : "<empty>");
    return {w.outputText(), w.inputstring, listed, w.f ? w.f->original : "<none>", w.prefillNumbers(),
            w.isnegative, w.dec_original, w.cf_original};
}

void PrintTo(const Entered& e, std::ostream* os) {
    *os << "last " << e.last << ", input \"" << e.input << "\", " << e.listed.size() << " listed, "
        << e.output.size() << " characters of output";
}

// A few entries typed and pasted, the last one negative.
void enterHistory(Window1State& w) {
    w.fractionInput(1, 7, false);
    w.importText("2/9\r0.1<6>\r[0; 2, 3]\r");
    w.decimalInput("-1", "", "3");
}

}  // namespace

TEST_F(Window1StateTest, AnEntryThatFailsPartWayIsTakenBackWhole) {
    // Every stage of an entry that calls out of it, where memory can run out.
    struct Stage {
        const char* name;
        const char* undone;
        bool readFirst = false;  // Fr read (the paste's entries settled) just before
    };
    const Stage stages[] = {{"start", "undone"},
                            {"progress", "undone"},
                            {"status", "undone"},  // "Formating window..."
                            {"block", "undone with its block"},
                            {"list", "undone with its block"},
                            {"list", "undone with its block", true}};
    for (const bool pasted : {false, true}) {
        for (const Stage& stage : stages) {
            SCOPED_TRACE(std::string(pasted ? "pasted, " : "typed, ") + "failing at " + stage.name +
                         (stage.readFirst ? " with Fr read" : ""));
            RecordingWindow w;
            enterHistory(w);
            // What the window holds when the failing entry is left out: a
            // paste keeps the entry before it.
            RecordingWindow expected;
            enterHistory(expected);
            if (pasted) expected.importText("5/8\r");
            const Entered before = entered(expected);
            const size_t handedBefore = expected.handedToPicture.size();

            w.messages.clear();
            w.events.clear();
            int started = 0;
            w.at = [&](const std::string& name) {
                if (name == "start") ++started;
                if (started != (pasted ? 2 : 1) || name != stage.name) return;
                if (stage.readFirst) w.settleEntries();
                throw std::bad_alloc();
            };
            if (pasted)
                w.importText("5/8\r0.<27>\r4/13\r");
            else
                w.decimalInput("0", "", "27");
            w.at = nullptr;

            EXPECT_EQ(entered(w), before);
            EXPECT_FALSE(w.busy());
            EXPECT_FALSE(w.isLDinput);
            const auto undone = std::find(w.events.begin(), w.events.end(), stage.undone);
            ASSERT_NE(undone, w.events.end());
            EXPECT_EQ(std::find(undone, w.events.end(), "end"), w.events.end()) << "the failed entry ended as made";
            // Only the paste's last entry made goes to the side windows, once.
            EXPECT_EQ(w.handedToPicture.size(), handedBefore);
            if (pasted) {
                EXPECT_EQ(w.handedToPicture.back(), "5/8");
            }
            const std::string where = pasted ? "Not enough memory to go on: the paste stopped at line 2 of 3; "
                                               "the lines after it were not read."
                                             : "Not enough memory to make this entry.";
            EXPECT_EQ(w.messages, (std::vector<std::pair<std::string, std::string>>{{where, kMakeRoomForEntries}}));

            // The next entry runs as any other.
            w.events.clear();
            w.messages.clear();
            w.decimalInput("0", "", "27");
            expected.decimalInput("0", "", "27");
            EXPECT_EQ(entered(w), entered(expected));
            EXPECT_TRUE(w.messages.empty());
            EXPECT_EQ(w.events, (V{"close 1", "start", "status Formating window...", "block", "list", "end", "cf window",
                                   "ld window"}));
        }
    }
}

TEST_F(Window1StateTest, ATypedEntryThatFailsOtherwiseIsTakenBackAndTheErrorGoesOn) {
    enterHistory(w);
    const Entered before = entered(w);
    w.at = [](const std::string& name) {
        if (name == "list") throw std::runtime_error("no way");
    };
    EXPECT_THROW(w.fractionInput(5, 8, false), std::runtime_error);
    EXPECT_EQ(entered(w), before);
    EXPECT_FALSE(w.busy());
}

TEST_F(Window1StateTest, APasteStopsWhileMemoryIsLeftAndKeepsWhatItEntered) {
    constexpr size_t every = Window1State::kLinesPerMemoryCheck;
    const std::string lines = std::to_string(4 * every);
    std::string text;
    for (size_t i = 1; i <= 4 * every; ++i) text += std::to_string(i) + "/1001\r";
    auto gauge = std::make_shared<MemoryGaugeFixture>(2);
    w.setMemoryGauge(gauge);
    w.fractionInput(1, 2, false);
    w.importText(text);
    // Looked at before the first line and every so many after: the third
    // time too little is left.
    EXPECT_EQ(gauge->longRunReads, 3);
    EXPECT_EQ(w.entryCount(), 1u + 2 * every);
    const std::string last = std::to_string(2 * every) + "/1001";
    EXPECT_EQ(w.inputstring.substr(w.inputstring.size() - last.size() - 1), last + "\r");
    EXPECT_EQ(w.messages, (std::vector<std::pair<std::string, std::string>>{
                              {"Not enough memory to go on: the paste stopped at line " + std::to_string(2 * every + 1) +
                                   " of " + lines + "; the lines after it were not read.",
                               kMakeRoomForEntries}}));
    EXPECT_FALSE(w.busy());
    EXPECT_EQ(w.handedToPicture.back(), last);

    // An entry typed next still goes in, with the reserve the paste left.
    w.fractionInput(1, 3, false);
    EXPECT_EQ(w.f->original, "1/3");
    EXPECT_EQ(w.entryCount(), 2 + 2 * every);
    // Another paste stops before its first line.
    w.messages.clear();
    w.importText("1/4\r1/5\r");
    EXPECT_EQ(w.entryCount(), 2 + 2 * every);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first,
              "Not enough memory to go on: the paste stopped at line 1 of 2; no line was entered.");
}

// A paste keeps room for what its lines will take, as typing them would
// leave it: under an address-space limit with 60 MiB left (room for one
// more entry, not for a long run) a line or three go in as typed ones do,
// and a paste of many lines stops at its first.
TEST_F(Window1StateTest, APasteOfAFewLinesGoesInWhereTypingThemWould) {
    class ReadingGauge : public MemoryGauge {
    public:
        bool hasRoom(MemoryNeed need, const MemoryCost& cost) override {
            MemoryReading reading;
            reading.addressSpaceLimit = uint64_t{1} << 30;
            reading.addressSpaceUsed = *reading.addressSpaceLimit - (uint64_t{60} << 20);
            refusedBy_ = memoryWallReached(reading, need, cost);
            return refusedBy_ == MemoryWall::None;
        }
    };
    w.setMemoryGauge(std::make_shared<ReadingGauge>());
    w.importText("3/4\r");
    w.fractionInput(5, 7, false);
    w.importText("1/2\r1/3\r1/5\r");
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.inputstring, "3/4\r5/7\r1/2\r1/3\r1/5\r");
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "1/7\r";
    w.importText(many);
    EXPECT_EQ(w.entryCount(), 5u);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first,
              "Not enough memory to go on: the paste stopped at line 1 of 20000; no line was entered. A paste of "
              "about 7100 lines would go in.");
    EXPECT_EQ(w.messages[0].second,
              "The entries made before it are kept. The program has reached its address-space limit, which quitting "
              "other programs does not raise. To make room, clear the entries (Clear Entrees).");
}

namespace {

// The room a reading under one wall shows with `left` bytes left there
// before the text pasted takes its part, as the gauge reckons it: the
// reserve, what the work lacks, what it lets go first.
class LeftGauge : public MemoryGauge {
public:
    LeftGauge(MemoryWall wall, uint64_t left) : wall_(wall), left_(left) {}
    uint64_t text = 0;  // the bytes of the text the paste holds
    bool hasRoom(MemoryNeed need, const MemoryCost& cost) override {
        MemoryReading reading;
        const uint64_t left = left_ > text ? left_ - text : 0;
        if (wall_ == MemoryWall::AddressSpace) {
            reading.addressSpaceLimit = uint64_t{1} << 32;
            reading.addressSpaceUsed = *reading.addressSpaceLimit - left;
        } else {
            reading.machineAvailable = left;
        }
        refusedBy_ = memoryWallReached(reading, need, cost);
        shortBy_ = memoryShortfall(reading, need, cost, refusedBy_);
        return refusedBy_ == MemoryWall::None;
    }

private:
    MemoryWall wall_;
    uint64_t left_;
};

}  // namespace

// A paste refused its room before its first line says that no line went
// in; where fewer of its lines would go in as a paste of their own, it says
// about how many, and calls the limit too low for this paste alone. A paste
// of that many lines then goes in. A shorter paste's text is shorter too:
// what the text held now takes counts as its room.
TEST_F(Window1StateTest, APasteStoppedAtItsFirstLineSaysNoLineWentInAndHowManyWould) {
    constexpr uint64_t MiB = uint64_t{1} << 20;
    const std::string ownLimit =
        "The program has reached its address-space limit, which quitting other programs does not raise.";
    const std::string stopped = "Not enough memory to go on: the paste stopped at line 1 of ";
    const struct Row {
        const char* what;
        MemoryWall wall;
        uint64_t left;
        size_t lines;
        std::string line;  // each line of the paste
        std::string message, advice;
        size_t shorter;  // lines of the paste tried next (0: none)
    } rows[] = {
        {"no room for one line", MemoryWall::AddressSpace, 20 * MiB, 25000, "1/7",
         stopped + "25000; no line was entered.",
         ownLimit + " Nothing the program can close or clear makes room for this: the limit must be raised.", 0},
        {"room for a few hundred lines", MemoryWall::AddressSpace, 34 * MiB, 25000, "1/7",
         stopped + "25000; no line was entered. A paste of about 480 lines would go in.",
         ownLimit + " Nothing the program can close or clear makes room for a paste this long: for it the limit must "
                    "be raised.",
         480},
        {"the machine's memory", MemoryWall::Machine, 60 * MiB, 25000, "1/7",
         stopped + "25000; no line was entered. A paste of about 7100 lines would go in.",
         "The computer has too little memory left. To make room, quit other programs.", 7100},
        {"one line only", MemoryWall::AddressSpace, 20 * MiB, 1, "1/7", stopped + "1; no line was entered.",
         ownLimit + " Nothing the program can close or clear makes room for this: the limit must be raised.", 0},
        {"long lines", MemoryWall::AddressSpace, 60 * MiB, 20000, "1/7 " + std::string(1500, 'a'),
         stopped + "20000; no line was entered. A paste of about 5200 lines would go in.",
         ownLimit + " Nothing the program can close or clear makes room for a paste this long: for it the limit must "
                    "be raised.",
         5200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingWindow pasting;
        auto gauge = std::make_shared<LeftGauge>(row.wall, row.left);
        pasting.setMemoryGauge(gauge);
        auto paste = [&](size_t lines) {
            std::string text;
            for (size_t i = 0; i < lines; ++i) text += row.line + "\r";
            gauge->text = text.size();
            pasting.messages.clear();
            pasting.importText(text);
        };
        paste(row.lines);
        EXPECT_EQ(pasting.entryCount(), 0u);
        EXPECT_EQ(pasting.messages, (std::vector<std::pair<std::string, std::string>>{{row.message, row.advice}}));
        if (row.shorter == 0) continue;
        paste(row.shorter);
        EXPECT_TRUE(pasting.messages.empty());
        EXPECT_EQ(pasting.entryCount(), row.shorter);
    }
}

TEST_F(Window1StateTest, ATypedEntryWithoutRoomForItIsRefusedAndChangesNothing) {
    enterHistory(w);
    const Entered before = entered(w);
    w.setMemoryGauge(std::make_shared<MemoryGaugeFixture>(0, /*oneMore=*/false));
    w.events.clear();
    w.continiuedFractionInput("0; 2, 3");
    EXPECT_EQ(entered(w), before);
    EXPECT_EQ(w.events, V{"close 2"});
    EXPECT_EQ(w.messages.back(), std::make_pair(std::string("Not enough memory to make this entry."),
                                                std::string(kMakeRoomForEntries)));
}

TEST_F(Window1StateTest, CopyThenPasteReproducesTheEntries) {
    w.fractionInput(3, 4, true);
    w.decimalInput("-1", "5", "");
    w.continiuedFractionInput("3; 7, 15, 1");
    w.continiuedFractionInput("-2; 2");  // a negative whole part: [-2; 2]
    w.importText("-[0; 3, 2]\r");       // a negated continued fraction
    w.decimalInput("0", "1", "6");
    std::string copied = *w.copyInputText(true, {});
    EXPECT_EQ(copied, "-3/4\r-1.5\r[3; 7, 15, 1]\r[-2; 2]\r-[0; 3, 2]\r0.1<6>\r");
    Window1State again;
    again.importText(copied);
    EXPECT_EQ(again.inputstring, w.inputstring);
    ASSERT_EQ(again.Fr.size(), w.Fr.size());
    for (size_t i = 0; i < w.Fr.size(); ++i) {
        EXPECT_EQ(again.Fr[i]->original, w.Fr[i]->original);
        EXPECT_EQ(Fraction::compareValue(*again.Fr[i], *w.Fr[i]), 0) << w.Fr[i]->original;
    }
}

TEST_F(Window1StateTest, TheContinuedFractionsTheWindowWritesReadBackAsTheirValues) {
    // Each value's "Continued Fraction = " line, pasted, enters that value:
    // a sign before the bracket negates the whole continued fraction.
    const struct {
        int32_t n, d;
        bool negative;
        const char* written;
        const char* entered;  // the pasted entry's first line
    } cases[] = {
        {3, 2, true, "-[1; 2]", "cf-[1; 2] = -1 - 1/2"},
        {2, 7, true, "-[0; 3, 2]", "cf-[0; 3, 2] = -2/7"},
        {355, 113, true, "-[3; 7, 16]", "cf-[3; 7, 16] = -3 - 16/113"},
        {1, 2, true, "-[0; 2]", "cf-[0; 2] = -1/2"},
        {22, 7, false, "[3; 7]", "cf[3; 7] = 3 + 1/7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Window1State typed;
        typed.fractionInput(c.n, c.d, c.negative);
        const std::string& block = typed.outputBlocks().back();
        const std::string label = "\rContinued Fraction = ";
        const size_t at = block.find(label);
        ASSERT_NE(at, std::string::npos);
        const size_t start = at + label.size();
        const std::string written = block.substr(start, block.find('\r', start) - start);
        EXPECT_EQ(written, c.written);

        Window1State pasted;
        pasted.importText(written + "\r");
        ASSERT_EQ(pasted.entryCount(), 1u);
        EXPECT_EQ(Fraction::compareValue(*pasted.f, *typed.f), 0);
        const std::string& pastedBlock = pasted.outputBlocks().back();
        EXPECT_EQ(pastedBlock.substr(0, pastedBlock.find('\r')), c.entered);
    }
}

TEST_F(Window1StateTest, PastedEntriesTakeTheSamePlacesAsEntriesMadeOneByOne) {
    // Small numbers give many equal values, entered before and during the
    // paste; Fr is read now and then while the paste runs (as the list does
    // when it is shown), and at the paste's message when it ends.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> number(1, 12);
    std::string text;
    std::vector<std::pair<int, int>> fractions;
    for (int i = 0; i < 400; ++i) {
        if (i % 37 == 5) text += "4294967296/2\r";
        const int n = number(random), d = number(random);
        const bool negative = i % 3 == 0;
        fractions.emplace_back(negative ? -n : n, d);
        text += (negative ? "-" : "") + std::to_string(n) + "/" + std::to_string(d) + "\r";
    }
    // Typed before the paste, with values the paste repeats: they stay
    // before the equal pasted ones.
    w.fractionInput(50, 100, false);
    w.fractionInput(20, 30, true);
    Window1State oneByOne;
    oneByOne.fractionInput(50, 100, false);
    oneByOne.fractionInput(20, 30, true);
    for (const auto& [n, d] : fractions) oneByOne.fractionInput(n, d, false);

    std::vector<size_t> seen;
    auto read = [&] {
        w.settleEntries();
        seen.push_back(w.Fr.size());
        for (size_t i = 1; i < w.Fr.size(); ++i) ASSERT_LE(Fraction::compareValue(*w.Fr[i - 1], *w.Fr[i]), 0);
    };
    int pastedEntries = 0;
    w.onList = [&] {
        if (++pastedEntries % 37 == 5) read();
    };
    w.onMessage = read;
    w.importText(text);
    EXPECT_EQ(seen.size(), 11u + 1u);
    EXPECT_EQ(seen.front(), 2u + 5u);
    EXPECT_EQ(seen.back(), 2u + 400u);

    // Equal values written differently (1/2, 2/4, 6/12) show the order of entry.
    auto originals = [](const Window1State& s) {
        std::vector<std::string> out;
        for (const auto& e : s.Fr) out.push_back(e->original);
        return out;
    };
    EXPECT_EQ(w.entryCount(), 402u);
    EXPECT_EQ(originals(w), originals(oneByOne));
}

TEST_F(Window1StateTest, APastesEntriesGoIntoRoomThatFrTookAsTheyCame) {
    // Bringing the waiting entries in moves them into Fr's room: its storage
    // stays where it was, whether a reader of Fr brings them in while the
    // paste runs or the paste does at its end (before its message).
    for (const bool entriesBefore : {false, true}) {
        SCOPED_TRACE(entriesBefore ? "into a list of entries" : "into the empty list");
        RecordingWindow pasting;
        if (entriesBefore) pasting.fractionInput(1, 2, false);
        std::string text;
        for (int i = 1; i <= 300; ++i) text += std::to_string(i) + "/7\r";
        text += "4294967296/2\r";  // told in the message at the end
        const void* storage = nullptr;
        int entered = 0, read = 0;
        pasting.onList = [&] {
            storage = pasting.Fr.data();
            if (++entered % 50 != 0) return;
            pasting.settleEntries();
            EXPECT_EQ(pasting.Fr.data(), storage) << "read after entry " << entered;
            ++read;
        };
        pasting.onMessage = [&] {
            EXPECT_EQ(pasting.Fr.size(), 300u + entriesBefore);
            EXPECT_EQ(pasting.Fr.data(), storage);
        };
        pasting.importText(text);
        EXPECT_EQ(read, 6);
        EXPECT_EQ(pasting.messages.size(), 1u);
    }
}

TEST_F(Window1StateTest, PrefillOnlyFromNumbersThatFitTheSheets) {
    w.fractionInput(7, 2, false);
    EXPECT_EQ(w.prefillNumbers(), std::make_pair(1, 2));
    w.fractionInput(1, 3, true);
    EXPECT_EQ(w.prefillNumbers(), std::make_pair(1, 3));
    EXPECT_TRUE(w.isnegative);
    w.fractionInput(6, 2, false);
    EXPECT_FALSE(w.prefillNumbers());
    w.fractionInput(2, 5, false);
    w.clearEntries();
    EXPECT_EQ(w.prefillNumbers(), std::make_pair(2, 5));  // kept after Clear Entrees
    w.decimalInput("0", "", "0000000001");                 // 1/9999999999
    EXPECT_EQ(Str(w.d_original), "9999999999");
    EXPECT_FALSE(w.prefillNumbers());
}

TEST_F(Window1StateTest, ClearEntreesEmptiesEntriesOutputAndHistory) {
    w.fractionInput(1, 2, false);
    w.isList = true;
    w.clearEntries();
    EXPECT_EQ(w.f, nullptr);
    EXPECT_EQ(listed(), V{"<empty>"});
    EXPECT_EQ(w.outputText(), "");
    EXPECT_EQ(w.inputstring, "");
    EXPECT_TRUE(w.isList);
    w.fractionInput(1, 3, false);
    EXPECT_EQ(listed(), V{"1/3"});
}

TEST_F(Window1StateTest, AnEntryCannotStartWhileAnotherRuns) {
    // The factor message of the first entry is up when a second one arrives.
    w.onMessage = [&] { w.fractionInput(1, 2, false); };
    w.decimalInput("0", "", "0000000000001");  // 1/9999999999999: too long to factor
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first, "numbers too big for program to factor.");
    EXPECT_EQ(w.inputstring, "0.<0000000000001>\r");
    EXPECT_EQ(w.entryCount(), 1u);
    w.onMessage = nullptr;
    w.fractionInput(1, 2, false);  // afterwards entries go in again
    EXPECT_EQ(w.entryCount(), 2u);
}

TEST_F(Window1StateTest, EntryFromTheLongDivisionWindowIsNotHandedBack) {
    w.isLDinput = true;
    w.fractionInput(1, 3, false);
    EXPECT_EQ(w.events.back(), "cf window");
    EXPECT_FALSE(w.isLDinput);
    w.events.clear();
    w.fractionInput(1, 4, false);
    EXPECT_EQ(w.events.back(), "ld window");
}
