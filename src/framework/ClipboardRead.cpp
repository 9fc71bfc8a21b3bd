#include "ClipboardRead.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include <poll.h>
#include <sys/mman.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringEncoder>
#include <QtGui/qguiapplication_platform.h>

#include "ClipboardOffer.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace fw::Clipboard {

namespace {

using Outcome = TextRead::Outcome;

FieldPasting& Pasting() {
    static FieldPasting pasting;
    return pasting;
}

// Asks room for each block and keeps what was asked last: an allocation
// that fails all the same is told with what it was taking.
class Asking {
public:
    explicit Asking(const TextRoom& room) : room_(room) {}
    bool operator()(const TextCost& cost) {
        last_ = cost;
        return !room_ || room_(cost);
    }
    const TextCost& Last() const { return last_; }

private:
    const TextRoom& room_;
    TextCost last_;
};

TextRead Ended(Outcome outcome, const TextCost& cost = {}) {
    TextRead read;
    read.outcome = outcome;
    read.cost = cost;
    return read;
}

// The bytes of a text of the toolkit's as UTF-8, counted without making them
// (a lone half of a surrogate pair becomes the replacement character).
uint64_t Utf8Size(QStringView text) {
    uint64_t bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// The text of data that lives in the program: its own offer, one block of
// UTF-8 taken as it is, or any text of a clipboard that is in-process.
TextRead ReadInProcess(const QMimeData* data, Asking& ask) {
    if (!data) return Ended(Outcome::NoText);
    TextRead read;
    if (const auto* offer = dynamic_cast<const detail::ClipboardOffer*>(data)) {
        if (!offer->IsText()) return Ended(Outcome::NoText);
        const QByteArray& bytes = offer->Bytes();
        const auto size = static_cast<uint64_t>(bytes.size());
        if (!ask({size, size, size})) return Ended(Outcome::Refused, ask.Last());
        read.text.Reserve(static_cast<size_t>(size));
        read.text.Append(bytes.constData(), static_cast<size_t>(size));
    } else {
        if (!data->hasText()) return Ended(Outcome::NoText);
        const QString text = data->text();
        const uint64_t size = Utf8Size(text);
        if (!ask({size, size, size})) return Ended(Outcome::Refused, ask.Last());
        read.text.Reserve(static_cast<size_t>(size));
        QStringEncoder encoder(QStringEncoder::Utf8);
        char* end = encoder.appendToBuffer(read.text.End(), text);
        read.text.Commit(static_cast<size_t>(end - read.text.End()));
    }
    read.outcome = Outcome::Read;
    read.cost = ask.Last();
    return read;
}

#if QT_CONFIG(xcb)

template <class T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;
template <class T>
Owned<T> Own(T* p) {
    return Owned<T>(p, &std::free);
}

// What a property is read in: a piece at a time, so that no reply the
// connection allocates is larger.
constexpr uint32_t kPiece = 1024 * 1024;

// The read on a connection of its own, with a window of its own that asks
// the owner and takes its answer.
class DisplayRead {
public:
    DisplayRead(Asking& ask, std::chrono::milliseconds patience)
        : ask_(ask), patience_(patience), c_(xcb_connect(nullptr, &screenNumber_)) {}
    ~DisplayRead() { xcb_disconnect(c_); }
    DisplayRead(const DisplayRead&) = delete;
    DisplayRead& operator=(const DisplayRead&) = delete;

    TextRead Run(xcb_connection_t* toolkit, Source from) {
        if (xcb_connection_has_error(c_)) return Broken();
        const char* const names[] = {"CLIPBOARD", "UTF8_STRING", "text/plain;charset=utf-8", "INCR",
                                     "RATIOCRAFT_PASTE"};
        xcb_atom_t* const atoms[] = {&clipboard_, &utf8String_, &utf8Text_, &incr_, &property_};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
        for (size_t i = 0; i < std::size(names); ++i) {
            auto reply = Own(xcb_intern_atom_reply(c_, cookies[i], nullptr));
            if (!reply) return Broken();
            *atoms[i] = reply->atom;
        }
        const xcb_atom_t selection = from == Source::MiddleClick ? xcb_atom_t{XCB_ATOM_PRIMARY} : clipboard_;
        auto owner = Own(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection), nullptr));
        if (!owner) return Broken();
        if (owner->owner == XCB_WINDOW_NONE) return Ended(Outcome::NoText);
        // Owned by a window of the toolkit's all the same (an offer of its
        // own that is not the program's): read where it lies too.
        const xcb_setup_t* own = xcb_get_setup(toolkit);
        if ((owner->owner & ~own->resource_id_mask) == own->resource_id_base) {
            const QClipboard::Mode mode = from == Source::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
            return ReadInProcess(QGuiApplication::clipboard()->mimeData(mode), ask_);
        }
        if (!MakeWindow()) return Broken();
        // UTF-8 by either name, else Latin-1.
        for (const xcb_atom_t target : {utf8String_, utf8Text_, xcb_atom_t{XCB_ATOM_STRING}}) {
            xcb_convert_selection(c_, window_, selection, target, property_, XCB_CURRENT_TIME);
            xcb_flush(c_);
            auto notice = Next([this](const xcb_generic_event_t* e) {
                return (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
                       reinterpret_cast<const xcb_selection_notify_event_t*>(e)->requestor == window_;
            });
            if (!notice) return Unanswered();
            if (reinterpret_cast<const xcb_selection_notify_event_t*>(notice.get())->property == XCB_ATOM_NONE)
                continue;  // not in this form
            return Take();
        }
        return Ended(Outcome::NoText);
    }

private:
    bool MakeWindow() {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screenNumber_ && screen.rem > 1; ++i) xcb_screen_next(&screen);
        if (!screen.data) return false;
        window_ = xcb_generate_id(c_);
        // Property changes tell when each part of an incremental answer came.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen.data->root_visual, XCB_CW_EVENT_MASK, &mask);
        return true;
    }

