/*
 * Tests the about box that the about command opens in the started program. The tests cover its
 * fixed layout and styling, the credits text, the build label, reuse of one box across repeated
 * commands, every way of closing it, presses and keys that leave it alone, the Updates button and
 * its fixed size. Each test starts from ShellTest, with the shell's about hook set to
 * ShowAboutBox. ChooseAbout drives the about command and returns the box; AboutBoxes counts about
 * boxes in the window list, so tests can prove a close discards the box and a reopen builds
 * exactly one.
 */
#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QSysInfo>
#include <QTest>
#include <QWidget>

#include "AboutBox.h"
#include "ShellFixture.h"
#include "TextFunctions.h"

namespace {

// The program as started, with the about box reachable from the about
// command as at launch.
class AboutBoxTest : public ShellTest {
protected:
    // The shell's own set-up runs first; the about hook is replaced only afterwards, so the about
    // menu command reaches the real about box that ChooseAbout then looks for.
    void SetUp() override {
        ShellTest::SetUp();
        Shell().showAbout = ShowAboutBox;
    }
    // Runs the about command through the menu, expecting it to be handled, and returns the about
    // box found afterwards. A throw rather than a null result stops the test at once when no box
    // opened, since every caller uses the result as a reference.
    static class aboutRCwindow& ChooseAbout() {
        EXPECT_TRUE(fw::Application::DoMenuCommand(*Fileabout()));
        class aboutRCwindow* box = fw::Window::Find<class aboutRCwindow>();
        if (!box) throw std::runtime_error("the about command opened no about box");
        return *box;
    }
    // Counts the windows in the list whose dynamic type is the about box; it proves that a reopen
    // never leaves a second box behind.
    static int AboutBoxes() {
        int n = 0;
        for (fw::Window* w : fw::Window::List()) n += dynamic_cast<class aboutRCwindow*>(w) != nullptr;
        return n;
    }
};

}  // namespace

