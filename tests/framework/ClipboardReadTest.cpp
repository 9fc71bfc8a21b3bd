// How the program reads the text another program offers on an X display:
// the owner here is a client of the test's own, on a connection and a
// thread of its own, which answers as each test tells it. Run on a virtual
// display of its own (tests/smoke/on_a_display.sh).
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "ClipboardOffer.h"
#include "ClipboardRead.h"
#include "FailingAllocations.h"
#include "TextControls.h"
#include "ToolkitStarted.h"

namespace {

using fw::Clipboard::ReadText;
using fw::Clipboard::Source;
using fw::Clipboard::TextCost;
using fw::Clipboard::TextRead;
using Outcome = TextRead::Outcome;

template <class T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Another program that owns a selection and answers readers as planned: the
// text whole in the property, or a part at a time (ICCCM's INCR) after a
// lower bound of its size, or only as Latin-1, or never.
class Owner {
public:
    enum class Answers { Whole, InParts, Latin1Only, Never };
    struct Plan {
        Answers answers = Answers::Whole;
        std::string text;
        const char* selection = "CLIPBOARD";
        size_t part = 64 * 1024;
        // The size it gives first for a text in parts: the text's own when
        // 0; none at all where it does not say it (as xclip does).
        uint32_t bound = 0;
        bool saysSize = true;
        // The parts it sends before it stops answering.
        size_t parts = SIZE_MAX;
    };

    explicit Owner(Plan plan) : plan_(std::move(plan)), c_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        selection_ = Atom(c_, plan_.selection);
        utf8_ = Atom(c_, "UTF8_STRING");
        incr_ = Atom(c_, "INCR");
        xcb_set_selection_owner(c_, window_, selection_, XCB_CURRENT_TIME);
        // Owned once the display answers after it.
        Owned<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection_), nullptr), &std::free);
        owns_ = owner && owner->owner == window_;
        if (::pipe(stop_) != 0) owns_ = false;
        if (owns_) thread_ = std::thread([this] { Serve(); });
    }
    ~Owner() {
        if (thread_.joinable()) {
            const char end = 0;
            [[maybe_unused]] const ssize_t n = ::write(stop_[1], &end, 1);
            thread_.join();
        }
        ::close(stop_[0]);
        ::close(stop_[1]);
        xcb_disconnect(c_);
    }
    bool Owns() const { return owns_; }
    // Whether a text in parts went out whole, its empty last part included.
    bool Finished() const { return finished_; }
    int Requests() const { return requests_; }

private:
    void Serve() {
        for (;;) {
            pollfd fds[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
            ::poll(fds, 2, -1);
            if (fds[1].revents) return;
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                Owned<xcb_generic_event_t> event(e, &std::free);
                Handle(e);
            }
            if (xcb_connection_has_error(c_)) return;
        }
    }

    void Handle(const xcb_generic_event_t* e) {
        switch (e->response_type & 0x7F) {
            case XCB_SELECTION_REQUEST: return Answer(*reinterpret_cast<const xcb_selection_request_event_t*>(e));
            case XCB_PROPERTY_NOTIFY: return GoOn(*reinterpret_cast<const xcb_property_notify_event_t*>(e));
            default: return;
        }
    }

    void Answer(const xcb_selection_request_event_t& request) {
        ++requests_;
        if (plan_.answers == Answers::Never) return;
        const xcb_atom_t wanted = plan_.answers == Answers::Latin1Only ? xcb_atom_t{XCB_ATOM_STRING} : utf8_;
        xcb_atom_t property = XCB_ATOM_NONE;
        if (request.target == wanted) {
            property = request.property;
            if (plan_.answers == Answers::InParts) {
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c_, request.requestor, XCB_CW_EVENT_MASK, &mask);
                const uint32_t bound = plan_.bound ? plan_.bound : static_cast<uint32_t>(plan_.text.size());
                xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, incr_, 32,
                                    plan_.saysSize ? 1 : 0, &bound);
                reader_ = request.requestor;
                property_ = property;
                type_ = request.target;
                sent_ = 0;
                partsSent_ = 0;
                ended_ = false;
            } else {
                xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                                    static_cast<uint32_t>(plan_.text.size()), plan_.text.data());
            }
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        char event[32] = {};
        std::memcpy(event, &notify, sizeof notify);
        xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
        xcb_flush(c_);
    }

    // The reader took what the property held: the next part, or the empty
    // one that ends the text.
    void GoOn(const xcb_property_notify_event_t& event) {
        if (event.window != reader_ || event.atom != property_ || event.state != XCB_PROPERTY_DELETE || ended_ ||
            partsSent_ == plan_.parts)
            return;
        ++partsSent_;
        const size_t length = std::min(plan_.part, plan_.text.size() - sent_);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, reader_, property_, type_, 8, static_cast<uint32_t>(length),
                            plan_.text.data() + sent_);
        sent_ += length;
        if (length == 0) ended_ = finished_ = true;
        xcb_flush(c_);
    }

    Plan plan_;
    xcb_connection_t* c_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE, incr_ = XCB_ATOM_NONE;
    bool owns_ = false;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    // The transfer in parts (one reader at a time).
    xcb_window_t reader_ = XCB_WINDOW_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE, type_ = XCB_ATOM_NONE;
    size_t sent_ = 0;
    size_t partsSent_ = 0;
    bool ended_ = false;
    std::atomic<bool> finished_{false};
    std::atomic<int> requests_{0};
};

