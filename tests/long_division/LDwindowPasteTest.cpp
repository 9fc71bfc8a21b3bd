// The long-division window and a paste: worked again and again inside one
// handler, it makes no more click targets than its longest division needs;
// and a paste leaves it as its last entry alone would.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "LongDivisionFixture.h"

namespace {

using LDwindowPasteTest = LongDivisionTest;

// The widgets beside the click targets' template, in the scrolled part of the canvas.
int canvasChildren(class LDwindow& w) {
    QWidget* targets = w.RectSelect(0).Widget()->parentWidget();
    return static_cast<int>(targets->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
}

TEST_F(LDwindowPasteTest, ManyDivisionsInOneHandlerLeaveTheLongestDivisionsClickTargets) {
    class LDwindow& w = divide(1, 17);
    const int longest = canvasChildren(w);
    ASSERT_EQ(longest, static_cast<int>(w.ControlArray("RectSelect").size()))
        << "the template and one target per step of 1/17";
    int afterMany = -1;
    // Longer and shorter divisions by turns, as the lines of a paste come.
    fw::DispatchVoid([&] {
        for (int k = 0; k < 1000; ++k) w.NewDivision(k % 2 ? "7" : "17", "1");
        afterMany = canvasChildren(w);
    });
    EXPECT_EQ(afterMany, longest);
    EXPECT_EQ(w.Title(), "Long Division:  1/7");
    EXPECT_EQ(shownClickTargets(w).size(), 8u) << "the template and one target per step of 1/7";
    // The targets shown are the live ones: a click on a quotient digit still
    // explains its step.
    fw::test::ClickWindow(w, 13 * 4 + 6, 50);
    EXPECT_EQ(w.CurrentlyPrinted, "10/7 = 1, R = 3:  7 * 1 + 3 = 10");
}

TEST_F(LDwindowPasteTest, APasteLeavesTheWindowAsItsLastEntryAloneWould) {
    class LDwindow& w = divide(1, 3);
    fw::Clipboard::SetText("1/7\r2/9\r5/13\r");
    main()._EditPasteInput_Action();
    fw::test::Settle();
    const std::string title = w.Title();
    const QImage paper = w.thepic->Image();
    const size_t targets = shownClickTargets(w).size();
    main().fractionInput(1, 3, false);
    main().fractionInput(5, 13, false);
    fw::test::Settle();
    EXPECT_EQ(title, "Long Division:  5/13");
    EXPECT_EQ(title, w.Title());
    EXPECT_EQ(targets, shownClickTargets(w).size());
    EXPECT_TRUE(paper == w.thepic->Image());
}

}  // namespace
