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

// Shows the message; false when it could not be shown (for want of memory,
// above all). useReserve: the room kept back is given to it first.
bool Tell(const Failure& failure, bool useReserve) noexcept {
    if (useReserve) ReleaseReserve();
    g_reporting = true;
    bool told = false;
    try {
        ShowMessage(Window::Front(), failure.headline, failure.what);
        told = true;
    } catch (...) {
    }
    g_reporting = false;
    KeepReserve();
    return told;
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
void NoteCurrentException(Failure& failure, size_t keep) noexcept {
    failure.outOfMemory = false;
    failure.headline = kStopped;
    failure.what[0] = '\0';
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

void NoteCurrentException(Failure& failure) noexcept { NoteCurrentException(failure, 0); }

void ReportFailure(const Failure& failure, Window* paintOf) noexcept {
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
}

void ReportCurrentException() noexcept {
    Failure failure;
    NoteCurrentException(failure);
    ReportFailure(failure);
}

void ReportFailureThroughToolkit(bool last) noexcept {
    const char* const consequence = last ? kEnds : kMayNotWork;
    Failure failure;
    // The error's own words, cut where they would leave no room for what
    // follows from it.
    NoteCurrentException(failure, std::strlen(consequence) + 1);
    failure.headline = kThroughToolkit;
    CopyWords(failure, " ");
    CopyWords(failure, consequence);
    ReportFailure(failure);
}

}  // namespace fw::detail
