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
#endif

namespace fw {

#if QT_CONFIG(xcb)

namespace {

using detail::ClipboardOffer;

enum class Selection { None, Clipboard, Middle, Drag };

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
        // toolkit asks for: TIMESTAMP is answered with it.
        xcb_query_extension_reply_t* fixes = xcb_query_extension_reply(
            connection_, xcb_query_extension(connection_, 6, "XFIXES"), nullptr);
        if (fixes && fixes->present) ownerNotice_ = fixes->first_event;
        std::free(fixes);
    }

    ~SelectionServer() override {
        for (const Transfer& t : transfers_) StopWatching(t.window);
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if (ownerNotice_ != 0 && (event->response_type & 0x7F) == ownerNotice_) {
            Taken(*reinterpret_cast<const OwnerNotice*>(event));
            return false;  // the toolkit's own
        }
        switch (event->response_type & 0x7F) {
            case XCB_SELECTION_REQUEST:
                return Answer(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
            case XCB_PROPERTY_NOTIFY:
                return GoOn(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
            case XCB_DESTROY_NOTIFY:
                Forget(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
                return false;  // the toolkit may know the window too
            default: return false;
        }
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != timer_) return QObject::timerEvent(event);
        // A reader that has taken nothing for a long while (ended, or
        // stuck) lets go of its block.
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = transfers_.size(); i-- > 0;)
            if (now - transfers_[i].lastTaken > kIdleLimit) End(i);
        xcb_flush(connection_);
    }

private:
    static constexpr uint32_t kMostPart = 256 * 1024;
    static constexpr uint32_t kMostPairs = 256;
    static constexpr std::chrono::seconds kIdleLimit{60};

    // XFIXES' notice that a selection has a new owner (its SelectionNotify).
    struct OwnerNotice {
        uint8_t response_type;
        uint8_t subtype;  // 0: a new owner
        uint16_t sequence;
        uint32_t window, owner, selection, timestamp, selection_timestamp;
        uint8_t pad[8];
    };
    static_assert(sizeof(OwnerNotice) == 32);

    void Taken(const OwnerNotice& notice) noexcept {
        if (notice.subtype != 0) return;
        const Selection selection = SelectionOf(notice.selection);
        if (selection == Selection::Clipboard) clipboardTaken_ = notice.selection_timestamp;
        if (selection == Selection::Middle) middleTaken_ = notice.selection_timestamp;
    }

    // When the program took the selection, as far as it is known (0: not).
    xcb_timestamp_t TakenAt(Selection selection) const {
        if (selection == Selection::Clipboard) return clipboardTaken_;
        if (selection == Selection::Middle) return middleTaken_;
        return 0;
    }

    // A block going to a reader a part at a time (ICCCM's INCR).
    struct Transfer {
        xcb_window_t window;
        xcb_atom_t property;
        xcb_atom_t type;
        QByteArray bytes;  // the offer's block, shared
        qsizetype sent;
        std::chrono::steady_clock::time_point lastTaken;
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
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return nullptr;
        const QClipboard::Mode mode = selection == Selection::Middle ? QClipboard::Selection : QClipboard::Clipboard;
        if (mode == QClipboard::Selection ? !clipboard->ownsSelection() : !clipboard->ownsClipboard()) return nullptr;
        return dynamic_cast<const ClipboardOffer*>(clipboard->mimeData(mode));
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
    // false when it is not on offer.
    bool Convert(xcb_window_t window, xcb_atom_t property, xcb_atom_t target, const ClipboardOffer& offer,
                 Selection selection) {
        const xcb_timestamp_t taken = TakenAt(selection);
        if (target == timestamp_ && timestamp_ != XCB_ATOM_NONE) {
            if (taken == 0) return false;
            Quietly(xcb_change_property_checked(connection_, XCB_PROP_MODE_REPLACE, window, property,
                                                XCB_ATOM_INTEGER, 32, 1, &taken));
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
            Quietly(xcb_change_property_checked(connection_, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM,
                                                32, count, forms));
            return true;
        }
        if (!Listed(target, offer)) return false;
        const QByteArray& bytes = offer.Bytes();
        if (bytes.size() <= static_cast<qsizetype>(part_)) {
            Quietly(xcb_change_property_checked(connection_, XCB_PROP_MODE_REPLACE, window, property, target, 8,
                                                static_cast<uint32_t>(bytes.size()), bytes.constData()));
            return true;
        }
        Begin(window, property, target, bytes);
        return true;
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
            if (target == multiple_ || !Convert(request.requestor, property, target, offer, selection))
                pairs[i] = XCB_ATOM_NONE;
        }
        Quietly(xcb_change_property_checked(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                            reply->type, 32, static_cast<uint32_t>(words), pairs));
        Notify(request, request.property);
    }

    // ---- incremental transfers ------------------------------------------------------

    void Begin(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& bytes) {
        // The same property asked for again starts it anew.
        for (size_t i = transfers_.size(); i-- > 0;)
            if (transfers_[i].window == window && transfers_[i].property == property)
                transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
        transfers_.push_back({window, property, type, bytes, 0, std::chrono::steady_clock::now()});
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        Quietly(xcb_change_window_attributes_checked(connection_, window, XCB_CW_EVENT_MASK, &mask));
        // The reader learns a lower bound of the size, then deletes the
        // property to ask for the first part.
        const uint32_t size = static_cast<uint32_t>(std::min<qsizetype>(bytes.size(), UINT32_MAX));
        Quietly(xcb_change_property_checked(connection_, XCB_PROP_MODE_REPLACE, window, property, incr_, 32, 1, &size));
        if (timer_ == 0) timer_ = startTimer(std::chrono::seconds(10));
    }

    // The reader took what its property held (deleted it): the next part,
    // or, after the last, an empty one that ends the transfer.
    bool GoOn(const xcb_property_notify_event_t& event) noexcept {
        for (size_t i = 0; i < transfers_.size(); ++i) {
            Transfer& t = transfers_[i];
            if (t.window != event.window || t.property != event.atom) continue;
            if (event.state != XCB_PROPERTY_DELETE) return true;  // what was just written
            const qsizetype left = t.bytes.size() - t.sent;
            const auto length = static_cast<uint32_t>(std::min<qsizetype>(left, part_));
            Quietly(xcb_change_property_checked(connection_, XCB_PROP_MODE_REPLACE, t.window, t.property, t.type, 8,
                                                length, t.bytes.constData() + t.sent));
            t.sent += length;
            t.lastTaken = std::chrono::steady_clock::now();
            if (length == 0) End(i);
            xcb_flush(connection_);
            return true;
        }
        return false;
    }

    void Forget(xcb_window_t window) noexcept {
        for (size_t i = transfers_.size(); i-- > 0;)
            if (transfers_[i].window == window) transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (transfers_.empty()) StopTimer();
    }

    void End(size_t i) noexcept {
        const xcb_window_t window = transfers_[i].window;
        transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (std::none_of(transfers_.begin(), transfers_.end(), [&](const Transfer& t) { return t.window == window; }))
            StopWatching(window);
        if (transfers_.empty()) StopTimer();
    }

    void StopWatching(xcb_window_t window) noexcept {
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        Quietly(xcb_change_window_attributes_checked(connection_, window, XCB_CW_EVENT_MASK, &none));
    }

    void StopTimer() noexcept {
        if (timer_ == 0) return;
        killTimer(timer_);
        timer_ = 0;
    }

    // ---- answers --------------------------------------------------------------------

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
        Quietly(xcb_send_event_checked(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event));
        xcb_flush(connection_);
    }