// Waits until the toolkit has handled every event the display sent it so
// far: a notice that a selection changed hands among them, with the
// display's time of the change, which lets the toolkit take the selection
// itself again afterwards (the display ignores an owner set with a time
// older than the last change). A property changed now on a window of its
// own comes to it after them.
bool ToolkitCaughtUp() {
    class Fence : public QAbstractNativeEventFilter {
    public:
        Fence() {
            window_.create();
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        ~Fence() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
        bool Passed() {
            xcb_connection_t* c = xcb_connect(nullptr, nullptr);
            atom_ = Atom(c, "RC_TEST_FENCE");
            xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window_.winId()), atom_,
                                XCB_ATOM_STRING, 8, 0, nullptr);
            xcb_flush(c);
            const bool passed = QTest::qWaitFor([this] { return seen_; }, 30000);
            xcb_disconnect(c);
            return passed;
        }
        bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
            if (type != "xcb_generic_event_t") return false;
            const auto* e = static_cast<const xcb_generic_event_t*>(message);
            if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            seen_ = seen_ || (p->window == window_.winId() && p->atom == atom_);
            return false;
        }

    private:
        QWindow window_;
        xcb_atom_t atom_ = XCB_ATOM_NONE;
        bool seen_ = false;
    };
    Fence fence;
    return fence.Passed();
}

class ClipboardReadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartTheToolkitOnce(); }
    // Text of many lines, `bytes` long.
    static std::string Lines(size_t bytes) {
        std::string text;
        for (int i = 0; text.size() < bytes; ++i) text += std::to_string(i) + "/7\n";
        text.resize(bytes);
        return text;
    }
    // Room for anything, each ask kept.
    std::vector<TextCost> asked;
    fw::Clipboard::TextRoom Room(uint64_t most = UINT64_MAX) {
        return [this, most](const TextCost& cost) {
            asked.push_back(cost);
            return cost.size <= most;
        };
    }
};

