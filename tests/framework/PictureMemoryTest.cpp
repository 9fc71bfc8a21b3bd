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

TEST_F(PictureMemoryTest, ANewPictureTakesTheMemoryOfOneNoLongerNeeded) {
    struct Case {
        const char* what;
        int width, height;  // the new picture's size; the old one is 100 x 80
        bool heldElsewhere;
        bool sameMemory;
    };
    const Case cases[] = {
        {"smaller", 90, 80, false, true},
        {"same bytes, other shape", 80, 100, false, true},
        {"taller than the memory allows", 100, 81, false, false},
        {"the old one still held", 50, 50, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::PicturePtr old = Inked(100, 80);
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
            EXPECT_EQ(holder->Image().pixelColor(5, 5), QColor(Qt::black)) << "what it holds is untouched";
        }
        // The picture draws like any other.
        fresh->Graphics().SetForeColor(fw::Color(255, 0, 0));
        fresh->Graphics().FillRect(10, 10, 5, 5);
        EXPECT_EQ(fresh->Image().pixelColor(12, 12), QColor(255, 0, 0));
    }
}

TEST_F(PictureMemoryTest, PixelsSharedWithACopyAreNotTaken) {
    fw::PicturePtr old = Inked(40, 30);
    const QImage copy = old->Image();  // as the clipboard keeps a copy
    fw::PicturePtr fresh = fw::ReusePicture(old, 40, 30);
    EXPECT_NE(fresh->Image().constBits(), copy.constBits());
    EXPECT_EQ(copy.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_TRUE(fw::test::AllWhite(fresh->Image()));
}

// A large picture has room to grow in its memory: a drawing a few rows or
// columns larger keeps the pages already paid for.
TEST_F(PictureMemoryTest, ALargePictureGrowsInItsOwnMemory) {
    struct Case {
        const char* what;
        int width, height;  // the new picture's size; the old one is 1200 x 1000
        bool heldElsewhere;
        bool sameMemory;
    };
    const Case cases[] = {
        {"two rows taller", 1200, 1002, false, true},
        {"wider and taller", 1500, 1200, false, true},
        {"much smaller", 300, 200, false, true},
        {"the old one still held", 1200, 1002, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::PicturePtr old = Inked(1200, 1000);
        const uchar* memory = old->Image().constBits();
        fw::PicturePtr holder = c.heldElsewhere ? old : nullptr;
        fw::PicturePtr fresh = fw::ReusePicture(old, c.width, c.height);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->Width(), c.width);
        EXPECT_EQ(fresh->Height(), c.height);
        EXPECT_EQ(fresh->Image().constBits() == memory, c.sameMemory);
        EXPECT_TRUE(fw::test::AllWhite(fresh->Image()));
        if (holder) {
            EXPECT_EQ(holder->Image().pixelColor(1199, 999), QColor(Qt::black)) << "what it holds is untouched";
        }
        fresh->Graphics().SetForeColor(fw::Color(255, 0, 0));
        fresh->Graphics().FillRect(c.width - 5, c.height - 5, 5, 5);
        EXPECT_EQ(fresh->Image().pixelColor(c.width - 1, c.height - 1), QColor(255, 0, 0));
        // Grown again, past twice the first picture's size: new memory, white.
        fw::PicturePtr larger = fw::ReusePicture(fresh, 2400, 1100);
        EXPECT_EQ(larger->Height(), 1100);
        EXPECT_TRUE(fw::test::AllWhite(larger->Image()));
    }
}

TEST_F(PictureMemoryTest, ALargePictureWhosePixelsAreCopiedKeepsThem) {
    fw::PicturePtr old = Inked(1200, 1000);
    const QImage copy = old->Image();  // as the clipboard keeps a copy
    fw::PicturePtr fresh = fw::ReusePicture(old, 1200, 1002);
    EXPECT_NE(fresh->Image().constBits(), copy.constBits());
    EXPECT_EQ(copy.pixelColor(600, 500), QColor(Qt::black));
    EXPECT_TRUE(fw::test::AllWhite(fresh->Image()));
}
