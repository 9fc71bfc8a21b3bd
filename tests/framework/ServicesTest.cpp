#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

#include "ClipboardOffer.h"
#include "ClipboardRead.h"
#include "FrameworkFixture.h"
#include "MessageDialog.h"
#include "QtText.h"

using ServicesTest = FrameworkTest;

// Other programs read lines ended by a line feed: the program's carriage
// returns become line feeds on the clipboard, whatever form its lines had.
TEST_F(ServicesTest, ClipboardTextEndsItsLinesWithLineFeeds) {
    const struct {
        const char* written;
        const char* onClipboard;
    } cases[] = {
        {"1/2\r1/3\r", "1/2\n1/3\n"},
        {"CR-LF\r\nends\r\n", "CR-LF\nends\n"},
        {"already\nfed\n", "already\nfed\n"},
        {"INTEGER BOUNDS:   \u221e\rtwo\r\rlines", "INTEGER BOUNDS:   \u221e\ntwo\n\nlines"},
        {"no line end", "no line end"},
    };
    for (const auto& c : cases) {
        fw::Clipboard::SetText(c.written);
        EXPECT_TRUE(fw::Clipboard::TextAvailable());
        EXPECT_EQ(fw::Clipboard::Text(), c.onClipboard) << c.written;
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.onClipboard)) << c.written;
    }
    // Text of other programs is read back as they wrote it.
    QApplication::clipboard()->setText(QStringLiteral("from elsewhere\n"));
    EXPECT_EQ(fw::Clipboard::Text(), "from elsewhere\n");
    QApplication::clipboard()->clear();
    EXPECT_EQ(fw::Clipboard::Text(), "");
}

// A pasted text's block: an ordinary one while small, taken anew beside the
// old as it grows; from 32 MiB on mapped on its own, and grown by what it
// adds alone, its pages moved rather than copied. Its text stays whole.
TEST_F(ServicesTest, APastedTextsBlockGrowsByWhatItAddsOnceItIsLarge) {
    constexpr size_t MiB = size_t{1} << 20;
    fw::Clipboard::TextBlock block;
    EXPECT_EQ(block.GrowthBytes(MiB), MiB);
    block.Reserve(MiB);
    const std::string start(MiB, 'a');
    block.Append(start.data(), start.size());
    EXPECT_EQ(block.GrowthBytes(MiB), 0u);
    EXPECT_EQ(block.GrowthBytes(40 * MiB), 40 * MiB);
    block.Reserve(40 * MiB);
    EXPECT_EQ(block.GrowthBytes(80 * MiB), 40 * MiB);
    block.Reserve(80 * MiB);
    const std::string rest(79 * MiB, 'b');
    block.Append(rest.data(), rest.size());
    ASSERT_EQ(block.Size(), 80 * MiB);
    EXPECT_EQ(block.View().substr(0, MiB), start);
    EXPECT_EQ(block.View().substr(MiB), rest);
    fw::Clipboard::TextBlock moved = std::move(block);
    EXPECT_EQ(block.Size(), 0u);
    EXPECT_EQ(moved.Size(), 80 * MiB);
    moved.Clear();
    EXPECT_EQ(moved.Capacity(), 0u);
}

// Other programs read the clipboard when they like, several at once (a
// clipboard manager, a paste elsewhere): each is served the one block made
// at the copy, in the form it reads, never a conversion of its own, and the
// forms that would be made for a reader alone (X11 lists Latin-1 text beside
// "text/plain") are not on offer.
TEST_F(ServicesTest, EveryReaderOfTheClipboardIsServedTheOneBlockMadeAtTheCopy) {
    auto servedAlike = [](const QStringList& forms) {
        const QMimeData* offer = QApplication::clipboard()->mimeData();
        EXPECT_NE(offer, nullptr);
        if (!offer) return QByteArray();
        const QByteArray first = offer->data(forms.front());
        EXPECT_FALSE(first.isEmpty());
        for (int reader = 0; reader < 3; ++reader)
            for (const QString& form : forms) {
                const QByteArray served = offer->data(form);
                EXPECT_EQ(served.constData(), first.constData()) << form.toStdString();
                EXPECT_EQ(served.size(), first.size()) << form.toStdString();
            }
        return first;
    };
    fw::Clipboard::SetText("3/4\r0.1<6>\r\u221e\r");
    EXPECT_EQ(servedAlike({"text/plain", "text/plain;charset=utf-8", "UTF8_STRING"}),
              QByteArray("3/4\n0.1<6>\n\u221e\n"));
    const QStringList textForms = QApplication::clipboard()->mimeData()->formats();
    EXPECT_TRUE(textForms.contains("UTF8_STRING")) << textForms.join(' ').toStdString();
    EXPECT_FALSE(textForms.contains("text/plain")) << textForms.join(' ').toStdString();

    auto pic = fw::Picture::New(40, 30);
    pic->Graphics().FillRect(5, 5, 10, 10);
    fw::Clipboard::SetPicture(*pic);
    EXPECT_TRUE(servedAlike({"image/png"}).startsWith("\x89PNG"));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(), QStringList{"image/png"});
}

