/*
 * Tests the window layer of the fw toolkit against Qt. fw::Window::Accessor makes or returns the
 * one open window of a type, and Close forgets that window at once. The object and its controls
 * stay in memory until fw::test::Settle lets pending work run, and List and Front report the
 * windows front to back. Each test sets static hooks on the probe types (build, layout, onClose,
 * onKey), then drives the window by synthetic Qt events or helper calls and reads the counters and
 * logs the probes keep. The last group checks, through QPointer, that a closed control or window
 * outlives every handler or event still running on it and is freed only afterwards.
 */
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>

#include <functional>
#include <utility>

#include "FrameworkFixture.h"

using WindowTest = FrameworkTest;

TEST_F(WindowTest, AccessorGivesTheOpenWindowAndAFreshOneAfterClose) {
    ProbeA& first = fw::Window::Accessor<ProbeA>();
    // A second Accessor call while the window is open returns the same object rather than building
    // another one.
    EXPECT_EQ(&fw::Window::Accessor<ProbeA>(), &first);
    EXPECT_EQ(fw::Window::Find<ProbeA>(), &first);
    EXPECT_EQ(first.opens, 1);
    // The pushed key only marks this instance: an empty key log on the window got after Close
    // shows that Accessor built a new object and did not reopen this one.
    first.keys.push_back("state");

    first.Close();
    EXPECT_EQ(fw::Window::Find<ProbeA>(), nullptr);  // forgotten at once
    // Accessor after Close builds anew, so opens reads 1 on the new object, not 2.
    ProbeA& second = fw::Window::Accessor<ProbeA>();
    EXPECT_FALSE(second.IsClosed());
    EXPECT_TRUE(second.keys.empty());  // fresh, with nothing of the closed one
    EXPECT_EQ(second.opens, 1);
}

TEST_F(WindowTest, CloseRunsTheCloseEventOnceEvenWhenCalledFromIt) {
    // onClose closes again from inside the close event; that re-entrant call and the later direct
    // call must both do nothing, so closes stays at 1.
    ProbeA::onClose = [](ProbeA& w) { w.Close(); };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    w.Close();
    w.Close();
    EXPECT_EQ(w.closes, 1);
    EXPECT_TRUE(w.IsClosed());
    EXPECT_FALSE(w.Visible());
}

