// A canvas that shows a larger drawing through scroll bars.
#include <functional>
#include <map>

#include <QColor>
#include <QImage>
#include <QScrollBar>

#include "FrameworkFixture.h"

using ScrollCanvasTest = FrameworkTest;

namespace {

// A drawing 1000 x 700 that is white but for a red square at (900, 600).
void RedSquareAt900x600(fw::Canvas&, fw::Graphics& g) {
    g.SetForeColor(fw::Color::White());
    g.FillRect(0, 0, 1000, 700);
    g.SetForeColor(fw::Color(255, 0, 0));
    g.FillRect(900, 600, 20, 20);
}

// A 300 x 200 canvas in the probe window, with a 20 x 20 control inside at
// (left, top) of the drawing; it records the presses on the drawing, the
// clicks on the control and the scrolls.
struct CanvasWithTarget {
    fw::ScrollCanvas* canvas = nullptr;
    fw::Canvas* target = nullptr;
    int targetClicks = 0;
    std::vector<std::pair<int, int>> presses, scrolls;

    CanvasWithTarget(int left, int top) {
        ProbeA::build = [this, left, top](auto& w) {
            canvas = &w.template AddControl<fw::ScrollCanvas>("Picture");
            canvas->SetBounds(0, 0, 300, 200);
            canvas->MouseDown = [this](fw::Canvas&, int x, int y) {
                presses.emplace_back(x, y);
                return true;
            };
            canvas->Scrolled = [this](fw::ScrollCanvas& c) { scrolls.emplace_back(c.ScrollX(), c.ScrollY()); };
            target = &w.template AddControlIn<fw::Canvas>(*canvas, "Target");
            target->SetBounds(left, top, 20, 20);
            target->MouseDown = [this](fw::Canvas&, int, int) { return ++targetClicks > 0; };
        };
    }
};

}  // namespace

TEST_F(ScrollCanvasTest, BarsShowOnlyWhereTheDrawingDoesNotFit) {
    struct Case {
        int contentW, contentH;
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {300, 200, false, false},  // exactly the canvas
        {301, 150, true, false},
        {250, 201, false, true},
        {1000, 700, true, true},
        // Fits until the other direction's bar takes its room.
        {295, 250, true, true},
    };
    fw::ScrollCanvas* canvas = nullptr;
    ProbeA::build = [&](auto& w) {
        canvas = &w.template AddControl<fw::ScrollCanvas>("Picture");
        canvas->SetBounds(0, 0, 300, 200);
    };
    fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    const int bar = canvas->BarExtent();
    ASSERT_GT(bar, 0);
    ASSERT_LT(bar, 10 + 300 - 295) << "the last case needs a bar wider than 5 pixels";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.contentW) + " x " + std::to_string(c.contentH));
        canvas->SetContentSize(c.contentW, c.contentH);
        EXPECT_EQ(canvas->HorizontalBarShown(), c.horizontal);
        EXPECT_EQ(canvas->VerticalBarShown(), c.vertical);
        EXPECT_EQ(canvas->VisibleWidth(), 300 - (c.vertical ? bar : 0));
        EXPECT_EQ(canvas->VisibleHeight(), 200 - (c.horizontal ? bar : 0));
        // The bars reach the drawing's far edge, and no further.
        EXPECT_EQ(canvas->MaxScrollX(), std::max(0, c.contentW - canvas->VisibleWidth()));
        EXPECT_EQ(canvas->MaxScrollY(), std::max(0, c.contentH - canvas->VisibleHeight()));
    }
}

TEST_F(ScrollCanvasTest, ThePartShownFollowsTheBarsAndThePointerTheDrawing) {
    fw::ScrollCanvas* canvas = nullptr;
    std::vector<std::pair<int, int>> presses;
    ProbeA::build = [&](auto& w) {
        canvas = &w.template AddControl<fw::ScrollCanvas>("Picture");
        canvas->SetBounds(0, 0, 300, 200);
        canvas->Paint = RedSquareAt900x600;
        canvas->MouseDown = [&](fw::Canvas&, int x, int y) {
            presses.emplace_back(x, y);
            return true;
        };
    };
    fw::Window::Accessor<ProbeA>();
    canvas->SetContentSize(1000, 700);
    fw::test::Settle();

    auto redAt = [&](int x, int y) { return QColor(fw::test::Grab(*canvas).pixel(x, y)) == QColor(255, 0, 0); };
    EXPECT_FALSE(redAt(150, 100));
    canvas->ScrollTo(1000000, 1000000);  // held at the far edge
    ASSERT_EQ(canvas->ScrollX(), 1000 - canvas->VisibleWidth());
    ASSERT_EQ(canvas->ScrollY(), 700 - canvas->VisibleHeight());
    // The square's corner, 900 - ScrollX from the canvas's left edge.
    const int x = 905 - canvas->ScrollX();
    const int y = 605 - canvas->ScrollY();
    EXPECT_TRUE(redAt(x, y));
    EXPECT_FALSE(redAt(x - 10, y));

    fw::test::Click(*canvas, x, y);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], std::make_pair(905, 605));

    // A smaller drawing holds the scroll within its new extent.
    canvas->SetContentSize(400, 250);
    EXPECT_EQ(canvas->ScrollX(), canvas->MaxScrollX());
    EXPECT_LE(canvas->ScrollX(), 400 - canvas->VisibleWidth());
}

