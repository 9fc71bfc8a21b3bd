// The picture window's own menu bar, used while the main window stays the
// front window (as without a window manager, where a click on a bar
// activates nothing): it shows the picture window's items and runs its
// handlers.
#include <QMenu>

#include "MenuBar1.h"
#include "PictureWindowFixture.h"

TEST_F(PictureWindowTest, ItsOwnBarShowsAndRunsItsCommandsWhileTheMainWindowIsInFront) {
    fraction(355, 113);
    showPicture();
    class Wpicture& w = picture();
    main().IsPicFontDefault = false;
    main().Show();
    fw::test::Settle();
    ASSERT_EQ(fw::Window::Front(), &main());
    w.SetTitle("kept while the font changes");

    QMenu* options = fw::test::OpenMenu(w, *MenuBar1().Lookup("optionsMenu"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(optionsContinuedFraction()->Enabled());
    EXPECT_TRUE(MenuCFunfold()->Enabled());
    EXPECT_FALSE(Editfraction()->Enabled());  // the main window's, not the picture's
    EXPECT_TRUE(optionsPicFont()->Enabled());
    EXPECT_TRUE(PicFontMain()->Checked());
    fw::test::ChooseInMenu(*options, *PicFontDefault());
    fw::test::Settle();
    // The picture window's Default: the flag, and the picture redrawn under its title.
    EXPECT_TRUE(main().IsPicFontDefault);
    EXPECT_EQ(w.Title(), "kept while the font changes");
    main().Show();
    fw::test::Settle();

    // The main window's bar still shows the main window's items.
    options = fw::test::OpenMenu(main(), *MenuBar1().Lookup("optionsMenu"));
    EXPECT_FALSE(optionsContinuedFraction()->Enabled());
    EXPECT_TRUE(Editfraction()->Enabled());
    options->hide();
}