// A text the toolkit holds (a selection of the output) is offered as the
// UTF-8 of its characters, in a block of its own size, whether it comes
// whole or in pieces that may split a pair of surrogates; half a pair
// alone is the replacement character.
TEST_F(ServicesTest, AToolkitTextIsOfferedAsTheUtf8OfItsCharacters) {
    const struct {
        QString text;
        QByteArray utf8;
    } cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("1/2\n-[3; 7, 16]\n"), "1/2\n-[3; 7, 16]\n"},
        {QStringLiteral("\u00e9 \u221e \u2248 3.142857"), "\xC3\xA9 \xE2\x88\x9E \xE2\x89\x88 3.142857"},
        {QString::fromUcs4(U"\U0001D7D9/\U0001D7DA"), "\xF0\x9D\x9F\x99/\xF0\x9D\x9F\x9A"},
        {QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00), "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD"},
        {QStringLiteral("a") + QChar(0xD800), "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<fw::detail::ClipboardOffer> whole(fw::detail::ClipboardOffer::Text(c.text));
        EXPECT_EQ(whole->Bytes(), c.utf8) << c.text.toStdString();
        EXPECT_EQ(whole->Bytes().capacity(), whole->Bytes().size()) << c.text.toStdString();
        EXPECT_EQ(whole->text(), QString::fromUtf8(c.utf8));
        // The same text in pieces of every length, each cut possibly
        // between the halves of a pair, and expected to hold only its
        // characters (a few bytes each, where they are not ASCII).
        for (qsizetype piece = 1; piece <= c.text.size(); ++piece) {
            fw::detail::ClipboardOffer::Builder builder(c.text.size());
            for (qsizetype at = 0; at < c.text.size(); at += piece) builder.Append(QStringView(c.text).mid(at, piece));
            std::unique_ptr<fw::detail::ClipboardOffer> pieces(builder.Offer());
            EXPECT_EQ(pieces->Bytes(), c.utf8) << c.text.toStdString() << " in pieces of " << piece;
            EXPECT_EQ(pieces->Bytes().capacity(), pieces->Bytes().size());
        }
    }
}

TEST_F(ServicesTest, ClipboardTakesPictures) {
    auto pic = fw::Picture::New(8, 6);
    pic->Graphics().SetForeColor(fw::Color(0, 128, 0));
    pic->Graphics().FillRect(0, 0, 8, 6);
    fw::Clipboard::SetPicture(*pic);
    ASSERT_TRUE(fw::Clipboard::PictureAvailable());
    auto back = fw::Clipboard::GetPicture();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 8);
    EXPECT_EQ(QColor(back->Image().pixel(3, 3)), QColor(0, 128, 0));
}

TEST_F(ServicesTest, MessagesAndWebAddressesGoToTheRecordersInTests) {
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::MessageRecorder messages;
    fw::test::UrlRecorder urls;
    fw::ShowMessage(&w, "input too large for program", "123456789012/5");
    fw::ShowURL("https://example.org/");
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].window, &w);
    EXPECT_EQ(messages.Messages()[0].message, "input too large for program");
    EXPECT_EQ(messages.Messages()[0].explanation, "123456789012/5");
    EXPECT_EQ(urls.Urls(), std::vector<std::string>{"https://example.org/"});
}