TEST_F(ScrollCanvasTest, ANewDrawingRepaintsItsPartAndLeavesBarsThatDidNotChange) {
    fw::ScrollCanvas* canvas = nullptr;
    int drawings = 0;
    ProbeA::build = [&](auto& w) {
        canvas = &w.template AddControl<fw::ScrollCanvas>("Picture");
        canvas->SetBounds(0, 0, 300, 200);
        canvas->Paint = [&](fw::Canvas& c, fw::Graphics& g) {
            ++drawings;
            RedSquareAt900x600(c, g);
        };
    };
    fw::Window::Accessor<ProbeA>();
    canvas->SetContentSize(1000, 700);
    fw::test::Settle();

    // Paint events that reach each scroll bar.
    struct PaintCounter : QObject {
        std::map<QObject*, int> paints;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints[o];
            return false;
        }
    } counter;
    const QList<QScrollBar*> bars = canvas->Widget()->findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (QScrollBar* b : bars) b->installEventFilter(&counter);

    // The same size again with a new drawing: the drawing repaints, the
    // bars, which did not change, do not.
    drawings = 0;
    canvas->SetContentSize(1000, 700);
    canvas->RefreshDrawing();
    fw::test::Settle();
    EXPECT_GE(drawings, 1);
    EXPECT_TRUE(counter.paints.empty());

    // A bar that moves or changes its range repaints; so does the drawing.
    drawings = 0;
    canvas->ScrollTo(50, 0);
    fw::test::Settle();
    EXPECT_GE(drawings, 1);
    QScrollBar* horizontal = bars[0]->orientation() == Qt::Horizontal ? bars[0] : bars[1];
    EXPECT_GE(counter.paints[horizontal], 1);
    counter.paints.clear();
    canvas->SetContentSize(1000, 900);
    fw::test::Settle();
    EXPECT_GE(counter.paints[horizontal == bars[0] ? bars[1] : bars[0]], 1);
}

// A part of the window above the picture is redrawn alone: the picture
// below it is not painted again.
TEST_F(ScrollCanvasTest, RedrawingAPartOfTheWindowLeavesThePictureBelowIt) {
    fw::ScrollCanvas* canvas = nullptr;
    int drawings = 0;
    ProbeA::build = [&](auto& w) {
        canvas = &w.template AddControl<fw::ScrollCanvas>("Picture");
        canvas->SetBounds(0, 85, 300, 200);
        canvas->Paint = [&](fw::Canvas&, fw::Graphics&) { ++drawings; };
    };
    ProbeA& window = fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    drawings = window.paints = 0;
    window.RefreshRect(0, 0, 300, 85);
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(drawings, 0);
    window.Refresh(true);
    EXPECT_EQ(drawings, 1);
}

// A control placed inside stands in the drawing: it scrolls with it, takes
// its clicks wherever it is seen, and is not seen (nor clicked) under a bar.
TEST_F(ScrollCanvasTest, AControlInsideScrollsWithTheDrawing) {
    CanvasWithTarget probe(500, 100);
    ProbeA& window = fw::Window::Accessor<ProbeA>();
    fw::ScrollCanvas* canvas = probe.canvas;
    fw::Canvas* target = probe.target;
    const int& targetClicks = probe.targetClicks;
    auto& presses = probe.presses;
    auto& scrolls = probe.scrolls;
    canvas->SetContentSize(1000, 700);
    fw::test::Settle();
    EXPECT_EQ(target->Left(), 500) << "its place in the drawing";
    const int bar = canvas->BarExtent();

    struct Case {
        int scrollX, scrollY;
        bool seen;  // some of it lies where the drawing is seen
    };
    const Case cases[] = {
        {300, 0, true},                 // at 200, 100 of the canvas
        {0, 0, false},                  // right of the part shown
        {500 - (300 - bar), 0, false},  // under the vertical bar
        {500, 0, true},                 // at the canvas's left edge
        {300, 130, false},              // above the part shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scrollX) + ", " + std::to_string(c.scrollY));
        scrolls.clear();
        canvas->ScrollTo(c.scrollX, c.scrollY);
        ASSERT_FALSE(scrolls.empty()) << "the canvas tells that it scrolled";
        EXPECT_EQ(scrolls.back(), std::make_pair(c.scrollX, c.scrollY));
        fw::test::Settle();
        EXPECT_EQ(target->Left(), 500);
        const QPoint at = target->Widget()->mapTo(window.Content(), QPoint(2, 2));
        EXPECT_EQ(at, QPoint(502 - c.scrollX, 102 - c.scrollY));
        QWidget* hit = window.Content()->childAt(at);
        EXPECT_EQ(hit == target->Widget(), c.seen);
    }

    // A click on it reaches it; one beside it reaches the drawing, at its
    // place in the drawing.
    canvas->ScrollTo(300, 50);
    fw::test::Settle();
    fw::test::ClickWindow(window, 205, 55);
    EXPECT_EQ(targetClicks, 1);
    EXPECT_TRUE(presses.empty());
    fw::test::ClickWindow(window, 150, 55);
    EXPECT_EQ(targetClicks, 1);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], std::make_pair(450, 105));
}

