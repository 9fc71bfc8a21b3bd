// An entry, a Copy Input and a change of font that run out of memory:
// allocations are made to fail on purpose, through the operator new of FailingAllocations.h, which this
// program alone links (it hides AddressSanitizer's own).
#include <string>

#include <QCoreApplication>
#include <QTest>

#include "FailingAllocations.h"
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

    // Nor with the whole output selected and copied, time after time: the
    // lines that Select All loaded are not laid out anew (as small blocks,
    // some kilobytes an entry).
    for (const int size : {16, 18}) {
        output.setFocus();
        output.SelectAll();
        ASSERT_EQ(output.LoadedLogPieces(), 20000u);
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
// make room at the wall it met, for an entry and for Copy Input alike.
TEST_F(Window1EntriesTest, AnAllocationThatFailsIsToldWithTheAdviceOfTheWallItMet) {
    std::string lines;
    for (int i = 1; i <= 20000; ++i) lines += std::to_string(i) + "/" + std::to_string(i + 20000) + "\r";
    w().importText(lines);
    showList();
    auto gauge = std::make_shared<WallGauge>();
    gauge->room = true;
    w().setMemoryGauge(gauge);
    const struct {
        MemoryWall wall;
        const char* says;
    } cases[] = {
        {MemoryWall::AddressSpace, "its own memory limit, which quitting other programs does not raise"},
        {MemoryWall::ControlGroup, "quit other programs that share the program's memory limit"},
        {MemoryWall::Machine, "quit other programs."},
    };
    for (const auto& c : cases) {
        gauge->wall = c.wall;
        messages.Clear();
        {
            test::FailAllocationsFrom failing(64 * 1024);
            fw::DispatchVoid([&] { w().fractionInput(1, 3, false); });
            EXPECT_TRUE(command(EditCopyInput()));
        }
        ASSERT_EQ(messages.Count(), 2u);
        EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to make this entry.");
        EXPECT_EQ(messages.Messages()[1].message, "Not enough memory to copy the entries.");
        for (const auto& told : messages.Messages())
            EXPECT_NE(told.explanation.find(c.says), std::string::npos) << told.explanation;
    }
    EXPECT_EQ(w().entryCount(), 20000u);
}
