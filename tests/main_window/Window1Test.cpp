/*
 * Checks the main calculator window as the fixture opens it: its single instance, its frame and
 * size limits, each control's place and caption, the values its open event sets, its empty
 * starting state, how the output area and list follow resizing, what closing does, the menu
 * enabling it drives, and the long-division button's optional icon. The tests reach the window
 * through Window1(), which the first test shows returns the same object on every call. A size or
 * field that one test changes is therefore seen by later tests in the same run. The icon test
 * restarts the program itself with StopProgram and StartProgram.
 */
#include <filesystem>
#include <iterator>

#include <unistd.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>

#include "../app/ShellFixture.h"
#include "BigNumber.h"
#include "Module1.h"

namespace fs = std::filesystem;

using Window1Test = ShellTest;

namespace {

// One row of the expected design: the control's name, its bounds in window coordinates, the
// caption CaptionOf should return, and its visible and enabled flags.
struct Design {
    const char* name;
    int left, top, width, height;
    const char* caption;
    bool visible, enabled;
};

// Tries each control type that shows text and returns that text; any other type gives an empty
// string, so the table rows for such controls expect "".
std::string CaptionOf(fw::Control& c) {
    if (auto* b = dynamic_cast<fw::PushButton*>(&c)) return b->Caption();
    if (auto* l = dynamic_cast<fw::Label*>(&c)) return l->Text();
    if (auto* a = dynamic_cast<fw::TextArea*>(&c)) return a->Text();
    if (auto* v = dynamic_cast<fw::BevelButton*>(&c)) return v->Caption();
    return "";
}

}  // namespace

// Two calls must give the same address, and that window must be the only one and in front.
TEST_F(Window1Test, OneMainWindowForTheWholeRun) {
    class Window1& w = Window1();
    EXPECT_EQ(&Window1(), &w);
    EXPECT_EQ(fw::Window::List().size(), 1u);
    EXPECT_EQ(fw::Window::Front(), &w);
    EXPECT_TRUE(w.Visible());
}

TEST_F(Window1Test, Design) {
    class Window1& w = Window1();
    EXPECT_EQ(w.Title(), "Ratiocraft");
    EXPECT_EQ(w.Width(), 472);
    EXPECT_EQ(w.Height(), 309);
    EXPECT_EQ(w.MinWidth(), 472);
    EXPECT_EQ(w.MinHeight(), 303);
    EXPECT_EQ(w.MaxWidth(), 32000);
    EXPECT_EQ(w.MaxHeight(), 32000);
    EXPECT_EQ(w.GetFrame(), fw::Frame::Document);
    EXPECT_TRUE(w.Resizable());
    EXPECT_TRUE(w.CloseButton());  // it ends the program (below)
    // The flags are read from the underlying Qt widget to confirm that the close and minimise
    // boxes are offered and the maximise box is not.
    const Qt::WindowFlags flags = w.Widget()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
}

TEST_F(Window1Test, EveryControlWithItsDesign) {
    // Rows follow the order Controls() returns, since the loop matches them by index. EditField1
    // and ListBox1 share one rectangle, and only one of them is visible.
    const Design table[] = {
        {"EditField1", 0, 62, 466, 217, "", true, true},
        {"PushButton1", 14, 8, 60, 20, "a/b", true, true},
        {"PushButton2", 86, 8, 65, 20, "a.bcd...", true, true},
        {"PushButton3", 163, 8, 57, 20, "+-X\u00f7", true, true},
        {"PushButton4", 232, 8, 57, 20, "CF[ ]", true, true},
        {"ListBox1", 0, 62, 466, 217, "", false, true},  // moved over the output area at open
        {"PushButton5", 313, 8, 54, 20, "CF Pic", true, true},
        {"ProgressWheel1", 20, 40, 16, 16, "", false, false},
        {"StaticText1", 43, 37, 287, 20, "Untitled", false, false},
        {"PBchoice", 347, 34, 57, 20, "List", true, true},
        {"BBLongDivision", 396, 8, 30, 20, "", true, true},
    };
    class Window1& w = Window1();
    const auto controls = w.Controls();
    // Stops before indexing if the counts differ, so a missing or extra control cannot read past
    // the table.
    ASSERT_EQ(controls.size(), std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        const Design& d = table[i];
        SCOPED_TRACE(d.name);
        fw::Control& c = *controls[i];  // made in the order of the table (also the tab order)
        EXPECT_EQ(c.Name(), d.name);
        EXPECT_EQ(c.Left(), d.left);
        EXPECT_EQ(c.Top(), d.top);
        EXPECT_EQ(c.Width(), d.width);
        EXPECT_EQ(c.Height(), d.height);
        EXPECT_EQ(CaptionOf(c), d.caption);
        EXPECT_EQ(c.Visible(), d.visible);
        EXPECT_EQ(c.Enabled(), d.enabled);
    }
    EXPECT_TRUE(w.EditField1().ReadOnly());
    EXPECT_EQ(w.EditField1().TextFont(), "System");
    EXPECT_FALSE(w.BBLongDivision().AcceptFocus());
    EXPECT_EQ(w.DefaultButton(), nullptr);
    EXPECT_EQ(w.CancelButton(), nullptr);
}

