#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fraction.h"
#include "PictureTesting.h"
#include "Staircase.h"

using namespace cfpicture;
using cfpicture::test::FixedMetrics;
using cfpicture::test::RealMetrics;

namespace {

// The drawing calls in a short form: texts "T text @x,y", lines "L x1,y1-x2,y2".
std::vector<std::string> Calls(const RecordingSurface& r) {
    std::vector<std::string> out;
    for (const DrawOp& op : r.Ops()) {
        if (op.kind == DrawOp::Kind::Text)
            out.push_back("T " + op.text + " @" + std::to_string(op.x) + "," + std::to_string(op.y));
        if (op.kind == DrawOp::Kind::Line)
            out.push_back("L " + std::to_string(op.x) + "," + std::to_string(op.y) + "-" + std::to_string(op.x2) + "," +
                          std::to_string(op.y2));
    }
    return out;
}

std::string Terms(int count, const std::string& term) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? ", " : "") + term;
    return s;
}

const PictureFont kDefault{"Geneva", 9};

}  // namespace

// With fixed metrics ("+ " is 12 wide, a line 12 high, "S" 11): the first row
// at x 5 on the baseline 22, "+ " at 16 after a one-digit term, the "1"
// after it, rows 14 apart, the long bar under the first "1", the short bar
// under the last, and the caption at x 1 above them.
TEST(StaircaseTest, RowsBarsAndCaptionOfThreeSevenths) {
    FixedMetrics metrics;
    RecordingSurface r(metrics);
    const StaircaseResult result = DrawStaircase(r, "[0; 2, 3]", "3", "7", kDefault);
    const std::vector<std::string> expected = {
        "T 0 @5,22",  "T +  @16,22", "T 1 @28,22", "L 26,24-58,24",  // row 0 and its long bar to 28 + 2.5 x 12
        "T 2 @28,36", "T +  @39,36", "T 1 @51,36", "L 49,38-59,38",  // row 1, 14 lower, and the short bar
        "T 3 @51,50",                                                  // the last term under it
        "T  continued fraction of 3/7 = CF[0; 2, 3] @1,11",
    };
    EXPECT_EQ(Calls(r), expected);
    EXPECT_EQ(result.thecf, " 2, 3");
    EXPECT_FALSE(result.incomplete);
    EXPECT_EQ(result.height, 50 + 50);
}

TEST(StaircaseTest, ShortContinuedFractions) {
    struct Case {
        const char* cf;
        const char* n;
        const char* d;
        std::vector<std::string> rows;  // the text calls, caption last
        const char* thecf;
    };
    const Case cases[] = {
        // One term: it stands under the first row's "1", with no short bar.
        {"[0; 2]", "1", "2", {"0 @5,22", "+  @16,22", "1 @28,22", "2 @28,36", " continued fraction of 1/2 = CF[0; 2] @1,11"}, " 2"},
        // The whole part leads the first row; the caption's bracket starts with 0.
        {"[12; 3]", "1", "3", {"12 @5,22", "+  @25,22", "1 @37,22", "3 @37,36", " continued fraction of 1/3 = CF[0; 3] @1,11"}, " 3"},
    };
    for (const Case& c : cases) {
        FixedMetrics metrics;
        RecordingSurface r(metrics);
        const StaircaseResult result = DrawStaircase(r, c.cf, c.n, c.d, kDefault);
        std::vector<std::string> texts;
        for (const DrawOp& op : r.Ops())
            if (op.kind == DrawOp::Kind::Text) texts.push_back(op.text + " @" + std::to_string(op.x) + "," + std::to_string(op.y));
        EXPECT_EQ(texts, c.rows) << c.cf;
        EXPECT_EQ(result.thecf, c.thecf) << c.cf;
    }
}

TEST(StaircaseTest, AWholeNumberGetsItsNotice) {
    FixedMetrics metrics;
    RecordingSurface r(metrics);
    const StaircaseResult result = DrawStaircase(r, "[5]", "0", "1", kDefault);
    ASSERT_EQ(r.Ops().size(), 1u);
    const DrawOp& notice = r.Ops()[0];
    EXPECT_EQ(notice.text, "Is Integer, no CF.");
    EXPECT_EQ(notice.x, 5);
    EXPECT_EQ(notice.y, 22);
    EXPECT_EQ(notice.size, 12);
    EXPECT_EQ(result.width, 119);
    EXPECT_EQ(result.height, 22 + 10);
    EXPECT_EQ(result.thecf, "");
    EXPECT_FALSE(result.incomplete);
}

