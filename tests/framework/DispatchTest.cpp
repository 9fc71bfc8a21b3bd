// Whatever the toolkit calls in the program (an event, a signal, a read of a
// list's cells) runs in Dispatch: an exception there is told once, the
// program goes on, and nothing of it goes back into the toolkit. The telling
// holds when memory has run out.
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "FailingAllocations.h"
#include "FrameworkFixture.h"

namespace {

constexpr const char* kStopped = "An unexpected error stopped this action.";
constexpr const char* kOutOfMemory = "There was not enough memory to finish it.";

// What a failing handler throws, and what the user is told of it. The
// exception is made beforehand: throwing it allocates nothing, so it is
// thrown as it is when allocations are made to fail.
struct Thrown {
    const char* what;
    std::exception_ptr error;
    const char* told;
    [[noreturn]] void raise() const { std::rethrow_exception(error); }
};

const Thrown kThrown[] = {
    {"running out of memory", std::make_exception_ptr(std::bad_alloc()), kOutOfMemory},
    {"another error", std::make_exception_ptr(std::runtime_error("the handler failed")), "the handler failed"},
};

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

using DispatchTest = FrameworkTest;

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