TEST_F(ServicesTest, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn) {
    fw::test::MessageRecorder messages;
    int after = 0;
    ProbeA::build = [&](ProbeA& w) {
        auto& b = w.AddControl<fw::PushButton>("Fails");
        b.Action = [](fw::PushButton&) { throw std::runtime_error("index out of range"); };
        auto& short_ = w.AddControl<fw::PushButton>("RunsOutOfMemory");
        short_.Action = [](fw::PushButton&) { throw std::bad_alloc(); };
        auto& ok = w.AddControl<fw::PushButton>("Works");
        ok.Action = [&](fw::PushButton&) { ++after; };
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    w.ControlNamed<fw::PushButton>("Fails").Push();
    w.ControlNamed<fw::PushButton>("RunsOutOfMemory").Push();
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Messages()[0].message, "An unexpected error stopped this action.");
    EXPECT_EQ(messages.Messages()[0].explanation, "index out of range");
    EXPECT_EQ(messages.Messages()[1].explanation, "There was not enough memory to finish it.");  // not "std::bad_alloc"
    w.ControlNamed<fw::PushButton>("Works").Push();
    EXPECT_EQ(after, 1);
}

TEST_F(ServicesTest, ExceptionsInWindowAndMenuEventsAreReported) {
    fw::test::MessageRecorder messages;
    ProbeA::onOpen = [](ProbeA&) { throw std::logic_error("open failed"); };
    ProbeA::onKey = [](ProbeA&, const std::string&) -> bool { throw std::logic_error("key failed"); };
    ProbeA& w = fw::Window::Accessor<ProbeA>();  // the window is still made
    EXPECT_TRUE(w.Visible());
    fw::test::PressKey(w, Qt::Key_A, Qt::NoModifier, "a");
    w.AddMenuHandler("boom", std::function<bool()>([]() -> bool { throw std::out_of_range("menu failed"); }));
    EXPECT_EQ(w.RunMenuHandler("BOOM", -1), std::optional<bool>(false));
    ASSERT_EQ(messages.Count(), 3u);
    EXPECT_EQ(messages.Messages()[0].explanation, "open failed");
    EXPECT_EQ(messages.Messages()[1].explanation, "key failed");
    EXPECT_EQ(messages.Messages()[2].explanation, "menu failed");
}

TEST_F(ServicesTest, AnExceptionWhilePaintingIsReportedOnceAfterThePaint) {
    fw::test::MessageRecorder messages;
    ProbeA::build = [](ProbeA& w) {
        auto& c = w.AddControl<fw::Canvas>("Canvas");
        c.SetBounds(0, 0, 50, 50);
        c.Paint = [](fw::Canvas&, fw::Graphics&) { throw std::runtime_error("paint failed"); };
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::Grab(w);
    EXPECT_EQ(messages.Count(), 0u);  // not in the middle of painting
    fw::test::Grab(w);
    fw::test::Settle();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].explanation, "paint failed");
}

TEST_F(ServicesTest, APaintFailureIsToldAgainByAnotherWindowAndAtTheNextShowing) {
    fw::test::MessageRecorder messages;
    auto failingCanvas = [](auto& w) {
        auto& c = w.template AddControl<fw::Canvas>("Canvas");
        c.SetBounds(0, 0, 50, 50);
        c.Paint = [](fw::Canvas&, fw::Graphics&) { throw std::runtime_error("paint failed"); };
    };
    ProbeA::build = failingCanvas;
    ProbeB::build = failingCanvas;
    auto paintTwice = [](fw::Window& w) {
        fw::test::Grab(w);
        fw::test::Grab(w);
        fw::test::Settle();
    };
    struct Step {
        const char* what;
        std::function<fw::Window&()> window;
    };
    const Step steps[] = {
        {"the first window", [] () -> fw::Window& { return fw::Window::Accessor<ProbeA>(); }},
        {"a second window", [] () -> fw::Window& { return fw::Window::Accessor<ProbeB>(); }},
        {"the first window shown again",
         [] () -> fw::Window& {
             ProbeA& a = fw::Window::Accessor<ProbeA>();
             a.Hide();
             a.Show();
             return a;
         }},
        {"the first window closed and opened anew",
         [] () -> fw::Window& {
             fw::Window::Accessor<ProbeA>().Close();
             fw::test::Settle();
             return fw::Window::Accessor<ProbeA>();
         }},
    };
    size_t told = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        paintTwice(step.window());
        EXPECT_EQ(messages.Count(), ++told);
    }
}

