#include "DisplayEnd.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace fw {

namespace {

#if QT_CONFIG(xcb)

// The application object's connection to its X display while both live;
// null before, after and off X11. Read from any thread (a message can come
// from any).
std::atomic<xcb_connection_t*> g_connection{nullptr};

// The message handler that was there before ours: every message still goes
// to it, unchanged.
QtMessageHandler g_passOn = nullptr;

// The connection's error, 0 while it holds (or when there is none).
int ConnectionError() noexcept {
    xcb_connection_t* connection = g_connection.load(std::memory_order_acquire);
    return connection ? xcb_connection_has_error(connection) : 0;
}

void WriteOut(const char* text) noexcept {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

// With the display gone nothing that the exit handlers and static
// destructors do can matter any more, and some of them wait: the process
// ends here, with the status the toolkit gives it, and only what is
// buffered for standard output is written first (standard error is not
// buffered).
[[noreturn]] void EndNow() noexcept {
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

// The toolkit tells of the broken connection in a warning, then calls
// exit() (from the event loop, or from Xlib's handler of a broken
// connection, on whichever thread saw it): the warning is written as
// always, and the process ends before exit() is reached.
void PassOnThenEndIfTheDisplayIsGone(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_passOn) g_passOn(type, context, message);
    if (ConnectionError() != 0) EndNow();
}

// The toolkit's post routines run first thing when the application object
// ends, while its connection is still open.
void StopWatching() { g_connection.store(nullptr, std::memory_order_release); }

#endif

}  // namespace

void EndWithTheDisplay() {
#if QT_CONFIG(xcb)
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    g_connection.store(connection, std::memory_order_release);
    qAddPostRoutine(StopWatching);
    // Once per process: the handler stays, passing every message on, and
    // looks at the connection of the application object of the time.
    static const bool installed = [] {
        g_passOn = qInstallMessageHandler(PassOnThenEndIfTheDisplayIsGone);
        return true;
    }();
    (void)installed;
    // The toolkit's reader thread wakes the event loop once when the
    // connection breaks; the loop looks again each time it is about to
    // wait, so that a wake-up it missed cannot leave it asleep for good.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, app, [] { EndIfTheDisplayIsGone(); });
#endif
}

void EndIfTheDisplayIsGone() {
#if QT_CONFIG(xcb)
    const int error = ConnectionError();
    if (error == 0) return;
    char line[128];
    std::snprintf(line, sizeof line, "The X11 connection broke (error %d): the display is gone, the program ends.\n",
                  error);
    WriteOut(line);
    EndNow();
#endif
}

}  // namespace fw
