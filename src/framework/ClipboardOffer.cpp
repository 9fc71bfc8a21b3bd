#include "ClipboardOffer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QAbstractNativeEventFilter>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace fw::detail {

namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
// X11's name for UTF-8 text, which most readers ask for first. Listed by
// this name, the offer is listed without the Latin-1 forms that the
// toolkit lists beside it for "text/plain" and would make for each reader.
const QString kX11Utf8Text = QStringLiteral("UTF8_STRING");
const QString kPng = QStringLiteral("image/png");
const QString kToolkitImage = QStringLiteral("application/x-qt-image");

// The UTF-8 length of UTF-16 text (a surrogate without its pair is written
// as a question mark, as the toolkit writes it).
qsizetype Utf8Length(QStringView text) {
    qsizetype length = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            length += 1;
        } else if (u < 0x800) {
            length += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            length += 4;
            ++i;
        } else if (QChar::isSurrogate(u)) {
            length += 1;
        } else {
            length += 3;
        }
    }
    return length;
}

// Writes text as UTF-8 at out, which it moves past what it wrote.
void WriteUtf8(QStringView text, unsigned char*& out) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t u = text[i].unicode();
        if (u < 0x80) {
            *out++ = static_cast<unsigned char>(u);
            continue;
        }
        if (u < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            u = QChar::surrogateToUcs4(static_cast<char16_t>(u), text[++i].unicode());
            *out++ = static_cast<unsigned char>(0xF0 | (u >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(u)) {
            *out++ = '?';
            continue;
        }
        *out++ = static_cast<unsigned char>(0xE0 | (u >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

ClipboardOffer* ClipboardOffer::Text(std::string_view text) {
    // The program's texts are UTF-8 already: only the line ends change.
    qsizetype length = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) ++length;
    QByteArray bytes(length, Qt::Uninitialized);
    char* out = bytes.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;  // its line feed follows
            *out++ = '\n';
        } else {
            *out++ = c;
        }
    }
    ServeClipboardOffers();
    return new ClipboardOffer(std::move(bytes), true);
}

ClipboardOffer* ClipboardOffer::Text(const QString& text) {
    Builder builder(Utf8Length(text));
    builder.Append(text);
    return builder.Offer();
}

// Written straight into a block of its own size: the toolkit's own
// conversion takes three bytes a character and keeps them, and a text built
// whole first would take two bytes a character more.
void ClipboardOffer::Builder::Append(QStringView piece) {
    const qsizetype at = bytes_.size();
    bytes_.resize(at + Utf8Length(piece));
    auto* out = reinterpret_cast<unsigned char*>(bytes_.data()) + at;
    WriteUtf8(piece, out);
}

ClipboardOffer* ClipboardOffer::Builder::Offer() {
    if (bytes_.capacity() != bytes_.size()) bytes_.squeeze();
    ServeClipboardOffers();
    return new ClipboardOffer(std::move(bytes_), true);
}

ClipboardOffer* ClipboardOffer::Picture(const QImage& image) {
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        if (!writer.write(image)) return nullptr;
    }
    png.squeeze();  // it grew by doubling
    return new ClipboardOffer(std::move(png), false);
}

QStringList ClipboardOffer::formats() const {
    if (text_) return {kUtf8Text, kX11Utf8Text};
    return {kPng};
}

bool ClipboardOffer::hasFormat(const QString& mimeType) const {
    if (text_) return mimeType == kPlainText || mimeType == kUtf8Text || mimeType == kX11Utf8Text;
    return mimeType == kPng || mimeType == kToolkitImage;
}

QVariant ClipboardOffer::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!hasFormat(mimeType)) return {};
    if (text_) {
        // This program reading its own offer as text; any reader of bytes
        // (another program above all) shares the block.
        if (type.id() == QMetaType::QString) return QString::fromUtf8(bytes_);
        return bytes_;
    }
    if (mimeType == kToolkitImage || type.id() == QMetaType::QImage) return QImage::fromData(bytes_, "PNG");
    return bytes_;
}

