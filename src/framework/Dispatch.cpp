#include "Dispatch.h"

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
std::string g_pendingReport;

void PostCollection() {
    if (g_collectPosted || !QCoreApplication::instance()) return;
    g_collectPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            g_collectPosted = false;
            if (g_depth == 0)
                Window::CollectClosed();
            // otherwise the outermost handler asks again when it returns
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
    if (--g_depth == 0) {
        if (HasClosedObjects()) PostCollection();
    }
}

void RequestCollection() {
    if (g_depth == 0) PostCollection();
}

void ReportException(const std::string& what, bool deferred) {
    if (!deferred) {
        ShowReport(what);
        return;
    }
    // A paint that fails fails again at every repaint: its error is told once.
    static std::string lastPaintFailure;
    if (what == lastPaintFailure) return;
    lastPaintFailure = what;
    g_pendingReport = what;
    if (g_reportPosted || !QCoreApplication::instance()) return;
    g_reportPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            g_reportPosted = false;
            ShowReport(g_pendingReport);
        },
        Qt::QueuedConnection);
}

}  // namespace fw::detail
