// A new picture in the memory of one no longer needed.
#include <QColor>
#include <QImage>

#include "FrameworkFixture.h"

using PictureMemoryTest = FrameworkTest;

namespace {

fw::PicturePtr Inked(int width, int height) {
    auto p = fw::Picture::New(width, height);
    p->Graphics().SetForeColor(fw::Color(0, 0, 0));
    p->Graphics().FillRect(0, 0, width, height);
    return p;
}

}  // namespace

// A large picture (1200 x 1000, 4.8 MB) has room to grow in its memory: a
// drawing a few rows or columns larger keeps the pages already paid for. A
// much smaller picture, or a small one, has memory of its own.
TEST_F(PictureMemoryTest, ANewPictureTakesTheMemoryOfOneNoLongerNeeded) {
    struct Case {
        const char* what;
        int oldWidth, oldHeight;
        int width, height;  // the new picture's size
        bool heldElsewhere;
        bool sameMemory;
    };
    const Case cases[] = {
        {"smaller", 1200, 1000, 1100, 1000, false, true},
        {"same bytes, other shape", 1200, 1000, 1000, 1200, false, true},
        {"two rows taller", 1200, 1000, 1200, 1002, false, true},
        {"wider and taller", 1200, 1000, 1500, 1200, false, true},
        {"taller than its room", 1200, 1000, 1200, 2001, false, false},
        {"less than half as large", 1200, 1000, 400, 1000, false, false},
        {"the old one still held", 1200, 1000, 1200, 1002, true, false},
        {"small, smaller", 100, 80, 90, 80, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::PicturePtr old = Inked(c.oldWidth, c.oldHeight);
        const uchar* memory = old->Image().constBits();
        fw::PicturePtr holder = c.heldElsewhere ? old : nullptr;
        fw::PicturePtr fresh = fw::ReusePicture(old, c.width, c.height);
        EXPECT_FALSE(old);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->Width(), c.width);
        EXPECT_EQ(fresh->Height(), c.height);
        // Memory let go may come back from the allocator for a new picture
        // too: only a taking over, or a still held old one, says which.
        if (c.sameMemory || c.heldElsewhere) {
            EXPECT_EQ(fresh->Image().constBits() == memory, c.sameMemory);
        }
        EXPECT_TRUE(fw::test::AllWhite(fresh->Image()));
        if (holder) {
            EXPECT_EQ(holder->Image().pixelColor(c.oldWidth - 1, c.oldHeight - 1), QColor(Qt::black))
                << "what it holds is untouched";
        }
        // The picture draws like any other, to its last pixel.
        fresh->Graphics().SetForeColor(fw::Color(255, 0, 0));
        fresh->Graphics().FillRect(c.width - 5, c.height - 5, 5, 5);
        EXPECT_EQ(fresh->Image().pixelColor(c.width - 1, c.height - 1), QColor(255, 0, 0));
        // Grown past the room its memory has: a new white picture.
        fw::PicturePtr larger = fw::ReusePicture(fresh, 2 * c.oldWidth, c.oldHeight + 100);
        EXPECT_EQ(larger->Height(), c.oldHeight + 100);
        EXPECT_TRUE(fw::test::AllWhite(larger->Image()));
    }
}

TEST_F(PictureMemoryTest, PixelsSharedWithACopyAreNotTaken) {
    struct Case {
        int width, height;  // of both pictures
    };
    for (const Case c : {Case{40, 30}, Case{1200, 1000}}) {
        SCOPED_TRACE(c.width);
        fw::PicturePtr old = Inked(c.width, c.height);
        const QImage copy = old->Image();  // as the clipboard keeps a copy
        fw::PicturePtr fresh = fw::ReusePicture(old, c.width, c.height);
        EXPECT_NE(fresh->Image().constBits(), copy.constBits());
        EXPECT_EQ(copy.pixelColor(c.width - 1, c.height - 1), QColor(Qt::black));
        EXPECT_TRUE(fw::test::AllWhite(fresh->Image()));
    }
}
