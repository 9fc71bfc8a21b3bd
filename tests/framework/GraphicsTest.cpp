/*
 * Tests for the toolkit's off-screen pictures. Each test draws into an fw::Picture through its
 * Graphics or its shape list, then reads the pixels back through the picture's QImage to check
 * colours, text placement, font metrics, shape blending, loading from files and copying pixels.
 * The helpers At and InkedRows do the reading, and the FrameworkTest fixture supplies the
 * application each picture needs.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <QImage>

#include "FrameworkFixture.h"

using GraphicsTest = FrameworkTest;

namespace {
// QColor built from a QRgb is always opaque, so comparing it with a named colour like Qt::white
// works however the image stores alpha.
QColor At(const fw::Picture& p, int x, int y) { return QColor(p.Image().pixel(x, y)); }

// Rows of the picture that hold any dark pixel.
std::pair<int, int> InkedRows(const fw::Picture& p) {
    // Both stay -1 when no pixel is darker than mid-grey (qGray below 128), so a blank picture
    // gives {-1, -1}.
    int top = -1, bottom = -1;
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            if (qGray(p.Image().pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                // Only whether the row has ink matters, so the scan moves to the next row at the
                // first dark pixel.
                break;
            }
        }
    }
    return {top, bottom};
}
}  // namespace

TEST_F(GraphicsTest, NewPictureIsWhiteAndTakesRectanglesAndLines) {
    auto pic = fw::Picture::New(50, 40);
    EXPECT_EQ(pic->Width(), 50);
    EXPECT_EQ(pic->Height(), 40);
    EXPECT_EQ(At(*pic, 0, 0), QColor(Qt::white));
    fw::Graphics& g = pic->Graphics();
    g.SetForeColor(fw::Color(255, 150, 150));
    g.FillRect(10, 10, 5, 5);
    EXPECT_EQ(At(*pic, 12, 12), QColor(255, 150, 150));
    // The last two arguments are width and height: FillRect(10, 10, 5, 5) covers x and y 10 to 14,
    // so pixel (15, 15) is left white.
    EXPECT_EQ(At(*pic, 15, 15), QColor(Qt::white));
    g.SetForeColor(fw::Color::Black());
    g.DrawLine(0, 30, 49, 30);
    EXPECT_EQ(At(*pic, 25, 30), QColor(Qt::black));
    g.ClearRect(0, 0, 50, 40);
    EXPECT_EQ(At(*pic, 12, 12), QColor(Qt::white));
    EXPECT_EQ(At(*pic, 25, 30), QColor(Qt::white));
}

TEST_F(GraphicsTest, TextStandsOnItsBaseline) {
    auto pic = fw::Picture::New(200, 60);
    fw::Graphics& g = pic->Graphics();
    g.SetTextFont("Geneva");
    g.SetTextSize(20);
    // The y of 40 is the baseline, so inked rows must end at or just above row 40.
    g.DrawString("HHH", 5, 40);
    const auto [top, bottom] = InkedRows(*pic);
    EXPECT_GT(top, 15);
    EXPECT_LE(bottom, 40);  // capitals end at the baseline
    EXPECT_GE(bottom, 37);
}

TEST_F(GraphicsTest, MetricsFollowTheFont) {
    auto pic = fw::Picture::New(10, 10);
    fw::Graphics& g = pic->Graphics();
    g.SetTextFont("Geneva");
    g.SetTextSize(9);
    const double small = g.StringWidth("+ ");
    const int smallLine = g.TextHeight();
    g.SetTextSize(18);
    EXPECT_GT(g.StringWidth("+ "), small);
    EXPECT_GT(g.TextHeight(), smallLine);
    EXPECT_GT(g.StringWidth("1234"), g.StringWidth("12"));
    // Wrapped at a narrow width, a text takes more lines.
    EXPECT_EQ(g.StringHeight("S", 1000), g.TextHeight());
    // A carriage return starts a new line, so two lines measure taller than one.
    EXPECT_GT(g.StringHeight("S\rS", 1000), g.TextHeight());
    EXPECT_GT(g.StringHeight("several words in a row", 30), g.StringHeight("several words in a row", 1000));
    EXPECT_GE(g.StringHeight("S", 1000), g.TextAscent());
}

TEST_F(GraphicsTest, DrawingOnePictureIntoAnother) {
    auto source = fw::Picture::New(10, 10);
    source->Graphics().SetForeColor(fw::Color(0, 0, 255));
    source->Graphics().FillRect(0, 0, 10, 10);
    auto target = fw::Picture::New(30, 30);
    target->Graphics().DrawPicture(*source, 20, 20);
    EXPECT_EQ(At(*target, 25, 25), QColor(0, 0, 255));
    EXPECT_EQ(At(*target, 15, 15), QColor(Qt::white));
    // Part of a picture, unscaled.
    auto part = fw::Picture::New(30, 30);
    // Copies the 10×10 area at (20, 20) of target, which is the blue square, to (0, 0) of part, so
    // part is blue at (5, 5) and white at (15, 15).
    part->Graphics().DrawPicture(*target, 0, 0, 10, 10, 20, 20, 10, 10);
    EXPECT_EQ(At(*part, 5, 5), QColor(0, 0, 255));
    EXPECT_EQ(At(*part, 15, 15), QColor(Qt::white));
}

TEST_F(GraphicsTest, TranslucentRectangleShapesInAGroupOverThePaper) {
    auto paper = fw::Picture::New(100, 60);
    // A depth of 0 gives a picture with no pixel image, holding only shapes.
    auto overlay = fw::Picture::New(100, 60, 0);  // shapes only
    EXPECT_TRUE(overlay->Image().isNull());
    auto box = std::make_shared<fw::RectShape>();
    box->FillColor = fw::Color(255, 0, 0);
    box->Fill = 60;
    box->BorderWidth = 0;
    box->Width = 13;
    box->Height = 20;
    // X and Y are the centre: X of 32.5 with a width of 13 spans x 26 to 39, which takes in (32,
    // 30) and leaves (60, 30) outside.
    box->X = 13 * 2 + 6.5;  // placed by its centre
    box->Y = 30;
    overlay->Objects().Append(box);
    overlay->Objects().Append(box);  // at most once
    EXPECT_EQ(overlay->Objects().Count(), 1u);

    auto screen = fw::Picture::New(100, 60);
    screen->Graphics().DrawPicture(*paper, 0, 0);
    screen->Graphics().DrawPicture(*overlay, 0, 0);
    const QColor mixed = At(*screen, 32, 30);
    EXPECT_EQ(mixed.red(), 255);
    // A Fill of 60 blends 60% red over white, so green is 255 × 0.4 = 102.
    EXPECT_NEAR(mixed.green(), 102, 2);  // 40% of the white paper shows through
    EXPECT_EQ(At(*screen, 60, 30), QColor(Qt::white));

    overlay->Objects().Remove(*box);
    overlay->Objects().Remove(*box);  // one that is not there is passed over
    EXPECT_EQ(overlay->Objects().Count(), 0u);
}

TEST_F(GraphicsTest, StringShapeIsCentredOnItsAnchor) {
    auto pic = fw::Picture::New(100, 40);
    fw::StringShape t;
    t.Text = "8";
    t.TextSize = 16;
    t.FillColor = fw::Color::Black();
    pic->Graphics().DrawObject(t, 50, 30);
    // Both start out of range, so a picture with no ink leaves right below left and the ASSERT
    // stops the test.
    int left = 100, right = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(pic->Image().pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 50, 2);
}

TEST_F(GraphicsTest, PicturesFromFiles) {
    // The process id makes the directory name unique, so concurrent test runs do not share files.
    const auto dir = std::filesystem::temp_directory_path() / ("rc-graphics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(QString::fromStdString((dir / "green.png").string())));
    std::ofstream(dir / "broken.jpg") << "not a picture";

    auto pic = fw::Picture::Open(dir / "green.png");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width(), 4);
    EXPECT_EQ(At(*pic, 1, 1), QColor(Qt::green));
    EXPECT_EQ(fw::Picture::Open(dir / "missing.png"), nullptr);
    EXPECT_EQ(fw::Picture::Open(dir / "broken.jpg"), nullptr);
    // A directory path, not a file, must also yield nullptr.
    EXPECT_EQ(fw::Picture::Open(dir), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(GraphicsTest, APictureThatCannotBeMadeIsEmptyAndHarmless) {
    // A zero or negative size gives an empty picture: drawing on it does nothing and Render
    // returns a null image.
    auto pic = fw::Picture::New(0, -5);
    pic->Graphics().DrawString("x", 1, 1);
    pic->Graphics().FillRect(0, 0, 10, 10);
    EXPECT_TRUE(pic->Render().isNull());
}

TEST_F(GraphicsTest, PixelsAreCopiedIntoThePicturesOwnMemory) {
    auto ruled = fw::Picture::New(40, 30);
    ruled->Graphics().SetForeColor(fw::Color(200, 255, 255));
    ruled->Graphics().FillRect(5, 0, 10, 30);
    auto paper = fw::Picture::New(40, 30);
    paper->Graphics().DrawLine(0, 20, 39, 20);
    auto box = std::make_shared<fw::RectShape>();
    paper->Objects().Append(box);
    // The buffer address is taken before the copy, to show that CopyPixelsFrom writes into the
    // existing memory instead of allocating new memory.
    const uchar* memory = paper->Image().constBits();
    ASSERT_TRUE(paper->CopyPixelsFrom(*ruled));
    EXPECT_EQ(paper->Image(), ruled->Image());
    EXPECT_EQ(paper->Image().constBits(), memory) << "no new memory";
    EXPECT_EQ(paper->Objects().Count(), 1u) << "the shapes stay";
    // Drawing on the copy leaves the source as it was.
    paper->Graphics().DrawLine(0, 20, 39, 20);
    EXPECT_EQ(At(*ruled, 20, 20), QColor(Qt::white));
    EXPECT_EQ(At(*paper, 20, 20), QColor(Qt::black));
    // Other sizes, or no pixels: nothing changes.
    EXPECT_FALSE(paper->CopyPixelsFrom(*fw::Picture::New(40, 31)));
    // A source with no pixel image is refused as well.
    EXPECT_FALSE(paper->CopyPixelsFrom(*fw::Picture::New(40, 30, 0)));
    EXPECT_EQ(At(*paper, 20, 20), QColor(Qt::black));
}

TEST_F(GraphicsTest, TextsDrawnWithTheirShapingKeptAndDrawnTogetherLookTheSame) {
    // Digits, signs and a word in several inks, sizes and weights, at whole
    // and half pixels, on a striped ground: one by one with DrawObject, and
    // again with their shaping kept, all through one painter.
    struct Ink {
        fw::Color color;
        double fill;
        double size;
        bool bold;
    };
    // The red ink is drawn at 70% fill and bold, to test blending and weight; the last ink tests a
    // smaller size.
    const std::vector<Ink> inks = {{fw::Color::Black(), 100, 16, false}, {fw::Color::Hex(0x0000FF), 100, 16, false},
                                   {fw::Color::Hex(0xFF0000), 70, 16, true}, {fw::Color::Black(), 100, 11, false}};
    const std::vector<std::string> texts = {"0", "7", "-", ".", "X", "Partial results, paper full.", "é"};
    auto draw = [&](fw::Picture& pic, bool kept) {
        fw::Graphics& g = pic.Graphics();
        g.SetForeColor(fw::Color(200, 255, 255));
        // The stripe from x 0 to 12 lies under the first glyphs, so blending over a non-white
        // ground is compared too.
        g.FillRect(0, 0, 13, 200);
        fw::StringShape s;
        double y = 20;
        for (const Ink& ink : inks) {
            s.FillColor = ink.color;
            s.Fill = ink.fill;
            s.TextSize = ink.size;
            s.Bold = ink.bold;
            double x = 6;
            for (const std::string& text : texts) {
                s.Text = text;
                if (kept)
                    g.DrawStringShape(s, x, y);
                else
                    g.DrawObject(s, x, y);
                // Short texts step 13.5, so their x runs 6, 19.5, 33, 46.5, 60, alternating whole
                // and half pixels. The long sentence gets 230 so that the next text does not
                // overlap it.
                x += text.size() > 2 ? 230 : 13.5;
            }
            // A rule below each row of text checks that plain drawing between texts keeps its
            // order with them.
            g.DrawLine(0, y + 2, 300, y + 2);
            y += 40;
        }
    };
    auto oneByOne = fw::Picture::New(400, 200);
    // The one-by-one drawing through DrawObject is the reference image that the other three
    // pictures must match exactly.
    draw(*oneByOne, false);
    auto kept = fw::Picture::New(400, 200);
    draw(*kept, true);
    EXPECT_EQ(kept->Image(), oneByOne->Image());
    auto together = fw::Picture::New(400, 200);
    // DrawTogether runs the whole drawing inside one call, and the result must match the reference
    // pixel for pixel.
    together->Graphics().DrawTogether([&] { draw(*together, true); });
    EXPECT_EQ(together->Image(), oneByOne->Image());
    // A second time the kept shaping is used.
    auto again = fw::Picture::New(400, 200);
    again->Graphics().DrawTogether([&] { draw(*again, true); });
    EXPECT_EQ(again->Image(), oneByOne->Image());
}