    // Not converted: no property. Allocates nothing.
    void Refuse(const xcb_selection_request_event_t& request) noexcept { Notify(request, XCB_ATOM_NONE); }

    // A reader may be gone by the time it is written to: the display's
    // error for that is of no interest to anyone.
    void Quietly(xcb_void_cookie_t cookie) noexcept { xcb_discard_reply(connection_, cookie.sequence); }

    xcb_connection_t* connection_;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE, drag_ = XCB_ATOM_NONE, targets_ = XCB_ATOM_NONE,
               timestamp_ = XCB_ATOM_NONE, multiple_ = XCB_ATOM_NONE, incr_ = XCB_ATOM_NONE,
               utf8String_ = XCB_ATOM_NONE, utf8Text_ = XCB_ATOM_NONE, png_ = XCB_ATOM_NONE;
    uint32_t part_ = kMostPart;
    uint8_t ownerNotice_ = 0;  // XFIXES' first event, 0 without it
    xcb_timestamp_t clipboardTaken_ = 0, middleTaken_ = 0;
    std::vector<Transfer> transfers_;
    int timer_ = 0;
};

// The toolkit's own offers (a text field's Copy, its selection for a
// middle click) hold their text as the toolkit does: each is made into an
// offer of the program's as soon as it is set, so that readers are served
// as they are for every other.
void MadeIntoOffer(QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode != QClipboard::Clipboard && mode != QClipboard::Selection) return;
    if (mode == QClipboard::Selection ? !clipboard->ownsSelection() : !clipboard->ownsClipboard()) return;
    const QMimeData* data = clipboard->mimeData(mode);
    if (!data || dynamic_cast<const ClipboardOffer*>(data)) return;
    ClipboardOffer* offer = nullptr;
    if (data->hasText())
        offer = ClipboardOffer::Text(data->text());
    else if (data->hasImage())
        offer = ClipboardOffer::Picture(qvariant_cast<QImage>(data->imageData()));
    if (offer) clipboard->setMimeData(offer, mode);
}

}  // namespace

void ServeSelections() {
    // One server for each application object (tests may make more than one
    // in a run), ended with it.
    static QPointer<QCoreApplication> servedBy;
    QCoreApplication* core = QCoreApplication::instance();
    if (!core || servedBy == core) return;
    auto* app = qobject_cast<QGuiApplication*>(core);
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    auto* server = new SelectionServer(connection, core);
    core->installNativeEventFilter(server);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, server,
                     [](QClipboard::Mode mode) { DispatchVoid([mode] { MadeIntoOffer(mode); }); });
    servedBy = core;
}

#else

void ServeSelections() {}

#endif

}  // namespace fw
