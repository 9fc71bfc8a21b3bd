#include "Dispatch.h"

#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

#include "Services.h"
#include "Window.h"

namespace fw::detail {

namespace {
int g_depth = 0;
bool g_collectPosted = false;
bool g_reporting = false;
bool g_reportPosted = false;
std::vector<std::string> g_pendingReports;

void PostCollection() {
    if (g_collectPosted || !QCoreApplication::instance()) return;
    g_collectPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            g_collectPosted = false;
            // Within a handler (a modal window's loop) it does nothing: the
            // outermost handler asks again when it returns.
            Window::CollectClosed();
        },
        Qt::QueuedConnection);
}

void ShowReport(const std::string& what) {
    if (g_reporting) return;  // one at a time; a failing paint must not stack messages
    g_reporting = true;
    ShowMessage(Window::Front(), "An unexpected error stopped this action.", what);
    g_reporting = false;
}
}  // namespace

int DispatchDepth() { return g_depth; }

void EnterDispatch() { ++g_depth; }

void LeaveDispatch() {
    // Not at once: the caller of the outermost handler (the toolkit handling
    // an event) may still use what was closed; the collection waits for the
    // event loop.
    if (--g_depth == 0 && HasClosedObjects()) PostCollection();
}

void RequestCollection() {
    if (g_depth == 0) PostCollection();
}

void ReportException(const std::string& what) { ShowReport(what); }

void ReportPaintFailure(Window* window, const std::string& what) {
    if (!window || window->paintFailureTold_) return;
    window->paintFailureTold_ = true;
    // Not in the middle of painting: the message waits for the event loop.
    g_pendingReports.push_back(what);
    if (g_reportPosted || !QCoreApplication::instance()) return;
    g_reportPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            g_reportPosted = false;
            std::vector<std::string> reports;
            reports.swap(g_pendingReports);
            for (const std::string& what : reports) ShowReport(what);
        },
        Qt::QueuedConnection);
}

}  // namespace fw::detail
