// The picture window open during a paste: when the paste ends it shows the
// paste's last entry exactly as that entry made alone would have left it.
#include <gtest/gtest.h>

#include "PictureWindowFixture.h"

namespace {

using WpicturePasteTest = PictureWindowTest;

TEST_F(WpicturePasteTest, APasteLeavesThePictureAsItsLastEntryAloneWould) {
    fraction(1, 3);
    showPicture();
    fw::Clipboard::SetText("2/7\r5/13\r[1; 2, 3]\r");
    main()._EditPasteInput_Action();
    fw::test::Settle();
    const std::string title = picture().Title();
    const int width = picture().Width(), height = picture().Height();
    const QImage shown = fw::test::Grab(picture());

    fraction(2, 7);
    continuedFraction("1; 2, 3");
    fw::test::Settle();
    EXPECT_EQ(title, "1 + 3/7 = [1; 2, 3]");
    EXPECT_EQ(title, picture().Title());
    EXPECT_EQ(width, picture().Width());
    EXPECT_EQ(height, picture().Height());
    EXPECT_TRUE(shown == fw::test::Grab(picture()));
}

}  // namespace
