// Every call from the toolkit into the program goes through Dispatch: what
// the toolkit calls of the framework (an event override, a slot, a posted
// call, an item model's read) does its work inside one, and runs each of the
// program's handlers in one of their own. An exception that escapes is
// caught there and told to the user instead of unwinding through the
// toolkit, which is built without exceptions and would be left half way
// through its work (or end the event loop). Windows and controls closed
// meanwhile are destroyed only once no handler is running and no event of
// theirs is in progress (see Window::CollectClosed).
//
// Telling must work when memory has run out, which is when it is needed
// most: what failed is kept without allocating anything, the message is
// built with room the framework kept back for it, a message that cannot be
// shown now is shown from the event loop, and one that cannot be shown even
// then is written to standard error. Nothing in it ends the program.
#pragma once

#include <new>
#include <type_traits>
#include <utility>

class QWidget;

namespace fw {

class Window;

namespace detail {

// Number of handlers currently running (nested through modal loops too).
int DispatchDepth();
void EnterDispatch() noexcept;
void LeaveDispatch() noexcept;

// Asks for closed windows and controls to be destroyed once no handler runs.
void RequestCollection() noexcept;
bool HasClosedObjects();
void ScheduleWidgetDeletion(QWidget* widget);
// Installs the program-wide routing of menu shortcuts (once).
void EnsureKeyRouting();

// What stopped an action, kept in place: noting it allocates nothing.
struct Failure {
    bool outOfMemory;
    bool throughToolkit;  // it went through the toolkit's own work (see ReportFailureThroughToolkit)
    const char* headline;  // the message: which kind of work it stopped
    char what[768];  // in words for the user, the error's own cut to fit
};

// Notes the exception being handled (call it in a catch block): running out
// of memory says so in words, another error gives its own. One that left a
// nested loop of the toolkit (RunNestedLoop) is noted as one through the
// toolkit.
void NoteCurrentException(Failure& failure) noexcept;
// Tells the user that an action stopped with that failure. paintOf: it
// happened while painting that window or reading what it shows; the message
// then waits for the event loop, and a window tells such a failure once
// while it shows (what fails in a paint fails again at every repaint);
// shown again, or another window, it tells it again.
void ReportFailure(const Failure& failure, Window* paintOf = nullptr) noexcept;
// Both at once, for a catch block of its own.
void ReportCurrentException() noexcept;
// The same for an error that went through the toolkit's own work (outside
// every handler of the program), from the event loop or a nested one: the
// toolkit's libraries are built without exceptions, so none of their
// cleanups ran, and what state they are in is not known. The run counts
// them. At the first the user is told that the program may no longer work
// as it should, to keep the entries with Copy Input now and to restart it;
// at the second, that the program ends: once that is told, the event loop
// is ended (RunEnds), and the run's status is a failure.
void ReportFailureThroughToolkit() noexcept;
// How many errors went through the toolkit in this run; whether the run
// must end for them.
int FailuresThroughToolkit() noexcept;
bool RunEnds() noexcept;
// A new run: none yet.
void ForgetFailuresThroughToolkit() noexcept;
// Marks the exception being handled as one that left a nested loop of the
// toolkit (call it in a catch block, then rethrow).
void NoteLeftNestedLoop() noexcept;

// Runs a nested event loop of the toolkit (a modal window's, a message's),
// or what stands for it in a test: an exception that leaves it went
// through the toolkit's frames. It goes on to the handler that opened the
// loop, which stops, and is told and counted as one through the toolkit.
template <class F>
void RunNestedLoop(F&& loop) {
    try {
        std::forward<F>(loop)();
    } catch (...) {
        NoteLeftNestedLoop();
        throw;
    }
}

struct DispatchScope {
    DispatchScope() noexcept { EnterDispatch(); }
    ~DispatchScope() { LeaveDispatch(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

}  // namespace detail

// Runs f as an event handler. Returns f's result, or fallback when f threw.
// paintOf: f paints in that window, or reads what it shows (its failure is
// told as a paint's).
template <class R, class F>
R Dispatch(R fallback, F&& f, Window* paintOf = nullptr) noexcept {
    detail::Failure failure;  // filled only when f throws
    {
        detail::DispatchScope scope;
        try {
            return std::forward<F>(f)();
        } catch (...) {
            detail::NoteCurrentException(failure);
        }
    }
    detail::ReportFailure(failure, paintOf);
    return fallback;
}

template <class F>
void DispatchVoid(F&& f, Window* paintOf = nullptr) noexcept {
    Dispatch(0, [&] {
        std::forward<F>(f)();
        return 0;
    }, paintOf);
}

}  // namespace fw
