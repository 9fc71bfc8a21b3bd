// Whatever the toolkit calls in the program (an event, a signal, a read of a
// list's cells) runs in Dispatch: an exception there is told once, the
// program goes on, and nothing of it goes back into the toolkit. (The telling
// when memory runs out on purpose is in DispatchMemoryTest.cpp.)
#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "DispatchFixture.h"
#include "Watchdog.h"

namespace {

void Wheel(QWidget* target, int delta) {
    const QPoint at(20, 20);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

// A press and release on the list's row, as the user clicks it.
void ClickRow(fw::ListBox& list, int row) {
    const QPoint inViewport = list.visualRect(list.model()->index(row, 0)).center();
    const QPoint inList = list.viewport()->mapTo(&list, inViewport);
    fw::test::Click(list, inList.x(), inList.y());
}

}  // namespace

// A failure while a message is up (here: the one telling an earlier
// failure) waits for it to be answered, and is then told in its turn.
TEST_F(DispatchTest, AFailureWhileAMessageIsUpIsToldAfterIt) {
    ProbeA::build = [](ProbeA& w) {
        w.AddControl<fw::PushButton>("First").Action = [](fw::PushButton&) { throw std::runtime_error("first"); };
        w.AddControl<fw::PushButton>("Second").Action = [](fw::PushButton&) { throw std::runtime_error("second"); };
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::MessageRecorder messages;
    size_t upWhileSecondFailed = 0;
    messages.OnMessage = [&](const fw::test::Message& m) {
        if (m.explanation != "first") return;
        w.ControlNamed<fw::PushButton>("Second").Push();
        upWhileSecondFailed = messages.Count();
    };
    w.ControlNamed<fw::PushButton>("First").Push();
    EXPECT_EQ(upWhileSecondFailed, 1u);
    fw::test::Settle();
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Messages()[0].explanation, "first");
    EXPECT_EQ(messages.Messages()[1].explanation, "second");
}

TEST_F(DispatchTest, EveryEntryFromTheToolkitTellsItsFailureOnceAndTheProgramGoesOn) {
    bool armed = false;
    const Thrown* thrown = nullptr;
    // The entry's handler (or the program's source of what is shown) fails
    // once the window is set up.
    auto fail = [&] {
        if (armed) thrown->raise();
    };
    auto failing = [&](auto result) {
        return [&fail, result](auto&&...) {
            fail();
            return result;
        };
    };
    auto failingVoid = [&] {
        return [&fail](auto&&...) { fail(); };
    };
    struct Entry {
        const char* what;
        std::function<void(ProbeA&)> build;  // as its CreateControls
        std::function<void(ProbeA&)> deliver;
    };
    const Entry entries[] = {
        {"a menu shortcut",
         [&](ProbeA& w) { w.AddMenuHandler("Editfraction", std::function<bool()>(failing(true))); },
         [](ProbeA& w) { fw::test::PressShortcut(w, "Cmd+F"); }},
        {"a command chosen in the window's menu bar",
         [&](ProbeA& w) { w.AddMenuHandler("Editfraction", std::function<bool()>(failing(true))); },
         [this](ProbeA& w) { Choose(w, "Editfraction"); }},
        {"a menu bringing its items up to date as it opens",
         [&](ProbeA&) { ProbeA::onEnable = failingVoid(); },
         [this](ProbeA& w) { fw::test::OpenMenu(w, *bar->Lookup("optionsMenu"))->close(); }},
        {"a key typed in the window", [&](ProbeA&) { ProbeA::onKey = failing(true); },
         [](ProbeA& w) { fw::test::PressKey(w, Qt::Key_A, Qt::NoModifier, "a"); }},
        {"a key typed in a text field",
         [&](ProbeA& w) { w.AddControl<fw::TextField>("Field").KeyDown = failing(true); },
         [](ProbeA& w) { fw::test::PressKey(w.ControlNamed<fw::TextField>("Field"), Qt::Key_A, Qt::NoModifier, "a"); }},
        {"a text field's text changed by typing",
         [&](ProbeA& w) { w.AddControl<fw::TextField>("Field").TextChange = failingVoid(); },
         [](ProbeA& w) { fw::test::Type(w.ControlNamed<fw::TextField>("Field"), "7"); }},
        {"a click on a button",
         [&](ProbeA& w) {
             auto& b = w.AddControl<fw::PushButton>("Button");
             b.SetBounds(10, 10, 80, 24);
             b.Action = failingVoid();
         },
         [](ProbeA& w) { fw::test::Click(w.ControlNamed<fw::PushButton>("Button")); }},
        {"the focus coming to a control by Tab",
         [&](ProbeA& w) {
             w.AddControl<fw::TextField>("First").SetBounds(10, 10, 80, 22);
             auto& second = w.AddControl<fw::TextField>("Second");
             second.SetBounds(10, 40, 80, 22);
             second.GotFocus = failingVoid();
         },
         [](ProbeA& w) {
             auto& first = w.ControlNamed<fw::TextField>("First");
             first.SetFocus();
             fw::test::PressKey(first, Qt::Key_Tab);
         }},
        {"the pointer coming over a control",
         [&](ProbeA& w) { w.AddControl<fw::Canvas>("Canvas").MouseEnter = failingVoid(); },
         [](ProbeA& w) { fw::test::Enter(w.ControlNamed<fw::Canvas>("Canvas")); }},
        {"a press on a canvas",
         [&](ProbeA& w) {
             auto& c = w.AddControl<fw::Canvas>("Canvas");
             c.SetBounds(0, 0, 100, 100);
             c.MouseDown = failing(true);
         },
         [](ProbeA& w) { fw::test::Click(w.ControlNamed<fw::Canvas>("Canvas")); }},
        {"the window's paint", [&](ProbeA&) { ProbeA::onPaint = failingVoid(); },
         [](ProbeA& w) {
             fw::test::Grab(w);
             fw::test::Grab(w);
         }},
        {"a canvas's paint",
         [&](ProbeA& w) {
             auto& c = w.AddControl<fw::Canvas>("Canvas");
             c.SetBounds(0, 0, 100, 100);
             c.Paint = failingVoid();
         },
         [](ProbeA& w) {
             fw::test::Grab(w);
             fw::test::Grab(w);
         }},
        {"a list reading the cells it shows",
         [&](ProbeA& w) {
             auto& list = w.AddControl<fw::ListBox>("List");
             list.SetBounds(0, 0, 200, 150);
             list.SetRowSource(5, [&](int64_t row, int) {
                 fail();
                 return std::to_string(row);
             });
         },
         [](ProbeA& w) {
             fw::test::Grab(w);
             fw::test::Grab(w);
         }},
        {"a list painting a cell's background",
         [&](ProbeA& w) {
             auto& list = w.AddControl<fw::ListBox>("List");
             list.SetBounds(0, 0, 200, 150);
             list.AddRow("one");
             list.CellBackgroundPaint = failing(true);
         },
         [](ProbeA& w) {
             fw::test::Grab(w);
             fw::test::Grab(w);
         }},
        {"a click choosing a list's row",
         [&](ProbeA& w) {
             auto& list = w.AddControl<fw::ListBox>("List");
             list.SetBounds(0, 0, 200, 150);
             list.AddRow("one");
             list.AddRow("two");
             list.Change = failingVoid();
         },
         [](ProbeA& w) { ClickRow(w.ControlNamed<fw::ListBox>("List"), 1); }},
        {"a click on a list's heading",
         [&](ProbeA& w) {
             auto& list = w.AddControl<fw::ListBox>("List");
             list.SetBounds(0, 0, 200, 150);
             list.SetHasHeading(true);
             list.SetHeadings("a");
             list.AddRow("one");
             list.HeaderPressed = failing(true);
         },
         [](ProbeA& w) {
             QHeaderView* heading = w.ControlNamed<fw::ListBox>("List").horizontalHeader();
             QTest::mouseClick(heading->viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(heading->sectionViewportPosition(0) + 5, heading->height() / 2));
         }},
        {"the wheel over a picture larger than its view",
         [&](ProbeA& w) {
             auto& c = w.AddControl<fw::ScrollCanvas>("Picture");
             c.SetBounds(0, 0, 150, 150);
             c.SetContentSize(1000, 1000);
             c.Scrolled = failingVoid();
         },
         [](ProbeA& w) { Wheel(w.ControlNamed<fw::ScrollCanvas>("Picture").Widget(), -120); }},
        {"a log's scroll bar taken to its end",
         [&](ProbeA& w) {
             auto& log = w.AddControl<fw::TextArea>("Log");
             log.SetBounds(0, 0, 200, 150);
             log.SetScrollbarVertical(true);
             log.SetLogSource([] { return size_t{500}; },
                              [&](size_t i) {
                                  fail();
                                  return "entry " + std::to_string(i) + "\r";
                              });
         },
         [](ProbeA& w) { QTest::keyClick(w.ControlNamed<fw::TextArea>("Log").ShownScrollBar(), Qt::Key_End); }},
        {"the window resized", [&](ProbeA&) { ProbeA::onResize = failingVoid(); },
         [](ProbeA& w) { w.Widget()->resize(w.Widget()->width() + 40, w.Widget()->height() + 30); }},
        {"the close box", [&](ProbeA&) { ProbeA::onClose = failingVoid(); }, [](ProbeA& w) { w.Widget()->close(); }},
    };
    for (const Entry& entry : entries) {
        for (const Thrown& kind : kThrown) {
            SCOPED_TRACE(std::string(entry.what) + ", " + kind.what);
            ProbeA::Reset();
            ProbeA::build = entry.build;
            fw::test::MessageRecorder messages;
            ProbeA& w = fw::Window::Accessor<ProbeA>();
            fw::test::Settle();
            ASSERT_EQ(messages.Count(), 0u);
            armed = true;
            thrown = &kind;
            const int escapes = fw::test::ExceptionsThroughToolkit();
            EXPECT_NO_THROW({
                entry.deliver(w);
                fw::test::Settle();
            });
            armed = false;
            EXPECT_EQ(fw::test::ExceptionsThroughToolkit(), escapes);
            ASSERT_EQ(messages.Count(), 1u);
            EXPECT_EQ(messages.Messages()[0].message, kStopped);
            EXPECT_EQ(messages.Messages()[0].explanation, kind.told);

            // The program goes on: a button of another window still does its work.
            int pushed = 0;
            ProbeB::build = [&pushed](ProbeB& b) {
                auto& works = b.AddControl<fw::PushButton>("Works");
                works.SetBounds(10, 10, 80, 24);
                works.Action = [&pushed](fw::PushButton&) { ++pushed; };
            };
            fw::test::Click(fw::Window::Accessor<ProbeB>().ControlNamed<fw::PushButton>("Works"));
            EXPECT_EQ(pushed, 1);
            EXPECT_EQ(messages.Count(), 1u);
            fw::Window::DestroyAll();
            fw::test::Settle();
            ProbeB::Reset();
        }
    }
}

// Ctrl+F opens a sheet that the main window fills in before it shows it.
// When memory runs out while the sheet is being built, the command stops
// there and says so once; no half-built sheet stays behind to be filled in
// or shown, and the next Ctrl+F builds it whole.
TEST_F(DispatchTest, ASheetThatRunsOutOfMemoryWhileBeingBuiltIsToldOnceAndBuiltWholeNextTime) {
    bool outOfMemory = true;
    ProbeB::layout = [](ProbeB& sheet) { sheet.SetFrame(fw::Frame::Sheet); };
    ProbeB::build = [&](ProbeB& sheet) {
        sheet.AddControl<fw::TextField>("Numerator");
        if (outOfMemory) throw std::bad_alloc();
        sheet.AddControl<fw::TextField>("Denominator");
    };
    ProbeA::build = [](ProbeA& w) {
        w.AddMenuHandler("Editfraction", std::function<bool()>([&w] {
                             ProbeB& sheet = fw::Window::Accessor<ProbeB>();
                             sheet.ControlNamed<fw::TextField>("Denominator").SetText("1");
                             sheet.ShowWithin(w);
                             return true;
                         }));
    };
    fw::test::MessageRecorder messages;
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    fw::test::PressShortcut(w, "Cmd+F");
    fw::test::Settle();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].explanation, kOutOfMemory);
    EXPECT_EQ(fw::Window::Find<ProbeB>(), nullptr);
    EXPECT_EQ(fw::Window::Front(), &w);

    outOfMemory = false;
    fw::test::PressShortcut(w, "Cmd+F");
    fw::test::Settle();
    ProbeB* sheet = fw::Window::Find<ProbeB>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->Visible());
    EXPECT_EQ(sheet->ControlNamed<fw::TextField>("Denominator").Text(), "1");
    EXPECT_EQ(messages.Count(), 1u);
}

