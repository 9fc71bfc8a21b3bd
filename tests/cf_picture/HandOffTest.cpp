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
