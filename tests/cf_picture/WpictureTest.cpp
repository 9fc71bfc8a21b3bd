// The picture window as the main window and the menus drive it.
#include <filesystem>

#include <unistd.h>

#include <QColor>
#include <QImage>

#include "App.h"
#include "BigNumber.h"
#include "MemoryRoom.h"
#include "PictureWindowFixture.h"
#include "Staircase.h"

namespace fs = std::filesystem;

namespace {

std::string Ones(int count) {
    std::string s = "0";
    for (int i = 0; i < count; ++i) s += std::string(i ? ", " : "; ") + "1";
    return s;
}

}  // namespace

TEST_F(PictureWindowTest, TheTitleNamesTheValue) {
    struct Case {
        std::function<void()> enter;
        const char* title;
    };
    const Case cases[] = {
        {[this] { fraction(355, 113); }, "3 + 16/113 = [3; 7, 16]"},
        {[this] { fraction(7, 1); }, "7 + 0/1 = [7]"},
        {[this] { fraction(5, 8, true); }, "0 + 5/8 = [0; 1, 1, 1, 2]"},
        {[this] { fraction(0, 5); }, "0 + 0/1 = [0]"},
        {[this] { decimal("", "0000000001"); }, "0 + 1/9999999999 = [0; 9999999999]"},
        {[this] { continuedFraction("0; 2147483647, 1"); }, "0 + 1/2147483648 = [0; 2147483648]"},
        {[this] { main().decimalInput("3000000000", "5", ""); }, "3000000000 + 1/2 = [3000000000; 2]"},
    };
    for (const Case& c : cases) {
        c.enter();
        showPicture();
        EXPECT_EQ(picture().Title(), c.title);
        EXPECT_TRUE(picture().Visible());
    }
    // A continued fraction cut after 49 terms keeps its "...]".
    continuedFraction(Ones(60));
    EXPECT_EQ(picture().Title(), Str(main().f->wholepart) + " + " + Str(main().f->n) + "/" + Str(main().f->d) + " = " +
                                     main().f->cf);
    EXPECT_EQ(picture().Title().substr(picture().Title().size() - 6), ", ...]");
}

