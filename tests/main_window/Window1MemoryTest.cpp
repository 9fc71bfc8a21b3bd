// An entry, a Copy Input, a Copy of the output and a change of font that run out of memory:
// allocations are made to fail on purpose, through the operator new of FailingAllocations.h, which this
// program alone links (it hides AddressSanitizer's own).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>

#include "FailingAllocations.h"
#include "FakeMemoryFiles.h"
#include "Window1EntriesFixture.h"

TEST_F(Window1EntriesTest, AnEntryTakenBackForWantOfMemoryTakesNoneToTellIt) {
    // Many entries in the list view: a copy of them for the list is the
    // entry's largest allocation, and the one that fails.
    std::string lines;
    for (int i = 1; i <= 20000; ++i) lines += std::to_string(i) + "/" + std::to_string(i + 20000) + "\r";
    w().importText(lines);
    showList();
    const Rows listed = rows();
    const std::string output = w().EditField1().Text();
    messages.Clear();
    {
        test::FailAllocationsFrom failing(200 * 1024);
        fw::DispatchVoid([&] { w().fractionInput(1, 3, false); });
    }
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to make this entry.");
    EXPECT_EQ(w().entryCount(), 20000u);
    EXPECT_EQ(rows(), listed);
    EXPECT_EQ(w().EditField1().Text(), output);
    // Nor does the busy display come back at the next redraw.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w().ProgressWheel1().Visible());
    EXPECT_FALSE(w().StaticText1().Visible());

    w().fractionInput(1, 3, false);
    EXPECT_EQ(w().entryCount(), 20001u);
    EXPECT_EQ(rows().size(), 20001u);
}

TEST_F(Window1EntriesTest, ACopyInputThatRunsOutOfMemoryIsToldAndLeavesTheClipboard) {
    std::string lines;
    for (int i = 1; i <= 20000; ++i) lines += std::to_string(i) + "/" + std::to_string(i + 20000) + "\r";
    w().importText(lines);
    fw::Clipboard::SetText("kept");
    messages.Clear();
    {
        test::FailAllocationsFrom failing(64 * 1024);
        EXPECT_TRUE(command(EditCopyInput()));
    }
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to copy the entries.");
    EXPECT_EQ(fw::Clipboard::Text(), "kept");
    EXPECT_TRUE(command(EditCopyInput()));
    EXPECT_EQ(fw::Clipboard::Text().substr(0, 9), "1/20001\n2");
}

// A clipboard's text whose block cannot be had, where the gauge said there
// was room, is told as memory that ran out, with its size: never as an
// unexpected error, and nothing through the toolkit.
TEST_F(Window1EntriesTest, APasteInputWhoseTextRunsOutOfMemoryIsToldWithItsSize) {
    std::string text;
    while (text.size() < 2 * 1000 * 1000) text += "1/7\n";
    text.resize(2 * 1000 * 1000);
    fw::Clipboard::SetText(text);
    const int through = fw::test::ExceptionsThroughToolkit();
    messages.Clear();
    {
        test::FailAllocationsFrom failing(1024 * 1024);
        EXPECT_TRUE(command(EditPasteInput()));
    }
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to paste 2.0 MB of text.");
    EXPECT_EQ(fw::test::ExceptionsThroughToolkit(), through);
    EXPECT_EQ(w().entryCount(), 0u);
}

