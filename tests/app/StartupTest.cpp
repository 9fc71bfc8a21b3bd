// The whole run, start-up to exit status, in a child process of its own (it
// makes the toolkit's application object, of which a process has one).
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Framework.h"
#include "Startup.h"

namespace {
int RunProgram(const std::function<void()>& makeMainWindow) {
    char name[] = "ratiocraft";
    char* argv[] = {name, nullptr};
    int argc = 1;
    return ProgramMain(argc, argv, makeMainWindow);
}
}  // namespace

TEST(StartupTest, AnExceptionThatEscapesStartUpEndsTheRunWithAFailureStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        std::function<void()> makeMainWindow;
        int status;
    } runs[] = {
        {"a quit before the event loop", [] { fw::Application::Quit(); }, 0},
        {"a standard exception", [] { throw std::runtime_error("no main window"); }, 1},
        {"an exception of no standard kind", [] { throw 42; }, 1},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        EXPECT_EXIT(std::exit(RunProgram(run.makeMainWindow)), testing::ExitedWithCode(run.status), "");
    }
}