    // The answer's property: the text whole, or where it comes a part at a
    // time, its lower bound and then each part.
    TextRead Take() {
        auto head = Head();
        if (!head) return Broken();
        TextRead read;
        xcb_atom_t type = head->type;
        if (type == incr_) {
            if (!Incremental(read.text, type)) return std::move(failed_);
        } else {
            if (head->format != 8) {
                Delete();
                return Ended(Outcome::NoText);
            }
            const uint64_t size = head->bytes_after;
            if (!ask_({size, size + std::min<uint64_t>(size, kPiece), size}))
                return Ended(Outcome::Refused, ask_.Last());
            read.text.Reserve(static_cast<size_t>(size));
            if (!Pieces(size, read.text)) return std::move(failed_);
            Delete();
        }
        if (type == XCB_ATOM_STRING && !FromLatin1(read.text)) return std::move(failed_);
        read.outcome = Outcome::Read;
        read.cost = ask_.Last();
        return read;
    }

    // An incremental answer: room for the lower bound its owner gave is
    // asked before the transfer starts (by deleting the property), and room
    // for each part, and for the text to grow where the part takes it
    // beyond the room it has, before the part is read. A transfer the read
    // stops is still let end, unread (Drain), which tells its whole size.
    bool Incremental(TextBlock& text, xcb_atom_t& type) {
        auto bound = Own(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window_, property_, incr_, 0, 1), nullptr));
        if (!bound) return Fail(Broken());
        // Some owners give none (0).
        uint64_t lowest = 0;
        if (bound->format == 32 && xcb_get_property_value_length(bound.get()) >= 4) {
            uint32_t value = 0;
            std::memcpy(&value, xcb_get_property_value(bound.get()), 4);
            lowest = value;
        }
        bound.reset();
        if (!ask_({lowest, lowest + kPiece, lowest})) {
            Delete();
            return Fail(Stopped(Outcome::Refused, 0));
        }
        // The part whose property waits to be read (0: none).
        uint64_t unread = 0;
        try {
            text.Reserve(static_cast<size_t>(lowest));
            Delete();
            for (;;) {
                if (!Written()) return Fail(Unanswered());
                auto head = Head();
                if (!head) return Fail(Broken());
                const uint64_t part = head->bytes_after;
                if (part == 0) {
                    Delete();
                    return true;
                }
                if (head->format != 8) {
                    Delete();
                    Drain();
                    return Fail(Ended(Outcome::NoText));
                }
                type = head->type;
                unread = part;
                const uint64_t piece = std::min<uint64_t>(part, kPiece);
                const uint64_t needed = text.Size() + part;
                bool room = true;
                if (needed > text.Capacity()) {
                    // Twice the room it had, for fewer steps; else just what
                    // the part takes.
                    room = false;
                    for (const uint64_t grown : {std::max<uint64_t>(needed, 2 * uint64_t{text.Capacity()}), needed}) {
                        const uint64_t takes = text.GrowthBytes(static_cast<size_t>(grown));
                        room = ask_({std::max(lowest, needed), takes + piece, takes});
                        if (room) {
                            text.Reserve(static_cast<size_t>(grown));
                            break;
                        }
                        if (grown == needed) break;
                    }
                } else {
                    room = ask_({std::max(lowest, needed), piece, piece});
                }
                if (!room) {
                    text.Clear();
                    Delete();
                    return Fail(Stopped(Outcome::Refused, needed));
                }
                if (!Pieces(part, text)) return false;
                unread = 0;
                Delete();
            }
        } catch (const std::bad_alloc&) {
            // Failing at a block it was about to take, before the text's
            // first part or the part waiting: taken off unread.
            const uint64_t came = text.Size() + unread;
            text.Clear();
            Delete();
            return Fail(Stopped(Outcome::RanOut, came));
        }
    }

    // A transfer stopped after `came` bytes (its last part taken off the
    // property, unread, or about to be): let end, and told with the size it
    // proved to have, or where it did not end, what came before the stop.
    TextRead Stopped(Outcome outcome, uint64_t came) {
        TextCost cost = ask_.Last();
        const std::optional<uint64_t> rest = Drain();
        if (rest) {
            cost.size = came + *rest;
        } else {
            cost.size = std::max(cost.size, came);
            cost.atLeast = true;
        }
        return Ended(outcome, cost);
    }

    // A part of an incremental answer was written.
    bool Written() {
        return static_cast<bool>(Next([this](const xcb_generic_event_t* e) {
            if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            return p->window == window_ && p->atom == property_ && p->state == XCB_PROPERTY_NEW_VALUE;
        }));
    }

    // Lets the owner end a transfer that the read stopped: each part it
    // writes is taken off unread, up to its empty last one. A simple owner
    // serves nobody else until its transfer ends (the next paste would wait
    // in vain), and would hold its text for it for good. The bytes that
    // came so; none where the transfer did not end: an owner that lets the
    // time given it pass for a part, or goes on beyond what a transfer can
    // hold (its bound has 32 bits).
    std::optional<uint64_t> Drain() {
        constexpr uint64_t kMost = uint64_t{1} << 32;
        uint64_t drained = 0;
        while (drained <= kMost && Written()) {
            auto head = Head();
            if (!head) return std::nullopt;
            Delete();
            if (head->bytes_after == 0) return drained;
            drained += head->bytes_after;
        }
        return std::nullopt;
    }

    // Appends the property's `bytes` (no more, whatever else it holds), a
    // piece at a time.
    bool Pieces(uint64_t bytes, TextBlock& into) {
        uint64_t got = 0;
        uint32_t offset = 0;  // in 32-bit units, as the protocol counts
        while (got < bytes) {
            const uint64_t want = std::min<uint64_t>(bytes - got, kPiece);
            auto reply = Own(xcb_get_property_reply(
                c_,
                xcb_get_property(c_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, offset,
                                 static_cast<uint32_t>((want + 3) / 4)),
                nullptr));
            if (!reply) return Fail(Broken());
            const auto length = std::min<uint64_t>(static_cast<uint64_t>(xcb_get_property_value_length(reply.get())),
                                                   bytes - got);
            into.Append(static_cast<const char*>(xcb_get_property_value(reply.get())), static_cast<size_t>(length));
            got += length;
            offset += static_cast<uint32_t>(length / 4);
            if (reply->bytes_after == 0 || length == 0) break;
        }
        return true;
    }

    // Latin-1, which the oldest owners give, as UTF-8: each byte beyond
    // ASCII takes two.
    bool FromLatin1(TextBlock& text) {
        const std::string_view latin1 = text.View();
        const auto wide = static_cast<uint64_t>(
            std::count_if(latin1.begin(), latin1.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
        if (wide == 0) return true;
        const uint64_t size = latin1.size() + wide;
        if (!ask_({size, size, size})) return Fail(Ended(Outcome::Refused, ask_.Last()));
        TextBlock utf8;
        utf8.Reserve(static_cast<size_t>(size));
        for (const char c : latin1) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                utf8.Append(&c, 1);
            } else {
                const char pair[2] = {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
                utf8.Append(pair, 2);
            }
        }
        text = std::move(utf8);
        return true;
    }

    Owned<xcb_get_property_reply_t> Head() {
        return Own(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    }

    // Takes what the property holds: the owner writes the next part.
    void Delete() {
        xcb_delete_property(c_, window_, property_);
        xcb_flush(c_);
    }

    // The next event that `wanted` takes, the others let go; null where the
    // owner lets the time given it pass, or the connection broke.
    template <class F>
    Owned<xcb_generic_event_t> Next(F wanted) {
        const auto until = std::chrono::steady_clock::now() + patience_;
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                auto event = Own(e);
                if (wanted(e)) return event;
            }
            if (xcb_connection_has_error(c_)) return Own<xcb_generic_event_t>(nullptr);
            const auto now = std::chrono::steady_clock::now();
            if (now >= until) return Own<xcb_generic_event_t>(nullptr);
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(std::min<decltype(left)>(left, 1000)));
        }
    }

    // The connection failed: for want of memory, told as such; else the
    // display is gone, and nothing could be read.
    TextRead Broken() const {
        if (xcb_connection_has_error(c_) == XCB_CONN_CLOSED_MEM_INSUFFICIENT)
            return Ended(Outcome::RanOut, ask_.Last());
        return Ended(Outcome::Unanswered);
    }
    TextRead Unanswered() const {
        if (xcb_connection_has_error(c_)) return Broken();
        return Ended(Outcome::Unanswered);
    }
    bool Fail(TextRead read) {
        failed_ = std::move(read);
        return false;
    }

    Asking& ask_;
    std::chrono::milliseconds patience_;
    int screenNumber_ = 0;
    xcb_connection_t* c_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE, utf8String_ = XCB_ATOM_NONE, utf8Text_ = XCB_ATOM_NONE,
               incr_ = XCB_ATOM_NONE, property_ = XCB_ATOM_NONE;
    TextRead failed_;
};