namespace {

// A widget of the toolkit's own, not the framework's: its paint throws,
// from within the toolkit's painting of its windows (a library built
// without exceptions, whose cleanups do not run), as many times as asked.
class ThrowingWidget : public QWidget {
public:
    ThrowingWidget(const Thrown& thrown, int times) : thrown_(thrown), times_(times) {
        resize(60, 40);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (times_ > 0) {
            --times_;
            thrown_.raise();
        }
    }

private:
    const Thrown& thrown_;
    int times_;
};

// The failure's message: the error's own words, then what follows from it.
void ExpectToldThroughToolkit(const fw::test::Message& told, const Thrown& thrown, bool last) {
    EXPECT_EQ(told.message, "An unexpected error stopped the work of the program's windows.");
    EXPECT_EQ(told.explanation.rfind(thrown.told, 0), 0u) << told.explanation;
    if (last) {
        EXPECT_NE(told.explanation.find("the program ends"), std::string::npos) << told.explanation;
    } else {
        for (const char* advice : {"may no longer work as it should", "Copy Input", "restart the program"})
            EXPECT_NE(told.explanation.find(advice), std::string::npos) << told.explanation;
    }
}

// The run, ended within the watchdog's time; its status.
int RunWatched() {
    Watchdog watch("the run (fw::Application::Run)", std::chrono::seconds(20));
    return fw::Application::Run();
}

// The run with an error in the toolkit's own work posted, and a quit after
// it should the run go on; its status.
int RunWithAnErrorPosted(const Thrown& thrown) {
    QObject posting;  // what it posts goes with it, done or not
    QMetaObject::invokeMethod(&posting, [&thrown] { thrown.raise(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&posting, [] { fw::Application::Quit(); }, Qt::QueuedConnection);
    return RunWatched();
}

// A nested event loop, as a modal window or a message runs, in which the
// toolkit's own work (a posted call) throws. (A loop's own exec would run
// nothing after a quit that came outside every loop, as some tests' do.)
void NestedLoopThatFails(const Thrown& thrown) {
    QEventLoop loop;
    QMetaObject::invokeMethod(&loop, [&thrown] { thrown.raise(); }, Qt::QueuedConnection);
    loop.processEvents(QEventLoop::AllEvents);
}

}  // namespace

// An error in the toolkit's own work, outside every handler of the program
// (a posted call, a paint of a window of the toolkit's), leaves the event
// loop the run is in, and the toolkit in a state nobody knows: the user is
// told so, and to keep the entries and restart; the run goes on so that
// they can be kept, until the user quits, and then ends with a failure
// status (as it does when the user had quit before the error came).
TEST_F(DispatchTest, AFailureThroughTheToolkitIsToldWithItsConsequenceAndTheRunGoesOnToAFailure) {
    enum class Error { Posted, Painting, PostedAfterTheQuit };
    for (const Error error : {Error::Posted, Error::Painting, Error::PostedAfterTheQuit}) {
        for (const Thrown& thrown : kThrown) {
            SCOPED_TRACE(std::string(thrown.what) + (error == Error::Painting ? ", painting" : ", posted") +
                         (error == Error::PostedAfterTheQuit ? " after the quit" : ""));
            fw::test::MessageRecorder messages;
            bool after = false;
            auto quit = [&after] {
                after = true;
                fw::Application::Quit();
            };
            std::unique_ptr<ThrowingWidget> widget;
            if (error == Error::PostedAfterTheQuit) QMetaObject::invokeMethod(qApp, quit, Qt::QueuedConnection);
            if (error == Error::Painting)
                widget = std::make_unique<ThrowingWidget>(thrown, 1);
            else
                QMetaObject::invokeMethod(qApp, [&thrown] { thrown.raise(); }, Qt::QueuedConnection);
            if (error != Error::PostedAfterTheQuit) QMetaObject::invokeMethod(qApp, quit, Qt::QueuedConnection);
            EXPECT_EQ(RunWatched(), EXIT_FAILURE);
            fw::Application::ResetQuitRequest();
            EXPECT_TRUE(after);
            ASSERT_EQ(messages.Count(), 1u);
            ExpectToldThroughToolkit(messages.Messages()[0], thrown, false);
        }
    }
    // A paint's goes through the delivery of two events, its window's and its own.
    ExpectExceptionsThroughToolkit(2 + 2 * 2 + 2);
}

// A second such error in the run is told, and ends it with a failure: a
// paint that failed first (whose window the toolkit may never paint again),
// then a posted call.
TEST_F(DispatchTest, ASecondFailureThroughTheToolkitEndsTheRun) {
    const Thrown& thrown = kThrown[1];
    fw::test::MessageRecorder messages;
    ThrowingWidget widget(thrown, 1);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&thrown] { thrown.raise(); }, Qt::QueuedConnection);
    EXPECT_EQ(RunWatched(), EXIT_FAILURE);
    ASSERT_EQ(messages.Count(), 2u);
    ExpectToldThroughToolkit(messages.Messages()[0], thrown, false);
    ExpectToldThroughToolkit(messages.Messages()[1], thrown, true);
    ExpectExceptionsThroughToolkit(2 + 1);
}

