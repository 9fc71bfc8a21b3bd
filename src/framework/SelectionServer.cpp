#include "SelectionServer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>
#include <QtGui/qguiapplication_platform.h>

#include "ClipboardOffer.h"
#include "Dispatch.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#endif

namespace fw {

#if QT_CONFIG(xcb)

namespace {

using detail::ClipboardOffer;

enum class Selection { None, Clipboard, Middle, Drag };

// What the program offers on the clipboard or the middle-click selection;
// null while it does not own it.
const QMimeData* OwnData(QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || (mode != QClipboard::Clipboard && mode != QClipboard::Selection)) return nullptr;
    if (mode == QClipboard::Selection ? !clipboard->ownsSelection() : !clipboard->ownsClipboard()) return nullptr;
    return clipboard->mimeData(mode);
}

class SelectionServer final : public QObject, public QAbstractNativeEventFilter {
public:
    SelectionServer(xcb_connection_t* connection, QObject* parent) : QObject(parent), connection_(connection) {
        const char* const names[] = {"CLIPBOARD", "XdndSelection", "TARGETS",      "TIMESTAMP",
                                     "MULTIPLE",  "INCR",          "UTF8_STRING",  "text/plain;charset=utf-8",
                                     "image/png"};
        xcb_atom_t* const atoms[] = {&clipboard_, &drag_,       &targets_,  &timestamp_, &multiple_,
                                     &incr_,      &utf8String_, &utf8Text_, &png_};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
        for (size_t i = 0; i < std::size(names); ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookies[i], nullptr);
            *atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            std::free(reply);
        }
        // What one request may carry, its own head (24 bytes) aside; a part
        // of an incremental transfer is at most a quarter of a megabyte, so
        // that the display holds little of it for each reader.
        const uint64_t most = uint64_t{xcb_get_maximum_request_length(connection_)} * 4;
        part_ = static_cast<uint32_t>(std::min<uint64_t>(kMostPart, most > 1024 ? most - 1024 : 256));
        // The time the toolkit took the clipboard or the middle-click
        // selection comes in the display's XFIXES notice of it, which the
        // toolkit asks for: TIMESTAMP is answered with it. (The toolkit has
        // asked for the extension already: its data is at hand.)
        const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
        if (fixes && fixes->present) ownerNotice_ = fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        ownIds_ = setup->resource_id_base;
        ownIdMask_ = setup->resource_id_mask;
    }

    ~SelectionServer() override {
        End([](const Transfer&) { return true; });
        xcb_flush(connection_);
    }

    // How long a reader may take nothing of its transfer before it is let go.
    std::chrono::milliseconds SetIdleLimit(std::chrono::milliseconds limit) {
        const std::chrono::milliseconds before = idleLimit_;
        idleLimit_ = limit;
        if (timer_ != 0) {
            StopTimer();
            StartTimer();
        }
        return before;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if (ownerNotice_ != 0 && (event->response_type & 0x7F) == ownerNotice_) {
            Taken(*reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event));
            return false;  // the toolkit's own
        }
        switch (event->response_type & 0x7F) {
            case XCB_SELECTION_REQUEST:
                return Answer(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
            case XCB_PROPERTY_NOTIFY:
                return GoOn(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
            case XCB_DESTROY_NOTIFY: {
                const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
                End([gone](const Transfer& t) { return t.window == gone; }, WindowGone::Yes);
                return false;  // the toolkit may know the window too
            }
            default: return false;
        }
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != timer_) return QObject::timerEvent(event);
        // A reader that has taken nothing for a long while (ended, or
        // stuck) lets go of its block.
        const auto now = std::chrono::steady_clock::now();
        End([&](const Transfer& t) { return now - t.lastTaken > idleLimit_; });
        xcb_flush(connection_);
    }

private:
    static constexpr uint32_t kMostPart = 256 * 1024;
    static constexpr uint32_t kMostPairs = 256;
    // What a transfer is told by on its reader's window: the reader taking
    // a part (deleting the property) and the window's end.
    static constexpr uint32_t kTransferEvents = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

    // The program's own windows (the toolkit's selection owner among them)
    // are those whose ids the display gave its connection.
    bool Ours(xcb_window_t window) const { return window != XCB_WINDOW_NONE && (window & ~ownIdMask_) == ownIds_; }

    // A selection's new owner: the time is kept where the owner is the
    // program; any other owner, or none, means the program has not had it
    // since, whatever it took before.
    void Taken(const xcb_xfixes_selection_notify_event_t& notice) noexcept {
        const Selection selection = SelectionOf(notice.selection);
        if (selection != Selection::Clipboard && selection != Selection::Middle) return;
        const bool ours = notice.subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && Ours(notice.owner);
        (selection == Selection::Clipboard ? clipboardTaken_ : middleTaken_) = ours ? notice.selection_timestamp : 0;
    }