// Terms are drawn from their text: no 32-bit conversion stands between the
// number core and the picture.
TEST(StaircaseTest, TermsAndWholePartAreDrawnAsWritten) {
    struct Case {
        const char* cf;
        const char* drawn;
    };
    const Case cases[] = {
        {"[0; 9999999999]", "9999999999"},  // 0.<0000000001>
        {"[0; 2147483648]", "2147483648"},  // [0; 2147483647, 1]
        {"[3000000000; 2]", "3000000000"},  // 3000000000.5
        {"[0; 1, 123456789012345678901234567890]", "123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        FixedMetrics metrics;
        RecordingSurface r(metrics);
        DrawStaircase(r, c.cf, "1", "2", kDefault);
        bool found = false;
        for (const DrawOp& op : r.Ops()) found = found || op.text == c.drawn;
        EXPECT_TRUE(found) << c.cf;
    }
}

// A continued fraction cut after 49 terms ends with its mark "...", never
// with a term 0, and with the default font the staircase fits.
TEST(StaircaseTest, TheMarkOfACutContinuedFractionEndsTheStaircase) {
    FixedMetrics metrics;
    RecordingSurface r(metrics);
    const std::string cf = "[0; " + Terms(49, "2") + ", ...]";
    const StaircaseResult result = DrawStaircase(r, cf, "1", "2", kDefault);
    EXPECT_FALSE(result.incomplete);
    std::vector<const DrawOp*> texts;
    for (const DrawOp& op : r.Ops())
        if (op.kind == DrawOp::Kind::Text) texts.push_back(&op);
    ASSERT_GE(texts.size(), 2u);
    const DrawOp& last = *texts[texts.size() - 2];  // the caption comes after it
    EXPECT_EQ(last.text, "...");
    EXPECT_EQ(last.y, 22 + 50 * 14);
    for (const DrawOp* op : texts) {
        if (op->y > 22) {  // only the whole part is 0
            EXPECT_NE(op->text, "0") << "at " << op->y;
        }
    }
}

// 18 points: rows 23 apart pass y 980 before the last row; the staircase is
// cut after the row that gets there, its next term ends it with two marks.
TEST(StaircaseTest, AStaircaseThatWouldPassTheHeightLimitIsCut) {
    FixedMetrics metrics;
    RecordingSurface r(metrics);
    std::string terms;
    for (int i = 1; i <= 49; ++i) terms += (i > 1 ? ", " : "") + std::to_string(i);
    const StaircaseResult result = DrawStaircase(r, "[0; " + terms + ", ...]", "1", "2", {"Geneva", 18});
    EXPECT_TRUE(result.incomplete);
    // x 10, baseline 22; the cut falls after row 41 (the next baseline, 988, plus 20 passes 1000).
    std::vector<std::string> tail;
    for (const DrawOp& op : r.Ops())
        if (op.kind == DrawOp::Kind::Text && op.y > 960) tail.push_back(op.text + " @" + std::to_string(op.y));
    const std::vector<std::string> expected = {"41 @965", "+  @965", "1 @965", "42 @988", ". . . @985", ". . . . . . @999"};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(result.height, 988 + 50);
}

// Measured in the real fonts, the picture is as wide as everything drawn on
// it, also where the reckoned width would fall short.
TEST(StaircaseTest, ThePictureHoldsEveryText) {
    RealMetrics real;
    const std::string sixtyOnes = "[0; " + Terms(49, "1") + ", ...]";
    struct Case {
        std::string cf, n, d;
        PictureFont font;
    };
    const std::vector<Case> cases = {
        {"[3; 7, 16]", "16", "113", kDefault},
        {"[0; 2, 3]", "3", "7", {"DejaVu Sans", 18}},
        {sixtyOnes, "7778742049", "12586269025", kDefault},  // each row 20-odd pixels right of the last
        {"[0; 1, 1, 1, 1, 1, 3000000, 3000000, 3000000]", "123456789012345678901234567", "223456789012345678901234567",
         kDefault},
        {"[0; " + Terms(49, "2147483647") + ", ...]", "1", "2", {"DejaVu Sans", 18}},
    };
    for (const Case& c : cases) {
        RecordingSurface r(real.surface());
        const StaircaseResult result = DrawStaircase(r, c.cf, c.n, c.d, c.font);
        EXPECT_GE(result.width, r.Right()) << c.cf;
        EXPECT_LE(result.width, kMaxPictureWidth);
        EXPECT_GE(result.height, r.Bottom()) << c.cf;
    }
    RecordingSurface ones(real.surface());
    EXPECT_GT(DrawStaircase(ones, sixtyOnes, "1", "2", kDefault).width, 1000);
}

TEST(StaircaseTest, ReadingTheContinuedFractionText) {
    struct Case {
        const char* cf;
        const char* whole;
        std::vector<std::string> terms;
        bool cut;
        const char* thecf;
    };
    const Case cases[] = {
        {"[3; 7, 16]", "3", {"7", "16"}, false, " 7, 16"},
        {"[5]", "5", {}, false, ""},
        {"[0; 2, ...]", "0", {"2", "..."}, true, " 2, ..."},
        {"[ 12 ;  3 ,5 ]", "12", {"3", "5"}, false, "  3 ,5 "},
    };
    for (const Case& c : cases) {
        const CfText t = ReadCfText(c.cf);
        EXPECT_EQ(t.wholePart, c.whole) << c.cf;
        EXPECT_EQ(t.terms, c.terms) << c.cf;
        EXPECT_EQ(t.cut, c.cut) << c.cf;
        EXPECT_EQ(t.thecf, c.thecf) << c.cf;
    }
}
