// The picture window as the main window hands it each new entry: it comes
// into view with the new picture, while the keyboard stays in the main
// window for the next entry.
#include <QWidget>

#include "PictureWindowFixture.h"

TEST_F(PictureWindowTest, EachEntryComesIntoViewAndTheKeyboardStaysInTheMainWindow) {
    fraction(2, 7);
    showPicture();
    class Wpicture& w = picture();
    EXPECT_EQ(fw::Window::Front(), &w);  // opened by "CF Pic": in front
    main().Show();
    fw::test::Settle();
    const struct {
        int32_t numerator, denominator;
        bool minimized;
        const char* title;
    } entries[] = {{3, 11, false, "0 + 3/11 = [0; 3, 1, 2]"}, {5, 13, true, "0 + 5/13 = [0; 2, 1, 1, 2]"}};
    for (const auto& e : entries) {
        if (e.minimized) w.Widget()->showMinimized();
        fraction(e.numerator, e.denominator);
        fw::test::Settle();
        EXPECT_EQ(w.Title(), e.title);
        EXPECT_TRUE(fw::test::InViewBehind(w, main())) << e.title;
    }
    // "CF Pic" and Show CF Pic still bring it to the front.
    showPicture();
    EXPECT_EQ(fw::Window::Front(), &w);
    main().Show();
    fw::test::Settle();
    choose(optionsShowPic());
    fw::test::Settle();
    EXPECT_EQ(fw::Window::Front(), &w);
}

// A size chosen in the main window's size menu redraws the picture in it
// (as a font chosen there does); the picture window comes into view, but the
// main window stays in front and keeps the keyboard.
TEST_F(PictureWindowTest, ASizeChosenInTheMainWindowRedrawsThePictureBehindIt) {
    fraction(355, 113);
    showPicture();
    class Wpicture& w = picture();
    main().IsPicFontDefault = false;  // the picture follows the main window's font
    const struct {
        const char* what;
        fw::MenuItem* item;
    } choices[] = {{"18 points", thesizes(5)}, {"9 points", thesizes(0)}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.item, nullptr);
        main().Show();
        fw::test::Settle();
        ASSERT_EQ(fw::Window::Front(), &main());
        const fw::PicturePtr before = w.thepic;
        const QImage shown = before->Image();
        choose(c.item);
        fw::test::Settle();
        EXPECT_TRUE(fw::test::InViewBehind(w, main()));
        EXPECT_NE(w.thepic->Image(), shown) << "the picture is drawn in the new size";
    }
}