TEST_F(ServicesTest, AMessageQuotingALongNumberStaysASmallBox) {
    // Eighty digits, as a message quotes a pasted line, wrap instead of
    // widening the dialog; the words of the message wrap as words.
    const std::string digits(80, '7');
    fw::detail::MessageDialog box(nullptr, "input too large for program", digits + "/3\u2026");
    fw::detail::MessageDialog plain(nullptr, "input too large for program", "3/0");
    EXPECT_LE(box.width(), std::max(plain.width(), 480));
    QLabel* label = box.ExplanationLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().remove(QChar(0x200B)).toStdString(), digits + "/3\u2026");
    // What is copied from the dialog has the number as it was.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setSelection(0, static_cast<int>(label->text().size()));
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), digits + "/3\u2026");
}

// A number of thousands of digits (a factoring message quotes it whole), or
// a list of thousands of lines (what a long paste could not enter), scrolls
// within the dialog, which stays within the screen with its button. (That
// the keyboard starts on OK, and that Return answers the box after a click
// into its list, is seen under a window manager: paste_messages_smoke.sh.)
TEST_F(ServicesTest, AMessageQuotingAHugeNumberStaysWithinTheScreen) {
    std::string digits;
    for (int i = 0; i < 4657; ++i) digits += static_cast<char>('0' + i * 7 % 10);
    std::string lines = "Not entered:";
    for (int i = 0; i < 10000; ++i) lines += "\r" + std::to_string(12345678901LL + i) + "/7";
    const struct {
        const char* what;
        const std::string& explanation;
        std::string copied;  // as it reaches the clipboard
    } cases[] = {
        {"digits", digits, digits},
        {"lines", lines, QString::fromStdString(lines).replace(QChar('\r'), QChar('\n')).toStdString()},
    };
    for (const auto& c : cases) {
        for (auto [width, height] : {std::pair{1024, 768}, std::pair{800, 600}}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(width));
            fw::test::ScopedScreenSize screen(width, height);
            fw::detail::MessageDialog box(nullptr, "numbers too big for program to factor.", c.explanation);
            box.setWindowModality(Qt::NonModal);
            box.show();  // sizes itself as when it is up for an answer
            EXPECT_LE(box.height(), height);
            EXPECT_LE(box.width(), width);
            EXPECT_TRUE(box.OkButton()->isVisible());
            QPlainTextEdit* area = box.ExplanationArea();
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(box.ExplanationLabel(), nullptr);
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
            // Every character is there, to be scrolled to and copied.
            area->selectAll();
            area->copy();
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.copied);
        }
    }
    // A short explanation is laid out as before, with no scrolling.
    fw::test::ScopedScreenSize screen(800, 600);
    fw::detail::MessageDialog plain(nullptr, "numbers too big for program to factor.", digits.substr(0, 80));
    EXPECT_EQ(plain.ExplanationArea(), nullptr);
    EXPECT_EQ(plain.findChild<QAbstractScrollArea*>(), nullptr);
}

// A click into the scrolling explanation (to select lines and copy them)
// takes the keyboard from OK; offscreen there is no keyboard to move, so the
// focus events of that click are sent as the window system sends them.
// There, Ctrl+C still copies, Return and keypad Enter answer the message as
// OK does, and Escape dismisses it.
TEST_F(ServicesTest, KeysInTheClickedExplanationAnswerTheMessage) {
    std::string lines = "Not entered:";
    for (int i = 0; i < 3000; ++i) lines += "\r" + std::to_string(12345678901LL + i) + "/7";
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDialog::DialogCode answer;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, QDialog::Accepted},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QDialog::Accepted},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fw::detail::MessageDialog box(nullptr, "input too large for program: 3000 pasted lines not entered.", lines);
        box.setWindowModality(Qt::NonModal);
        box.show();
        QPlainTextEdit* area = box.ExplanationArea();
        ASSERT_NE(area, nullptr);
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(box.OkButton(), &out);
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(area, &in);
        // The second line selected, as by the mouse.
        QTextCursor line(area->document()->findBlockByNumber(1));
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        area->setTextCursor(line);
        QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "12345678901/7");
        ASSERT_TRUE(box.isVisible());
        QTest::keyClick(area, c.key, c.modifiers);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), c.answer);
    }
}