// Another program's text is read whole, as it offers it: in one property,
// or a part at a time after a lower bound of its size, or in Latin-1. Its
// size is known before any of it is taken, and what it takes is asked for
// first: the text's block once, and each part's before the part.
TEST_F(ClipboardReadTest, AnotherProgramsTextIsReadWholeWithItsSizeAskedForFirst) {
    const std::string parts = Lines(3 * 1024 * 1024 + 17);
    const struct {
        const char* what;
        Owner::Plan plan;
        std::string read;
        size_t asks;  // room asked for, the first with the text's size
    } cases[] = {
        {"a short text", {Owner::Answers::Whole, "1/2\n3/4\n"}, "1/2\n3/4\n", 1},
        {"a text in one property larger than a piece of a reply", {Owner::Answers::Whole, Lines(1500 * 1000)},
         Lines(1500 * 1000), 1},
        {"a text in parts", {Owner::Answers::InParts, parts, "CLIPBOARD", 256 * 1024}, parts,
         1 + (parts.size() + 256 * 1024 - 1) / (256 * 1024)},
        {"the middle-click selection", {Owner::Answers::InParts, parts, "PRIMARY", 1024 * 1024}, parts, 1 + 4},
        {"Latin-1 only", {Owner::Answers::Latin1Only, "caf\xe9 1/2\n"}, "caf\u00e9 1/2\n", 2},
        {"an empty text", {Owner::Answers::Whole, ""}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner(c.plan);
        ASSERT_TRUE(owner.Owns());
        ASSERT_TRUE(ToolkitCaughtUp());
        const bool middle = std::strcmp(c.plan.selection, "PRIMARY") == 0;
        asked.clear();
        const Source from = middle ? Source::MiddleClick : Source::Clipboard;
        const TextRead read = ReadText(from, Room());
        EXPECT_EQ(read.outcome, Outcome::Read);
        EXPECT_TRUE(read.text.View() == c.read) << read.text.Size() << " bytes read";
        ASSERT_EQ(asked.size(), c.asks);
        EXPECT_EQ(asked.front().size, c.plan.text.size());
        EXPECT_EQ(asked.front().largestBlock, c.plan.text.size());
        if (c.plan.answers == Owner::Answers::InParts) {
            EXPECT_TRUE(owner.Finished());
        }
    }
}

// A text larger than the room is refused before anything of it is taken;
// one whose owner gave too low a bound (or none), when it outgrows the
// room, the part that would not fit unread. An allocation that fails all
// the same is told as such. Nothing is asked for after that; an owner
// sending in parts is still let end its transfer, the rest taken off
// unread, so that it can serve the next reader: each is told with the
// text's whole size.
TEST_F(ClipboardReadTest, ATextBeyondTheRoomIsRefusedWithItsSizeAndNothingMoreIsRead) {
    const std::string text = Lines(2 * 1024 * 1024);
    const uint64_t room = 1024 * 1024;
    const struct {
        const char* what;
        Owner::Plan plan;
        uint64_t toldSize;
        bool allocationsFail;
        Outcome outcome;
        size_t asks;  // the last of them refused, or failing
    } cases[] = {
        {"in one property", {Owner::Answers::Whole, text}, text.size(), false, Outcome::Refused, 1},
        {"in parts", {Owner::Answers::InParts, text}, text.size(), false, Outcome::Refused, 1},
        // Taken part by part until the next would not fit: its bound, four
        // parts (the fourth within the room the third made), the fifth with
        // twice the room there was and then with its own alone.
        {"in parts, its bound far too low", {Owner::Answers::InParts, text, "CLIPBOARD", 256 * 1024, 1000},
         text.size(), false, Outcome::Refused, 7},
        {"in parts, its size not given", {Owner::Answers::InParts, text, "CLIPBOARD", 256 * 1024, 0, false},
         text.size(), false, Outcome::Refused, 7},
        {"in one property, its block failing", {Owner::Answers::Whole, text}, text.size(), true, Outcome::RanOut, 1},
        {"in parts, the block failing", {Owner::Answers::InParts, text}, text.size(), true, Outcome::RanOut, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner(c.plan);
        ASSERT_TRUE(owner.Owns());
        ASSERT_TRUE(ToolkitCaughtUp());
        asked.clear();
        TextRead read;
        {
            std::unique_ptr<test::FailAllocationsFrom> failing;
            if (c.allocationsFail) failing = std::make_unique<test::FailAllocationsFrom>(room);
            read = ReadText(Source::Clipboard, Room(c.allocationsFail ? UINT64_MAX : room));
        }
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.cost.size, c.toldSize);
        EXPECT_FALSE(read.cost.atLeast);
        EXPECT_EQ(read.text.Size(), 0u);
        EXPECT_EQ(asked.size(), c.asks);
        EXPECT_EQ(owner.Finished(), c.plan.answers == Owner::Answers::InParts);
        // It serves the next reader.
        asked.clear();
        EXPECT_TRUE(ReadText(Source::Clipboard, Room()).text.View() == c.plan.text);
    }
}

// An owner that never answers is let go after the time given it; one
// that has gone leaves nothing to read.
TEST_F(ClipboardReadTest, AnOwnerThatNeverAnswersIsLetGoAndNoOwnerIsNoText) {
    {
        Owner owner({Owner::Answers::Never, "never sent"});
        ASSERT_TRUE(owner.Owns());
        ASSERT_TRUE(ToolkitCaughtUp());
        const TextRead read = ReadText(Source::Clipboard, Room(), std::chrono::milliseconds(300));
        EXPECT_EQ(read.outcome, Outcome::Unanswered);
        EXPECT_EQ(owner.Requests(), 1);  // not asked again in another form
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    xcb_set_selection_owner(c, XCB_WINDOW_NONE, clipboard, XCB_CURRENT_TIME);
    Owned<xcb_get_selection_owner_reply_t> none(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr), &std::free);
    xcb_disconnect(c);
    ASSERT_TRUE(none && none->owner == XCB_WINDOW_NONE);
    ASSERT_TRUE(ToolkitCaughtUp());
    asked.clear();
    EXPECT_EQ(ReadText(Source::Clipboard, Room()).outcome, Outcome::NoText);
    EXPECT_TRUE(asked.empty());
}

// An owner that stops in the middle of a text in parts is let go after
// the time given it for a part: the text is not read; where the read had
// stopped before for want of room, the size told is what came, the text
// larger still.
TEST_F(ClipboardReadTest, AnOwnerThatStopsInTheMiddleIsLetGo) {
    const std::string text = Lines(2 * 1024 * 1024);
    for (const uint64_t room : {uint64_t{UINT64_MAX}, uint64_t{300 * 1024}}) {
        SCOPED_TRACE(room == UINT64_MAX ? "with room" : "refused before it stops");
        Owner owner({Owner::Answers::InParts, text, "CLIPBOARD", 256 * 1024, 0, false, 2});
        ASSERT_TRUE(owner.Owns());
        ASSERT_TRUE(ToolkitCaughtUp());
        // Time enough for each part it does send, on a loaded machine too.
        const TextRead read = ReadText(Source::Clipboard, Room(room), std::chrono::seconds(2));
        EXPECT_EQ(read.text.Size(), 0u);
        if (room == UINT64_MAX) {
            EXPECT_EQ(read.outcome, Outcome::Unanswered);
        } else {
            EXPECT_EQ(read.outcome, Outcome::Refused);
            EXPECT_EQ(read.cost.size, 512u * 1024);
            EXPECT_TRUE(read.cost.atLeast);
        }
        EXPECT_FALSE(owner.Finished());
    }
}

// The program's own copy is read where it lies, without the display: the
// program could not answer itself while it waits for the answer.
TEST_F(ClipboardReadTest, TheProgramsOwnCopyIsReadWithoutTheDisplay) {
    const std::string text = Lines(700 * 1024);
    QApplication::clipboard()->setMimeData(fw::detail::ClipboardOffer::Text(text));
    asked.clear();
    const TextRead read = ReadText(Source::Clipboard, Room(), std::chrono::milliseconds(300));
    EXPECT_EQ(read.outcome, Outcome::Read);
    EXPECT_TRUE(read.text.View() == text);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].size, text.size());
    QApplication::clipboard()->clear();
}

// A middle click into a text field pastes the selection another program
// offers, read as the clipboard is, where the click put the caret.
TEST_F(ClipboardReadTest, AMiddleClickPastesAnotherProgramsSelectionIntoAField) {
    Owner owner({Owner::Answers::Whole, "22\n7", "PRIMARY"});
    ASSERT_TRUE(owner.Owns());
    ASSERT_TRUE(ToolkitCaughtUp());
    fw::TextField field;
    field.SetText("1/");
    field.SetSelStart(2);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::MiddleButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&field, &release);
    EXPECT_EQ(field.Text(), "1/22 7");
}

}  // namespace
