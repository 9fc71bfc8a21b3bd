// Where a window can stand on the screen.
#include <QRect>
#include <QWidget>

#include "FrameworkFixture.h"

using ScreenGeometryTest = FrameworkTest;

TEST_F(ScreenGeometryTest, OuterMarginsReachTheFrameAndLendItToAWindowNotYetShown) {
    ProbeA& shown = fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    const fw::Margins m = fw::OuterMargins(shown);
    const QRect outer = shown.Widget()->frameGeometry();
    EXPECT_EQ(shown.Left() - m.left, outer.left());
    EXPECT_EQ(shown.Top() - m.top, outer.top());
    EXPECT_EQ(shown.Left() + shown.Width() + m.right, outer.right() + 1);
    EXPECT_EQ(shown.Top() + shown.Height() + m.bottom, outer.bottom() + 1);

    // A window not shown yet has no frame of its own: it is reckoned with
    // the frame the shown one has.
    ProbeB::layout = [](auto& w) { w.SetVisible(false); };
    ProbeB& hidden = fw::Window::Accessor<ProbeB>();
    ASSERT_FALSE(hidden.Visible());
    const fw::Margins h = fw::OuterMargins(hidden);
    EXPECT_EQ(h.left, m.left);
    EXPECT_EQ(h.right, m.right);
    EXPECT_EQ(h.bottom, m.bottom);

    fw::test::ScopedScreenSize screen(640, 480);
    const fw::ScreenArea area = fw::AvailableScreenArea();
    EXPECT_EQ(area.width, 640);
    EXPECT_EQ(area.height, 480);
}
