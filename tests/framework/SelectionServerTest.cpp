// What other programs on an X display are given, asked by a client of the
// test's own on a connection of its own, beside the program's toolkit. Run
// on a virtual display of its own (tests/smoke/on_a_display.sh).
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QWindow>
#include <gtest/gtest.h>

#include "ClipboardOffer.h"
#include "FailingAllocations.h"
#include "SelectionReader.h"
#include "SelectionServer.h"
#include "ToolkitStarted.h"

namespace {

// Another program on the display, asking for selections. It waits for its
// answers while the program's toolkit goes on handling its events, half a
// minute at most for each.
class Reader : public test::SelectionReader {
public:
    Reader()
        : SelectionReader(std::chrono::seconds(30),
                          [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }) {}
};

class SelectionServerTest : public ::testing::Test {
protected:
    // The toolkit started as the program starts it: the server asked here
    // is the one the program's start installs, none of the test's own.
    static void SetUpTestSuite() { StartTheToolkitOnce(); }
    void TearDown() override {
        fw::detail::ClipboardOffer::SetDragged(nullptr);
        QApplication::clipboard()->clear(QClipboard::Clipboard);
        QApplication::clipboard()->clear(QClipboard::Selection);
    }
    static xcb_connection_t* ToolkitConnection() {
        return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    }
    // The events the program (its toolkit) has selected on the window.
    static uint32_t ProgramsEvents(xcb_window_t window) {
        xcb_connection_t* c = ToolkitConnection();
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
        return reply ? reply->your_event_mask : ~uint32_t{0};
    }
    // Handles the program's events until `sign` holds; false when it still
    // does not after `watchdog`.
    static bool WaitFor(const std::function<bool()>& sign, std::chrono::seconds watchdog) {
        const auto until = std::chrono::steady_clock::now() + watchdog;
        while (!sign()) {
            if (std::chrono::steady_clock::now() > until) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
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
    EXPECT_EQ(reader->Ask("CLIPBOARD", "UTF8_STRING", {.stopAfterFirst = true}).type, "INCR");
    EXPECT_FALSE(offer->Bytes().isDetached());  // shared with the transfer
    reader->Gone();
    Reader other;  // its answer comes after the first reader's window is gone
    EXPECT_TRUE(other.Ask("CLIPBOARD", "STRING").refused);
    EXPECT_TRUE(offer->Bytes().isDetached());
}

// A window of the program's that counts the keys it is given.
class KeyCounter : public QWindow {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// How long a reader may take nothing of its transfer, set for the test.
class IdleLimit {
public:
    explicit IdleLimit(std::chrono::milliseconds limit) : before_(fw::detail::SetSelectionIdleLimit(limit)) {}
    ~IdleLimit() { fw::detail::SetSelectionIdleLimit(before_); }
    IdleLimit(const IdleLimit&) = delete;
    IdleLimit& operator=(const IdleLimit&) = delete;

private:
    std::chrono::milliseconds before_;
};

// Any window may be named the one a reader takes its answer in: another
// program's, the program's own, the root. While an incremental transfer
// goes there, the program is also told of the window's changes; once the
// transfer ends, taken whole or its reader idle for too long and let go,
// the window has exactly the events the program had selected on it
// before, and the program's own window still gets its keys.
TEST_F(SelectionServerTest, ATransferLeavesTheEventsTheProgramSelectedOnTheReadersWindow) {
    const std::string large = Large();
    KeyCounter own;
    own.create();
    Reader reader;
    const uint32_t transferEvents = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const struct {
        const char* what;
        xcb_window_t window;
    } windows[] = {
        {"another program's window", reader.Window()},
        {"the program's own window", static_cast<xcb_window_t>(own.winId())},
        {"the root window", reader.Root()},
    };
    for (const bool idle : {false, true}) {
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(w.what) + (idle ? ", its reader idle" : ", taken whole"));
            auto* offer = fw::detail::ClipboardOffer::Text(large);
            QApplication::clipboard()->setMimeData(offer);
            const uint32_t before = ProgramsEvents(w.window);
            const Reader::Answer answer =
                reader.Ask("CLIPBOARD", "UTF8_STRING", {.requestor = w.window, .stopAfterFirst = idle});
            ASSERT_EQ(answer.outcome, Reader::Outcome::Answered);
            if (idle) {
                ASSERT_EQ(answer.type, "INCR");
                EXPECT_EQ(ProgramsEvents(w.window), before | transferEvents);
                IdleLimit limit(std::chrono::milliseconds(50));
                ASSERT_TRUE(WaitFor([&] { return offer->Bytes().isDetached(); }, std::chrono::seconds(10)))
                    << "the idle reader was never let go";
            } else {
                EXPECT_TRUE(answer.bytes == large) << answer.bytes.size() << " bytes";
                EXPECT_GE(answer.parts, 3);
            }
            EXPECT_EQ(ProgramsEvents(w.window), before) << std::hex << "before 0x" << before;
            if (w.window == own.winId()) {
                const int keys = own.keys;
                xcb_key_press_event_t key{};
                key.response_type = XCB_KEY_PRESS;
                key.detail = 38;
                key.root = reader.Root();
                key.event = w.window;
                key.same_screen = 1;
                char event[32] = {};
                std::memcpy(event, &key, sizeof key);
                xcb_send_event(reader.Connection(), 0, w.window, XCB_EVENT_MASK_KEY_PRESS, event);
                xcb_flush(reader.Connection());
                EXPECT_TRUE(WaitFor([&] { return own.keys > keys; }, std::chrono::seconds(10)))
                    << "a key no longer reaches the program's window";
            }
        }
    }
}

// A request stamped before the program took the selection is refused, as
// the protocol says; one stamped at that time or after, or with the current
// time, is served.
TEST_F(SelectionServerTest, ARequestOlderThanTheProgramsTakingOfTheSelectionIsRefused) {
    QApplication::clipboard()->setMimeData(fw::detail::ClipboardOffer::Text(std::string_view("1/3")));
    Reader reader;
    const Reader::Answer timestamp = reader.Ask("CLIPBOARD", "TIMESTAMP");
    ASSERT_EQ(timestamp.type, "INTEGER");
    ASSERT_EQ(timestamp.bytes.size(), 4u);
    xcb_timestamp_t taken;
    std::memcpy(&taken, timestamp.bytes.data(), 4);
    const struct {
        const char* what;
        xcb_timestamp_t time;
        bool served;
    } requests[] = {
        {"the current time", XCB_CURRENT_TIME, true},
        {"the time it was taken", taken, true},
        {"a moment after", taken + 1, true},
        {"a moment before", taken - 1, false},
        {"a minute before", taken - 60000, false},
    };
    for (const auto& r : requests) {
        for (const char* form : {"UTF8_STRING", "TARGETS"}) {
            const Reader::Answer answer = reader.Ask("CLIPBOARD", form, {.time = r.time});
            EXPECT_EQ(!answer.refused, r.served) << r.what << ": " << form;
        }
    }
}

// TIMESTAMP gives the time the program itself took the selection, never
// another owner's the display told of (here by a notice another program
// makes up while the program still owns the clipboard).
TEST_F(SelectionServerTest, TimestampIsTheTimeTheProgramTookTheSelection) {
    QApplication::clipboard()->setMimeData(fw::detail::ClipboardOffer::Text(std::string_view("2/7")));
    Reader reader;
    const auto time = [&] {
        const Reader::Answer answer = reader.Ask("CLIPBOARD", "TIMESTAMP");
        xcb_timestamp_t t = 0;
        if (answer.bytes.size() == 4) std::memcpy(&t, answer.bytes.data(), 4);
        return t;
    };
    const xcb_timestamp_t taken = time();
    ASSERT_NE(taken, 0u);
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(reader.Connection(), &xcb_xfixes_id);
    ASSERT_TRUE(fixes && fixes->present);
    QWindow own;
    own.create();
    xcb_xfixes_selection_notify_event_t notice{};
    notice.response_type = static_cast<uint8_t>(fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    notice.subtype = XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER;
    notice.window = static_cast<xcb_window_t>(own.winId());
    notice.owner = reader.Window();
    notice.selection = reader.Atom("CLIPBOARD");
    // (Stamped no later than the program's taking: the toolkit keeps the
    // latest time it was told of for its own requests.)
    notice.timestamp = taken;
    notice.selection_timestamp = taken - 1000;
    // Sent to the window's maker, the program, before the next request.
    xcb_send_event(reader.Connection(), 0, notice.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notice));
    EXPECT_EQ(time(), taken);
}

// In one request for several forms (MULTIPLE) each form not on offer is
// refused alone, its name put to None, and the others are given as alone,
// two incremental transfers to one window among them.
TEST_F(SelectionServerTest, MultipleRefusesEachFormNotOnOfferAndGivesTheOthers) {
    const std::string large = Large();
    QApplication::clipboard()->setMimeData(fw::detail::ClipboardOffer::Text(large));
    const struct {
        std::string form;
        const char* type;  // null: refused
    } pairs[] = {
        {"UTF8_STRING", "UTF8_STRING"},
        {"STRING", nullptr},
        {"text/plain;charset=utf-8", "text/plain;charset=utf-8"},
        {"TARGETS", "ATOM"},
        {"MULTIPLE", nullptr},
        {"image/png", nullptr},
    };
    std::vector<std::string> forms;
    for (const auto& p : pairs) forms.push_back(p.form);
    Reader reader;
    Reader::Answer whole;
    const std::vector<Reader::Answer> answers = reader.AskMultiple("CLIPBOARD", forms, whole);
    ASSERT_FALSE(whole.refused);
    ASSERT_EQ(answers.size(), std::size(pairs));
    for (size_t i = 0; i < std::size(pairs); ++i) {
        SCOPED_TRACE(pairs[i].form);
        EXPECT_EQ(answers[i].refused, pairs[i].type == nullptr);
        if (!pairs[i].type) continue;
        EXPECT_EQ(answers[i].type, pairs[i].type);
        if (pairs[i].form != "TARGETS") {
            EXPECT_TRUE(answers[i].bytes == large) << answers[i].bytes.size() << " bytes";
        }
    }
}

// A text made only when first read, with no room to make it: within
// MULTIPLE only its forms are refused, and what needs no block is given.
TEST_F(SelectionServerTest, MultipleRefusesAloneAFormThatCannotBeMade) {
    int tries = 0;
    QApplication::clipboard()->setMimeData(fw::detail::ClipboardOffer::LazyText([&]() -> QByteArray {
        ++tries;
        throw std::bad_alloc();
    }));
    Reader reader;
    Reader::Answer whole;
    const std::vector<Reader::Answer> answers =
        reader.AskMultiple("CLIPBOARD", {"TARGETS", "UTF8_STRING", "text/plain;charset=utf-8"}, whole);
    ASSERT_FALSE(whole.refused);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[0].refused);
    EXPECT_EQ(answers[0].type, "ATOM");
    EXPECT_TRUE(answers[1].refused);
    EXPECT_TRUE(answers[2].refused);
    EXPECT_EQ(tries, 2);  // each form asked it anew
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