#endif

}  // namespace

// ---- the text's block -------------------------------------------------------------

namespace {
// From here on a block is mapped on its own (as the C library maps blocks
// this large of its own too).
constexpr size_t kMapped = size_t{32} << 20;
}  // namespace

TextBlock::TextBlock(TextBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

TextBlock& TextBlock::operator=(TextBlock&& other) noexcept {
    if (this != &other) {
        Clear();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

TextBlock::~TextBlock() { Clear(); }

uint64_t TextBlock::GrowthBytes(size_t bytes) const {
    if (bytes <= capacity_) return 0;
    return mapped_ ? bytes - capacity_ : bytes;
}

void TextBlock::Reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    char* grown = nullptr;
    if (mapped_) {
        void* moved = ::mremap(data_, capacity_, bytes, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) throw std::bad_alloc();
        grown = static_cast<char*>(moved);
    } else {
        if (bytes >= kMapped) {
            void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED) throw std::bad_alloc();
            grown = static_cast<char*>(mapped);
        } else {
            grown = static_cast<char*>(::operator new(bytes));
        }
        if (size_ > 0) std::memcpy(grown, data_, size_);
        if (data_) ::operator delete(data_);
        mapped_ = bytes >= kMapped;
    }
    data_ = grown;
    capacity_ = bytes;
}

void TextBlock::Append(const char* bytes, size_t count) {
    if (count == 0) return;
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
}

void TextBlock::Clear() {
    if (mapped_)
        ::munmap(data_, capacity_);
    else if (data_)
        ::operator delete(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    mapped_ = false;
}

TextRead ReadText(Source from, const TextRoom& room, std::chrono::milliseconds patience) {
    Asking ask(room);
    const QClipboard::Mode mode = from == Source::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
    try {
        QClipboard* clipboard = QGuiApplication::clipboard();
#if QT_CONFIG(xcb)
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t* toolkit = x11 ? x11->connection() : nullptr) {
            // The program's own copy is read where it lies, without the
            // display: the program, busy with this read, could not answer
            // itself. (The toolkit knows at once that it took the
            // selection; the display may not have heard of it yet.)
            const bool owned = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
            if (owned) {
                const QMimeData* own = clipboard->mimeData(mode);
                if (dynamic_cast<const detail::ClipboardOffer*>(own)) return ReadInProcess(own, ask);
            }
            DisplayRead read(ask, patience);
            return read.Run(toolkit, from);
        }
#else
        (void)patience;
#endif
        if (!clipboard) return Ended(Outcome::NoText);
        if (mode == QClipboard::Selection && !clipboard->supportsSelection()) return Ended(Outcome::NoText);
        return ReadInProcess(clipboard->mimeData(mode), ask);
    } catch (const std::bad_alloc&) {
        return Ended(Outcome::RanOut, ask.Last());
    }
}

FieldPasting SetFieldPasting(FieldPasting pasting) {
    FieldPasting old = std::move(Pasting());
    Pasting() = std::move(pasting);
    return old;
}

const FieldPasting& FieldPastingNow() { return Pasting(); }

}  // namespace fw::Clipboard
