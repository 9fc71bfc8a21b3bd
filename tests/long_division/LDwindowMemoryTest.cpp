// The long-division window worked again and again inside one handler (as a
// long paste hands it every line): the click targets of the divisions gone
// do not stay behind until the handler ends.
#include <gtest/gtest.h>

#include <QWidget>

#include "LongDivisionFixture.h"

namespace {

using LDwindowMemoryTest = LongDivisionTest;

int canvasChildren(class LDwindow& w) {
    return static_cast<int>(w.Canvas1().Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
}

TEST_F(LDwindowMemoryTest, ManyDivisionsInOneHandlerLeaveOneDivisionsClickTargets) {
    class LDwindow& w = divide(1, 7);
    const int oneDivision = canvasChildren(w);
    ASSERT_EQ(oneDivision, static_cast<int>(w.ControlArray("RectSelect").size()))
        << "the template and one target per step of 1/7";
    int afterMany = -1;
    fw::DispatchVoid([&] {
        for (int k = 0; k < 101; ++k) w.NewDivision(k % 2 ? "13" : "7", "1");
        afterMany = canvasChildren(w);
    });
    EXPECT_EQ(afterMany, oneDivision);
    EXPECT_EQ(w.Title(), "Long Division:  1/7");
    // The targets left are the live ones: a click on a quotient digit still
    // explains its step.
    fw::test::ClickWindow(w, 13 * 4 + 6, 50);
    EXPECT_NE(w.CurrentlyPrinted, "");
}

}  // namespace
