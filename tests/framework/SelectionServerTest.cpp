// What other programs on an X display are given, asked by a client of the
// test's own on a connection of its own, beside the program's toolkit. Run
// on a virtual display of its own (tests/smoke/on_a_display.sh).
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWindow>
#include <gtest/gtest.h>

#include "ClipboardOffer.h"
#include "FailingAllocations.h"
#include "SelectionServer.h"

namespace {

template <class T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

// Another program on the display, asking for selections. It waits for its
// answers while the program's toolkit goes on handling its events.
class Reader {
public:
    Reader() : c_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }
    ~Reader() { xcb_disconnect(c_); }

    xcb_atom_t Atom(const std::string& name) {
        Owned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(name.size()), name.c_str()),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    struct Answer {
        bool refused = true;
        std::string type;
        std::string bytes;
        int parts = 0;  // of an incremental transfer
    };

    // Asks and reads the answer whole; with stopAfterFirst, stops once the
    // answer is known to come incrementally (nothing of it read).
    Answer Ask(const std::string& selection, const std::string& target, bool stopAfterFirst = false) {
        const xcb_atom_t property = Atom("RC_TEST");
        xcb_convert_selection(c_, window_, Atom(selection), Atom(target), property, XCB_CURRENT_TIME);
        xcb_flush(c_);
        Answer answer;
        Owned<xcb_generic_event_t> event = Wait([](xcb_generic_event_t* e) {
            return (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
        });
        if (!event) return answer;
        if (reinterpret_cast<xcb_selection_notify_event_t*>(event.get())->property == XCB_ATOM_NONE) return answer;
        answer.refused = false;
        xcb_atom_t type = XCB_ATOM_NONE;
        Read(property, type, answer.bytes);
        if (type == Atom("INCR")) {
            answer.bytes.clear();
            if (stopAfterFirst) {
                answer.type = "INCR";
                return answer;
            }
            for (;;) {
                if (!Wait([&](xcb_generic_event_t* e) {
                        if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
                        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                        return p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE;
                    }))
                    break;
                std::string part;
                Read(property, type, part);
                if (type == XCB_ATOM_NONE) continue;
                if (part.empty()) break;
                ++answer.parts;
                answer.bytes += part;
            }
        }
        answer.type = Name(type);
        return answer;
    }

    void Gone() {
        xcb_destroy_window(c_, window_);
        xcb_flush(c_);
    }

private:
    std::string Name(xcb_atom_t atom) {
        Owned<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, atom), nullptr),
                                               &std::free);
        if (!reply) return "None";
        return std::string(xcb_get_atom_name_name(reply.get()),
                           static_cast<size_t>(xcb_get_atom_name_name_length(reply.get())));
    }

    void Read(xcb_atom_t property, xcb_atom_t& type, std::string& bytes) {
        Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c_, xcb_get_property(c_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                        UINT32_MAX / 4),
                                   nullptr),
            &std::free);
        type = reply ? reply->type : xcb_atom_t{XCB_ATOM_NONE};
        if (reply)
            bytes.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    }

    // The next event wanted, the program's events handled meanwhile; null
    // after half a minute without it.
    template <class F>
    Owned<xcb_generic_event_t> Wait(F wanted) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                Owned<xcb_generic_event_t> event(e, &std::free);
                if (wanted(e)) return event;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&fd, 1, 1);
        }
        return Owned<xcb_generic_event_t>(nullptr, &std::free);
    }

    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

class SelectionServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "framework_x11_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        fw::ServeSelections();
    }
    void TearDown() override {
        fw::detail::ClipboardOffer::SetDragged(nullptr);
        QApplication::clipboard()->clear(QClipboard::Clipboard);
        QApplication::clipboard()->clear(QClipboard::Selection);
    }
    // A text larger than the parts other programs are given it in.
    static std::string Large() {
        std::string text;
        for (int i = 0; text.size() < 700 * 1024; ++i) text += std::to_string(i) + "/7\n";
        return text;
    }
};