TEST_F(PictureWindowTest, DesignOfANewWindow) {
    class Wpicture& w = Wpicture();
    EXPECT_EQ(w.Title(), "Untitled");
    EXPECT_EQ(w.Width(), 300);
    EXPECT_EQ(w.Height(), 300);
    EXPECT_EQ(w.MinWidth(), 200);
    EXPECT_EQ(w.MinHeight(), 200);
    EXPECT_EQ(w.MaxWidth(), 32000);
    EXPECT_TRUE(w.Resizable());
    EXPECT_TRUE(w.CloseButton());
    EXPECT_FALSE(w.Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.Visible()) << "nothing to show before a value comes";
    struct Control {
        const char* name;
        int left, top, width, height;
        bool visible, enabled;
    };
    const Control controls[] = {
        {"Canvas1", 0, 0, 300, 284, true, true},
        {"TextArea1", -112, 130, 100, 100, true, true},
        {"BBUnfold", -50, 14, 31, 16, false, false},
        {"BBcollapse", -50, -14, 31, 16, false, false},
    };
    ASSERT_EQ(w.Controls().size(), std::size(controls));
    for (size_t i = 0; i < std::size(controls); ++i) {
        const Control& c = controls[i];
        fw::Control& got = *w.Controls()[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(got.Name(), c.name);
        EXPECT_EQ(got.Left(), c.left);
        EXPECT_EQ(got.Top(), c.top);
        EXPECT_EQ(got.Width(), c.width);
        EXPECT_EQ(got.Height(), c.height);
        EXPECT_EQ(got.Visible(), c.visible);
        EXPECT_EQ(got.Enabled(), c.enabled);
    }
    EXPECT_FALSE(w.Canvas1().AcceptFocus());
    EXPECT_FALSE(w.BBUnfold().AcceptFocus());
    EXPECT_FALSE(main().CFPICisOpen);
}

TEST_F(PictureWindowTest, CfPicNeedsAValue) {
    showPicture();
    EXPECT_FALSE(pictureOpen()) << "before any entry";
    fraction(1, 3);
    choose(EditClearEntrees());
    showPicture();
    EXPECT_FALSE(pictureOpen()) << "after Clear Entrees";
    choose(optionsShowPic());
    EXPECT_FALSE(pictureOpen()) << "Show CF Pic";
}

TEST_F(PictureWindowTest, AnOpenPictureFollowsEveryEntryInTheTextView) {
    fraction(1, 3);
    choose(optionsShowPic());
    ASSERT_TRUE(pictureOpen());
    EXPECT_EQ(picture().Title(), "0 + 1/3 = [0; 3]");
    fraction(2, 7);
    EXPECT_EQ(picture().Title(), "0 + 2/7 = [0; 3, 2]");
    continuedFraction("1; 2, 3");
    EXPECT_EQ(picture().Title(), "1 + 3/7 = [1; 2, 3]");

    // In the list view the refilled list has no selection: the picture stays.
    main().PBchoice().Push();
    fraction(5, 8);
    EXPECT_EQ(picture().Title(), "1 + 3/7 = [1; 2, 3]");
}

TEST_F(PictureWindowTest, InTheListViewTheSelectedRowIsPictured) {
    fraction(1, 2);
    fraction(1, 3);
    fraction(1, 4);
    main().PBchoice().Push();
    fw::test::Settle();
    showPicture();
    EXPECT_FALSE(pictureOpen()) << "no row selected";
    fw::ListBox& list = main().ListBox1();
    list.SetListIndex(2);  // rows in value order: 1/4, 1/3, 1/2
    showPicture();
    ASSERT_TRUE(pictureOpen());
    EXPECT_EQ(picture().Title(), "0 + 1/2 = [0; 2]");
}

TEST_F(PictureWindowTest, FontCommandsKeepTheTitleANewEntryReplacesIt) {
    fraction(355, 113);
    showPicture();
    const int defaultHeight = picture().thepic->Height();

    choose(PicFontMain());
    EXPECT_FALSE(main().IsPicFontDefault);
    EXPECT_EQ(picture().Title(), "3 + 16/113 = [3; 7, 16]");
    const int mainHeight = picture().thepic->Height();
    EXPECT_GT(mainHeight, defaultHeight) << "drawn in the 12-point output font";

    main().Show();
    App()._thesizes_Action(5);  // 18 points
    EXPECT_EQ(picture().Title(), "3 + 16/113 = [3; 7, 16]");
    EXPECT_GT(picture().thepic->Height(), mainHeight);

    picture().Show();
    choose(PicFontDefault());
    EXPECT_TRUE(main().IsPicFontDefault);
    EXPECT_EQ(picture().Title(), "3 + 16/113 = [3; 7, 16]");
    EXPECT_EQ(picture().thepic->Height(), defaultHeight);

    fraction(1, 3);
    EXPECT_EQ(picture().Title(), "0 + 1/3 = [0; 3]");
}

TEST_F(PictureWindowTest, TheWindowTakesThePicturesSize) {
    fraction(355, 113);
    showPicture();
    class Wpicture& w = picture();
    fw::Picture scratch(1, 1);
    cfpicture::GraphicsSurface metrics(scratch.Graphics());
    cfpicture::RecordingSurface layout(metrics);
    const cfpicture::StaircaseResult drawn =
        cfpicture::DrawStaircase(layout, "[3; 7, 16]", "16", "113", Wpicture::PictureFontNow());
    ASSERT_TRUE(w.thepic);
    EXPECT_EQ(w.thepic->Width(), drawn.width);
    EXPECT_EQ(w.thepic->Height(), drawn.height + 15);
    EXPECT_EQ(w.Width(), std::max({200, drawn.width, fw::MenuBarWidth(w)}));
    EXPECT_EQ(w.Height(), std::max(200, drawn.height + 15));
    EXPECT_EQ(w.Canvas1().Width(), w.Width());
    EXPECT_EQ(w.thecf, " 7, 16");
    // The picture maker alone gives the drawing, without the blank rows.
    const fw::PicturePtr drawing = w.cfpic(*main().f);
    EXPECT_EQ(drawing->Width(), drawn.width);
    EXPECT_EQ(drawing->Height(), drawn.height);

    choose(EditCopy());
    fw::PicturePtr copied = fw::Clipboard::GetPicture();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Height(), drawn.height + 15);

    // A resize cuts or extends the picture to the window.
    w.SetSize(260, 240);
    EXPECT_EQ(w.thepic->Width(), 260);
    EXPECT_EQ(w.thepic->Height(), 240);
    choose(EditCopy());
    EXPECT_EQ(fw::Clipboard::GetPicture()->Width(), 260);
}

