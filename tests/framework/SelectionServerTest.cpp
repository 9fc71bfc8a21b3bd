// What other programs on an X display are given, asked by a client of the
// test's own on a connection of its own, beside the program's toolkit. Run
// on a virtual display of its own (tests/smoke/on_a_display.sh).
#include <xcb/xcb.h>

#include <chrono>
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
#include "SelectionReader.h"
#include "SelectionServer.h"
#include "Toolkit.h"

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
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "framework_x11_tests";
        static char* argv[] = {name, nullptr};
        static fw::Toolkit* toolkit = nullptr;
        if (!toolkit) toolkit = new fw::Toolkit(argc, argv, name);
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
    EXPECT_EQ(reader->Ask("CLIPBOARD", "UTF8_STRING", {.stopAfterFirst = true}).type, "INCR");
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
