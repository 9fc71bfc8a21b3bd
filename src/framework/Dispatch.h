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
    const char* headline;  // the message: which kind of work it stopped
    char what[768];  // in words for the user, the error's own cut to fit
};

// Notes the exception being handled (call it in a catch block): running out
// of memory says so in words, another error gives its own.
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
// every handler of the program): the toolkit's libraries are built without
// exceptions, so none of their cleanups ran, and what state they are in is
// not known. The user is told that the program may no longer work as it
// should, to keep the entries with Copy Input now and to restart it; last:
// it is the run's second such error, and the program ends.
void ReportFailureThroughToolkit(bool last) noexcept;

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