// Copy of the picture looks for the room it takes first (its PNG's block, as
// large as the picture's pixels): without it the clipboard keeps what it
// held, and the user is told.
TEST_F(PictureWindowTest, CopyWithoutRoomForThePictureKeepsTheClipboardAndSaysSo) {
    struct NoRoom : MemoryGauge {
        uint64_t asked = 0;
        bool hasRoom(MemoryNeed, const MemoryCost& cost) override {
            asked = cost.bytes;
            refusedBy_ = MemoryWall::Machine;
            return false;
        }
    };
    fraction(355, 113);
    showPicture();
    class Wpicture& w = picture();
    ASSERT_TRUE(w.thepic);
    auto gauge = std::make_shared<NoRoom>();
    main().setMemoryGauge(gauge);
    fw::Clipboard::SetText("kept");
    fw::test::MessageRecorder messages;
    choose(EditCopy());
    EXPECT_EQ(fw::Clipboard::Text(), "kept");
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to copy the picture.");
    EXPECT_GE(gauge->asked, 4ull * static_cast<uint64_t>(w.thepic->Width()) * static_cast<uint64_t>(w.thepic->Height()));
    main().setMemoryGauge(std::make_shared<MemoryGauge>());
}

// A small picture's window is as wide as its menu bar needs, so every menu
// is seen; the picture keeps its size and the room beside it is the
// window's background, as below it. On a screen narrower than the bar, the
// window stays within the screen.
TEST_F(PictureWindowTest, ASmallPicturesWindowShowsItsWholeMenuBar) {
    const struct {
        int32_t numerator, denominator;
    } values[] = {{3, 7}, {1, 12}, {1, 2}};
    for (const auto& v : values) {
        SCOPED_TRACE(std::to_string(v.numerator) + "/" + std::to_string(v.denominator));
        fraction(v.numerator, v.denominator);
        showPicture();
        class Wpicture& w = picture();
        fw::test::Settle();
        EXPECT_TRUE(fw::test::EveryMenuShown(w));
        EXPECT_LT(w.thepic->Width(), w.Width()) << "a small picture";
        EXPECT_EQ(w.Canvas1().Width(), w.Width());
        EXPECT_EQ(w.Canvas1().ContentWidth(), w.thepic->Width()) << "nothing to scroll";
    }
    fw::test::ScopedScreenSize screen(210, 600);
    fraction(1, 3);
    fw::test::Settle();
    ASSERT_GT(fw::MenuBarWidth(picture()), 210);
    EXPECT_EQ(picture().Width(), fw::ContentRoom(picture()).width);
}

// Narrowed by the user as far as it goes, the window still shows every
// menu whole; on a screen narrower than the bar it can still be as wide as
// the screen allows, and no wider.
TEST_F(PictureWindowTest, ANarrowedPictureWindowKeepsItsWholeMenuBar) {
    fraction(3, 7);
    showPicture();
    class Wpicture& w = picture();
    fw::test::Settle();
    w.SetWidth(1);
    fw::test::Settle();
    EXPECT_TRUE(fw::test::EveryMenuShown(w));
    EXPECT_EQ(w.Width(), fw::MenuBarWidth(w));

    fw::test::ScopedScreenSize screen(210, 600);
    fraction(1, 3);
    fw::test::Settle();
    ASSERT_GT(fw::MenuBarWidth(w), 210);
    w.SetWidth(1);
    fw::test::Settle();
    EXPECT_EQ(w.Width(), fw::ContentRoom(w).width);
}

TEST_F(PictureWindowTest, PlacementBesideTheMainWindow) {
    // L + MW + W against the screen's width, strictly; then L - W against 0.
    struct Case {
        int mainLeft;
        int screenExtra;  // the screen's width less L + MW + W
        int expectedLeft;  // -1: where the window stood
    };
    const Case cases[] = {
        {100, 1, 100 + 472},  // room on the right
        {400, 0, 400 - 300},  // exactly full on the right: left of the main window
        {300, 0, -1},         // exactly 0 left over on the left: it stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainLeft);
        main().SetLeft(c.mainLeft);
        fw::test::ScopedScreenSize screen(c.mainLeft + main().Width() + 300 + c.screenExtra, 900);
        class Wpicture& w = Wpicture();  // a fresh window, 300 wide
        ASSERT_EQ(w.Width(), 300);
        w.SetLeft(37);
        fraction(1, 3);
        showPicture();
        EXPECT_EQ(w.Left(), c.expectedLeft < 0 ? 37 : c.expectedLeft);
        w.Close();
        fw::test::Settle();
        App().CFwindowOpen = false;
    }
}

