// Where a window can stand on the screen, and a window, frame included,
// kept within the screen's usable area.
#include <QRect>
#include <QWidget>

#include "FrameworkFixture.h"

using ScreenGeometryTest = FrameworkTest;

// The shown window's margins are measured first, since the hidden window later is reckoned with
// them.
TEST_F(ScreenGeometryTest, OuterMarginsReachTheFrameAndLendItToAWindowNotYetShown) {
    ProbeA& shown = fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    const fw::Margins m = fw::OuterMargins(shown);
    const QRect outer = shown.Widget()->frameGeometry();
    // QRect's right() and bottom() name the last pixel inside, hence the + 1: left 100, width 300
    // and right margin 4 end at 404, where right() is 403.
    EXPECT_EQ(shown.Left() - m.left, outer.left());
    EXPECT_EQ(shown.Top() - m.top, outer.top());
    EXPECT_EQ(shown.Left() + shown.Width() + m.right, outer.right() + 1);
    EXPECT_EQ(shown.Top() + shown.Height() + m.bottom, outer.bottom() + 1);

    // A window not shown yet has no frame of its own: it is reckoned with
    // the frame the shown one has.
    ProbeB::layout = [](auto& w) { w.SetVisible(false); };
    // The layout is set before the accessor makes the window, so it starts hidden, as the next
    // assertion needs.
    ProbeB& hidden = fw::Window::Accessor<ProbeB>();
    ASSERT_FALSE(hidden.Visible());
    const fw::Margins h = fw::OuterMargins(hidden);
    EXPECT_EQ(h.left, m.left);
    EXPECT_EQ(h.right, m.right);
    EXPECT_EQ(h.bottom, m.bottom);

    // The usable area read here is the size the scoped screen sets.
    fw::test::ScopedScreenSize screen(640, 480);
    const fw::ScreenArea area = fw::AvailableScreenArea();
    EXPECT_EQ(area.width, 640);
    EXPECT_EQ(area.height, 480);
}

namespace {

// One placement to fit: where the content area starts, its size, and the screen it must fit; the
// name becomes the test's suffix.
struct FitCase {
    const char* name;
    int left, top, width, height;  // of the content area before
    int screenWidth, screenHeight;
};

class WindowFit : public FrameworkTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(WindowFit, TheFrameEndsWithinTheUsableArea) {
    const FitCase& c = GetParam();
    fw::test::ScopedScreenSize screen(c.screenWidth, c.screenHeight);
    // Every case's size lies between this minimum and maximum, so only the fitting can make a
    // window smaller.
    ProbeA::layout = [](auto& w) {
        w.SetMinSize(200, 150);
        w.SetMaxSize(4000, 4000);
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    w.SetSize(c.width, c.height);
    w.SetLeft(c.left);
    w.SetTop(c.top);
    fw::test::Settle();
    const int beforeLeft = w.Left(), beforeTop = w.Top();
    const fw::Margins m = fw::OuterMargins(w);
    const fw::ScreenArea area = fw::AvailableScreenArea();
    // Taken before fitting; it is false for PastTheRightAndBottom, whose content ends at 700 + 300
    // = 1000, past 800.
    const bool within = beforeLeft - m.left >= area.left && beforeTop - m.top >= area.top &&
                        beforeLeft + w.Width() + m.right <= area.left + area.width &&
                        beforeTop + w.Height() + m.bottom <= area.top + area.height;

    fw::FitOnScreen(w);
    fw::test::Settle();
    EXPECT_GE(w.Left() - m.left, area.left);
    EXPECT_GE(w.Top() - m.top, area.top);
    EXPECT_LE(w.Left() + w.Width() + m.right, area.left + area.width);
    EXPECT_LE(w.Top() + w.Height() + m.bottom, area.top + area.height);
    // A side is cut to ContentRoom only where the asked size exceeds it; a side that fits keeps
    // its size.
    const fw::ScreenArea room = fw::ContentRoom(w);
    EXPECT_EQ(w.Width(), std::min(c.width, room.width)) << "smaller only where it must be";
    EXPECT_EQ(w.Height(), std::min(c.height, room.height));
    // Windows outside may move, so their place is checked only by the four bounds above.
    if (within) {
        EXPECT_EQ(w.Left(), beforeLeft) << "a window within the area stays";
        EXPECT_EQ(w.Top(), beforeTop);
    }
}

// Each case's name becomes its suffix, as in
// Screens/WindowFit.TheFrameEndsWithinTheUsableArea/Within.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowFit,
    ::testing::Values(FitCase{"Within", 100, 100, 300, 200, 800, 600},
                      FitCase{"PastTheRightAndBottom", 700, 500, 300, 200, 800, 600},
                      FitCase{"AboveAndLeftOfTheScreen", -50, -30, 300, 200, 800, 600},
                      FitCase{"LargerThanTheScreen", 0, 0, 1100, 800, 800, 600},
                      FitCase{"LargerAndOffToTheSide", 500, 400, 1000, 750, 1024, 768}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