TEST_F(Window1EntriesTest, ChoosingAFontTakesNoMemoryInProportionToTheEntries) {
    std::string lines;
    for (int i = 1; i <= 20000; ++i) lines += std::to_string(i) + "/" + std::to_string(i + 20000) + "\r";
    w().importText(lines);
    fw::TextArea& output = w().EditField1();
    output.SetSelStart(5);
    output.SetSelLength(10);
    messages.Clear();
    {
        // The whole output is some megabytes.
        test::FailAllocationsFrom failing(256 * 1024);
        fw::DispatchVoid([&] { w().SetOutputFontSize(14); });
    }
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(output.TextSize(), 14);
    EXPECT_EQ(output.SelStart(), 0);
    EXPECT_EQ(output.SelLength(), 0);

    // Nor with the whole output selected and copied, time after time: only
    // the pieces loaded are laid out anew.
    for (const int size : {16, 18}) {
        output.setFocus();
        output.SelectAll();
        ASSERT_TRUE(output.WholeLogSelected());
        QTest::keyClick(&output, Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const size_t before = test::AllocatedBytes();
        fw::DispatchVoid([&] { w().SetOutputFontSize(size); });
        EXPECT_LT(test::AllocatedBytes() - before, 4u << 20) << size;
        EXPECT_EQ(output.TextSize(), size);
        EXPECT_EQ(output.SelLength(), 0);
        EXPECT_LT(output.LoadedLogPieces(), 20000u);
    }
    EXPECT_EQ(messages.Count(), 0u);
}

// An allocation that fails where every check said yes is told with what can
// make room at the wall it met, for an entry, Copy Input and Copy of the
// output alike: the address-space limit where one is set, else the
// computer's memory, never a control group, whose limit does not make an
// allocation fail. The gauge reads a made-up process, machine and group.
TEST_F(Window1EntriesTest, AnAllocationThatFailsIsToldWithTheAdviceOfTheWallItMet) {
    std::string lines;
    for (int i = 1; i <= 20000; ++i) lines += std::to_string(i) + "/" + std::to_string(i + 20000) + "\r";
    w().importText(lines);
    // Says yes to every check: the allocations fail all the same. The
    // copy of the output is made in blocks of the toolkit's own, which
    // this program cannot make fail: where failNext, the allocation right
    // after the check fails, the first the copy makes.
    struct RoomyGauge : MemoryGauge {
        using MemoryGauge::MemoryGauge;
        bool failNext = false;
        bool hasRoom(MemoryNeed, const MemoryCost&) override {
            if (std::exchange(failNext, false)) test::FailNextAllocations(1);
            return true;
        }
    };
    const char* const ownLimit =
        "The program has reached its address-space limit, which quitting other programs does not raise.";
    const char* const machine = "The computer has too little memory left.";
    const char* const quit = "quit other programs.";
    const struct {
        const char* what;
        bool addressSpaceLimit, group, machineShort;
        std::vector<const char*> says, notSays;
    } cases[] = {
        {"the address-space limit", true, false, false, {ownLimit}, {machine, "group", quit}},
        {"a group with an address-space limit, with less left in the group", true, true, false, {ownLimit},
         {machine, "group", quit}},
        {"a group with less left than the machine, no address-space limit", false, true, false, {machine, quit},
         {ownLimit, "group"}},
        {"the machine", false, false, true, {machine, quit}, {ownLimit, "group"}},
    };
    fw::TextArea& output = w().EditField1();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<test::AddressSpaceLimit> limit;
        if (c.addressSpaceLimit) {
            limit.emplace(uint64_t{1} << 30);
            if (!limit->ok()) GTEST_SKIP() << "the address-space limit cannot be lowered here";
        }
        // 100 MiB left under the address-space limit, where there is one;
        // 1 MiB in a group of 700 MiB; 16 GiB of the machine, or 10 MiB.
        test::FakeGroups fake;
        const MemoryFiles files = fake.gaugeFiles();
        if (limit) {
            rlimit now{};
            getrlimit(RLIMIT_AS, &now);
            const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
            const uint64_t used = now.rlim_cur - (uint64_t{100} << 20);
            fake.write("/statm", std::to_string(used / page) + " 25600 300 20 0 900 0\n");
        }
        if (c.group) {
            fake.write("/proc-cgroup", "0::/app\n");
            fake.write("/mountinfo", test::kV2Mount);
            fake.write("/sys/fs/cgroup/app/memory.max", "734003200\n");
            fake.write("/sys/fs/cgroup/app/memory.current", "732954624\n");
        }
        if (c.machineShort)
            fake.write("/meminfo", "MemTotal:       25165824 kB\nMemFree:        1024 kB\nMemAvailable:   10240 kB\n");
        auto gauge = std::make_shared<RoomyGauge>(files);
        w().setMemoryGauge(gauge);

        showList();
        fw::Clipboard::SetText("kept");
        messages.Clear();
        {
            test::FailAllocationsFrom failing(64 * 1024);
            fw::DispatchVoid([&] { w().fractionInput(1, 3, false); });
            EXPECT_TRUE(command(EditCopyInput()));
        }
        w().PBchoice().Push();
        output.setFocus();
        output.SelectAll();
        ASSERT_TRUE(output.WholeLogSelected());
        {
            test::AllocationsSucceedAfterwards afterwards;
            gauge->failNext = true;
            QTest::keyClick(&output, Qt::Key_C, Qt::ControlModifier);
        }
        ASSERT_EQ(messages.Count(), 3u);
        EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to make this entry.");
        EXPECT_EQ(messages.Messages()[1].message, "Not enough memory to copy the entries.");
        EXPECT_EQ(messages.Messages()[2].message, "Not enough memory to copy the selected output.");
        for (const auto& told : messages.Messages()) {
            for (const char* words : c.says)
                EXPECT_NE(told.explanation.find(words), std::string::npos) << told.explanation;
            for (const char* words : c.notSays)
                EXPECT_EQ(told.explanation.find(words), std::string::npos) << told.explanation;
        }
        // The clipboard keeps what it held, and the whole output stays
        // selected, loading nothing.
        EXPECT_LT(output.LoadedLogPieces(), 20000u);
        EXPECT_TRUE(output.WholeLogSelected());
        EXPECT_EQ(fw::Clipboard::Text(), "kept");
    }
    EXPECT_EQ(w().entryCount(), 20000u);
    // With the memory back, the output is copied.
    output.SelectAll();
    QTest::keyClick(&output, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fw::Clipboard::Text().substr(0, 18), "20000/40000 = 1/2 ");
}