TEST_F(PictureWindowTest, ANewWindowStartsLevelWithTheMainWindowThenKeepsItsTop) {
    main().SetTop(150);
    fraction(1, 3);
    showPicture();
    EXPECT_EQ(picture().Top(), 150);
    picture().SetTop(300);
    fraction(2, 7);
    EXPECT_EQ(picture().Top(), 300);
}

TEST_F(PictureWindowTest, PlacementUsesTheWidthBeforeTheNewPicture) {
    continuedFraction(Ones(30));  // a wide picture
    showPicture();
    const int wide = picture().Width();
    ASSERT_GT(wide, 300);
    main().SetLeft(50);  // no room on the left whatever the width
    // Room on the right for the next, narrow picture, but not for the window as it stands.
    fw::test::ScopedScreenSize screen(50 + main().Width() + wide, 900);
    picture().SetLeft(600);
    fraction(1, 3);
    EXPECT_EQ(picture().Left(), 600);
    EXPECT_LT(picture().Width(), wide);
}

TEST_F(PictureWindowTest, ClosingSavesThePositionForEveryLaterWakeup) {
    fraction(1, 3);
    showPicture();
    picture().SetLeft(210);
    picture().SetTop(170);
    const int width = picture().Width();
    const int height = picture().Height();
    fw::test::PressKey(picture(), Qt::Key_W, Qt::ControlModifier, "w");
    fw::test::Settle();
    ASSERT_FALSE(pictureOpen());
    EXPECT_TRUE(App().CFwindowOpen);
    EXPECT_EQ(App().CFwindowLeft, 210);
    EXPECT_EQ(App().CFwindowTop, 170);
    EXPECT_EQ(App().CFwindowWidth, width);
    EXPECT_EQ(App().CFwindowHeight, height);
    EXPECT_FALSE(App().WpicisVisible);
    EXPECT_FALSE(main().CFPICisOpen);

    fraction(2, 7);
    EXPECT_FALSE(pictureOpen()) << "a closed window is not brought back by an entry";
    showPicture();
    EXPECT_EQ(picture().Left(), 210);
    EXPECT_EQ(picture().Top(), 170);
    picture().SetLeft(400);
    fraction(3, 7);  // the redraw after an entry goes back to the saved place too
    EXPECT_EQ(picture().Left(), 210);
    EXPECT_EQ(picture().Top(), 170);
}

