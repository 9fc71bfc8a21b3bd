/*
 * Tests the application's menu commands in the started program. Choosing a font or a size restyles
 * the main window's output field and list and moves the size check mark. Other tests cover the
 * main-font message, the Internet home command, the about, number-sets and document commands with
 * their shell hooks, and All Windows Front. SideWindow counts its activations so tests can see
 * which windows were brought forward; HiddenDialog is made and never shown. FontIndex finds a
 * font's place in the installed list, which the tests use as the font item's index. A last test
 * runs an enabling pass before Event_Open has filled the size menu.
 */
#include <memory>

#include "ShellFixture.h"
#include "TextFunctions.h"

namespace {

// A side window for the tests of the window commands.
class SideWindow : public fw::Window {
public:
    explicit SideWindow(fw::WindowInit i) : Window(i) {}
    void Layout() override {
        SetTitle("Side");
        SetSize(200, 150);
    }
    // Counted so a test can show that a command activated this window exactly once.
    void Event_Activate() override { ++activations; }
    int activations = 0;
};
// The two macros declare and define SideWindow(), which returns the open side window and makes one
// when none is open.
FW_WINDOW_ACCESSOR(SideWindow)
FW_DEFINE_WINDOW_ACCESSOR(SideWindow)

class HiddenDialog : public fw::Window {
public:
    explicit HiddenDialog(fw::WindowInit i) : Window(i) {}
    // A modal dialog frame with visibility off; All Windows Front must leave it hidden.
    void Layout() override {
        SetFrame(fw::Frame::ModalDialog);
        SetVisible(false);
    }
};

// Returns the index of the first installed font with exactly this name, or -1 when none matches.
// Callers assert a non-negative result before using it as a font item index.
int FontIndex(const std::string& name) {
    for (int i = 0; i < fw::Fonts::Count(); ++i)
        if (fw::Fonts::Name(i) == name) return i;
    return -1;
}

}  // namespace

using AppCommandsTest = ShellTest;

// At start-up, opening the main window records System at size 12 as the current output font, and
// the output field takes that size.
TEST_F(AppCommandsTest, MainWindowOpenRecordsTheOutputFontInTheApplication) {
    EXPECT_EQ(App().fontNow, "System");
    EXPECT_EQ(App().fontsizeNow, 12);
    EXPECT_EQ(Window1().EditField1().TextSize(), 12);
}

// After the font command, both the output field and the list use the new family, in the
// framework's setting and in the Qt font beneath it. The selection made from 3 to 7 is dropped.
TEST_F(AppCommandsTest, ChoosingAFontRestylesTheOutputAndTheList) {
    const int i = FontIndex("DejaVu Sans Mono");
    ASSERT_GE(i, 0) << "the test needs the DejaVu fonts";
    auto& output = Window1().EditField1();
    output.SetText("1/2 = 0.5\r\r1/3");
    output.SetSelStart(3);
    output.SetSelLength(4);
    EXPECT_TRUE(fw::Application::DoMenuCommand(*thefonts(i)));
    EXPECT_EQ(App().fontNow, "DejaVu Sans Mono");
    EXPECT_EQ(output.TextFont(), "DejaVu Sans Mono");
    EXPECT_EQ(output.font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Window1().ListBox1().TextFont(), "DejaVu Sans Mono");
    EXPECT_EQ(output.SelLength(), 0);  // the selection is gone, the caret at the start
    EXPECT_EQ(output.SelStart(), 0);
    EXPECT_EQ(output.TextSize(), 12);  // the size stays
}

// Size item 4 stands for 16, and the new size reaches the Qt font as a pixel size. After an
// enabling pass, item 4 is the only one of the six that is checked.
TEST_F(AppCommandsTest, ChoosingASizeRestylesAndMovesTheCheckMark) {
    EXPECT_TRUE(fw::Application::DoMenuCommand(*thesizes(4)));
    EXPECT_EQ(App().fontsizeNow, 16);
    EXPECT_EQ(Window1().EditField1().TextSize(), 16);
    EXPECT_EQ(Window1().EditField1().font().pixelSize(), 16);
    EXPECT_EQ(Window1().ListBox1().TextSize(), 16);
    fw::Application::RunEnablingPass();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(thesizes(i)->Checked(), i == 4) << i;
}

