// The telling of a failure when memory has run out: allocations are made to
// fail on purpose, through the operator new of FailingAllocations.h, which
// this program alone links (it hides AddressSanitizer's own).
#include <functional>
#include <string>

#include "DispatchFixture.h"
#include "FailingAllocations.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace

// Telling allocates (the message and its window): when that fails as well,
// the failure is still told, from the event loop, and if even that cannot
// be reached, on standard error; the program neither ends nor says it twice.
TEST_F(DispatchTest, AFailureIsToldWhenTheTellingItselfCannotAllocate) {
    const struct {
        int failing;  // allocations that fail after the handler's
        size_t atOnce, fromTheEventLoop, onStandardError;
    } cases[] = {
        {0, 1, 0, 0},
        {1, 0, 1, 0},     // the message cannot be made at once
        {2, 0, 0, 1},     // nor can the event loop be asked to tell it
        {1000, 0, 0, 1},  // nothing can be allocated at all
    };
    for (const Thrown& kind : kThrown) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.what) + ", failing " + std::to_string(c.failing));
            fw::test::MessageRecorder messages;
            ProbeA::build = [&](ProbeA& w) {
                w.AddControl<fw::PushButton>("Fails").Action = [&](fw::PushButton&) {
                    test::FailNextAllocations(c.failing);
                    kind.raise();
                };
            };
            ProbeA& w = fw::Window::Accessor<ProbeA>();
            fw::test::Settle();
            testing::internal::CaptureStderr();
            {
                test::AllocationsSucceedAfterwards restore;
                w.ControlNamed<fw::PushButton>("Fails").Push();
            }
            const size_t atOnce = messages.Count();
            fw::test::Settle();
            const std::string written = testing::internal::GetCapturedStderr();
            EXPECT_EQ(atOnce, c.atOnce);
            EXPECT_EQ(messages.Count() - atOnce, c.fromTheEventLoop);
            EXPECT_EQ(Occurrences(written, std::string(kStopped) + " / " + kind.told), c.onStandardError) << written;
            for (const auto& m : messages.Messages()) EXPECT_EQ(m.explanation, kind.told);
            fw::Window::DestroyAll();
            fw::test::Settle();
        }
    }
}

// Between the toolkit and the handlers the framework allocates too (it looks
// a command's handler up by its name): memory running out there stops the
// command and is told as a handler's failure is.
TEST_F(DispatchTest, RunningOutOfMemoryWhileACommandIsRoutedIsTold) {
    const struct {
        const char* what;
        std::function<void(ProbeA&)> deliver;
    } ways[] = {
        {"by its shortcut", [](ProbeA& w) { fw::test::PressShortcut(w, "Cmd+K"); }},
        {"in the menu bar", [this](ProbeA& w) { Choose(w, "documentsAllWindowsFront"); }},
    };
    int appRan = 0;
    app.AddMenuHandler("documentsAllWindowsFront", std::function<bool()>([&] {
                           ++appRan;
                           return true;
                       }));
    // The window lets the command pass on to the application's handler,
    // and the allocation that looks that one up fails.
    ProbeA::build = [](ProbeA& w) {
        w.AddMenuHandler("documentsAllWindowsFront", std::function<bool()>([] {
                             test::FailNextAllocations(1);
                             return false;
                         }));
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        fw::test::MessageRecorder messages;
        const int failedBefore = test::FailedAllocations();
        const int escapes = fw::test::ExceptionsThroughToolkit();
        {
            test::AllocationsSucceedAfterwards restore;
            EXPECT_NO_THROW(way.deliver(w));
        }
        fw::test::Settle();
        EXPECT_EQ(test::FailedAllocations(), failedBefore + 1);
        EXPECT_EQ(fw::test::ExceptionsThroughToolkit(), escapes);
        EXPECT_EQ(appRan, 0);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Messages()[0].explanation, kOutOfMemory);
    }
}