TEST_F(PictureWindowTest, OnlyCtrlWCloses) {
    fraction(1, 3);
    showPicture();
    fw::test::PressKey(picture(), Qt::Key_W, Qt::NoModifier, "w");
    fw::test::Settle();
    EXPECT_TRUE(pictureOpen());
    fw::test::PressKey(picture(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, "W");
    fw::test::Settle();
    EXPECT_FALSE(pictureOpen());
}

TEST_F(PictureWindowTest, CtrlWClosesWhenCtrlIsLetGoBeforeTheKeyIsHandled) {
    // A busy program handles a quick Ctrl+W after the keyboard has let Ctrl go.
    fraction(1, 3);
    showPicture();
    fw::test::ScopedCommandKey released(false);
    fw::test::PressKey(picture(), Qt::Key_W, Qt::ControlModifier, "w");
    fw::test::Settle();
    EXPECT_FALSE(pictureOpen());
}

TEST_F(PictureWindowTest, MenuState) {
    fraction(3, 7);
    showPicture();
    for (fw::MenuItem* item : {EditCopy(), editshowlist(), optionsPicFont(), PicFontDefault(), PicFontMain(),
                               optionsContinuedFraction(), MenuCFcollapse(), MenuCFunfold()})
        EXPECT_TRUE(enabled(item)) << item->Name();
    EXPECT_TRUE(checked(PicFontDefault()));
    EXPECT_FALSE(checked(PicFontMain()));
    EXPECT_FALSE(enabled(CFexitUnfold())) << "no steps yet";

    unfold();
    EXPECT_TRUE(enabled(CFexitUnfold()));
    choose(CFexitUnfold());
    EXPECT_FALSE(enabled(CFexitUnfold()));
    EXPECT_FALSE(picture().BBUnfold().Visible());
    EXPECT_EQ(picture().Title(), "0 + 3/7 = [0; 2, 3]");

    choose(PicFontMain());
    EXPECT_FALSE(checked(PicFontDefault()));
    EXPECT_TRUE(checked(PicFontMain()));

    choose(editshowlist());
    EXPECT_EQ(fw::Window::Front(), &main());
}

// The window's key catcher holds the keyboard only to catch Ctrl+W: the
// Edit menu offers no editing of it, and the keys put nothing in it.
TEST_F(PictureWindowTest, TheEditMenuOffersNoEditingOfTheKeyCatcher) {
    fraction(3, 7);
    showPicture();
    class Wpicture& w = picture();
    fw::Clipboard::SetText("12");
    ASSERT_EQ(fw::Window::Front(), &w);
    ASSERT_EQ(w.FocusedControl(), &w.TextArea1());
    fw::Application::RunEnablingPass();
    fw::MenuBar& bar = *w.GetMenuBar();
    for (const char* name : {"EditUndo", "EditCut", "EditPaste", "EditClear", "EditSelectAll"}) {
        ASSERT_NE(bar.Lookup(name), nullptr) << name;
        EXPECT_FALSE(bar.Lookup(name)->Enabled()) << name;
    }
    EXPECT_TRUE(EditCopy()->Enabled());
    fw::test::PressKey(w, Qt::Key_V, Qt::ControlModifier, "");
    fw::test::PressKey(w, Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(w.TextArea1().Text(), "");
    fw::test::PressKey(w, Qt::Key_W, Qt::ControlModifier, "w");
    fw::test::Settle();
    EXPECT_FALSE(pictureOpen()) << "Ctrl+W still closes the window";
}

TEST_F(PictureWindowTest, StepCommandsOfOneDirectionStepOneAnimation) {
    fraction(5, 13);
    showPicture();
    class Wpicture& w = picture();
    unfold();
    ASSERT_TRUE(w.myCFUF);
    EXPECT_EQ(w.myCFUF->CFstage, 0);
    EXPECT_TRUE(w.BBUnfold().Visible());
    EXPECT_EQ(w.BBUnfold().Left(), 100);
    EXPECT_EQ(w.BBUnfold().Top(), 0);
    EXPECT_FALSE(w.BBcollapse().Visible());

    unfold();  // a step of the same animation, not a new start at (0, 3)
    EXPECT_EQ(w.myCFUF->CFstage, 1);
    EXPECT_EQ(w.myCFUF->CFstep, 1);
    w.BBUnfold().Push();  // the button does what the menu item does
    EXPECT_EQ(w.myCFUF->CFstep, 2);

    // The other direction starts its own animation from its first picture.
    collapse();
    EXPECT_FALSE(w.BBUnfold().Visible());
    EXPECT_TRUE(w.BBcollapse().Visible());
    EXPECT_TRUE(w.BBcollapse().Enabled());
    EXPECT_EQ(w.BBcollapse().Left(), 100);
    EXPECT_EQ(w.BBcollapse().Top(), 0);
    EXPECT_EQ(w.myCFUF->CFstage, 3);  // terms 2, 1, 1, 2
    EXPECT_EQ(w.myCFUF->CFstep, 3);
    EXPECT_EQ(w.BBcollapse().Caption(), "\u2191");
    EXPECT_EQ(w.BBUnfold().Caption(), "\u2193");

    // A new entry ends the animation.
    fraction(1, 3);
    EXPECT_FALSE(w.BBcollapse().Visible());
    EXPECT_FALSE(w.IsUnfolding);
}

TEST_F(PictureWindowTest, ACutPictureRefusesToAnimate) {
    choose(PicFontMain());  // the main window's handler: no redraw
    App()._thesizes_Action(5);  // 18 points: 49 terms pass the height limit
    continuedFraction(Ones(60));
    showPicture();
    ASSERT_TRUE(picture().isIncomplete);
    messages.Clear();  // the main window's notes on numbers too long to factor

    unfold();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].window, &picture());
    EXPECT_EQ(messages.Messages()[0].message, "Continued Fraction picture incomplete,");
    EXPECT_EQ(messages.Messages()[0].explanation, "not enough info to develop CF. ");
    EXPECT_TRUE(enabled(CFexitUnfold()));
    EXPECT_FALSE(picture().BBUnfold().Visible());
    EXPECT_FALSE(picture().BBcollapse().Visible());
    collapse();
    EXPECT_EQ(messages.Count(), 2u);

    const int height = picture().thepic->Height();
    choose(CFexitUnfold());
    EXPECT_FALSE(enabled(CFexitUnfold()));
    EXPECT_EQ(picture().thepic->Height(), height);
}

