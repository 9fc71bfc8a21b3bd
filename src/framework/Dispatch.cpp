#include "Dispatch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>

#include "Services.h"
#include "Window.h"

namespace fw::detail {

namespace {

constexpr const char* kStopped = "An unexpected error stopped this action.";
constexpr const char* kOutOfMemory = "There was not enough memory to finish it.";
constexpr const char* kThroughToolkit = "An unexpected error stopped the work of the program's windows.";
constexpr const char* kMayNotWork =
    "The program may no longer work as it should. Keep the entries now with Copy Input (Edit menu), then "
    "restart the program.";
constexpr const char* kEnds = "It is the second such error: the program ends.";

int g_depth = 0;
bool g_collectPosted = false;
bool g_deliveryPosted = false;
bool g_reporting = false;  // a message of ours is up

// The errors that went through the toolkit in this run, and whether the
// run ends for them.
int g_throughToolkit = 0;
bool g_runEnds = false;
// The exception that left a nested loop of the toolkit, until it is noted.
std::exception_ptr g_leftNestedLoop;

// Failures waiting for the event loop to tell them, oldest first. Fixed
// room: a failure is queued here when nothing more can be allocated.
constexpr int kWaitingMost = 8;
Failure g_waiting[kWaitingMost];
int g_waitingCount = 0;

// Room kept back for the message that memory ran out: given back just
// before the message is made, so that it can still be shown, and taken
// again once it has been. Never written to, it takes address space (the
// limit that runs out under ulimit -v) but no memory of the machine.
constexpr size_t kReserveBytes = size_t{4} << 20;
void* g_reserve = std::malloc(kReserveBytes);

void ReleaseReserve() noexcept {
    std::free(g_reserve);
    g_reserve = nullptr;
}

void KeepReserve() noexcept {
    if (!g_reserve) g_reserve = std::malloc(kReserveBytes);
}

// The words, cut to fit the room left for them (`keep` bytes are kept
// free after them), at the end of what the failure says.
void CopyWords(Failure& failure, const char* words, size_t keep = 0) noexcept {
    const size_t at = std::strlen(failure.what);
    const size_t room = sizeof failure.what - 1 - std::min(keep, sizeof failure.what - 1 - at) - at;
    size_t n = std::strlen(words);
    if (n > room) {
        n = room;
        while (n > 0 && (static_cast<unsigned char>(words[n]) & 0xC0) == 0x80) --n;  // not within a character
    }
    std::memcpy(failure.what + at, words, n);
    failure.what[at + n] = '\0';
}

// The last place left to tell it: standard error takes it without anything
// allocated.
void WriteOut(const Failure& failure) noexcept {
    for (const char* part : {"message: ", failure.headline, " / ", static_cast<const char*>(failure.what), "\n"}) {
        size_t left = std::strlen(part);
        while (left > 0) {
            const ssize_t written = ::write(STDERR_FILENO, part, left);
            if (written <= 0) return;
            part += written;
            left -= static_cast<size_t>(written);
        }
    }
}

bool LeftNestedLoop() noexcept;
void Note(Failure& failure, bool throughToolkit) noexcept;

// Shows the message; false when it could not be shown (for want of memory,
// above all). useReserve: the room kept back is given to it first. An
// error that left the message's own loop is not lost with it: the message
// was shown, and that error is told in its turn.
bool Tell(const Failure& failure, bool useReserve) noexcept {
    if (useReserve) ReleaseReserve();
    g_reporting = true;
    bool told = false;
    Failure left;
    left.throughToolkit = false;
    try {
        ShowMessage(Window::Front(), failure.headline, failure.what);
        told = true;
    } catch (...) {
        if (LeftNestedLoop()) {
            Note(left, true);
            told = true;
        }
    }
    g_reporting = false;
    KeepReserve();
    if (left.throughToolkit) ReportFailure(left);
    return told;
}

// Once the error that ends the run has been told, and whatever waited with
// it, the event loop ends (Application::Run then gives the status); outside
// every loop the caller ends the run itself.
void EndRunIfDue() noexcept {
    if (!g_runEnds || g_reporting || g_waitingCount > 0) return;
    if (QThread::currentThread()->loopLevel() == 0) return;
    try {
        QCoreApplication::exit(EXIT_FAILURE);
    } catch (...) {
    }
}

void DeliverWaiting() noexcept;

// Takes what the framework leaves for the event loop. Plain events carry it:
// should posting one fail, the toolkit frees it, and nothing is half made.
class Courier : public QObject {
public:
    using QObject::QObject;
    // With the application object, at the end of a run: what it was to
    // carry is gone with it.
    ~Courier() override {
        g_collectPosted = false;
        g_deliveryPosted = false;
    }
    static QEvent::Type Collect() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    static QEvent::Type Deliver() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == Collect()) {
            g_collectPosted = false;
            // Not a handler: within one, the collection would wait for itself.
            try {
                // Within a handler (a modal window's loop) it does nothing:
                // the outermost handler asks again when it returns.
                Window::CollectClosed();
            } catch (...) {
                ReportCurrentException();
            }
            return true;
        }
        if (e->type() == Deliver()) {
            DeliverWaiting();
            return true;
        }
        return QObject::event(e);
    }
};

QPointer<Courier>& TheCourier() {
    static QPointer<Courier> courier;
    return courier;
}

