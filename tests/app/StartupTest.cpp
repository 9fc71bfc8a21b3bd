// The whole run, start-up to exit status, in a child process of its own (it
// makes the toolkit's application object, of which a process has one), and
// the refusal to start in too small an address space.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Framework.h"
#include "Startup.h"
#include "Watchdog.h"

namespace {
int RunProgram(const std::function<void()>& makeMainWindow) {
    char name[] = "ratiocraft";
    char* argv[] = {name, nullptr};
    int argc = 1;
    return ProgramMain(argc, argv, makeMainWindow);
}

// The whole run in a death test's child, which ends with the run's status.
// Nobody answers a message there, on whatever display it runs: each is
// written to standard error instead of waiting. A run that does not end
// fails within the watchdog's time.
[[noreturn]] void RunToTheEnd(const std::function<void()>& makeMainWindow) {
    fw::SetMessageHandler([](fw::Window*, const std::string& message, const std::string& explanation) {
        std::fprintf(stderr, "message: %s / %s\n", message.c_str(), explanation.c_str());
    });
    int status = 0;
    {
        Watchdog watch("the run (ProgramMain)", std::chrono::seconds(30));
        status = RunProgram(makeMainWindow);
    }
    std::exit(status);
}
}  // namespace

TEST(StartupTest, AnExceptionThatEscapesStartUpEndsTheRunWithAFailureStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        std::function<void()> makeMainWindow;
        int status;
        const char* told;  // on standard error
    } runs[] = {
        {"a quit before the event loop", [] { fw::Application::Quit(); }, 0, ""},
        {"a standard exception", [] { throw std::runtime_error("no main window"); }, 1,
         "message: An unexpected error stopped this action. / no main window"},
        {"an exception of no standard kind", [] { throw 42; }, 1, "unknown error"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        EXPECT_EXIT(RunToTheEnd(run.makeMainWindow), testing::ExitedWithCode(run.status), run.told);
    }
}

// Under an address-space limit below what the program needs to start, it
// says so with both figures in whole MiB (the limit rounded down, never
// more than there is) and what to do; at the need or above, or with no
// limit, it starts.
TEST(StartupTest, AnAddressSpaceLimitBelowTheNeedToStartIsTold) {
    const std::string need = std::to_string(kAddressSpaceToStart >> 20) + " MiB";
    const auto told = [&](const std::string& limit) {
        return "Ratiocraft cannot start: its address-space limit is " + limit + ", and it needs about " + need +
               " to start. Raise the limit (ulimit -v, prlimit --as) to " + need + " or more and start it again.";
    };
    const struct {
        const char* what;
        std::optional<uint64_t> limit;
        std::string refusal;
    } cases[] = {
        {"no limit", std::nullopt, ""},
        {"exactly the need", kAddressSpaceToStart, ""},
        {"a gigabyte", uint64_t{1} << 30, ""},
        {"a byte short", kAddressSpaceToStart - 1, told(std::to_string((kAddressSpaceToStart >> 20) - 1) + " MiB")},
        {"100 MiB", uint64_t{100} << 20, told("100 MiB")},
        {"100 MiB and a half", (uint64_t{201} << 20) / 2, told("100 MiB")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StartRefusal(c.limit), c.refusal);
    }
}