// 355/113 after two Unfold steps: the picture and window have grown to hold
// every row and the help area, and the step picture stands there whole.
TEST_F(PictureWindowTest, TheStepPictureIsSeenWhole) {
    fraction(355, 113);
    showPicture();
    unfold();
    unfold();
    unfold();  // stage 1, step 2
    class Wpicture& w = picture();
    const int helpX = w.myCFUF->helpX;
    EXPECT_EQ(helpX, 200);
    ASSERT_TRUE(w.thepic);
    EXPECT_GE(w.thepic->Width(), helpX + 160);
    EXPECT_GE(w.Width(), helpX + 160);
    EXPECT_GE(w.thepic->Height(), 85);
    fw::PicturePtr expected = cfpicture::HelpPictureFile(cfpicture::HelpPicture::Expand2);
    ASSERT_TRUE(expected) << "the step pictures are in the resources folder";
    EXPECT_EQ(Region(*w.thepic, helpX, 0, 160, 85), expected->Image());
}

TEST_F(PictureWindowTest, AMissingStepPictureLeavesItsAreaBlank) {
    const fs::path dir = fs::temp_directory_path() / ("rc-nopictures-" + std::to_string(getpid()));
    fs::create_directories(dir / "bin");
    {
        fw::test::ScopedExecutable elsewhere(dir / "bin" / "ratiocraft");
        ResetResourceCachesForTesting();
        fraction(2, 7);
        showPicture();
        unfold();
        unfold();
        class Wpicture& w = picture();
        EXPECT_EQ(w.myCFUF->CFstep, 1);
        EXPECT_TRUE(fw::test::AllWhite(Region(*w.thepic, w.myCFUF->helpX, 0, 160, 85)));
    }
    ResetResourceCachesForTesting();
    fs::remove_all(dir);
}

TEST_F(PictureWindowTest, AWholeNumberAnimatesNothing) {
    fraction(5, 1);
    showPicture();
    collapse();
    class Wpicture& w = picture();
    ASSERT_TRUE(w.myCFUF);
    EXPECT_EQ(w.myCFUF->CFstage, 0);
    EXPECT_EQ(w.myCFUF->CFstep, 3);
    EXPECT_TRUE(w.myCFUF->Finished(true));
    collapse();
    unfold();
    EXPECT_TRUE(w.myCFUF->Finished(false));
}

namespace {

struct Rect {
    int left, top, width, height;
    bool Inside(const Rect& r) const {
        return left >= r.left && top >= r.top && left + width <= r.left + r.width && top + height <= r.top + r.height;
    }
    bool Meets(const Rect& r) const {
        return left < r.left + r.width && r.left < left + width && top < r.top + r.height && r.top < top + height;
    }
};

Rect ContentOf(class Wpicture& w) { return {0, 0, w.Width(), w.Height()}; }
// The part of the window where the picture is seen.
Rect PictureSeen(class Wpicture& w) {
    fw::ScrollCanvas& c = w.Canvas1();
    return {c.Left(), c.Top(), c.VisibleWidth(), c.VisibleHeight()};
}
Rect StepPlace(class Wpicture& w) {
    const fw::ScreenArea a = w.StepPictureArea();
    return {a.left, a.top, a.width, a.height};
}

std::string Terms(const std::string& term, int count) {
    std::string s = "0";
    for (int i = 0; i < count; ++i) s += (i ? ", " : "; ") + term;
    return s;
}

}  // namespace

