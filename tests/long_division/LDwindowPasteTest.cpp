// The long-division window and a paste: worked again and again inside one
// handler, the click targets of the divisions gone do not stay behind until
// the handler ends; and a paste leaves it as its last entry alone would.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "LongDivisionFixture.h"

namespace {

using LDwindowPasteTest = LongDivisionTest;

int canvasChildren(class LDwindow& w) {
    return static_cast<int>(w.Canvas1().Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
}

TEST_F(LDwindowPasteTest, ManyDivisionsInOneHandlerLeaveOneDivisionsClickTargets) {
    class LDwindow& w = divide(1, 7);
    const int oneDivision = canvasChildren(w);
    ASSERT_EQ(oneDivision, static_cast<int>(w.ControlArray("RectSelect").size()))
        << "the template and one target per step of 1/7";
    int afterMany = -1;
    fw::DispatchVoid([&] {
        for (int k = 0; k < 1000; ++k) w.NewDivision(k % 2 ? "7" : "13", "1");
        afterMany = canvasChildren(w);
    });
    EXPECT_EQ(afterMany, oneDivision);
    EXPECT_EQ(w.Title(), "Long Division:  1/7");
    // The targets left are the live ones: a click on a quotient digit still
    // explains its step.
    fw::test::ClickWindow(w, 13 * 4 + 6, 50);
    EXPECT_NE(w.CurrentlyPrinted, "");
}

TEST_F(LDwindowPasteTest, APasteLeavesTheWindowAsItsLastEntryAloneWould) {
    class LDwindow& w = divide(1, 3);
    fw::Clipboard::SetText("1/7\r2/9\r5/13\r");
    main()._EditPasteInput_Action();
    fw::test::Settle();
    const std::string title = w.Title();
    const QImage paper = w.thepic->Image();
    const size_t targets = w.ControlArray("RectSelect").size();
    main().fractionInput(1, 3, false);
    main().fractionInput(5, 13, false);
    fw::test::Settle();
    EXPECT_EQ(title, "Long Division:  5/13");
    EXPECT_EQ(title, w.Title());
    EXPECT_EQ(targets, w.ControlArray("RectSelect").size());
    EXPECT_TRUE(paper == w.thepic->Image());
}

}  // namespace