TEST_F(WindowTest, AWindowMayCloseItselfFromItsOwnHandler) {
    struct Result {
        int afterClose = 0;
    };
    // Static so that the captureless build lambda can reach it; it is reset each run because
    // static storage keeps the value of an earlier run.
    static Result result;
    result = {};
    ProbeA::build = [](ProbeA& w) {
        auto& b = w.AddControl<fw::PushButton>("Done");
        b.SetBounds(10, 10, 60, 20);
        // The action holds the window by reference, which works only because Close leaves the
        // object in place until the handler returns.
        b.Action = [&w](fw::PushButton& button) {
            w.Close();
            // The window and its controls are still there until the handler returns.
            result.afterClose = w.closes + (button.Caption() == "" ? 1 : 0);
        };
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::Click(w.ControlNamed<fw::PushButton>("Done"));
    // The value 2 needs closes to read 1 and the caption to read empty inside the handler, both
    // read through objects Close had already detached.
    EXPECT_EQ(result.afterClose, 2);
    fw::test::Settle();  // now it is destroyed
    EXPECT_EQ(fw::Window::Find<ProbeA>(), nullptr);
    EXPECT_TRUE(fw::Window::List().empty());
}

TEST_F(WindowTest, EventsFromAClosedWindowReachNoHandler) {
    int changes = 0;
    ProbeA::build = [&](ProbeA& w) {
        auto& f = w.AddControl<fw::TextField>("Field");
        f.TextChange = [&](fw::TextField&) { ++changes; };
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // The field is taken before Close and stays usable because destruction waits for Settle;
    // SetText on it afterwards must still not call TextChange, so changes stays 0.
    auto& field = w.ControlNamed<fw::TextField>("Field");
    w.Close();
    field.SetText("late");
    EXPECT_EQ(changes, 0);
}

TEST_F(WindowTest, TitleAndContentGeometry) {
    // The layout hook sets the limits before the size, so every later SetSize is clamped into 200
    // to 600 wide and 150 to 500 high.
    ProbeA::layout = [](ProbeA& w) {
        w.SetMinSize(200, 150);
        w.SetMaxSize(600, 500);
        w.SetSize(320, 240);
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // "Probe 1" is the title the probe opens with; SetTitle then replaces it.
    EXPECT_EQ(w.Title(), "Probe 1");
    w.SetTitle("Fraction Input");
    EXPECT_EQ(w.Title(), "Fraction Input");
    EXPECT_EQ(w.Width(), 320);
    EXPECT_EQ(w.Height(), 240);

    // Each dimension is clamped on its own: 100 rises to 200 in width and to 150 in height.
    w.SetSize(100, 100);  // below the minimum
    EXPECT_EQ(w.Width(), 200);
    EXPECT_EQ(w.Height(), 150);
    w.SetSize(5000, 5000);  // beyond the maximum
    EXPECT_EQ(w.Width(), 600);
    EXPECT_EQ(w.Height(), 500);

    w.SetLeft(40);
    w.SetTop(70);
    EXPECT_EQ(w.Left(), 40);
    EXPECT_EQ(w.Top(), 70);
}

TEST_F(WindowTest, ResizeMovesLockedControlsAndRaisesTheEventAfterOpen) {
    ProbeA::build = [](ProbeA& w) {
        auto& all = w.AddControl<fw::TextArea>("All");
        all.SetBounds(0, 20, 280, 160);
        all.LockRight = all.LockBottom = true;
        auto& corner = w.AddControl<fw::PushButton>("Corner");
        corner.SetBounds(230, 170, 60, 20);
        corner.LockLeft = false;
        corner.LockTop = false;
        corner.LockRight = corner.LockBottom = true;
        auto& fixed = w.AddControl<fw::PushButton>("Fixed");
        fixed.SetBounds(10, 0, 60, 20);
    };
    // The expected values imply a 300 by 200 content area before the resize. All ends 20 from the
    // right (at 280) and 20 from the bottom (at 180). It keeps its left and top and locks right
    // and bottom, so it stretches to 400-20=380 wide and 300-20-20=260 high.
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // Opening raises no resize event; only a size change after open counts.
    EXPECT_EQ(w.resizes, 0);
    w.SetSize(400, 300);
    EXPECT_EQ(w.resizes, 1);
    auto& all = w.ControlNamed<fw::TextArea>("All");
    EXPECT_EQ(all.Width(), 380);
    EXPECT_EQ(all.Height(), 260);
    auto& corner = w.ControlNamed<fw::PushButton>("Corner");
    // Corner unlocks left and top and locks right and bottom, so it moves without resizing. Its
    // right edge sat 10 from the side, giving 400-10-60=330, and its bottom 10 from the foot,
    // giving 300-10-20=270.
    EXPECT_EQ(corner.Left(), 330);
    EXPECT_EQ(corner.Top(), 270);
    auto& fixed = w.ControlNamed<fw::PushButton>("Fixed");
    // Fixed keeps the default locks and so keeps its place at 10,0.
    EXPECT_EQ(fixed.Left(), 10);
    EXPECT_EQ(fixed.Top(), 0);
    w.SetSize(400, 300);
    EXPECT_EQ(w.resizes, 1);  // no change, no event
}

TEST_F(WindowTest, ControlsByNameAndArrays) {
    ProbeA::build = [](ProbeA& w) {
        // Passing an index makes the control a member of the array named Cell; without one, as for
        // Sign, Index reports -1.
        w.AddControl<fw::TextField>("Cell", 0);
        w.AddControl<fw::TextField>("Cell", 1);
        w.AddControl<fw::Label>("Sign");
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    EXPECT_EQ(w.ControlNamed<fw::TextField>("Cell", 1).Index(), 1);
    EXPECT_EQ(w.ControlNamed<fw::Label>("Sign").Index(), -1);
    EXPECT_EQ(w.ControlArray("Cell").size(), 2u);
    // NextIndex gives 2 here, after the indices 0 and 1 in use.
    EXPECT_EQ(w.NextIndex("Cell"), 2);
    // ControlNamed throws std::out_of_range both for an index not in the array and for a name that
    // exists with another control type.
    EXPECT_THROW(w.ControlNamed<fw::TextField>("Cell", 2), std::out_of_range);
    EXPECT_THROW(w.ControlNamed<fw::TextField>("Sign"), std::out_of_range);  // another kind

    // A member made at run time, then closed again.
    auto& more = w.AddControl<fw::TextField>("Cell", w.NextIndex("Cell"));
    EXPECT_EQ(more.Index(), 2);
    more.Close();
    // FindControl stops finding the closed member at once; after Settle the array is back to the
    // two members made in build.
    EXPECT_EQ(w.FindControl("Cell", 2), nullptr);
    fw::test::Settle();
    EXPECT_EQ(w.ControlArray("Cell").size(), 2u);
}

TEST_F(WindowTest, ControlsInsideACanvas) {
    ProbeA::build = [](ProbeA& w) {
        auto& paper = w.AddControl<fw::Canvas>("Paper");
        paper.SetBounds(0, 0, 300, 200);
        // AddControlIn nests Target in Paper, so its bounds are relative to Paper. With Paper at
        // 0,0 the window point 30,40 falls inside Target's 27 to 40 by 32 to 52.
        auto& target = w.AddControlIn<fw::Canvas>(paper, "Target", 0);
        target.SetBounds(27, 32, 13, 20);
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    int hits = 0;
    auto& target = w.ControlNamed<fw::Canvas>("Target", 0);
    target.MouseDown = [&](fw::Canvas& c, int, int) {
        // Index 0 adds 1, so a single delivery makes hits 1. Returning false lets the window's
        // press hook log the same press in window coordinates.
        hits += c.Index() + 1;
        return false;  // goes on to the window
    };
    fw::test::ClickWindow(w, 30, 40);
    EXPECT_EQ(hits, 1);
    ASSERT_EQ(w.presses.size(), 1u);
    EXPECT_EQ(w.presses[0], std::make_pair(30, 40));
}

TEST_F(WindowTest, PressesNoControlTookReachTheWindow) {
    ProbeA::build = [](ProbeA& w) { w.AddControl<fw::PushButton>("Button").SetBounds(0, 0, 60, 20); };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // The button covers 0 to 60 by 0 to 20, so 150,100 hits empty content and reaches the window,
    // while 10,10 lands on the button.
    fw::test::ClickWindow(w, 150, 100);
    fw::test::ClickWindow(w, 10, 10);  // the button takes this one
    ASSERT_EQ(w.presses.size(), 1u);
    EXPECT_EQ(w.presses[0], std::make_pair(150, 100));
}

TEST_F(WindowTest, ReturnPushesTheDefaultButtonAndEscapeTheCancelButton) {
    std::vector<std::string> pushed;
    ProbeA::build = [&](ProbeA& w) {
        w.AddControl<fw::TextField>("Field").SetBounds(10, 10, 100, 22);
        auto& ok = w.AddControl<fw::PushButton>("OK");
        ok.SetDefault(true);
        ok.Action = [&](fw::PushButton&) { pushed.push_back("OK"); };
        auto& cancel = w.AddControl<fw::PushButton>("Cancel");
        cancel.SetCancel(true);
        cancel.Action = [&](fw::PushButton&) { pushed.push_back("cancel"); };
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    auto& field = w.ControlNamed<fw::TextField>("Field");
    // Return is sent with its text "\r" so the window's key log records it; that log also shows
    // "\x1b" for Escape.
    fw::test::PressKey(field, Qt::Key_Return, Qt::NoModifier, "\r");
    fw::test::PressKey(field, Qt::Key_Escape);
    EXPECT_EQ(pushed, (std::vector<std::string>{"OK", "cancel"}));
    EXPECT_EQ(w.keys, (std::vector<std::string>{"\r", "\x1b"}));  // the window saw them first

    // With the default button disabled, Return pushes nothing and pushed keeps its two entries.
    w.ControlNamed<fw::PushButton>("OK").SetEnabled(false);
    fw::test::PressKey(field, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(pushed.size(), 2u);
}

TEST_F(WindowTest, KeysReachTheWindowWhenNoControlUsesThem) {
    // onKey closes on "w" but returns false, so both keys are logged whether or not they close the
    // window.
    ProbeA::onKey = [](ProbeA& w, const std::string& key) {
        if (key == "w") w.Close();
        return false;
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::PressKey(w, Qt::Key_Q, Qt::NoModifier, "q");
    EXPECT_FALSE(w.IsClosed());
    fw::test::PressKey(w, Qt::Key_W, Qt::NoModifier, "w");
    EXPECT_TRUE(w.IsClosed());
    EXPECT_EQ(w.keys, (std::vector<std::string>{"q", "w"}));
}

TEST_F(WindowTest, ShowBringsToTheFrontAndActivates) {
    ProbeA& a = fw::Window::Accessor<ProbeA>();
    ProbeB& b = fw::Window::Accessor<ProbeB>();
    // The latest Accessor brings its window to the front, so B leads after A was made. List runs
    // front to back, which puts B at index 1 once A is shown.
    EXPECT_EQ(fw::Window::Front(), &b);
    // Activations are counted from here because opening may already have activated A.
    const int before = a.activates;
    a.Show();
    EXPECT_EQ(fw::Window::Front(), &a);
    EXPECT_EQ(a.activates, before + 1);
    a.Show();  // already in front: no second activation
    EXPECT_EQ(a.activates, before + 1);
    ASSERT_EQ(fw::Window::List().size(), 2u);
    EXPECT_EQ(fw::Window::List()[1], &b);
}

TEST_F(WindowTest, ShowBringsBackAMinimizedWindow) {
    ProbeA& a = fw::Window::Accessor<ProbeA>();
    fw::Window::Accessor<ProbeB>();
    // Minimizing goes straight through the Qt widget; Show must restore it, make it visible and
    // put it in front.
    a.Widget()->showMinimized();
    ASSERT_TRUE(a.Widget()->isMinimized());
    a.Show();
    EXPECT_FALSE(a.Widget()->isMinimized());
    EXPECT_TRUE(a.Widget()->isVisible());
    EXPECT_EQ(fw::Window::Front(), &a);
}

// A window that follows what the user does in another comes into view, also
// from its icon, right behind the window the user types in, which keeps the
// keyboard and stays above it.
TEST_F(WindowTest, AWindowBroughtIntoViewLeavesTheKeyboardWhereItIs) {
    ProbeA& follower = fw::Window::Accessor<ProbeA>();
    ProbeC& other = fw::Window::Accessor<ProbeC>();
    // Three windows are opened so the expected order can show the follower landing between the
    // typing window and the third one, not at either end.
    ProbeB& typing = fw::Window::Accessor<ProbeB>();
    fw::test::Settle();
    ASSERT_EQ(fw::Window::Front(), &typing);
    // One pass starts from a normal window and one from a minimized one; streaming minimized into
    // each check names the failing pass.
    for (bool minimized : {false, true}) {
        if (minimized) follower.Widget()->showMinimized();
        const int activates = follower.activates;
        follower.BringIntoView();
        fw::test::Settle();
        EXPECT_TRUE(fw::test::InViewBehind(follower, typing)) << minimized;
        // BringIntoView must not activate the follower, so activates keeps the value read before
        // the call.
        EXPECT_EQ(follower.activates, activates) << minimized;
        EXPECT_EQ(fw::Window::List(), (std::vector<fw::Window*>{&typing, &follower, &other})) << minimized;
    }
}

// A window the program moves or sizes while it is in its icon, off the
// screen, refuses the keyboard until it shows, so that a window manager
// that activates a window mapped from its icon (openbox does) leaves the
// keyboard where the user types; once it shows, it takes the keyboard again
// when asked to (as a click into it asks). The offscreen platform these
// tests run on shows a window and activates it at once, whatever the window
// accepts, so the refusal is checked here as a window manager reads it (the
// window does not accept the focus); what openbox makes of it is guarded by
// SmokeTest.SideWindowsFollowEntriesAndLeaveTheKeyboard alone.
TEST_F(WindowTest, AWindowChangedInItsIconTakesTheKeyboardAgainOnceItShows) {
    ProbeA& changed = fw::Window::Accessor<ProbeA>();
    ProbeB& typing = fw::Window::Accessor<ProbeB>();
    // The refusal is read from Qt::WindowDoesNotAcceptFocus on the window handle, the flag a
    // window manager reads.
    auto acceptsTheKeyboard = [&] {
        return !changed.Widget()->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved", [&] { changed.SetLeft(changed.Left() + 10); }},
        {"sized", [&] { changed.SetSize(changed.Width() + 10, changed.Height()); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Hiding and then setting the minimized state puts the window in its icon at the start of
        // each pass, with the flag checked clear before the change.
        changed.Widget()->hide();
        changed.Widget()->setWindowState(Qt::WindowMinimized);
        fw::test::Settle();
        ASSERT_TRUE(acceptsTheKeyboard());
        change();
        // Moving or sizing while minimized sets the refusal flag; BringIntoView must clear it
        // again.
        EXPECT_FALSE(acceptsTheKeyboard());
        changed.BringIntoView();
        fw::test::Settle();
        EXPECT_TRUE(acceptsTheKeyboard());
        // The typing window takes the active state first, so the final activateWindow shows the
        // changed window accepting the keyboard again rather than just keeping it.
        typing.Show();
        fw::test::Settle();
        ASSERT_EQ(QApplication::activeWindow(), typing.Widget());
        changed.Widget()->activateWindow();
        fw::test::Settle();
        EXPECT_EQ(QApplication::activeWindow(), changed.Widget());
    }
}

// Typing in a sheet, the user sees the sheet and the window it belongs to
// above a window that follows.
TEST_F(WindowTest, AWindowBroughtIntoViewStaysBehindTheSheetWithTheKeyboardAndItsWindow) {
    // The layout hook makes ProbeC a sheet before it opens.
    ProbeC::layout = [](ProbeC& w) { w.SetFrame(fw::Frame::Sheet); };
    ProbeB& parent = fw::Window::Accessor<ProbeB>();
    ProbeA& follower = fw::Window::Accessor<ProbeA>();
    ProbeC& sheet = fw::Window::Accessor<ProbeC>();
    sheet.ShowWithin(parent);
    fw::test::Settle();
    ASSERT_EQ(fw::Window::Front(), &sheet);
    follower.BringIntoView();
    fw::test::Settle();
    EXPECT_TRUE(fw::test::InViewBehind(follower, sheet));
    // The follower goes behind both the sheet and the sheet's parent, and the order shows that.
    EXPECT_EQ(fw::Window::List(), (std::vector<fw::Window*>{&sheet, &parent, &follower}));
}

TEST_F(WindowTest, ClosingTheFrontWindowActivatesTheNext) {
    ProbeA& a = fw::Window::Accessor<ProbeA>();
    ProbeB& b = fw::Window::Accessor<ProbeB>();
    const int before = a.activates;
    // Closing B, the front window, must activate A exactly once more.
    b.Close();
    EXPECT_EQ(fw::Window::Front(), &a);
    EXPECT_EQ(a.activates, before + 1);
}

TEST_F(WindowTest, WindowManagerCloseIsIgnoredWithoutACloseBox) {
    ProbeA::layout = [](ProbeA& w) { w.SetCloseButton(false); };
    ProbeA& a = fw::Window::Accessor<ProbeA>();
    ProbeB& b = fw::Window::Accessor<ProbeB>();
    // A QCloseEvent sent straight to the widget is the event a close request from the window
    // manager produces.
    QCloseEvent ea;
    QCoreApplication::sendEvent(a.Widget(), &ea);
    // Without a close box A ignores the request and stays open; B, left as it was built, closes
    // and runs its close event once.
    EXPECT_FALSE(a.IsClosed());
    EXPECT_TRUE(a.Visible());
    QCloseEvent eb;
    QCoreApplication::sendEvent(b.Widget(), &eb);
    EXPECT_TRUE(b.IsClosed());
    EXPECT_EQ(b.closes, 1);
}

TEST_F(WindowTest, TheCloseBoxCanPushAButtonInsteadOfClosing) {
    int cancels = 0;
    ProbeA::build = [&](ProbeA& w) {
        auto& cancel = w.AddControl<fw::PushButton>("Cancel");
        cancel.Action = [&](fw::PushButton&) { ++cancels; };
        // SetCloseBoxPushes sends the close request to Cancel's action, and the window closes only
        // if that action closes it; this action only counts.
        w.SetCloseBoxPushes(&cancel);
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    QCloseEvent first;
    QCoreApplication::sendEvent(w.Widget(), &first);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(w.IsClosed());  // the button decides; this one keeps the window

    // A disabled button is not pushed, and the window stays as well.
    w.ControlNamed<fw::PushButton>("Cancel").SetEnabled(false);
    QCloseEvent second;
    QCoreApplication::sendEvent(w.Widget(), &second);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(w.IsClosed());

    // Once the button is gone the close box closes the window again.
    w.ControlNamed<fw::PushButton>("Cancel").Close();
    QCloseEvent third;
    QCoreApplication::sendEvent(w.Widget(), &third);
    EXPECT_EQ(cancels, 1);
    // With the button closed, the close box closes the window normally and pushes nothing.
    EXPECT_TRUE(w.IsClosed());
}

TEST_F(WindowTest, TheCloseBoxCanEndTheProgram) {
    // Only A quits from its close box. The request is recorded in QuitRequested while A itself
    // stays open with no close event.
    ProbeA::layout = [](ProbeA& w) { w.SetCloseBoxQuits(true); };
    ProbeA& a = fw::Window::Accessor<ProbeA>();
    ProbeB& b = fw::Window::Accessor<ProbeB>();
    QCloseEvent eb;
    QCoreApplication::sendEvent(b.Widget(), &eb);
    EXPECT_TRUE(b.IsClosed());
    EXPECT_FALSE(fw::Application::QuitRequested());  // another window just closes
    QCloseEvent ea;
    QCoreApplication::sendEvent(a.Widget(), &ea);
    EXPECT_TRUE(fw::Application::QuitRequested());
    EXPECT_FALSE(a.IsClosed());
    EXPECT_EQ(a.closes, 0);
}

TEST_F(WindowTest, TabFollowsTheOrderGivenNotTheOrderOfMaking) {
    ProbeA::build = [](ProbeA& w) {
        auto& a = w.AddControl<fw::TextField>("A");
        a.SetBounds(10, 10, 60, 22);
        auto& b = w.AddControl<fw::TextField>("B");
        b.SetBounds(10, 40, 60, 22);
        auto& ok = w.AddControl<fw::PushButton>("OK");
        ok.SetBounds(10, 70, 60, 22);
        w.SetTabOrder({&b, &a, &ok});  // against the order of making: A, B, OK
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    auto& a = w.ControlNamed<fw::TextField>("A");
    auto& b = w.ControlNamed<fw::TextField>("B");
    auto& ok = w.ControlNamed<fw::PushButton>("OK");
    fw::test::Settle();  // the window becomes the active one
    // Focus starts in B, so each Tab follows the given order B, A, OK, and Shift+Tab from OK steps
    // back to A.
    b.SetFocus();
    fw::test::PressKey(b, Qt::Key_Tab);
    EXPECT_TRUE(a.HasFocus());
    fw::test::PressKey(a, Qt::Key_Tab);
    EXPECT_TRUE(ok.HasFocus());
    fw::test::PressKey(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(a.HasFocus());
}

// Two views over one rectangle, one shown at a time (a text and a list): the
// one just made visible and enabled takes the keyboard, also in a window in
// the background, where it has it once that window comes to the front.
TEST_F(WindowTest, SetFocusReachesAControlJustShownAndEnabled) {
    // Both views share the rectangle at 10,40, 200 by 100, with the list hidden and disabled at
    // first.
    ProbeA::build = [](ProbeA& w) {
        auto& button = w.AddControl<fw::PushButton>("Switch");
        button.SetBounds(10, 10, 60, 22);
        auto& text = w.AddControl<fw::TextArea>("Text");
        text.SetBounds(10, 40, 200, 100);
        auto& list = w.AddControl<fw::ListBox>("List");
        list.SetBounds(10, 40, 200, 100);
        list.SetVisible(false);
        list.SetEnabled(false);
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    auto& text = w.ControlNamed<fw::TextArea>("Text");
    auto& list = w.ControlNamed<fw::ListBox>("List");
    // The old view is hidden and disabled first, then the new one shown and enabled. SetFocus must
    // then reach a control that became focusable only just now.
    auto show = [](fw::Control& shown, fw::Control& hidden) {
        hidden.SetVisible(false);
        hidden.SetEnabled(false);
        shown.SetVisible(true);
        shown.SetEnabled(true);
        shown.SetFocus();
    };
    fw::test::Settle();  // the window becomes the active one
    text.SetFocus();
    ASSERT_TRUE(text.HasFocus());
    show(list, text);
    EXPECT_TRUE(list.HasFocus());
    EXPECT_EQ(w.FocusedControl(), &list);
    show(text, list);
    EXPECT_TRUE(text.HasFocus());
    EXPECT_EQ(w.FocusedControl(), &text);

    ProbeB& other = fw::Window::Accessor<ProbeB>();
    fw::test::Settle();
    ASSERT_EQ(fw::Window::Front(), &other);
    // With ProbeB in front, the switch makes List the focus widget of A's window without taking
    // the keyboard from ProbeB; w.Show then hands it the keyboard.
    show(list, text);
    EXPECT_EQ(w.Widget()->focusWidget(), list.Widget());
    EXPECT_FALSE(list.HasFocus());  // the other window keeps the keyboard
    w.Show();
    fw::test::Settle();
    EXPECT_TRUE(list.HasFocus());
}

TEST_F(WindowTest, SheetShownWithinItsParentDoesNotWait) {
    ProbeB::layout = [](ProbeB& w) {
        w.SetFrame(fw::Frame::Sheet);
        w.SetSize(200, 80);
    };
    ProbeA& parent = fw::Window::Accessor<ProbeA>();
    ProbeB& sheet = fw::Window::Accessor<ProbeB>();
    EXPECT_FALSE(sheet.Visible());  // a sheet waits for ShowWithin
    sheet.ShowWithin(parent);
    EXPECT_TRUE(sheet.Visible());
    // ShowWithin makes the parent the sheet's parent window, puts the sheet in front and makes it
    // window modal; closing the sheet returns the front to the parent.
    EXPECT_EQ(sheet.ParentWindow(), &parent);
    EXPECT_EQ(fw::Window::Front(), &sheet);
    EXPECT_EQ(sheet.Widget()->windowModality(), Qt::WindowModal);
    sheet.Close();
    EXPECT_EQ(fw::Window::Front(), &parent);
}

TEST_F(WindowTest, ASheetIsADialogWithoutMinimiseOrMaximiseButtons) {
    ProbeB::layout = [](ProbeB& w) {
        w.SetFrame(fw::Frame::Sheet);
        w.SetMinimizeButton(true);  // asked for, still not given
        w.SetMaximizeButton(true);
    };
    ProbeA& parent = fw::Window::Accessor<ProbeA>();
    ProbeB& sheet = fw::Window::Accessor<ProbeB>();
    sheet.ShowWithin(parent);
    const Qt::WindowFlags flags = sheet.Widget()->windowFlags();
    // A sheet gets Qt::Dialog as its window type and of the button hints keeps only the close
    // button.
    EXPECT_EQ(sheet.Widget()->windowType(), Qt::Dialog);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(parent.Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);  // a document window keeps its own
}

TEST_F(WindowTest, ClosingAParentClosesItsSheet) {
    ProbeB::layout = [](ProbeB& w) { w.SetFrame(fw::Frame::Sheet); };
    ProbeA& parent = fw::Window::Accessor<ProbeA>();
    ProbeB& sheet = fw::Window::Accessor<ProbeB>();
    sheet.ShowWithin(parent);
    parent.Close();
    // Closing the parent closes its shown sheet at once, so Find no longer sees ProbeB.
    EXPECT_TRUE(sheet.IsClosed());
    EXPECT_EQ(fw::Window::Find<ProbeB>(), nullptr);
    // Settle lets both deferred destructions run before the test ends.
    fw::test::Settle();
}

TEST_F(WindowTest, ModalSheetIsAnsweredByTheTestAndReturnsWhenDone) {
    ProbeB::layout = [](ProbeB& w) { w.SetFrame(fw::Frame::Sheet); };
    ProbeB::build = [](ProbeB& w) {
        auto& close = w.AddControl<fw::PushButton>("close");
        close.SetCancel(true);
        close.Action = [&w](fw::PushButton&) { w.Close(); };
    };
    ProbeA& parent = fw::Window::Accessor<ProbeA>();
    bool visibleWhileUp = false;
    // The callback runs while the sheet is up modally. Escape triggers the cancel button, whose
    // action closes the sheet, and only then does ShowModalWithin return.
    fw::test::ModalAnswerer answer([&](fw::Window& shown) {
        visibleWhileUp = shown.Visible();
        fw::test::PressKey(shown, Qt::Key_Escape);
    });
    ProbeB& sheet = fw::Window::Accessor<ProbeB>();
    sheet.ShowModalWithin(parent);
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_TRUE(visibleWhileUp);
    EXPECT_TRUE(sheet.IsClosed());
}

TEST_F(WindowTest, PaintEventDrawsOnTheWindow) {
    struct Painted : fw::Window {
        // A local Window subclass overrides Layout and Event_Paint itself instead of using the
        // probe hooks.
        explicit Painted(fw::WindowInit i) : Window(i) {}
        void Layout() override { SetSize(100, 100); }
        void Event_Paint(fw::Graphics& g) override {
            g.SetForeColor(fw::Color(255, 0, 0));
            g.FillRect(10, 10, 20, 20);
        }
    };
    auto& w = fw::Window::Accessor<Painted>();
    const QImage img = fw::test::Grab(w);
    // Grab returns the whole window widget, so the content point 15,15, inside the red square from
    // 10 to 30, is mapped into widget coordinates before the pixel is read.
    const QPoint p = w.Content()->mapTo(w.Widget(), QPoint(15, 15));
    EXPECT_EQ(QColor(img.pixel(p)), QColor(255, 0, 0));
}

TEST_F(WindowTest, TypingIntoAReadOnlyFieldReachesTheWindow) {
    ProbeA::build = [](ProbeA& w) {
        auto& cell = w.AddControl<fw::TextField>("Cell", 0);
        cell.SetText("FINITE");
        cell.SetReadOnly(true);
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // A read-only field does not consume the typed key: it reaches the window's key log and the
    // text stays as set.
    fw::test::Type(w.ControlNamed<fw::TextField>("Cell", 0), "w");
    EXPECT_EQ(w.keys, std::vector<std::string>{"w"});
    EXPECT_EQ(w.ControlNamed<fw::TextField>("Cell", 0).Text(), "FINITE");
}

TEST_F(WindowTest, PointerEnteringAndLeavingControls) {
    std::vector<std::string> log;
    ProbeA::build = [&](ProbeA& w) {
        for (int i = 0; i < 2; ++i) {
            auto& cell = w.AddControl<fw::TextField>("Cell", i);
            cell.MouseEnter = [&](fw::Control& c) { log.push_back("enter " + std::to_string(c.Index())); };
            cell.MouseExit = [&](fw::Control& c) { log.push_back("exit " + std::to_string(c.Index())); };
        }
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // The expected log shows each control reporting only its own enter and exit, in order and with
    // its array index.
    fw::test::Enter(w.ControlNamed<fw::TextField>("Cell", 0));
    fw::test::Leave(w.ControlNamed<fw::TextField>("Cell", 0));
    fw::test::Enter(w.ControlNamed<fw::TextField>("Cell", 1));
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0", "exit 0", "enter 1"}));
}

TEST_F(WindowTest, RefreshPaintsAtOnce) {
    int paints = 0;
    ProbeA::build = [&](ProbeA& w) {
        auto& c = w.AddControl<fw::Canvas>("Canvas");
        c.SetBounds(0, 0, 40, 40);
        c.Paint = [&](fw::Canvas&, fw::Graphics&) { ++paints; };
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // Settle first so paints pending from opening are done and before counts only what follows.
    // Refresh must paint synchronously: the canvas's own Refresh paints it once, and the window's
    // Refresh paints it again.
    fw::test::Settle();
    const int before = paints;
    w.ControlNamed<fw::Canvas>("Canvas").Refresh();
    EXPECT_EQ(paints, before + 1);
    w.Refresh();
    EXPECT_EQ(paints, before + 2);
}

// ---- closed controls last while anything could still hold them --------------

// A handler that closes another control and then runs something with
// handlers of its own still holds the control it closed: it goes only after
// the outermost handler has ended.
TEST_F(WindowTest, AControlClosedInAHandlerLastsUntilTheOutermostHandlerEnds) {
    struct Case {
        const char* nested;
        std::function<void(ProbeA&)> run;
    };
    // Each case runs, inside an outer handler, something that starts and ends handlers of its own;
    // the closed Target must survive all of them.
    const Case cases[] = {
        {"a nested handler", [](ProbeA&) { fw::DispatchVoid([] {}); }},
        {"a paint at once", [](ProbeA& w) { w.Refresh(); }},
        {"a text change", [](ProbeA& w) { w.ControlNamed<fw::TextField>("Field").SetText("changed"); }},
        {"a modal window answered",
         [](ProbeA&) {
             // The answerer closes ProbeB as soon as it shows modally, so ShowModal returns while
             // the outer handler is still running.
             fw::test::ModalAnswerer answer([](fw::Window& shown) { shown.Close(); });
             fw::Window::Accessor<ProbeB>().ShowModal();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nested);
        int changes = 0;
        // The build hook captures this pass's counter. Closing and settling at the end of each
        // pass lets the next Accessor build a fresh ProbeA with the new hook.
        ProbeA::build = [&changes](ProbeA& w) {
            w.AddControl<fw::Canvas>("Target").SetBounds(10, 10, 30, 30);
            w.AddControl<fw::TextField>("Field").TextChange = [&changes](fw::TextField&) { ++changes; };
        };
        ProbeA& w = fw::Window::Accessor<ProbeA>();
        fw::test::Settle();
        auto& target = w.ControlNamed<fw::Canvas>("Target");
        // QPointer clears itself when the widget is deleted, so it tells whether the closed
        // control was freed without touching freed memory.
        const QPointer<QWidget> widget(target.Widget());
        bool heldThroughout = false;
        fw::DispatchVoid([&] {
            target.Close();
            c.run(w);
            // Read at the end of the outer handler: the widget still exists, target reports closed
            // and its name still reads.
            heldThroughout = widget && target.IsClosed() && target.Name() == "Target";
        });
        EXPECT_TRUE(heldThroughout);
        fw::test::Settle();
        EXPECT_FALSE(widget) << "freed once the handler has ended";
        w.Close();
        fw::test::Settle();
    }
}

// The toolkit may run a loop of its own (a context menu) within an event of
// a control, and so free what was closed meanwhile: a closed control, or a
// closed window, stays while an event of the control is in progress, for
// every kind of control, a scroll area's viewport included.
TEST_F(WindowTest, AnEventInProgressKeepsItsClosedControlOrWindowForEveryKindOfControl) {
    struct Kind {
        const char* name;
        std::function<fw::Control&(ProbeA&)> add;
    };
    const Kind kinds[] = {
        {"canvas", [](ProbeA& w) -> fw::Control& { return w.AddControl<fw::Canvas>("C"); }},
        {"scroll canvas", [](ProbeA& w) -> fw::Control& { return w.AddControl<fw::ScrollCanvas>("C"); }},
        {"text field", [](ProbeA& w) -> fw::Control& { return w.AddControl<fw::TextField>("C"); }},
        {"text area", [](ProbeA& w) -> fw::Control& { return w.AddControl<fw::TextArea>("C"); }},
        {"list box", [](ProbeA& w) -> fw::Control& { return w.AddControl<fw::ListBox>("C"); }},
        {"push button", [](ProbeA& w) -> fw::Control& { return w.AddControl<fw::PushButton>("C"); }},
        {"label", [](ProbeA& w) -> fw::Control& { return w.AddControl<fw::Label>("C"); }},
    };
    for (const Kind& kind : kinds) {
        for (const bool closeTheWindow : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (closeTheWindow ? ", its window closed" : ", closed itself"));
            ProbeA::build = [&kind](ProbeA& w) { kind.add(w).SetBounds(10, 10, 120, 80); };
            ProbeA& w = fw::Window::Accessor<ProbeA>();
            fw::test::Settle();
            fw::Control& control = *w.FindControl("C");
            QWidget* widget = control.Widget();
            // A scroll area gets the pointer's events by its viewport.
            auto* area = qobject_cast<QAbstractScrollArea*>(widget);
            QWidget* receiver = area ? area->viewport() : widget;
            const QPointer<QWidget> alive(widget);
            bool keptDuringTheEvent = false;
            // This policy makes Qt emit customContextMenuRequested from the context menu event, so
            // the slot runs while that event is being delivered to the control.
            widget->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [&] {
                if (closeTheWindow)
                    w.Close();
                else
                    control.Close();
                fw::test::Settle();  // as the loop of a context menu would
                // If the window was closed, List must be empty; if only the control was, the
                // window must still be listed. Either way the widget must survive the Settle run
                // inside the event.
                keptDuringTheEvent = alive && fw::Window::List().empty() == closeTheWindow;
            });
            // The event carries 5,5 local to the receiver together with its global counterpart.
            QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5), receiver->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(receiver, &press);
            EXPECT_TRUE(keptDuringTheEvent);
            fw::test::Settle();
            EXPECT_FALSE(alive) << "freed once the event has ended";
            // When only the control was closed, the window is still open and is closed here so the
            // next pass gets a fresh one.
            if (!closeTheWindow) w.Close();
            fw::test::Settle();
        }
    }
}

TEST_F(WindowTest, AControlClosedUnderItsOwnEventLastsUntilThatEventEnds) {
    struct Case {
        const char* what;
        bool closeTheContainer;  // else the control closes itself
    };
    for (const Case& c : {Case{"itself", false}, Case{"its container", true}}) {
        SCOPED_TRACE(c.what);
        ProbeA::build = [](ProbeA& w) {
            auto& paper = w.AddControl<fw::Canvas>("Paper");
            paper.SetBounds(0, 0, 300, 200);
            // Target sits at 20,20 inside Paper at 0,0, so the window click at 30,30 lands on it
            // and runs its MouseDown.
            w.AddControlIn<fw::Canvas>(paper, "Target", 0).SetBounds(20, 20, 30, 30);
        };
        ProbeA& w = fw::Window::Accessor<ProbeA>();
        fw::test::Settle();
        auto& paper = w.ControlNamed<fw::Canvas>("Paper");
        auto& target = w.ControlNamed<fw::Canvas>("Target", 0);
        const QPointer<QWidget> paperWidget(paper.Widget());
        const QPointer<QWidget> targetWidget(target.Widget());
        bool aliveAfterNestedHandlers = false;
        target.MouseDown = [&](fw::Canvas& self, int, int) {
            if (c.closeTheContainer)
                paper.Close();
            else
                self.Close();
            // Handlers that start and end meanwhile free closed controls,
            // but not this one, nor what holds it.
            fw::DispatchVoid([] {});
            w.Refresh();
            // Closing the container leaves Target itself not marked closed, which the comparison
            // with !closeTheContainer checks; its index still reads 0.
            aliveAfterNestedHandlers = targetWidget && paperWidget && self.IsClosed() == !c.closeTheContainer &&
                                       self.Index() == 0;
            // Returning true keeps the press from the window.
            return true;
        };
        fw::test::ClickWindow(w, 30, 30);
        EXPECT_TRUE(aliveAfterNestedHandlers);
        fw::test::Settle();
        // Target's widget is freed in both cases; Paper's only when Paper was the one closed.
        EXPECT_FALSE(targetWidget);
        EXPECT_EQ(!paperWidget, c.closeTheContainer);
        w.Close();
        fw::test::Settle();
    }
}

TEST_F(WindowTest, TheBackgroundShownIsTheBackColourOrTheDesktops) {
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // Two passes: first with no back colour, so the desktop's shows, then with 200,30,40.
    for (std::optional<fw::Color> colour : {std::optional<fw::Color>(), std::optional<fw::Color>(fw::Color(200, 30, 40))}) {
        w.SetBackColor(colour);
        fw::test::Settle();
        // Pixel 150,100 of the grabbed content must match ShownBackColor in both passes; only when
        // a colour was set must ShownBackColor equal it.
        const QColor shown = w.Content()->grab().toImage().pixelColor(150, 100);
        const fw::Color said = w.ShownBackColor();
        EXPECT_EQ(shown, QColor(said.r, said.g, said.b));
        if (colour) {
            EXPECT_EQ(said, *colour);
        }
    }
}