// 1836311903/1134903170 has 44 terms: on an 800 x 600 screen neither its
// staircase nor its unfolding fits, so the window stays within the screen and
// scrolls, and the step picture has its own place where it is seen.
TEST_F(PictureWindowTest, OnASmallScreenTheWindowFitsAndThePictureScrolls) {
    fw::test::ScopedScreenSize screen(800, 600);
    fraction(1836311903, 1134903170);
    showPicture();
    class Wpicture& w = picture();
    const fw::Margins m = fw::OuterMargins(w);
    EXPECT_LE(m.left + w.Width() + m.right, 800);
    EXPECT_LE(m.top + w.Height() + m.bottom, 600);
    EXPECT_GE(w.Left() - m.left, 0);
    EXPECT_GE(w.Top() - m.top, 0);
    EXPECT_LE(w.Left() + w.Width() + m.right, 800);
    EXPECT_LE(w.Top() + w.Height() + m.bottom, 600);

    // The picture keeps its full size; the bars reach from the caption at
    // its top left to its last row.
    fw::Picture scratch(1, 1);
    cfpicture::GraphicsSurface metrics(scratch.Graphics());
    cfpicture::RecordingSurface layout(metrics);
    const cfpicture::StaircaseResult drawn =
        cfpicture::DrawStaircase(layout, main().f->cf, Str(main().f->n), Str(main().f->d), Wpicture::PictureFontNow());
    ASSERT_EQ(w.thepic->Width(), drawn.width);
    ASSERT_EQ(w.thepic->Height(), drawn.height + 15);
    ASSERT_GT(drawn.height, 600);
    auto& canvas = w.Canvas1();
    EXPECT_EQ(canvas.ScrollX(), 0);
    EXPECT_EQ(canvas.ScrollY(), 0);
    EXPECT_EQ(canvas.MaxScrollX() + canvas.VisibleWidth(), w.thepic->Width());
    EXPECT_EQ(canvas.MaxScrollY() + canvas.VisibleHeight(), w.thepic->Height());
    EXPECT_TRUE(PictureSeen(w).Inside(ContentOf(w)));

    const cfpicture::HelpPicture expected[] = {cfpicture::HelpPicture::Expand1, cfpicture::HelpPicture::Expand2};
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        unfold();
        EXPECT_LE(m.left + w.Width() + m.right, 800);
        EXPECT_LE(m.top + w.Height() + m.bottom, 600);
        EXPECT_TRUE(w.StepBandShown());
        const Rect place = StepPlace(w);
        EXPECT_TRUE(place.Inside(ContentOf(w)));
        EXPECT_FALSE(place.Meets(PictureSeen(w))) << "the step picture covers no part of the picture";
        if (press == 1) continue;  // the start picture has no step picture
        fw::PicturePtr help = cfpicture::HelpPictureFile(expected[press - 2]);
        ASSERT_TRUE(help);
        const QImage content = w.Content()->grab().toImage();
        EXPECT_EQ(content.copy(place.left, place.top, place.width, place.height), help->Image());
    }
}

// 500 terms of 2147483647: the unfolding reaches far beyond the widest
// picture, yet its step picture stands in the window.
TEST_F(PictureWindowTest, TheStepPictureOfAVeryWideUnfoldingIsInTheWindow) {
    fw::test::ScopedScreenSize screen(1280, 1024);
    continuedFraction(Terms("2147483647", 500));
    showPicture();
    class Wpicture& w = picture();
    unfold();
    unfold();
    const Rect place = StepPlace(w);
    EXPECT_TRUE(place.Inside(ContentOf(w)));
    EXPECT_FALSE(place.Meets(PictureSeen(w)));
    fw::PicturePtr help = cfpicture::HelpPictureFile(cfpicture::HelpPicture::Expand1);
    ASSERT_TRUE(help);
    EXPECT_EQ(w.Content()->grab().toImage().copy(place.left, place.top, place.width, place.height), help->Image());
}

// A small unfolding shows its step picture within the picture;
// made smaller than its picture, the window gives the step picture its band,
// and gives it back when it holds the picture again.
// An animation started in a window the user made smaller than a picture
// that needs no growing shows its step pictures in the band too.
TEST_F(PictureWindowTest, AnAnimationStartedInAShrunkWindowUsesTheBand) {
    fraction(355, 113);
    showPicture();
    class Wpicture& w = picture();
    unfold();
    unfold();
    w.SetSize(250, 200);
    ASSERT_TRUE(w.StepBandShown());
    collapse();  // a new animation on the picture as large as it was
    collapse();
    EXPECT_EQ(w.Width(), 250);
    EXPECT_TRUE(w.StepBandShown());
    const Rect place = StepPlace(w);
    EXPECT_FALSE(place.Meets(PictureSeen(w)));
    EXPECT_EQ(w.Content()->grab().toImage().copy(place.left, place.top, place.width, place.height),
              cfpicture::HelpPictureFile(cfpicture::HelpPicture::Collapse3)->Image());
}

