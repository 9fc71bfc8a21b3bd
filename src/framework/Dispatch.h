// Every call from the toolkit into the program's handlers goes through
// Dispatch: an exception that escapes a handler is caught here and shown to
// the user in a message instead of unwinding through the toolkit. Windows
// and controls closed meanwhile are destroyed only once no handler is
// running and no event of theirs is in progress (see Window::CollectClosed).
#pragma once

#include <exception>
#include <new>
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

// Tells the user that an action stopped with an error.
void ReportException(const std::string& what);
// The same for a paint of window that failed: the message waits for the
// event loop, and a window tells its paint failure once while it shows (a
// paint that fails fails again at every repaint); shown again, or another
// window, it tells it again.
void ReportPaintFailure(Window* window, const std::string& what);

struct DispatchScope {
    DispatchScope() { EnterDispatch(); }
    ~DispatchScope() { LeaveDispatch(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// In words for the user: running out of memory says so.
inline std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "There was not enough memory to finish it.";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace detail

// Runs f as an event handler. Returns f's result, or fallback when f threw.
// paintOf: f paints in that window (its failure is told as a paint's).
template <class R, class F>
R Dispatch(R fallback, F&& f, Window* paintOf = nullptr) noexcept {
    std::string failure;
    {
        detail::DispatchScope scope;
        try {
            return std::forward<F>(f)();
        } catch (...) {
            failure = detail::DescribeCurrentException();
        }
    }
    if (paintOf)
        detail::ReportPaintFailure(paintOf, failure);
    else
        detail::ReportException(failure);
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