    // When the program took the selection, as far as it is known (0: not).
    xcb_timestamp_t TakenAt(Selection selection) const {
        if (selection == Selection::Clipboard) return clipboardTaken_;
        if (selection == Selection::Middle) return middleTaken_;
        return 0;
    }

    // A request stamped before the program took the selection asks for an
    // earlier owner's, which the program never had (ICCCM refuses it).
    // The display's times are milliseconds that wrap around every 49 days:
    // the earlier of two is the one behind the other by less than half of
    // that.
    static bool TooOld(xcb_timestamp_t time, xcb_timestamp_t taken) {
        return time != XCB_CURRENT_TIME && taken != 0 && static_cast<int32_t>(time - taken) < 0;
    }

    // A block going to a reader a part at a time (ICCCM's INCR).
    struct Transfer {
        xcb_window_t window;
        xcb_atom_t property;
        xcb_atom_t type;
        QByteArray bytes;  // the offer's block, shared
        qsizetype sent;
        std::chrono::steady_clock::time_point lastTaken;
        uint32_t eventsBefore;  // what the program had selected on the window before its first transfer
    };

    Selection SelectionOf(xcb_atom_t atom) const {
        if (atom == XCB_ATOM_NONE) return Selection::None;
        if (atom == XCB_ATOM_PRIMARY) return Selection::Middle;
        if (atom == clipboard_) return Selection::Clipboard;
        if (atom == drag_) return Selection::Drag;
        return Selection::None;
    }

    static const ClipboardOffer* OfferOf(Selection selection) {
        if (selection == Selection::Drag) return ClipboardOffer::Dragged();
        return dynamic_cast<const ClipboardOffer*>(
            OwnData(selection == Selection::Middle ? QClipboard::Selection : QClipboard::Clipboard));
    }

    bool Listed(xcb_atom_t target, const ClipboardOffer& offer) const {
        if (target == XCB_ATOM_NONE) return false;
        if (offer.IsText()) return target == utf8String_ || target == utf8Text_;
        return target == png_;
    }

    // True when the request is answered here (all but the selections that
    // are not the program's offers and, where the display does not tell
    // when the toolkit took the clipboard or the middle-click selection,
    // the toolkit's own answer of that time).
    bool Answer(const xcb_selection_request_event_t& request) noexcept {
        const Selection selection = SelectionOf(request.selection);
        if (selection == Selection::None) return false;
        if (request.target == timestamp_ && selection != Selection::Drag && TakenAt(selection) == 0) return false;
        try {
            if (TooOld(request.time, TakenAt(selection)))
                Refuse(request);
            else
                Serve(request, selection);
        } catch (...) {
            Refuse(request);
        }
        return true;
    }

    void Serve(const xcb_selection_request_event_t& request, Selection selection) {
        const ClipboardOffer* offer = OfferOf(selection);
        if (!offer) return Refuse(request);
        if (request.target == multiple_ && multiple_ != XCB_ATOM_NONE) return ServeMultiple(request, *offer, selection);
        // A requestor of the oldest kind names no property: the form's name is used.
        const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        if (!Convert(request.requestor, property, request.target, *offer, selection)) return Refuse(request);
        Notify(request, property);
    }