// Made while memory is plentiful (the first handler), as a child of the
// toolkit's application object, which it ends with.
void EnsureCourier() noexcept {
    if (TheCourier() || !QCoreApplication::instance()) return;
    try {
        Courier::Collect();
        Courier::Deliver();
        TheCourier() = new Courier(QCoreApplication::instance());
    } catch (...) {
    }
}

bool Post(QEvent::Type type) noexcept {
    EnsureCourier();
    if (!TheCourier()) return false;
    try {
        QCoreApplication::postEvent(TheCourier(), new QEvent(type));
        return true;
    } catch (...) {
        return false;
    }
}

void WriteOutWaiting() noexcept {
    for (int i = 0; i < g_waitingCount; ++i) WriteOut(g_waiting[i]);
    g_waitingCount = 0;
}

// While a message is up the next waits for it to be answered.
void PostDelivery() noexcept {
    if (g_deliveryPosted || g_reporting || g_waitingCount == 0) return;
    if (Post(Courier::Deliver()))
        g_deliveryPosted = true;
    else
        WriteOutWaiting();  // the event loop cannot be reached: told where it still can be
}

void Defer(const Failure& failure) noexcept {
    if (g_waitingCount == kWaitingMost) {
        WriteOut(failure);
        return;
    }
    g_waiting[g_waitingCount++] = failure;
    PostDelivery();
}

void DeliverWaiting() noexcept {
    g_deliveryPosted = false;
    while (g_waitingCount > 0 && !g_reporting) {
        const Failure failure = g_waiting[0];
        --g_waitingCount;
        std::memmove(g_waiting, g_waiting + 1, sizeof(Failure) * static_cast<size_t>(g_waitingCount));
        // A second try: with the room kept back, whatever the failure was.
        if (!Tell(failure, true)) WriteOut(failure);
    }
    EndRunIfDue();
}

void PostCollection() noexcept {
    if (g_collectPosted) return;
    // Should it fail, the next handler to end asks again.
    g_collectPosted = Post(Courier::Collect());
}

// What still waits when the program ends is not lost.
struct WaitingAtExit {
    ~WaitingAtExit() { WriteOutWaiting(); }
} g_waitingAtExit;

}  // namespace

int DispatchDepth() { return g_depth; }

void EnterDispatch() noexcept {
    if (g_depth++ == 0) EnsureCourier();
}

void LeaveDispatch() noexcept {
    // Not at once: the caller of the outermost handler (the toolkit handling
    // an event) may still use what was closed; the collection waits for the
    // event loop.
    if (--g_depth == 0 && HasClosedObjects()) PostCollection();
}

void RequestCollection() noexcept {
    if (g_depth == 0) PostCollection();
}

namespace {
// Whether the exception being handled is the one that left a nested loop;
// it is then noted, once.
bool LeftNestedLoop() noexcept {
    if (!g_leftNestedLoop || g_leftNestedLoop != std::current_exception()) return false;
    g_leftNestedLoop = nullptr;
    return true;
}

// throughToolkit: the error's own words are cut where they would leave no
// room for what follows from it (ReportFailure adds that, as it counts it).
void Note(Failure& failure, bool throughToolkit) noexcept {
    failure.outOfMemory = false;
    failure.throughToolkit = throughToolkit;
    failure.headline = throughToolkit ? kThroughToolkit : kStopped;
    failure.what[0] = '\0';
    const size_t keep = throughToolkit ? std::max(std::strlen(kMayNotWork), std::strlen(kEnds)) + 1 : 0;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        failure.outOfMemory = true;
        CopyWords(failure, kOutOfMemory, keep);
    } catch (const std::exception& e) {
        CopyWords(failure, e.what(), keep);
    } catch (...) {
        CopyWords(failure, "unknown error", keep);
    }
}
}  // namespace

void NoteCurrentException(Failure& failure) noexcept { Note(failure, LeftNestedLoop()); }

void ReportFailure(const Failure& noted, Window* paintOf) noexcept {
    Failure failure = noted;
    if (failure.throughToolkit) {
        // Counted as it comes, told with what follows from it.
        const bool last = ++g_throughToolkit >= 2;
        g_runEnds = g_runEnds || last;
        failure.throughToolkit = false;
        CopyWords(failure, " ");
        CopyWords(failure, last ? kEnds : kMayNotWork);
    }
    if (paintOf) {
        if (paintOf->paintFailureTold_) return;
        paintOf->paintFailureTold_ = true;
        Defer(failure);  // not in the middle of painting
        return;
    }
    // One message at a time: a failure while one is up follows it.
    if (g_reporting || !Tell(failure, failure.outOfMemory)) {
        Defer(failure);
        return;
    }
    PostDelivery();  // what waited while the message was up
    EndRunIfDue();
}

void ReportCurrentException() noexcept {
    Failure failure;
    NoteCurrentException(failure);
    ReportFailure(failure);
}

void ReportFailureThroughToolkit() noexcept {
    LeftNestedLoop();  // noted here, whichever loop it left
    Failure failure;
    Note(failure, true);
    ReportFailure(failure);
}

int FailuresThroughToolkit() noexcept { return g_throughToolkit; }
bool RunEnds() noexcept { return g_runEnds; }

void ForgetFailuresThroughToolkit() noexcept {
    g_throughToolkit = 0;
    g_runEnds = false;
    g_leftNestedLoop = nullptr;
}

void NoteLeftNestedLoop() noexcept { g_leftNestedLoop = std::current_exception(); }

}  // namespace fw::detail