TEST_F(Window1Test, OpenEventsOfTheButtonsAndTheList) {
    class Window1& w = Window1();
    EXPECT_EQ(w.PushButton1().HelpTag(), "a/b input");
    EXPECT_EQ(w.PushButton2().HelpTag(), "decimal input");
    EXPECT_EQ(w.PushButton3().HelpTag(), "a/b calculator");
    EXPECT_EQ(w.PushButton4().HelpTag(), "Continued Fraction Input");
    EXPECT_EQ(w.PushButton5().HelpTag(), "");
    fw::ListBox& list = w.ListBox1();
    EXPECT_EQ(list.HelpTag(), "red decimals are approximate");
    // The first two of the five columns have zero width and are hidden; the last three split the
    // width by the percentages given.
    EXPECT_EQ(list.ColumnCount(), 5);
    EXPECT_EQ(list.ColumnWidths(), "0,0,33%, 34%, 33%");
    const char* headings[] = {"", "", "fraction", "Decimal", "CF"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(list.Heading(c), headings[c]);
    EXPECT_TRUE(list.isColumnHidden(0));
    EXPECT_TRUE(list.isColumnHidden(1));
}

// Expects what the open event leaves behind: 100 output digits, 400 working digits in the
// multiple-precision setting, and a 12-point System font recorded both on the output field and in
// the application.
TEST_F(Window1Test, OpenSetsThePrecisionsAndTheFontSettings) {
    EXPECT_EQ(Module1::PrecisionOutput, 100);
    EXPECT_EQ(mpOutputPrecision(), 100);
    EXPECT_EQ(mpPrecision(), 400);
    EXPECT_EQ(Window1().EditField1().TextSize(), 12);
    EXPECT_EQ(App().fontsizeNow, 12);
    EXPECT_EQ(App().fontNow, "System");
}

// The window's working fields before any input: no fraction, a one-slot Fr holding null, a zero
// numerator and denominator, a 501-entry cf, and the list, picture and long-division modes all
// off.
TEST_F(Window1Test, NothingEnteredYet) {
    class Window1& w = Window1();
    EXPECT_EQ(w.f, nullptr);
    ASSERT_EQ(w.Fr.size(), 1u);
    EXPECT_EQ(w.Fr[0], nullptr);
    EXPECT_TRUE(w.n_original.isZero());
    EXPECT_TRUE(w.d_original.isZero());
    EXPECT_FALSE(w.isnegative);
    EXPECT_EQ(w.cf.size(), 501u);
    EXPECT_FALSE(w.isList);
    EXPECT_TRUE(w.IsPicFontDefault);
    EXPECT_FALSE(w.CFPICisOpen);
    EXPECT_FALSE(w.LDisOpen);
    EXPECT_FALSE(w.isLDinput);
    EXPECT_EQ(w.inputstring, "");
    EXPECT_EQ(w.EditField1().Text(), "");
    EXPECT_EQ(w.ListBox1().ListCount(), 0);
}

// At the minimum of 472 by 303, the output area spans the full width and runs from y 62 down to
// 283, leaving 20 pixels below it: 303 - 62 - 20 = 221. The edit field and the list must agree
// because they take the same place.
TEST_F(Window1Test, AtTheSmallestSizeTheOutputAreaIs472By221) {
    class Window1& w = Window1();
    w.SetSize(472, 303);
    for (fw::Control* c : {static_cast<fw::Control*>(&w.EditField1()), static_cast<fw::Control*>(&w.ListBox1())}) {
        SCOPED_TRACE(c->Name());
        EXPECT_EQ(c->Left(), 0);
        EXPECT_EQ(c->Top(), 62);
        EXPECT_EQ(c->Width(), 472);
        EXPECT_EQ(c->Height(), 221);
    }
    // A size below the minimum is clamped, so both window sizes and the output height stay as they
    // were.
    w.SetSize(300, 200);  // it cannot be made smaller
    EXPECT_EQ(w.Width(), 472);
    EXPECT_EQ(w.Height(), 303);
    EXPECT_EQ(w.EditField1().Height(), 221);
}

// Only the output field and the list follow the width, and the buttons keep their left positions.
// The height stays at the design's 309, so the output is 309 - 82 = 227 high.
TEST_F(Window1Test, WideningTo800StretchesTheOutputAndTheListOnly) {
    class Window1& w = Window1();
    const int buttonLeft = w.PushButton5().Left();
    const int choiceLeft = w.PBchoice().Left();
    w.SetWidth(800);
    EXPECT_EQ(w.EditField1().Width(), 800);
    EXPECT_EQ(w.ListBox1().Width(), 800);
    EXPECT_EQ(w.EditField1().Height(), 309 - 82);
    EXPECT_EQ(w.PushButton5().Left(), buttonLeft);
    EXPECT_EQ(w.PBchoice().Left(), choiceLeft);
    EXPECT_EQ(w.BBLongDivision().Left(), 396);
    // At a height of 500 the output is 500 - 82 = 418 high, and the hidden list gets exactly the
    // same rectangle as the edit field.
    w.SetSize(640, 500);
    EXPECT_EQ(w.EditField1().Width(), 640);
    EXPECT_EQ(w.EditField1().Height(), 418);
    EXPECT_EQ(w.ListBox1().geometry(), w.EditField1().geometry());
}

// One synthetic close event stands for every way the user can close the window. It must only
// request quit and must not close the window, so later tests still have it.
TEST_F(Window1Test, ClosingItEndsTheProgramAsQuitDoes) {
    ASSERT_FALSE(fw::Application::QuitRequested());
    QCloseEvent e;  // the close box, Alt+F4, the window manager's close request
    QCoreApplication::sendEvent(Window1().Widget(), &e);
    EXPECT_TRUE(fw::Application::QuitRequested());
    // The window stays until the run ends in order.
    EXPECT_FALSE(Window1().IsClosed());
    EXPECT_EQ(fw::Window::List().size(), 1u);
}

// With IsPicFontDefault set to false before the enabling pass, the check mark must move from
// PicFontDefault to PicFontMain. Every item in the list belongs to the main window and is expected
// to be enabled.
TEST_F(Window1Test, MenuEnablingOfTheMainWindowsItems) {
    Window1().IsPicFontDefault = false;
    fw::Application::RunEnablingPass();
    for (fw::MenuItem* item : {EditClearEntrees(), Editfraction(), Editdecimal(), editarithmetic(), optionsShowPic(),
                               editshowlist(), EditContinuedFraction(), EditCopyInput(), EditPasteInput(),
                               optionsList(), LongDivisionShowDivision(), optionsPicFont(), PicFontDefault(),
                               PicFontMain()})
        EXPECT_TRUE(item->Enabled()) << item->Name();
    EXPECT_FALSE(PicFontDefault()->Checked());
    EXPECT_TRUE(PicFontMain()->Checked());
    EXPECT_FALSE(optionsContinuedFraction()->Enabled());  // the picture window's
    EXPECT_FALSE(EditSelectNone()->Enabled());            // the long-division window's
}

TEST_F(Window1Test, TheLongDivisionButtonGetsItsIconWhenThePictureIsThere) {
    // Stops the running program so it can be started again with another executable location and
    // another set of resources.
    StopProgram();
    // The process id keeps this folder apart from other runs; the folder is removed at the end.
    const fs::path root = fs::temp_directory_path() / ("rc-icon-" + std::to_string(::getpid()));
    fs::create_directories(root / "bin");
    fs::create_directories(root / "Resources");
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(QString::fromStdString((root / "Resources" / "Division symbol.jpg").string()), "JPG"));
    {
        // With the executable placed at bin/ratiocraft, the test expects the icon picture to be
        // found in the Resources folder beside bin.
        fw::test::ScopedExecutable exe(root / "bin" / "ratiocraft");
        // Clears the cached resource lookups so that each start checks afresh whether the picture
        // is present.
        ResetResourceCachesForTesting();
        StartProgram([] { Window1(); });
        EXPECT_NE(Window1().BBLongDivision().Icon(), nullptr);
        EXPECT_FALSE(Window1().BBLongDivision().icon().isNull());
        StopProgram();
        // Without the picture the button has no icon and still works.
        fs::remove(root / "Resources" / "Division symbol.jpg");
        ResetResourceCachesForTesting();
        StartProgram([] { Window1(); });
        EXPECT_EQ(Window1().BBLongDivision().Icon(), nullptr);
        Window1().BBLongDivision().Push();
        EXPECT_EQ(messages.Count(), 0u);
    }
    fs::remove_all(root);
}
