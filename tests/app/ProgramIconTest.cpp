// Every window of the program shows the program's own icon, the one
// installed with its desktop entry (desktop/ratiocraft.svg).
#include <QIcon>
#include <QImage>
#include <QWidget>

#include "AboutBox.h"
#include "DocumentWindow.h"
#include "ShellFixture.h"

using ProgramIconTest = ShellTest;

namespace {
// The icon drawn at 128 pixels, the size its drawing is made for.
QImage At128(const QIcon& icon) { return icon.pixmap(128, 128).toImage().convertToFormat(QImage::Format_ARGB32); }
}  // namespace

TEST_F(ProgramIconTest, EveryWindowShowsTheProgramsIcon) {
    ShowAboutBox();
    ShowDocumentWindow("Ratiocraft Help", "text");
    fw::test::Settle();
    ASSERT_EQ(fw::Window::List().size(), 3u);
    for (fw::Window* w : fw::Window::List()) {
        SCOPED_TRACE(w->Title());
        const QIcon icon = w->Widget()->windowIcon();
        ASSERT_FALSE(icon.isNull());
        // Drawn for the sizes window managers ask for, small and large.
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        EXPECT_TRUE(sizes.contains(QSize(256, 256)));
        const QImage image = At128(icon);
        EXPECT_EQ(image.pixelColor(10, 64), QColor("#25619a"));  // the blue ground
        EXPECT_EQ(image.pixelColor(96, 89), QColor("#ffb000"));  // the last term's dot
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);            // outside the rounded corner
    }
}
