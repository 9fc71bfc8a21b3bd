#include "DisplayEnd.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>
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
// Its socket, for the signal handler below; -1 when there is none.
std::atomic<int> g_socket{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

// What a broken pipe did before the watch began.
struct sigaction g_pipeBefore;

// The message handler that was there before ours: every message still goes
// to it, unchanged.
std::atomic<QtMessageHandler> g_passOn{nullptr};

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
    if (const QtMessageHandler passOn = g_passOn.load(std::memory_order_acquire))
        passOn(type, context, message);
    else  // in the moment ours is being installed
        WriteOut(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')));
    if (ConnectionError() != 0) EndNow();
}

// A request written to the display after it went and before the toolkit's
// reader thread has seen the connection break raises SIGPIPE in the writing
// thread (the X library writes without MSG_NOSIGNAL), whose default action would
// end the program by that signal: a paste draws its progress often enough
// to meet it. When the display's socket has been hung up, the program ends
// here as the display's end ends it; any other broken pipe goes to the
// handling the watch found in place (the default action, or a handler).
// Only what is safe in a signal handler is used.
void OnBrokenPipe(int signal) {
    const int socket = g_socket.load();
    if (socket >= 0) {
        pollfd hungUp{socket, POLLRDHUP, 0};
        if (::poll(&hungUp, 1, 0) > 0 && (hungUp.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0) {
            WriteOut("The X11 connection broke (its socket was closed): the display is gone; the program ends.\n");
            std::_Exit(EXIT_FAILURE);
        }
    }
    if (g_pipeBefore.sa_handler == SIG_IGN) return;
    if (g_pipeBefore.sa_handler != SIG_DFL && !(g_pipeBefore.sa_flags & SA_SIGINFO)) {
        g_pipeBefore.sa_handler(signal);
        return;
    }
    // The default action (a handler taking the signal's details would have
    // to be given them; none is installed by the program): it ends the
    // process once this handler returns.
    ::sigaction(SIGPIPE, &g_pipeBefore, nullptr);
    ::raise(SIGPIPE);
}

// The toolkit's post routines run first thing when the application object
// ends, while its connection is still open.
void StopWatching() {
    g_connection.store(nullptr, std::memory_order_release);
    g_socket.store(-1);
}

#endif

}  // namespace

void EndWithTheDisplay() {
#if QT_CONFIG(xcb)
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    g_connection.store(connection, std::memory_order_release);
    g_socket.store(xcb_get_file_descriptor(connection));
    qAddPostRoutine(StopWatching);
    // Once per process: the handlers stay, passing every message on and
    // every other broken pipe, and look at the connection of the
    // application object of the time.
    static const bool installed = [] {
        g_passOn.store(qInstallMessageHandler(PassOnThenEndIfTheDisplayIsGone), std::memory_order_release);
        struct sigaction onBrokenPipe {};
        onBrokenPipe.sa_handler = OnBrokenPipe;
        sigemptyset(&onBrokenPipe.sa_mask);
        onBrokenPipe.sa_flags = SA_RESTART;
        ::sigaction(SIGPIPE, &onBrokenPipe, &g_pipeBefore);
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

const char* ConnectionEndWords(int error) {
    switch (error) {
#if QT_CONFIG(xcb)
        case XCB_CONN_CLOSED_EXT_NOTSUPPORTED: return "an extension of the display that the program needs is missing";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return "there was not enough memory for the connection";
        case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
            return "a request to the display was larger than the display takes, and the connection was closed";
        case XCB_CONN_CLOSED_PARSE_ERR: return "the display's name could not be read";
        case XCB_CONN_CLOSED_INVALID_SCREEN: return "the display has no such screen";
#endif
        default: return "the display is gone";
    }
}

void EndIfTheDisplayIsGone() {
#if QT_CONFIG(xcb)
    const int error = ConnectionError();
    if (error == 0) return;
    char line[192];
    std::snprintf(line, sizeof line, "The X11 connection broke (error %d): %s; the program ends.\n", error,
                  ConnectionEndWords(error));
    WriteOut(line);
    EndNow();
#endif
}

}  // namespace fw