TEST_F(PictureWindowTest, ResizingMovesTheStepPictureWhereItIsSeen) {
    fraction(355, 113);
    showPicture();
    unfold();
    unfold();
    class Wpicture& w = picture();
    ASSERT_FALSE(w.StepBandShown());
    const int width = w.Width();
    const int height = w.Height();
    EXPECT_EQ(StepPlace(w).left, 200);
    EXPECT_EQ(StepPlace(w).top, 0);
    fw::PicturePtr help = cfpicture::HelpPictureFile(cfpicture::HelpPicture::Expand1);
    ASSERT_TRUE(help);

    w.SetSize(250, 200);
    EXPECT_TRUE(w.StepBandShown());
    Rect place = StepPlace(w);
    EXPECT_TRUE(place.Inside(ContentOf(w)) || w.Width() < 160);
    EXPECT_FALSE(place.Meets(PictureSeen(w)));
    EXPECT_EQ(w.Content()->grab().toImage().copy(place.left, place.top, place.width, place.height), help->Image());
    unfold();  // the next step's picture goes to the band too
    EXPECT_EQ(w.Content()->grab().toImage().copy(place.left, place.top, place.width, place.height),
              cfpicture::HelpPictureFile(cfpicture::HelpPicture::Expand2)->Image());

    w.SetSize(width, height);
    EXPECT_FALSE(w.StepBandShown());
    EXPECT_EQ(Region(*w.thepic, 200, 0, 160, 85), cfpicture::HelpPictureFile(cfpicture::HelpPicture::Expand2)->Image());
}

// Every explanation picture's last text line stands clear of the frame's
// bottom edge (row 84): the three rows above it hold no ink.
TEST_F(PictureWindowTest, EveryStepPicturesLastLineStandsClearOfItsFrame) {
    using cfpicture::HelpPicture;
    for (HelpPicture which : {HelpPicture::Expand1, HelpPicture::Expand2, HelpPicture::Expand3, HelpPicture::Collapse1,
                              HelpPicture::Collapse2, HelpPicture::Collapse3}) {
        SCOPED_TRACE(static_cast<int>(which));
        fw::PicturePtr picture = cfpicture::HelpPictureFile(which);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->Width(), 160);
        ASSERT_EQ(picture->Height(), 85);
        const QImage& image = picture->Image();
        EXPECT_LT(qGray(image.pixel(80, 84)), 128) << "the frame's bottom edge";
        for (int y = 81; y <= 83; ++y)
            for (int x = 2; x < 158; ++x) ASSERT_GE(qGray(image.pixel(x, y)), 128) << x << ", " << y;
    }
}

// 1836311903/1134903170 scrolls on these screens: on the wide one in height
// only, on the narrow one in width only. The steps keep the window's size
// once the step picture has its band, and on the wide screen that is the
// size CF Pic gave it: a scroll bar is counted once.
TEST_F(PictureWindowTest, StepsKeepTheSizeOfAWindowWhosePictureScrolls) {
    struct Case {
        int screenWidth, screenHeight;
        bool verticalBar;  // which bar CF Pic's picture needs
    };
    const Case cases[] = {{1600, 600, true}, {800, 1200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight));
        fw::test::ScopedScreenSize screen(c.screenWidth, c.screenHeight);
        fraction(1836311903, 1134903170);
        showPicture();
        class Wpicture& w = picture();
        auto& canvas = w.Canvas1();
        ASSERT_EQ(canvas.VerticalBarShown(), c.verticalBar);
        ASSERT_NE(canvas.HorizontalBarShown(), c.verticalBar);
        std::vector<std::pair<int, int>> sizes = {{w.Width(), w.Height()}};
        for (bool collapsing : {false, false, false, true, true}) {
            if (collapsing) {
                collapse();
            } else {
                unfold();
            }
            sizes.emplace_back(w.Width(), w.Height());
        }
        for (size_t i = 2; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], sizes[1]) << "command " << i;
        if (c.verticalBar) {
            EXPECT_EQ(sizes[1], sizes[0]) << "the first Unfold";
        }
        w.Close();
        fw::test::Settle();
    }
}