// A drawing whose origin is set shows nothing above or left of it: the
// origin stands at the canvas's top left, the bars reach the far edge
// counted from it, and the paint, the pointer and the controls inside all
// keep the drawing's own coordinates.
TEST_F(ScrollCanvasTest, TheDrawingIsShownFromItsOrigin) {
    CanvasWithTarget probe(150, 80);
    ProbeA& window = fw::Window::Accessor<ProbeA>();
    fw::ScrollCanvas* canvas = probe.canvas;
    fw::Canvas* target = probe.target;
    auto& presses = probe.presses;
    auto& scrolls = probe.scrolls;
    canvas->Paint = [](fw::Canvas&, fw::Graphics& g) {
        g.SetForeColor(fw::Color(0, 0, 255));  // above and left of the origin
        g.FillRect(0, 0, 1000, 700);
        g.SetForeColor(fw::Color::White());
        g.FillRect(100, 40, 900, 660);
        g.SetForeColor(fw::Color(255, 0, 0));
        g.FillRect(980, 680, 20, 20);
    };
    canvas->SetContentOrigin(100, 40);
    canvas->SetContentSize(900, 660);
    fw::test::Settle();
    auto colourAt = [&](int x, int y) { return QColor(fw::test::Grab(*canvas).pixel(x, y)); };

    EXPECT_EQ(colourAt(0, 0), QColor(Qt::white)) << "nothing of the drawing above or left of its origin";
    EXPECT_EQ(target->Widget()->mapTo(window.Content(), QPoint(0, 0)), QPoint(50, 40));
    fw::test::ClickWindow(window, 55, 45);
    EXPECT_EQ(probe.targetClicks, 1);
    fw::test::ClickWindow(window, 10, 10);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], std::make_pair(110, 50));

    // Scrolled to the far edge: the drawing's corner at the canvas's corner.
    canvas->ScrollTo(1000000, 1000000);
    fw::test::Settle();
    EXPECT_EQ(canvas->MaxScrollX(), 900 - canvas->VisibleWidth());
    EXPECT_EQ(canvas->MaxScrollY(), 660 - canvas->VisibleHeight());
    EXPECT_EQ(colourAt(canvas->VisibleWidth() - 1, canvas->VisibleHeight() - 1), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(canvas->VisibleWidth() - 21, canvas->VisibleHeight() - 21), QColor(Qt::white));

    // A smaller drawing, and then a taller canvas, hold the scroll within
    // the new extent, and the canvas tells so.
    for (auto change : {std::function<void()>([&] { canvas->SetContentSize(500, 300); }),
                        std::function<void()>([&] { canvas->SetHeight(400); })}) {
        scrolls.clear();
        change();
        fw::test::Settle();
        ASSERT_FALSE(scrolls.empty());
        EXPECT_EQ(scrolls.back(), std::make_pair(canvas->ScrollX(), canvas->ScrollY()));
        EXPECT_EQ(canvas->ScrollY(), canvas->MaxScrollY());
    }
    EXPECT_EQ(canvas->ScrollY(), 0) << "the whole drawing's height fits";
}