// The dialog is the program's own; a message that fits shows as the
// toolkit's message box would show it, pixel for pixel.
TEST_F(ServicesTest, AMessageThatFitsLooksAsTheToolkitsMessageBox) {
    const struct {
        const char* message;
        const char* explanation;
    } cases[] = {
        {"Font in use (main window):\rSystem", ""},
        {"input too large for program", "3/12345678901"},
        {"Continued Fraction picture incomplete,", "not enough info to develop CF. "},
        {"numbers too big for program to factor.", "12345678901234567890123456789012345678901234567890123456789012345678901234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fw::detail::MessageDialog ours(nullptr, c.message, c.explanation);
        QMessageBox toolkits(QMessageBox::Information, QApplication::applicationDisplayName(),
                             fw::detail::WithDigitBreaks(fw::detail::ToDisplay(c.message)), QMessageBox::Ok);
        toolkits.setTextFormat(Qt::PlainText);
        if (*c.explanation) toolkits.setInformativeText(fw::detail::WithDigitBreaks(fw::detail::ToDisplay(c.explanation)));
        for (QDialog* d : {static_cast<QDialog*>(&ours), static_cast<QDialog*>(&toolkits)}) {
            d->setWindowModality(Qt::NonModal);
            d->show();
        }
        EXPECT_EQ(ours.size(), toolkits.size());
        EXPECT_TRUE(ours.grab().toImage() == toolkits.grab().toImage());
    }
}

TEST_F(ServicesTest, ReturnEscapeAndOkEachAnswerTheMessage) {
    const struct {
        const char* what;
        std::function<void(fw::detail::MessageDialog&)> answer;
    } answers[] = {
        {"Return", [](fw::detail::MessageDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"Enter", [](fw::detail::MessageDialog& d) { QTest::keyClick(&d, Qt::Key_Enter); }},
        {"Escape", [](fw::detail::MessageDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"a click on OK", [](fw::detail::MessageDialog& d) { QTest::mouseClick(d.OkButton(), Qt::LeftButton); }},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.what);
        fw::detail::MessageDialog dialog(nullptr, "input too large for program", "3/12345678901");
        dialog.setWindowModality(Qt::NonModal);  // shown without waiting for the answer
        dialog.show();
        ASSERT_TRUE(dialog.isVisible());
        a.answer(dialog);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(ServicesTest, ReplaceableMachineState) {
    {
        fw::test::ScopedCommandKey held;
        EXPECT_TRUE(fw::Keyboard::AsyncCommandKey());
    }
    {
        fw::test::ScopedCommandKey released(false);
        EXPECT_FALSE(fw::Keyboard::AsyncCommandKey());
    }
    {
        fw::test::ScopedScreenSize screen(1440, 900);
        EXPECT_EQ(fw::Screen::AvailableWidth(), 1440);
    }
    EXPECT_GT(fw::Screen::AvailableWidth(), 0);
    {
        fw::test::ScopedFontList fonts({"Alpha", "Beta"});
        EXPECT_EQ(fw::Fonts::List(), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(fw::Fonts::Count(), 2);
        EXPECT_EQ(fw::Fonts::Name(1), std::optional<std::string>("Beta"));
        EXPECT_EQ(fw::Fonts::Name(2), std::nullopt);
        EXPECT_EQ(fw::Fonts::Name(-1), std::nullopt);
    }
    EXPECT_GT(fw::Fonts::Count(), 0);
}

TEST_F(ServicesTest, TheCommandKeyCountsWhenHeldOrPressedWithTheKey) {
    ProbeA::build = [](ProbeA& w) { w.AddControl<fw::TextField>("Field").SetBounds(10, 10, 100, 22); };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    auto& field = w.ControlNamed<fw::TextField>("Field");
    std::vector<bool> seen;
    field.KeyDown = [&](fw::TextField&, const std::string&) {
        seen.push_back(fw::Keyboard::CommandKeyDown());
        return true;
    };
    fw::test::ScopedCommandKey released(false);  // whatever the real keyboard holds
    fw::test::PressKey(field, Qt::Key_D, Qt::ControlModifier);
    fw::test::PressKey(field, Qt::Key_D, Qt::NoModifier, "d");
    {
        fw::test::ScopedCommandKey held;  // held on the keyboard, not sent with the key
        fw::test::PressKey(field, Qt::Key_D, Qt::NoModifier, "d");
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(ServicesTest, TheProgramIconIsDrawnFromItsSvgForEveryWindow) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("rc-icon-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path svg = dir / "square.svg";
    {
        std::ofstream out(svg);
        out << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
               "<rect width='10' height='5' fill='#ff0000'/></svg>";
    }
    const QIcon before = QApplication::windowIcon();
    ASSERT_TRUE(fw::SetProgramIcon(svg.string()));
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    const QImage image = w.Widget()->windowIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(image.pixelColor(16, 4), QColor(255, 0, 0));  // scaled to the size asked for
    EXPECT_EQ(image.pixelColor(16, 28).alpha(), 0);

    // What is not an SVG leaves the icon as it was.
    const qint64 key = QApplication::windowIcon().cacheKey();
    EXPECT_FALSE(fw::SetProgramIcon((dir / "missing.svg").string()));
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), key);
    QApplication::setWindowIcon(before);
    fs::remove_all(dir);
}

TEST_F(ServicesTest, ResourcesFolderBesideTheProgramsFolderInBothLayouts) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("rc-layout-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "build" / "bin");
    fs::create_directories(root / "build" / "Resources");
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "prefix" / "share" / "ratiocraft" / "Resources");
    fs::create_directories(root / "bare" / "bin");
    {
        fw::test::ScopedExecutable exe(root / "build" / "bin" / "ratiocraft");
        EXPECT_EQ(fw::ResourcesFolder(), root / "build" / "Resources");
    }
    {
        fw::test::ScopedExecutable exe(root / "prefix" / "bin" / "ratiocraft");
        EXPECT_EQ(fw::ResourcesFolder(), root / "prefix" / "share" / "ratiocraft" / "Resources");
    }
    {
        fw::test::ScopedExecutable exe(root / "bare" / "bin" / "ratiocraft");
        EXPECT_EQ(fw::ResourcesFolder(), std::nullopt);
    }
    {
        fw::test::ScopedExecutable exe("ratiocraft");  // no folder at all
        EXPECT_EQ(fw::ResourcesFolder(), std::nullopt);
    }
    fs::remove_all(root);
}

TEST_F(ServicesTest, WithoutAScreenNothingWaitsForAnAnswer) {
    // No recorder and no answerer: on the offscreen platform neither blocks.
    fw::ShowMessage(nullptr, "numbers too big for program to factor.", "123456789012345");
    ProbeB::layout = [](ProbeB& w) { w.SetFrame(fw::Frame::Sheet); };
    ProbeA& parent = fw::Window::Accessor<ProbeA>();
    ProbeB& sheet = fw::Window::Accessor<ProbeB>();
    sheet.ShowModalWithin(parent);
    EXPECT_TRUE(sheet.Visible());
}

TEST_F(ServicesTest, TheMessageBoxHasTheNoteIconOneOkAndBlocksTheWholeProgram) {
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::detail::MessageDialog box(&w, "Font in use (main window):\rSystem", "");
    QStyle* style = box.style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    EXPECT_TRUE(box.IconLabel()->pixmap().toImage() ==
                style->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, &box).pixmap(size, size).toImage());
    const QList<QAbstractButton*> buttons = box.findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front(), box.OkButton());
    EXPECT_EQ(box.OkButton()->text().remove(QChar('&')), QStringLiteral("OK"));
    EXPECT_TRUE(box.OkButton()->isDefault());
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box.parentWidget(), w.Widget());
    EXPECT_EQ(box.MessageLabel()->text(), QStringLiteral("Font in use (main window):\nSystem"));
    EXPECT_EQ(box.ExplanationLabel(), nullptr);
    fw::detail::MessageDialog second(nullptr, "input too large for program", "3/12345678901");
    ASSERT_NE(second.ExplanationLabel(), nullptr);
    EXPECT_EQ(second.ExplanationLabel()->text(), QStringLiteral("3/12345678901"));
}

TEST(TextCase, FoldsLettersOfAnyScriptAndLeavesTheRest) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    for (const Case& c : {Case{"é", "É", true}, Case{"x", "X", true}, Case{"Ω", "ω", true}, Case{"Ж", "ж", true},
                          Case{"é", "e", false}, Case{"1", "1", true}, Case{"-", "_", false}, Case{"", "", true}})
        EXPECT_EQ(fw::Text::CaseFolded(c.a) == fw::Text::CaseFolded(c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(fw::Text::CaseFolded("1é2É.5"), "1é2é.5");
}
