// Every call from the toolkit into the program's handlers goes through
// Dispatch: an exception that escapes a handler is caught here and shown to
// the user in a message instead of unwinding through the toolkit, and windows
// and controls closed meanwhile are destroyed only once no handler is running.
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

class QWidget;

namespace fw {

class Window;

namespace detail {

// Number of handlers currently running (nested through modal loops too).
int DispatchDepth();
void EnterDispatch();
void LeaveDispatch();

// Asks for closed windows and controls to be destroyed once no handler runs.
void RequestCollection();
bool HasClosedObjects();
void ScheduleWidgetDeletion(QWidget* widget);
// Installs the program-wide routing of menu shortcuts (once).
void EnsureKeyRouting();

// Tells the user that an action stopped with an error. When deferred, the
// message waits for the event loop (used while painting).
void ReportException(const std::string& what, bool deferred);

struct DispatchScope {
    DispatchScope() { EnterDispatch(); }
    ~DispatchScope() { LeaveDispatch(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

inline std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace detail

// Runs f as an event handler. Returns f's result, or fallback when f threw.
template <class R, class F>
R Dispatch(R fallback, F&& f, bool deferReport = false) noexcept {
    std::string failure;
    {
        detail::DispatchScope scope;
        try {
            return std::forward<F>(f)();
        } catch (...) {
            failure = detail::DescribeCurrentException();
        }
    }
    detail::ReportException(failure, deferReport);
    return fallback;
}

template <class F>
void DispatchVoid(F&& f, bool deferReport = false) noexcept {
    std::string failure;
    bool failed = false;
    {
        detail::DispatchScope scope;
        try {
            std::forward<F>(f)();
        } catch (...) {
            failure = detail::DescribeCurrentException();
            failed = true;
        }
    }
    if (failed) detail::ReportException(failure, deferReport);
}

}  // namespace fw