// Showing a rectangle of the drawing scrolls by the least amount that
// brings it wholly into the part shown; counted in the drawing's
// coordinates, from its origin.
TEST_F(ScrollCanvasTest, ShowingARectangleScrollsByTheLeastAmount) {
    CanvasWithTarget probe(0, 0);
    fw::Window::Accessor<ProbeA>();
    fw::ScrollCanvas* canvas = probe.canvas;
    canvas->SetContentOrigin(100, 40);
    canvas->SetContentSize(900, 660);
    fw::test::Settle();
    const int vw = canvas->VisibleWidth();
    const int vh = canvas->VisibleHeight();
    struct Case {
        const char* what;
        int fromX, fromY;              // the scroll before
        int left, top, width, height;  // the rectangle, in the drawing
        int x, y;                      // the scroll after
    };
    const Case cases[] = {
        {"already shown", 200, 100, 350, 200, 13, 20, 200, 100},
        {"right of the part shown", 0, 0, 600, 50, 13, 20, 613 - 100 - vw, 0},
        {"partly under the vertical bar", 0, 0, 100 + vw - 5, 40, 13, 20, 8, 0},
        {"left of the part shown", 400, 0, 300, 50, 13, 20, 200, 0},
        {"above the part shown", 0, 300, 100, 40, 13, 20, 0, 0},
        {"below the part shown", 0, 0, 100, 500, 13, 20, 0, 520 - 40 - vh},
        {"larger than the part shown: its left and top edges", 0, 0, 300, 100, 1000, 1000, 200, 60},
        {"past the drawing's far corner: as far as it goes", 0, 0, 990, 690, 50, 50, canvas->MaxScrollX(),
         canvas->MaxScrollY()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->ScrollTo(c.fromX, c.fromY);
        probe.scrolls.clear();
        canvas->ScrollToShow(c.left, c.top, c.width, c.height);
        EXPECT_EQ(canvas->ScrollX(), c.x);
        EXPECT_EQ(canvas->ScrollY(), c.y);
        if (c.x != c.fromX || c.y != c.fromY) {
            ASSERT_FALSE(probe.scrolls.empty()) << "the canvas tells that it scrolled";
            EXPECT_EQ(probe.scrolls.back(), std::make_pair(c.x, c.y));
        }
    }
}

// The keys of a scrolled view, as a window's key-taking control hands them
// on: arrows by the bars' step, Page Up and Page Down by the part shown,
// Home and End to the drawing's beginning and end; other keys are left.
TEST_F(ScrollCanvasTest, KeysScrollTheDrawing) {
    fw::ScrollCanvas* canvas = nullptr;
    fw::KeyCatcher* keys = nullptr;
    std::vector<std::string> others;
    ProbeA::build = [&](auto& w) {
        canvas = &w.template AddControl<fw::ScrollCanvas>("Picture");
        canvas->SetBounds(0, 0, 300, 200);
        keys = &w.template AddControl<fw::KeyCatcher>("Keys");
        keys->KeyDown = [&](fw::TextField&, const std::string& key) {
            if (canvas->ScrollByKey(key)) return true;
            others.push_back(key);
            return false;
        };
    };
    fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    struct Press {
        int key;
        int x, y;  // the scroll after it
    };
    // Both bars: Page Up and Page Down go up and down.
    canvas->SetContentSize(1000, 700);
    canvas->ScrollTo(100, 100);
    const int vh = canvas->VisibleHeight();
    ASSERT_LT(100 + vh, canvas->MaxScrollY());
    for (const Press& p : {Press{Qt::Key_Right, 120, 100}, Press{Qt::Key_Left, 100, 100}, Press{Qt::Key_Down, 100, 120},
                           Press{Qt::Key_Up, 100, 100}, Press{Qt::Key_PageDown, 100, 100 + vh},
                           Press{Qt::Key_PageUp, 100, 100}, Press{Qt::Key_PageUp, 100, 0},
                           Press{Qt::Key_Up, 100, 0},  // held at the edge
                           Press{Qt::Key_End, canvas->MaxScrollX(), canvas->MaxScrollY()},
                           Press{Qt::Key_Home, 0, 0}, Press{Qt::Key_A, 0, 0}}) {
        SCOPED_TRACE(p.key);
        fw::test::PressKey(*keys, p.key);
        EXPECT_EQ(canvas->ScrollX(), p.x);
        EXPECT_EQ(canvas->ScrollY(), p.y);
    }
    EXPECT_EQ(others, std::vector<std::string>{"a"});
    // Only the horizontal bar: they page sideways.
    canvas->SetContentSize(1000, 150);
    ASSERT_FALSE(canvas->VerticalBarShown());
    const int page = canvas->VisibleWidth();
    for (const Press& p : {Press{Qt::Key_PageDown, page, 0}, Press{Qt::Key_Down, page, 0}, Press{Qt::Key_PageUp, 0, 0}}) {
        SCOPED_TRACE(p.key);
        fw::test::PressKey(*keys, p.key);
        EXPECT_EQ(canvas->ScrollX(), p.x);
        EXPECT_EQ(canvas->ScrollY(), p.y);
    }
}