// An error in the toolkit's own work while a nested loop runs (a modal
// sheet's, a message's: the toolkit's loops too) leaves that loop, and the
// handler that opened it stops. It is told as one through the toolkit, and
// counts as one: the next ends the run.
TEST_F(DispatchTest, AFailureThroughTheToolkitInANestedLoopCountsAsOne) {
    struct Nested {
        const char* what;
        // Sets the window up; the loop runs when the window is worked.
        std::function<void(ProbeA&, fw::test::MessageRecorder&, const Thrown&)> build;
        std::function<void(ProbeA&)> work;
        std::vector<std::string> toldFirst;  // the messages before the one of the error
    };
    const Nested loops[] = {
        {"a modal sheet's loop",
         [](ProbeA& w, fw::test::MessageRecorder&, const Thrown&) {
             w.AddMenuHandler("Editfraction", std::function<bool()>([&w] {
                                  fw::Window::Accessor<ProbeB>().ShowModalWithin(w);
                                  return true;
                              }));
         },
         [](ProbeA& w) { fw::test::PressShortcut(w, "Cmd+F"); }, {}},
        {"the loop of the message of a handler's failure",
         [](ProbeA& w, fw::test::MessageRecorder& messages, const Thrown& thrown) {
             w.AddControl<fw::PushButton>("Fails").Action = [](fw::PushButton&) {
                 throw std::runtime_error("the button failed");
             };
             messages.OnMessage = [&thrown](const fw::test::Message& m) {
                 if (m.explanation == "the button failed") NestedLoopThatFails(thrown);
             };
         },
         [](ProbeA& w) { w.ControlNamed<fw::PushButton>("Fails").Push(); }, {"the button failed"}},
    };
    for (const Nested& nested : loops) {
        for (const Thrown& thrown : kThrown) {
            SCOPED_TRACE(std::string(nested.what) + ", " + thrown.what);
            fw::test::MessageRecorder messages;
            fw::test::ModalAnswerer answerer([&thrown](fw::Window&) { NestedLoopThatFails(thrown); });
            ProbeB::layout = [](ProbeB& sheet) { sheet.SetFrame(fw::Frame::Sheet); };
            ProbeA::build = [&](ProbeA& w) { nested.build(w, messages, thrown); };
            ProbeA& w = fw::Window::Accessor<ProbeA>();
            fw::test::Settle();
            nested.work(w);
            fw::test::Settle();
            ASSERT_EQ(messages.Count(), nested.toldFirst.size() + 1);
            for (size_t i = 0; i < nested.toldFirst.size(); ++i) {
                EXPECT_EQ(messages.Messages()[i].message, kStopped);
                EXPECT_EQ(messages.Messages()[i].explanation, nested.toldFirst[i]);
            }
            ExpectToldThroughToolkit(messages.Messages().back(), thrown, false);

            // The next error through the toolkit is the run's second.
            EXPECT_EQ(RunWithAnErrorPosted(thrown), EXIT_FAILURE);
            ASSERT_EQ(messages.Count(), nested.toldFirst.size() + 2);
            ExpectToldThroughToolkit(messages.Messages().back(), thrown, true);

            fw::Window::DestroyAll();
            fw::test::Settle();
            fw::Application::ResetQuitRequest();
            ProbeA::Reset();
            ProbeB::Reset();
        }
    }
    ExpectExceptionsThroughToolkit(2 * 2 * 2);
}

// An error through the toolkit that comes while the message of the one
// before is up is not lost with that message: it is told, as the run's
// second, and the run ends.
TEST_F(DispatchTest, AFailureThroughTheToolkitWhileTheMessageOfTheOneBeforeIsUpEndsTheRun) {
    for (const Thrown& thrown : kThrown) {
        SCOPED_TRACE(thrown.what);
        fw::test::MessageRecorder messages;
        bool nested = false;
        messages.OnMessage = [&](const fw::test::Message&) {
            if (!std::exchange(nested, true)) NestedLoopThatFails(thrown);
        };
        EXPECT_EQ(RunWithAnErrorPosted(thrown), EXIT_FAILURE);
        fw::test::Settle();
        ASSERT_EQ(messages.Count(), 2u);
        ExpectToldThroughToolkit(messages.Messages()[0], thrown, false);
        ExpectToldThroughToolkit(messages.Messages()[1], thrown, true);
        fw::Application::ResetQuitRequest();
    }
    ExpectExceptionsThroughToolkit(2 * 2);
}