TEST_F(AboutBoxTest, ShowsEveryFieldAsDesigned) {
    class aboutRCwindow& box = ChooseAbout();
    EXPECT_EQ(box.Title(), "Ratiocraft");
    EXPECT_EQ(box.Width(), 240);
    EXPECT_EQ(box.BackColor(), fw::Color::White());
    EXPECT_TRUE(box.Visible());

    // The build label keeps its distance below the credits, and the box its
    // margin below the label, however tall the credits had to be.
    fw::TextArea& credits = box.TextArea1();
    // The build label sits 17 pixels below the bottom of the credits, and the box ends 22 (the
    // label's height) plus 40 below that. For example, credits at top 262 with height 67 give a
    // label top of 346 and a box height of 408.
    const int labelTop = credits.Top() + credits.Height() + 17;
    EXPECT_EQ(box.Height(), labelTop + 22 + 40);
    // Holds the expected geometry and styling of the five fields. Only the build label takes the
    // derived labelTop, the wider 171 width, a set text size of 10 and bold; the other fields have
    // size 0 and no bold.
    const struct {
        fw::TextField& field;
        const char* text;  // null: tested on its own
        int left, top, width;
        double size;
        bool bold;
    } lines[] = {
        {box.TextField1(), "Ratiocraft", 44, 18, 147, 0, false},
        {box.TextField2(), "Version 0.9.2.0.0", 44, 52, 147, 0, false},
        {box.TextField3(), "by KTV", 44, 91, 147, 0, false},
        {box.TextField4(), "OstrelProductions", 44, 132, 147, 0, false},
        {box.TextField5(), nullptr, 34, labelTop, 171, 10, true},
    };
    // SCOPED_TRACE tags each failure with the field's name, so a mismatch points to its row. The
    // text check is skipped for a null text; every other check applies to each field.
    for (const auto& l : lines) {
        SCOPED_TRACE(l.field.Name());
        if (l.text) {
            EXPECT_EQ(l.field.Text(), l.text);
        }
        EXPECT_EQ(l.field.Left(), l.left);
        EXPECT_EQ(l.field.Top(), l.top);
        EXPECT_EQ(l.field.Width(), l.width);
        EXPECT_EQ(l.field.Height(), 22);
        EXPECT_EQ(l.field.TextSize(), l.size);
        EXPECT_EQ(l.field.Bold(), l.bold);
        EXPECT_TRUE(l.field.ReadOnly());
        EXPECT_EQ(l.field.Alignment(), fw::TextAlign::Center);
        EXPECT_TRUE(l.field.Border());
        EXPECT_EQ(l.field.TextColor(), fw::Color::Black());
        EXPECT_EQ(l.field.BackColor(), fw::Color::White());
    }

    // The two buttons share left 77, width 80 and height 20, and differ only in caption, top and
    // whether they are the default. Neither is a cancel button.
    const struct {
        fw::PushButton& button;
        const char* caption;
        int top;
        bool isDefault;
    } buttons[] = {{box.PushButton2(), "Updates", 174, false}, {box.PushButton1(), "OK", 217, true}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button.Caption(), b.caption);
        EXPECT_EQ(b.button.Left(), 77);
        EXPECT_EQ(b.button.Top(), b.top);
        EXPECT_EQ(b.button.Width(), 80);
        EXPECT_EQ(b.button.Height(), 20);
        EXPECT_EQ(b.button.Default(), b.isDefault);
        EXPECT_FALSE(b.button.Cancel());
    }
    // Compared by address, so the window's default button must be the very OK button object.
    EXPECT_EQ(box.DefaultButton(), &box.PushButton1());

    EXPECT_EQ(credits.Left(), 16);
    EXPECT_EQ(credits.Top(), 262);
    EXPECT_EQ(credits.Width(), 207);
    // Only a lower bound is checked, because the credits' height may exceed its design; whether
    // the text fits is checked in its own test.
    EXPECT_GE(credits.Height(), 67);
    EXPECT_EQ(credits.TextSize(), 10);
    EXPECT_FALSE(credits.Bold());
    EXPECT_TRUE(credits.ReadOnly());
    EXPECT_EQ(credits.Alignment(), fw::TextAlign::Center);
    // With both scroll bars off, every credit line has to fit in the area itself.
    EXPECT_EQ(credits.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(credits.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The credits split at carriage returns (Chr(13)) into exactly four fields: tools, number
// libraries, the disclaimer and a last field of one space. InStr is 1-based and returns 0 when the
// text is absent, so > 0 means found.
TEST_F(AboutBoxTest, TheCreditsNameTheToolsAndTheNumberLibraries) {
    const std::string credits = ChooseAbout().TextArea1().Text();
    EXPECT_EQ(credits, aboutRCwindow::Credits());
    ASSERT_EQ(CountFields(credits, Chr(13)), 4);
    const std::string tools = NthField(credits, Chr(13), 1);
    for (const char* tool : {"C++20", "Qt 6 Widgets", "CMake"}) EXPECT_GT(InStr(tools, tool), 0) << tool;
    EXPECT_TRUE(InStr(tools, "GCC") > 0 || InStr(tools, "Clang") > 0) << tools;  // the compiler it was built with
    const std::string libraries = NthField(credits, Chr(13), 2);
    EXPECT_GT(InStr(libraries, "the GNU Multiple Precision Arithmetic Library, by Torbjörn Granlund and contributors"), 0);
    EXPECT_GT(InStr(libraries, "the GNU MPFR Library, by the MPFR team"), 0);
    EXPECT_EQ(NthField(credits, Chr(13), 3), "Neither party is responsible for Ratiocraft's reliability.");
    EXPECT_EQ(NthField(credits, Chr(13), 4), " ");
}

TEST_F(AboutBoxTest, EveryCreditLineAndTheDisclaimerAreInView) {
    fw::TextArea& credits = ChooseAbout().TextArea1();
    EXPECT_TRUE(fw::test::TextFitsWithoutScrolling(credits));
}

// The label must name the Qt runtime version from qVersion and the build CPU architecture from
// QSysInfo. It must end in " build" and contain none of the listed platform words, since InStr
// returns 0 for each word that is absent.
TEST_F(AboutBoxTest, TheBuildLabelNamesTheToolkitAndArchitectureOfThisBuild) {
    fw::TextField& label = ChooseAbout().TextField5();
    const std::string text = label.Text();
    EXPECT_GT(InStr(text, std::string("Qt ") + qVersion()), 0) << text;
    EXPECT_GT(InStr(text, QSysInfo::buildCpuArchitecture().toStdString()), 0) << text;
    EXPECT_EQ(Right(text, 6), " build");
    for (const char* other : {"cocoa", "intel", "carbon", "ppc"}) EXPECT_EQ(InStr(text, other), 0) << other;
    // The whole label is seen in its field.
    QLineEdit& field = label;
    // The label's pixel width in the field's font must fit the field's content rectangle with 4
    // pixels to spare.
    EXPECT_LE(field.fontMetrics().horizontalAdvance(field.text()), field.contentsRect().width() - 4);
}

// The main window is brought forward between the two commands. The second command must therefore
// reuse the open box and bring it back to the front, not build another.
TEST_F(AboutBoxTest, ChoosingAboutTwiceLeavesOneBoxInFront) {
    class aboutRCwindow& first = ChooseAbout();
    Window1().Show();
    class aboutRCwindow& second = ChooseAbout();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(AboutBoxes(), 1);
    EXPECT_EQ(fw::Window::Front(), &first);
}

// Each way of closing runs on a new box. After the close, the box is out of the window list and
// hidden, and Settle lets queued events finish. A further about command must then build a new box,
// which is closed again so the next way starts with none open.
TEST_F(AboutBoxTest, EachWayOfClosingDiscardsTheBox) {
    const struct {
        const char* how;
        std::function<void(class aboutRCwindow&)> close;
    } ways[] = {
        {"OK", [](class aboutRCwindow& b) { fw::test::Click(b.PushButton1()); }},
        {"Return", [](class aboutRCwindow& b) { QTest::keyClick(b.Widget(), Qt::Key_Return); }},
        {"background", [](class aboutRCwindow& b) { fw::test::ClickWindow(b, 5, 5); }},
        {"background below the build label", [](class aboutRCwindow& b) { fw::test::ClickWindow(b, 120, b.Height() - 5); }},
        {"Ctrl+w",
         [](class aboutRCwindow& b) {
             fw::test::ScopedCommandKey held;
             fw::test::PressKey(b, Qt::Key_W, Qt::ControlModifier);
         }},
        {"Ctrl+W",
         [](class aboutRCwindow& b) {
             fw::test::ScopedCommandKey held;
             QTest::keyClick(b.Widget(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"Ctrl+W with Ctrl let go before it is handled",
         [](class aboutRCwindow& b) {
             // With false, Ctrl reads as released by the time the key is handled, and the box must
             // still close.
             fw::test::ScopedCommandKey released(false);
             fw::test::PressKey(b, Qt::Key_W, Qt::ControlModifier);
         }},
        {"close box", [](class aboutRCwindow& b) { b.Widget()->close(); }},
        {"Escape", [](class aboutRCwindow& b) { fw::test::PressKey(b, Qt::Key_Escape); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        class aboutRCwindow& box = ChooseAbout();
        w.close(box);
        EXPECT_EQ(fw::Window::Find<class aboutRCwindow>(), nullptr);
        EXPECT_FALSE(box.Visible());
        fw::test::Settle();
        // The next about command builds a fresh box.
        EXPECT_EQ(ChooseAbout().TextField1().Text(), "Ratiocraft");
        EXPECT_EQ(AboutBoxes(), 1);
        fw::Window::Find<class aboutRCwindow>()->Close();
        fw::test::Settle();
    }
}

// Clicks on the fields, w typed without Ctrl into a field, the box and the credits, and Ctrl+K
// must neither close the box nor change its texts.
TEST_F(AboutBoxTest, PressesOnTheControlsAndKeysWithoutCtrlLeaveItOpenAndUnchanged) {
    class aboutRCwindow& box = ChooseAbout();
    fw::test::Click(box.TextField1());
    fw::test::Click(box.TextArea1());
    fw::test::Click(box.TextField5());
    {
        fw::test::ScopedCommandKey released(false);
        fw::test::Type(box.TextField1(), "wW");
        QTest::keyClick(box.Widget(), Qt::Key_W);
        fw::test::Type(box.TextArea1(), "w");
    }
    {
        fw::test::ScopedCommandKey held;
        QTest::keyClick(box.Widget(), Qt::Key_K, Qt::ControlModifier);
    }
    EXPECT_EQ(fw::Window::Find<class aboutRCwindow>(), &box);
    EXPECT_EQ(box.TextField1().Text(), "Ratiocraft");
    EXPECT_EQ(box.TextArea1().Text(), aboutRCwindow::Credits());
}

// Each press opens App().InternetHome as it stands at that press. The first press records the
// launch address and the second the changed one; the box stays open and shows no message.
TEST_F(AboutBoxTest, UpdatesOpensTheHomeAddressOncePerPressAndLeavesTheBoxOpen) {
    class aboutRCwindow& box = ChooseAbout();
    fw::test::Click(box.PushButton2());
    EXPECT_EQ(urls.Urls(), std::vector<std::string>{kInternetHomeAddress});
    App().InternetHome = "https://example.org/updates";
    box.PushButton2().Push();
    EXPECT_EQ(urls.Urls(), (std::vector<std::string>{kInternetHomeAddress, "https://example.org/updates"}));
    EXPECT_EQ(fw::Window::Find<class aboutRCwindow>(), &box);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(messages.Count(), 0u);
}

// The minimum and maximum sizes are equal, so a resize request leaves the width at 240 and the
// height unchanged. The title bar offers only the close button, with no minimise or maximise
// button.
TEST_F(AboutBoxTest, CannotBeResizedMinimisedOrZoomed) {
    class aboutRCwindow& box = ChooseAbout();
    EXPECT_FALSE(box.Resizable());
    QWidget* widget = box.Widget();
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
    const int height = box.Height();
    widget->resize(widget->width() + 100, widget->height() + 50);
    EXPECT_EQ(box.Width(), 240);
    EXPECT_EQ(box.Height(), height);
    const Qt::WindowFlags flags = widget->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}