// Every selection the program owns answers alike: the forms on offer from
// the one block, every other form refused, never made for the reader.
TEST_F(SelectionServerTest, EachSelectionGivesOnlyTheFormsOnOffer) {
    const std::string large = Large();
    QWindow owner;
    owner.create();
    for (const std::string selection : {"CLIPBOARD", "PRIMARY", "XdndSelection"}) {
        auto* offer = fw::detail::ClipboardOffer::Text(large);
        std::unique_ptr<QMimeData> dragged;
        if (selection == "CLIPBOARD") {
            QApplication::clipboard()->setMimeData(offer, QClipboard::Clipboard);
        } else if (selection == "PRIMARY") {
            QApplication::clipboard()->setMimeData(offer, QClipboard::Selection);
        } else {
            // A drag's selection, owned by a window of the program's as a drag owns it.
            dragged.reset(offer);
            fw::detail::ClipboardOffer::SetDragged(offer);
            Reader self;
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            xcb_set_selection_owner(x11->connection(), static_cast<xcb_window_t>(owner.winId()),
                                    self.Atom("XdndSelection"), XCB_CURRENT_TIME);
            xcb_flush(x11->connection());
        }
        Reader reader;
        for (const char* form : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
            const Reader::Answer answer = reader.Ask(selection, form);
            EXPECT_FALSE(answer.refused) << selection << " " << form;
            EXPECT_EQ(answer.type, form) << selection;
            EXPECT_EQ(answer.bytes, large) << selection << " " << form;
            EXPECT_GE(answer.parts, 3) << selection << " " << form;
        }
        for (const char* form : {"text/plain", "STRING", "TEXT", "COMPOUND_TEXT", "image/png", "image/bmp", "PIXMAP"})
            EXPECT_TRUE(reader.Ask(selection, form).refused) << selection << " " << form;
        EXPECT_EQ(reader.Ask(selection, "TIMESTAMP").refused, selection == "XdndSelection") << selection;
        EXPECT_EQ(reader.Ask(selection, "TARGETS").bytes.size(), (selection == "XdndSelection" ? 4u : 5u) * 4)
            << selection;
    }
}

// A text field's copy, made by the toolkit, is served as the program's own.
TEST_F(SelectionServerTest, TheToolkitsOwnTextOfferIsServedAsTheProgramsOwn) {
    QApplication::clipboard()->setText(QStringLiteral("5/7 \u2248 0.714"));
    EXPECT_NE(dynamic_cast<const fw::detail::ClipboardOffer*>(QApplication::clipboard()->mimeData()), nullptr);
    Reader reader;
    EXPECT_EQ(reader.Ask("CLIPBOARD", "UTF8_STRING").bytes, "5/7 \u2248 0.714");
    EXPECT_TRUE(reader.Ask("CLIPBOARD", "STRING").refused);
}

// A reader that goes away in the middle of its transfer lets go of the block
// it was given a share of.
TEST_F(SelectionServerTest, AReaderGoneMidwayLetsGoOfTheBlock) {
    auto* offer = fw::detail::ClipboardOffer::Text(Large());
    QApplication::clipboard()->setMimeData(offer);
    auto reader = std::make_unique<Reader>();
    EXPECT_EQ(reader->Ask("CLIPBOARD", "UTF8_STRING", true).type, "INCR");
    EXPECT_FALSE(offer->Bytes().isDetached());  // shared with the transfer
    reader->Gone();
    Reader other;  // its answer comes after the first reader's window is gone
    EXPECT_TRUE(other.Ask("CLIPBOARD", "STRING").refused);
    EXPECT_TRUE(offer->Bytes().isDetached());
}

// Makes the program's next allocation fail as the next request for a
// selection reaches it, before the program's answer begins: filters of
// native events are asked last installed first.
class FailingOnTheNextRequest : public QAbstractNativeEventFilter {
public:
    FailingOnTheNextRequest() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~FailingOnTheNextRequest() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (armed_ && (event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
            armed_ = false;
            test::FailNextAllocations(1);
        }
        return false;
    }

private:
    bool armed_ = true;
};

// Serving that fails (no memory for the transfer) refuses the request, as
// the protocol says, with nothing allocated for it; the toolkit never gets
// it, and the next reader is served.
TEST_F(SelectionServerTest, ServingThatFailsRefusesTheRequestWithoutAllocating) {
    const std::string large = Large();
    QApplication::clipboard()->setMimeData(fw::detail::ClipboardOffer::Text(large));
    Reader reader;
    {
        test::AllocationsSucceedAfterwards after;
        FailingOnTheNextRequest failing;
        const int before = test::FailedAllocations();
        EXPECT_TRUE(reader.Ask("CLIPBOARD", "UTF8_STRING").refused);
        EXPECT_EQ(test::FailedAllocations(), before + 1);
    }
    EXPECT_EQ(reader.Ask("CLIPBOARD", "UTF8_STRING").bytes, large);
}

}  // namespace