    // Writes the form asked for into the reader's property, or begins to;
    // false when it is not on offer (or the reader's window is gone).
    bool Convert(xcb_window_t window, xcb_atom_t property, xcb_atom_t target, const ClipboardOffer& offer,
                 Selection selection) {
        const xcb_timestamp_t taken = TakenAt(selection);
        if (target == timestamp_ && timestamp_ != XCB_ATOM_NONE) {
            if (taken == 0) return false;
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_INTEGER, 32, 1, &taken);
            return true;
        }
        if (target == targets_ && targets_ != XCB_ATOM_NONE) {
            xcb_atom_t forms[5];
            uint32_t count = 0;
            forms[count++] = targets_;
            forms[count++] = multiple_;
            if (taken != 0) forms[count++] = timestamp_;
            if (offer.IsText()) {
                forms[count++] = utf8String_;
                forms[count++] = utf8Text_;
            } else {
                forms[count++] = png_;
            }
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, count, forms);
            return true;
        }
        if (!Listed(target, offer)) return false;
        const QByteArray& bytes = offer.Bytes();
        if (bytes.size() <= static_cast<qsizetype>(part_)) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, target, 8,
                                static_cast<uint32_t>(bytes.size()), bytes.constData());
            return true;
        }
        return Begin(window, property, target, bytes);
    }

    // One form of several: a form that cannot be made (a text made only
    // when first read, with no room for it) is refused alone, so that the
    // others, and the transfers already begun for them, go on.
    bool ConvertOne(xcb_window_t window, xcb_atom_t property, xcb_atom_t target, const ClipboardOffer& offer,
                    Selection selection) noexcept {
        try {
            return Convert(window, property, target, offer, selection);
        } catch (...) {
            return false;
        }
    }

    // MULTIPLE: the forms asked for, in pairs with the properties to hold
    // them; a form not on offer has its name replaced by None.
    void ServeMultiple(const xcb_selection_request_event_t& request, const ClipboardOffer& offer, Selection selection) {
        if (request.property == XCB_ATOM_NONE) return Refuse(request);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, request.requestor, request.property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             2 * kMostPairs),
            nullptr);
        if (!reply) return Refuse(request);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> owned(reply, &std::free);
        // More pairs than any reader asks for is refused whole.
        if (reply->format != 32 || reply->bytes_after != 0) return Refuse(request);
        const int words = xcb_get_property_value_length(reply) / 4;
        auto* pairs = static_cast<xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i + 1 < words; i += 2) {
            const xcb_atom_t target = pairs[i];
            const xcb_atom_t property = pairs[i + 1];
            if (target == XCB_ATOM_NONE || property == XCB_ATOM_NONE) continue;
            if (target == multiple_ || !ConvertOne(request.requestor, property, target, offer, selection))
                pairs[i] = XCB_ATOM_NONE;
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, reply->type, 32,
                            static_cast<uint32_t>(words), pairs);
        Notify(request, request.property);
    }

    // ---- incremental transfers ------------------------------------------------------

    // The events the program has selected on the window (on its own
    // windows and the root, the toolkit's); false when the window is gone.
    bool SelectedEvents(xcb_window_t window, uint32_t& events) const {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr),
            &std::free);
        if (!reply) return false;
        events = reply->your_event_mask;
        return true;
    }

    // Adds what a transfer is told by to the events the program selected on
    // the window (any window may be named a reader's: the program's own
    // main window, the root), and gives back exactly those.
    void Watch(xcb_window_t window, uint32_t before) noexcept {
        const uint32_t events = before | kTransferEvents;
        if (events != before) xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
    }
    void GiveBack(xcb_window_t window, uint32_t before) noexcept {
        if ((before | kTransferEvents) != before)
            xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &before);
    }

    // False when the reader's window is gone.
    bool Begin(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& bytes) {
        const auto now = std::chrono::steady_clock::now();
        const auto same = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
            return t.window == window && t.property == property;
        });
        if (same != transfers_.end()) {
            // The same property asked for again starts it anew.
            same->type = type;
            same->bytes = bytes;
            same->sent = 0;
            same->lastTaken = now;
        } else {
            const auto watched = std::find_if(transfers_.begin(), transfers_.end(),
                                              [&](const Transfer& t) { return t.window == window; });
            const bool first = watched == transfers_.end();
            uint32_t before = first ? 0 : watched->eventsBefore;
            if (first && !SelectedEvents(window, before)) return false;
            transfers_.push_back({window, property, type, bytes, 0, now, before});
            if (first) Watch(window, before);
        }
        // The reader learns a lower bound of the size, then deletes the
        // property to ask for the first part.
        const uint32_t size = static_cast<uint32_t>(std::min<qsizetype>(bytes.size(), UINT32_MAX));
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, incr_, 32, 1, &size);
        if (timer_ == 0) StartTimer();
        return true;
    }

    // The reader took what its property held (deleted it): the next part,
    // or, after the last, an empty one that ends the transfer.
    bool GoOn(const xcb_property_notify_event_t& event) noexcept {
        for (Transfer& t : transfers_) {
            if (t.window != event.window || t.property != event.atom) continue;
            if (event.state != XCB_PROPERTY_DELETE) return true;  // what was just written
            const qsizetype left = t.bytes.size() - t.sent;
            const auto length = static_cast<uint32_t>(std::min<qsizetype>(left, part_));
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, t.window, t.property, t.type, 8, length,
                                t.bytes.constData() + t.sent);
            t.sent += length;
            t.lastTaken = std::chrono::steady_clock::now();
            if (length == 0)
                End([&event](const Transfer& x) { return x.window == event.window && x.property == event.atom; });
            xcb_flush(connection_);
            return true;
        }
        return false;
    }

    enum class WindowGone { No, Yes };

    // Ends the transfers `ends` picks (their share of the block is let go).
    // A window left with none gets back the events the program had selected
    // on it, unless it is gone.
    template <class Picks>
    void End(const Picks& ends, WindowGone gone = WindowGone::No) noexcept {
        for (size_t i = transfers_.size(); i-- > 0;) {
            if (!ends(transfers_[i])) continue;
            const xcb_window_t window = transfers_[i].window;
            const uint32_t before = transfers_[i].eventsBefore;
            transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
            if (gone == WindowGone::No &&
                std::none_of(transfers_.begin(), transfers_.end(), [&](const Transfer& t) { return t.window == window; }))
                GiveBack(window, before);
        }
        if (transfers_.empty()) StopTimer();
    }

    // Idle readers are looked for six times within the limit.
    void StartTimer() { timer_ = startTimer(std::max(idleLimit_ / 6, std::chrono::milliseconds(1))); }

    void StopTimer() noexcept {
        if (timer_ == 0) return;
        killTimer(timer_);
        timer_ = 0;
    }

    // ---- answers --------------------------------------------------------------------

    // Every write here (a property, a window's events, an answer) is a
    // request without a reply, which libxcb only copies into its buffer:
    // none allocates, so that a failure can always be answered. A reader's
    // window gone by the time a write arrives makes an error of no interest
    // to anyone; it reaches the toolkit as an event, which drops it (and
    // logs it only where its debug output is asked for).
    void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) noexcept {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        // An event is sent as 32 bytes.
        char event[32] = {};
        std::memcpy(event, &notify, sizeof notify);
        xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
        xcb_flush(connection_);
    }

    // Not converted: no property.
    void Refuse(const xcb_selection_request_event_t& request) noexcept { Notify(request, XCB_ATOM_NONE); }

    xcb_connection_t* connection_;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE, drag_ = XCB_ATOM_NONE, targets_ = XCB_ATOM_NONE,
               timestamp_ = XCB_ATOM_NONE, multiple_ = XCB_ATOM_NONE, incr_ = XCB_ATOM_NONE,
               utf8String_ = XCB_ATOM_NONE, utf8Text_ = XCB_ATOM_NONE, png_ = XCB_ATOM_NONE;
    uint32_t part_ = kMostPart;
    uint8_t ownerNotice_ = 0;  // XFIXES' owner notice, 0 without the extension
    uint32_t ownIds_ = 0, ownIdMask_ = 0;
    xcb_timestamp_t clipboardTaken_ = 0, middleTaken_ = 0;
    std::vector<Transfer> transfers_;
    std::chrono::milliseconds idleLimit_{std::chrono::minutes(1)};
    int timer_ = 0;
};

