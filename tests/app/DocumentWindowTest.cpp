/*
 * Tests the one document window that the documents commands fill. Each command shows its file's
 * text under its title and a later command reuses the same window. A missing file or folder leaves
 * the window empty. Other tests cover the designed geometry, resizing, the keys that close the
 * window or move through its text, and a closed window being rebuilt fresh. SetUp points the
 * program at a temporary root with an executable under bin and the documents under Resources, and
 * clears the resource caches; TearDown undoes each step. WriteAll writes every document exactly,
 * and DocumentWindows counts document windows in the list.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "DocumentWindow.h"
#include "ShellFixture.h"
#include "TextFunctions.h"

namespace fs = std::filesystem;

namespace {

// Pairs a documents command with the title it gives, the file it reads under Resources, and the
// exact text the test writes there.
struct Document {
    fw::MenuItem* (*item)();
    const char* title;
    const char* file;
    const char* text;
};

// Texts with line ends of both kinds and non-ASCII characters, so that the
// window is seen to show a file exactly as it was read.
const Document kDocuments[] = {
    {documentsHelp, "Ratiocraft Help", "RC2HelpText.txt", "Program help\nCtrl+F opens the fraction sheet.\n"},
    {documentsCurrentReadMe, "ReadMe file text", "ReadMe 12-2011 version info.txt", "Read me\r\rWhat it does."},
    {documentsprogramcomments, "Program Comments", "RCprogramComments.txt", "src/core holds the number core."},
    {documentsTheory, "On Rational Numbers", "rationalnumbersdoc.txt", "1/7 = 0.<142857>\n[0; 7]\n½ ÷ ⅓"},
    {documentsLongDivision, "On Long Division", "LongDivisionTextUse.txt", "Bring down the next digit."},
};

// The program as started, its documents read from a resources folder of the
// test's own (<root>/bin/ratiocraft beside <root>/Resources), and the
// document window reachable from the documents commands as at launch.
class DocumentWindowTest : public ShellTest {
protected:
    // The process id in the folder name keeps concurrent test runs apart. The folder is removed
    // first, so files left from an earlier run do not count.
    void SetUp() override {
        ShellTest::SetUp();
        Shell().showDocument = ShowDocumentWindow;
        root = fs::temp_directory_path() / ("rc-docwin-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "Resources");
        exe = std::make_unique<fw::test::ScopedExecutable>(root / "bin" / "ratiocraft");
        // Cleared after the folders exist, so the next read sees this test's files and not text
        // cached by an earlier test.
        ResetResourceCachesForTesting();
    }
    // Undoes SetUp: the executable path is released and the folder removed, then the caches are
    // cleared before the shell is torn down.
    void TearDown() override {
        exe.reset();
        fs::remove_all(root);
        ResetResourceCachesForTesting();
        ShellTest::TearDown();
    }
    // Binary mode keeps the line ends and the UTF-8 bytes unchanged in the files, which the exact
    // text comparisons rely on.
    void WriteAll() {
        for (const auto& d : kDocuments) std::ofstream(root / "Resources" / d.file, std::ios::binary) << d.text;
    }
    static int DocumentWindows() {
        int n = 0;
        for (fw::Window* w : fw::Window::List()) n += dynamic_cast<class WindowDoc*>(w) != nullptr;
        return n;
    }
    // ASSERT_NE in a void helper returns only from the helper, so the caller goes on after a null
    // item.
    static void Choose(fw::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(fw::Application::DoMenuCommand(*item));
    }

    fs::path root;
    std::unique_ptr<fw::test::ScopedExecutable> exe;
};

}  // namespace

// Each command in turn must leave exactly one document window, visible and in front, showing the
// file's exact text under the command's title.
TEST_F(DocumentWindowTest, EachDocumentCommandShowsItsTextUnderItsTitle) {
    WriteAll();
    for (const auto& d : kDocuments) {
        SCOPED_TRACE(d.title);
        Choose(d.item());
        class WindowDoc* w = fw::Window::Find<class WindowDoc>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Title(), d.title);
        EXPECT_EQ(w->TextArea1().Text(), d.text);
        EXPECT_TRUE(w->Visible());
        EXPECT_EQ(fw::Window::Front(), w);
        EXPECT_EQ(DocumentWindows(), 1);
    }
}

// The second command keeps the same window object with its 600 by 420 size and left of 70, and
// brings it back in front of the main window. Choosing the same document again leaves the text
// equal to the file.
TEST_F(DocumentWindowTest, ASecondDocumentReplacesTextAndTitleInTheSameWindow) {
    WriteAll();
    Choose(documentsHelp());
    class WindowDoc& first = WindowDoc();
    first.SetSize(600, 420);
    first.SetLeft(70);
    Window1().Show();  // the document window goes behind the main window

    Choose(documentsTheory());
    EXPECT_EQ(&WindowDoc(), &first);
    EXPECT_EQ(DocumentWindows(), 1);
    EXPECT_EQ(first.Title(), "On Rational Numbers");
    EXPECT_EQ(first.TextArea1().Text(), kDocuments[3].text);
    EXPECT_EQ(fw::Window::Front(), &first);
    // The user's size and position stay.
    EXPECT_EQ(first.Width(), 600);
    EXPECT_EQ(first.Height(), 420);
    EXPECT_EQ(first.Left(), 70);

    // The same document again: the same window, the same text.
    Choose(documentsTheory());
    EXPECT_EQ(&WindowDoc(), &first);
    EXPECT_EQ(first.TextArea1().Text(), kDocuments[3].text);
}

// The help text is shown first, so an empty window proves that a missing ReadMe file replaces the
// old text, retitles the window and shows no message.
TEST_F(DocumentWindowTest, AMissingFileOpensTheWindowEmptyUnderItsTitle) {
    WriteAll();
    fs::remove(root / "Resources" / "ReadMe 12-2011 version info.txt");
    Choose(documentsHelp());
    Choose(documentsCurrentReadMe());
    ASSERT_NE(fw::Window::Find<class WindowDoc>(), nullptr);
    EXPECT_EQ(WindowDoc().Title(), "ReadMe file text");
    EXPECT_EQ(WindowDoc().TextArea1().Text(), "");  // the help text is gone too
    EXPECT_TRUE(WindowDoc().Visible());
    EXPECT_EQ(messages.Count(), 0u);
}

// With no Resources folder at all, each document opens empty under its own title in the one
// window, with no message.
TEST_F(DocumentWindowTest, WithoutAResourcesFolderEveryDocumentOpensEmpty) {
    fs::remove_all(root / "Resources");
    for (const auto& d : kDocuments) {
        Choose(d.item());
        EXPECT_EQ(WindowDoc().Title(), d.title);
        EXPECT_EQ(WindowDoc().TextArea1().Text(), "");
    }
    EXPECT_EQ(DocumentWindows(), 1);
    EXPECT_EQ(messages.Count(), 0u);
}

// The window is designed at 475 by 304 with bounds of 64 to 32000 each way, and has close and
// minimise but no maximise button. Its read-only text area sits at 1,1 with size 466 by 291, wraps
// at the widget width and scrolls only vertically.
TEST_F(DocumentWindowTest, TheWindowAndItsTextAreaAsDesigned) {
    WriteAll();
    Choose(documentsLongDivision());
    class WindowDoc& w = WindowDoc();
    EXPECT_EQ(w.Width(), 475);
    EXPECT_EQ(w.Height(), 304);
    EXPECT_EQ(w.MinWidth(), 64);
    EXPECT_EQ(w.MinHeight(), 64);
    EXPECT_EQ(w.MaxWidth(), 32000);
    EXPECT_EQ(w.MaxHeight(), 32000);
    EXPECT_TRUE(w.Resizable());
    EXPECT_FALSE(w.BackColor().has_value());
    const Qt::WindowFlags flags = w.Widget()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    fw::TextArea& area = w.TextArea1();
    EXPECT_EQ(area.Left(), 1);
    EXPECT_EQ(area.Top(), 1);
    EXPECT_EQ(area.Width(), 466);
    EXPECT_EQ(area.Height(), 291);
    EXPECT_TRUE(area.ReadOnly());
    EXPECT_EQ(area.TextFont(), "System");
    EXPECT_EQ(area.TextSize(), 0);
    EXPECT_FALSE(area.Bold() || area.Italic() || area.Underline());
    EXPECT_EQ(area.TextColor(), fw::Color::Black());
    EXPECT_EQ(area.BackColor(), fw::Color::White());
    EXPECT_EQ(area.LimitText(), 0);
    EXPECT_TRUE(area.AcceptFocus());
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area.lineWrapMode(), QPlainTextEdit::WidgetWidth);  // long lines wrap
}

// The area stays at 1,1 and is 9 narrower and 13 shorter than the window, after the window is
// clamped to 64. For 10 by 10 the window becomes 64 by 64 and the area 55 by 51; for 800 by 600
// the area is 791 by 587.
TEST_F(DocumentWindowTest, TheTextFollowsEveryResizeAndTheWindowStaysAtLeast64Square) {
    WriteAll();
    Choose(documentsHelp());
    class WindowDoc& w = WindowDoc();
    const struct {
        int width, height;
    } sizes[] = {{800, 600}, {200, 120}, {475, 304}, {10, 10}};
    for (const auto& s : sizes) {
        w.SetSize(s.width, s.height);
        const int width = std::max(s.width, 64), height = std::max(s.height, 64);
        EXPECT_EQ(w.Width(), width);
        EXPECT_EQ(w.Height(), height);
        EXPECT_EQ(w.TextArea1().Left(), 1);
        EXPECT_EQ(w.TextArea1().Top(), 1);
        EXPECT_EQ(w.TextArea1().Width(), width - 9) << s.width;
        EXPECT_EQ(w.TextArea1().Height(), height - 13) << s.height;
    }
}

// Each case opens the help anew and sends W with Ctrl, plus Shift for the capital, to the text
// area or to the window. The window must be gone and hidden, also when Ctrl reads as released by
// the time the key is handled.
TEST_F(DocumentWindowTest, CtrlWClosesItWhicheverOfAreaAndWindowHasTheKey) {
    WriteAll();
    const struct {
        bool toArea;
        Qt::KeyboardModifiers mods;  // Shift gives the capital
        bool stillHeld;              // false: Ctrl let go before the key is handled
    } cases[] = {
        {true, Qt::ControlModifier, true},
        {true, Qt::ControlModifier | Qt::ShiftModifier, true},
        {false, Qt::ControlModifier, true},
        {false, Qt::ControlModifier | Qt::ShiftModifier, true},
        {true, Qt::ControlModifier, false},
        {false, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to area " << c.toArea << ", shift " << bool(c.mods & Qt::ShiftModifier)
                                        << ", still held " << c.stillHeld);
        // Declared before the window is chosen, so the key state lasts for the whole case.
        fw::test::ScopedCommandKey keyboard(c.stillHeld);
        Choose(documentsHelp());
        class WindowDoc& w = WindowDoc();
        if (c.toArea)
            fw::test::PressKey(w.TextArea1(), Qt::Key_W, c.mods);
        else
            QTest::keyClick(w.Widget(), Qt::Key_W, c.mods);  // to the window itself
        EXPECT_EQ(fw::Window::Find<class WindowDoc>(), nullptr);
        EXPECT_FALSE(w.Visible());
        fw::test::Settle();
    }
}

// W without Ctrl in the area or the window, and Ctrl+K in both, must keep the window with its text
// and title. Typing into the read-only area must not change its text.
TEST_F(DocumentWindowTest, WWithoutCtrlAndCtrlWithOtherKeysLeaveItAsItIs) {
    WriteAll();
    Choose(documentsprogramcomments());
    class WindowDoc& w = WindowDoc();
    fw::TextArea& area = w.TextArea1();
    {
        fw::test::ScopedCommandKey released(false);
        fw::test::Type(area, "wW");
        QTest::keyClick(w.Widget(), Qt::Key_W);
    }
    {
        fw::test::ScopedCommandKey held;
        fw::test::PressKey(area, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(w.Widget(), Qt::Key_K, Qt::ControlModifier);
    }
    EXPECT_EQ(fw::Window::Find<class WindowDoc>(), &w);
    EXPECT_EQ(area.Text(), kDocuments[2].text);
    EXPECT_EQ(w.Title(), "Program Comments");
}

// 300 lines make the text taller than the area, so the scroll bar has a range. Ctrl+End must
// scroll to its maximum and Ctrl+Home back to 0, and neither may change the text.
TEST_F(DocumentWindowTest, CtrlHomeAndCtrlEndGoToTheStartAndEndOfTheText) {
    std::string text;
    for (int i = 1; i <= 300; ++i) text += "Line " + std::to_string(i) + " of the help.\n";
    WriteAll();
    // Replaces the short help file written by WriteAll with the long text.
    std::ofstream(root / "Resources" / "RC2HelpText.txt", std::ios::binary) << text;
    Choose(documentsHelp());
    class WindowDoc& w = WindowDoc();
    // Settles first so the window has finished opening before its focus is checked.
    fw::test::Settle();
    ASSERT_EQ(w.FocusedControl(), &w.TextArea1());  // the text has the keyboard as the window opens
    QScrollBar* bar = w.TextArea1().ShownScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Typed in the window, as the user types them: menu shortcuts first.
    fw::test::PressKey(w, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    fw::test::PressKey(w, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w.TextArea1().Text(), text);
}

// A window resized to 700 by 500 and then closed with its close box is discarded. The next command
// builds a new window at the designed 475 by 304 that shows the new document.
TEST_F(DocumentWindowTest, AfterAClosedWindowTheNextDocumentOpensAFreshOne) {
    WriteAll();
    Choose(documentsHelp());
    WindowDoc().SetSize(700, 500);
    WindowDoc().Widget()->close();  // the close box
    fw::test::Settle();
    EXPECT_EQ(fw::Window::Find<class WindowDoc>(), nullptr);

    Choose(documentsLongDivision());
    class WindowDoc& fresh = WindowDoc();
    EXPECT_EQ(fresh.Width(), 475);
    EXPECT_EQ(fresh.Height(), 304);
    EXPECT_EQ(fresh.Title(), "On Long Division");
    EXPECT_EQ(fresh.TextArea1().Text(), kDocuments[4].text);
    EXPECT_EQ(DocumentWindows(), 1);
}