// ---- serving other programs --------------------------------------------------------

#if QT_CONFIG(xcb)

namespace {

class OfferServing final : public QAbstractNativeEventFilter {
public:
    explicit OfferServing(xcb_connection_t* connection) : connection_(connection) {
        clipboard_ = Atom("CLIPBOARD");
        text_ = Atom("TEXT");
        multiple_ = Atom("MULTIPLE");
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_SELECTION_REQUEST) return false;
        // Whatever goes wrong here leaves the request to the toolkit, as
        // it was before.
        try {
            return Serve(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        } catch (...) {
            return false;
        }
    }

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    bool MadeForEachReader(xcb_atom_t target) const {
        return target == XCB_ATOM_STRING || (target != XCB_ATOM_NONE && target == text_);
    }

    // True when the request was answered here.
    bool Serve(const xcb_selection_request_event_t& request) {
        QClipboard::Mode mode;
        if (request.selection == XCB_ATOM_PRIMARY)
            mode = QClipboard::Selection;
        else if (request.selection == clipboard_ && clipboard_ != XCB_ATOM_NONE)
            mode = QClipboard::Clipboard;
        else
            return false;  // a drag's, or no selection of the toolkit's
        const bool conversion = MadeForEachReader(request.target);
        if (!conversion && (request.target != multiple_ || multiple_ == XCB_ATOM_NONE)) return false;
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard || (mode == QClipboard::Selection ? !clipboard->ownsSelection() : !clipboard->ownsClipboard()))
            return false;
        const auto* offer = dynamic_cast<const ClipboardOffer*>(clipboard->mimeData(mode));
        if (!offer || !offer->IsText()) return false;
        if (conversion) {
            Refuse(request);
            return true;
        }
        // MULTIPLE: the forms asked for, in pairs with the properties to
        // hold them. Those made for each reader become None, which the
        // toolkit answers as forms it cannot give; it serves the rest.
        if (request.property == XCB_ATOM_NONE) return false;
        constexpr uint32_t kMostPairs = 256;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, request.requestor, request.property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             2 * kMostPairs),
            nullptr);
        if (!reply) return false;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> owned(reply, &std::free);
        if (reply->format != 32 || reply->bytes_after != 0) {
            // More pairs than any reader asks for: refused whole.
            if (reply->format == 32) {
                Refuse(request);
                return true;
            }
            return false;
        }
        const int words = xcb_get_property_value_length(reply) / 4;
        auto* pairs = static_cast<xcb_atom_t*>(xcb_get_property_value(reply));
        bool changed = false;
        for (int i = 0; i + 1 < words; i += 2) {
            if (MadeForEachReader(pairs[i])) {
                pairs[i] = XCB_ATOM_NONE;
                changed = true;
            }
        }
        if (changed)
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                reply->type, 32,
                                static_cast<uint32_t>(words), pairs);
        return false;
    }

    void Refuse(const xcb_selection_request_event_t& request) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = XCB_ATOM_NONE;  // not converted
        // An event is sent as 32 bytes.
        char event[32] = {};
        std::memcpy(event, &notify, sizeof notify);
        xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t text_ = XCB_ATOM_NONE;
    xcb_atom_t multiple_ = XCB_ATOM_NONE;
};

}  // namespace

void ServeClipboardOffers() {
    // One filter for each application object (tests may make more than one
    // in a run), ended with it.
    static QPointer<QCoreApplication> servedBy;
    QCoreApplication* core = QCoreApplication::instance();
    if (!core || servedBy == core) return;
    auto* app = qobject_cast<QGuiApplication*>(core);
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    servedBy = core;
    if (!connection) return;
    auto* filter = new OfferServing(connection);
    core->installNativeEventFilter(filter);
    QObject::connect(core, &QObject::destroyed, [filter] { delete filter; });
}

#else

void ServeClipboardOffers() {}

#endif

}  // namespace fw::detail