// The server of the application object of the time.
QPointer<SelectionServer>& Current() {
    static QPointer<SelectionServer> server;
    return server;
}

// The toolkit's own offers (a text field's Copy, its selection for a
// middle click) hold their text as the toolkit does: each is made into an
// offer of the program's as soon as it is set, so that readers are served
// as they are for every other.
void MadeIntoOffer(QClipboard::Mode mode) {
    const QMimeData* data = OwnData(mode);
    if (!data || dynamic_cast<const ClipboardOffer*>(data)) return;
    ClipboardOffer* offer = nullptr;
    if (data->hasText())
        offer = ClipboardOffer::Text(data->text());
    else if (data->hasImage())
        offer = ClipboardOffer::Picture(qvariant_cast<QImage>(data->imageData()));
    if (offer) QGuiApplication::clipboard()->setMimeData(offer, mode);
}

}  // namespace

void ServeSelections() {
    // One server for each application object (tests may make more than one
    // in a run), ended with it.
    QCoreApplication* core = QCoreApplication::instance();
    if (!core || (Current() && Current()->parent() == core)) return;
    auto* app = qobject_cast<QGuiApplication*>(core);
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    auto* server = new SelectionServer(connection, core);
    core->installNativeEventFilter(server);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, server,
                     [](QClipboard::Mode mode) { DispatchVoid([mode] { MadeIntoOffer(mode); }); });
    Current() = server;
}

namespace detail {

std::chrono::milliseconds SetSelectionIdleLimit(std::chrono::milliseconds limit) {
    return Current() ? Current()->SetIdleLimit(limit) : limit;
}

}  // namespace detail

#else

void ServeSelections() {}

namespace detail {
std::chrono::milliseconds SetSelectionIdleLimit(std::chrono::milliseconds limit) { return limit; }
}  // namespace detail

#endif

}  // namespace fw