// Index 7 lies past the six size items, so the size stays at 12 but is applied again, and the
// output field goes from 30 back to 12.
TEST_F(AppCommandsTest, ASizeIndexOutsideTheMenuKeepsTheSizeButAppliesIt) {
    Window1().EditField1().SetTextSize(30);
    App()._thesizes_Action(7);
    EXPECT_EQ(App().fontsizeNow, 12);
    EXPECT_EQ(Window1().EditField1().TextSize(), 12);
    // With a size that is none of the six, the check marks stay as they were.
    fw::Application::RunEnablingPass();
    // The previous pass checked item 2, which stands for 12; a current size of 13 matches no item,
    // so item 2 keeps its mark.
    App().fontsizeNow = 13;
    fw::Application::RunEnablingPass();
    EXPECT_TRUE(thesizes(2)->Checked());
}

// The redraw hook runs only while App().WpicisVisible is set. The size change before that adds
// nothing; one size and one font change after it add two. The final call with no hook must simply
// not fail.
TEST_F(AppCommandsTest, FontAndSizeRedrawThePictureOnlyWhileItIsShowing) {
    int redraws = 0;
    Shell().redrawPicture = [&] { ++redraws; };
    App()._thesizes_Action(0);
    EXPECT_EQ(redraws, 0);
    App().WpicisVisible = true;
    App()._thesizes_Action(1);
    App()._thefonts_Action(0);
    EXPECT_EQ(redraws, 2);
    Shell().redrawPicture = nullptr;  // no picture window built yet: nothing happens
    App()._thesizes_Action(2);
}

// The message is the label and the output font joined by a carriage return, with no explanation.
// It is shown within the front window: first the main window, then the side window once it is in
// front.
TEST_F(AppCommandsTest, MainFontMessageNamesTheOutputAreasFont) {
    EXPECT_TRUE(fw::Application::DoMenuCommand(*optionsmainfont()));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Font in use (main window):\rSystem");
    EXPECT_EQ(messages.Messages()[0].explanation, "");
    EXPECT_EQ(messages.Messages()[0].window, &Window1());

    const int i = FontIndex("DejaVu Serif");
    ASSERT_GE(i, 0);
    fw::Application::DoMenuCommand(*thefonts(i));
    SideWindow().Show();  // shown within the front window
    fw::Application::DoMenuCommand(*optionsmainfont());
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Messages()[1].message, "Font in use (main window):" + Chr(13) + "DejaVu Serif");
    EXPECT_EQ(messages.Messages()[1].window, &SideWindow());
}

// Each command opens whatever InternetHome holds at that moment: first the launch address, then
// the changed one.
TEST_F(AppCommandsTest, InternetHomeOpensTheConfiguredAddress) {
    EXPECT_TRUE(fw::Application::DoMenuCommand(*documentsInternetHome()));
    App().InternetHome = "https://example.org/elsewhere";
    fw::Application::DoMenuCommand(*documentsInternetHome());
    EXPECT_EQ(urls.Urls(), (std::vector<std::string>{kInternetHomeAddress, "https://example.org/elsewhere"}));
}

// With the window hooks left unset, the about, number-sets and document commands are still
// handled, show no message and open no window beyond the main one.
TEST_F(AppCommandsTest, CommandsForWindowsNotBuiltYetDoNothingHarmful) {
    for (fw::MenuItem* item : {Fileabout(), documentsinfinitesets(), documentsHelp(), documentsCurrentReadMe(),
                               documentsprogramcomments(), documentsTheory(), documentsLongDivision()}) {
        EXPECT_TRUE(fw::Application::DoMenuCommand(*item)) << item->Name();
    }
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(fw::Window::List().size(), 1u);
}

// Each documents command passes the document hook its title and the text from its matching text
// function, in the order the commands ran. The about and number-sets commands each call only their
// own hook, once.
TEST_F(AppCommandsTest, DocumentCommandsHandTheirTitleAndTextToTheDocumentWindow) {
    std::vector<std::pair<std::string, std::string>> shown;
    Shell().showDocument = [&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); };
    int abouts = 0, sets = 0;
    Shell().showAbout = [&] { ++abouts; };
    Shell().showNumberSets = [&] { ++sets; };
    const struct {
        fw::MenuItem* (*item)();
        const char* title;
        std::string (*text)();
    } docs[] = {
        {documentsHelp, "Ratiocraft Help", RC2HelpText},
        {documentsCurrentReadMe, "ReadMe file text", ReadMe122011versioninfo},
        {documentsprogramcomments, "Program Comments", RCprogramComments},
        {documentsTheory, "On Rational Numbers", rationalnumbersdoc},
        {documentsLongDivision, "On Long Division", LongDivisionTextUse},
    };
    for (const auto& d : docs) fw::Application::DoMenuCommand(*d.item());
    ASSERT_EQ(shown.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[i].first, docs[i].title);
        EXPECT_EQ(shown[i].second, docs[i].text());
    }
    fw::Application::DoMenuCommand(*Fileabout());
    fw::Application::DoMenuCommand(*documentsinfinitesets());
    EXPECT_EQ(abouts, 1);
    EXPECT_EQ(sets, 1);
}

TEST_F(AppCommandsTest, AllWindowsFrontWithOnlyTheMainWindow) {
    EXPECT_TRUE(fw::Application::DoMenuCommand(*documentsAllWindowsFront()));
    EXPECT_EQ(fw::Window::List().size(), 1u);
    EXPECT_EQ(fw::Window::Front(), &Window1());
}

// The order is main, side, dialog, and the side window's activation count is reset just before the
// command. Only the side window is activated, once; the main window stays in front, the dialog
// stays hidden, and the list keeps its order.
TEST_F(AppCommandsTest, AllWindowsFrontShowsEachOpenWindowOnceAndKeepsTheirOrder) {
    class SideWindow& side = SideWindow();
    fw::Window::Accessor<HiddenDialog>();  // made, never shown
    Window1().Show();  // order: main, side, hidden dialog
    side.activations = 0;
    App()._documentsAllWindowsFront_Action();
    EXPECT_EQ(side.activations, 1);
    EXPECT_EQ(fw::Window::Front(), &Window1());  // the front window stays in front
    EXPECT_FALSE(fw::Window::Find<HiddenDialog>()->Visible());
    ASSERT_EQ(fw::Window::List().size(), 3u);
    EXPECT_EQ(fw::Window::List()[1], &side);
}

// A closed window leaves the list, and All Windows Front must not make it again or show it.
TEST_F(AppCommandsTest, AllWindowsFrontNeverBringsBackAClosedWindow) {
    class SideWindow& side = SideWindow();
    side.Close();
    App()._documentsAllWindowsFront_Action();
    EXPECT_EQ(fw::Window::Find<class SideWindow>(), nullptr);
    EXPECT_FALSE(side.Visible());
    EXPECT_EQ(fw::Window::List().size(), 1u);
}

// The font menu keeps the captions it was filled with. With one font left, index 2 names no
// installed font, so the caption of item 2 becomes the font; index 100000 names neither an item
// nor a font and changes nothing.
TEST_F(AppCommandsTest, AFontIndexThatNoLongerMatchesTheFontListTakesTheChosenCaption) {
    // The menu was filled from the installed fonts; then fonts went away.
    const std::string chosen = thefonts(2)->Text();
    {
        fw::test::ScopedFontList fewer({"Only One"});
        App()._thefonts_Action(2);
        EXPECT_EQ(App().fontNow, chosen);
        EXPECT_EQ(Window1().EditField1().TextFont(), chosen);
        // An index that names neither an item nor a font changes nothing.
        App()._thefonts_Action(100000);
        EXPECT_EQ(App().fontNow, chosen);
    }
    EXPECT_EQ(messages.Count(), 0u);
}

// Builds the application by hand with a bare menu bar and no shell fixture, so the size menu has
// only its first item. The enabling pass before Event_Open must check nothing and show no message.
// After Event_Open, item 2, which stands for 12, is checked. Registering null at the end detaches
// the application again.
TEST(AppBeforeOpen, EnablingBeforeTheSizeMenuIsFilledChecksOnlyWhatExists) {
    fw::test::EnsureApplication();
    auto bar = std::make_unique<class MenuBar1>();
    class App app;
    app.SetMenuBar(bar.get());
    fw::Application::Register(&app);
    app.fontsizeNow = 12;
    fw::test::MessageRecorder messages;
    fw::Application::RunEnablingPass();  // members 1 to 5 do not exist yet
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_FALSE(thesizes(0)->Checked());
    app.Event_Open();
    fw::Application::RunEnablingPass();
    EXPECT_TRUE(thesizes(2)->Checked());
    fw::Application::Register(nullptr);
}
