#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <QImage>

#include "FrameworkFixture.h"

using GraphicsTest = FrameworkTest;

namespace {
QColor At(const fw::Picture& p, int x, int y) { return QColor(p.Image().pixel(x, y)); }

// Rows of the picture that hold any dark pixel.
std::pair<int, int> InkedRows(const fw::Picture& p) {
    int top = -1, bottom = -1;
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            if (qGray(p.Image().pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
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
    part->Graphics().DrawPicture(*target, 0, 0, 10, 10, 20, 20, 10, 10);
    EXPECT_EQ(At(*part, 5, 5), QColor(0, 0, 255));
    EXPECT_EQ(At(*part, 15, 15), QColor(Qt::white));
}

TEST_F(GraphicsTest, TranslucentRectangleShapesInAGroupOverThePaper) {
    auto paper = fw::Picture::New(100, 60);
    auto overlay = fw::Picture::New(100, 60, 0);  // shapes only
    EXPECT_TRUE(overlay->Image().isNull());
    auto box = std::make_shared<fw::RectShape>();
    box->FillColor = fw::Color(255, 0, 0);
    box->Fill = 60;
    box->BorderWidth = 0;
    box->Width = 13;
    box->Height = 20;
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
    EXPECT_EQ(fw::Picture::Open(dir), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(GraphicsTest, APictureThatCannotBeMadeIsEmptyAndHarmless) {
    auto pic = fw::Picture::New(0, -5);
    pic->Graphics().DrawString("x", 1, 1);
    pic->Graphics().FillRect(0, 0, 10, 10);
    EXPECT_TRUE(pic->Render().isNull());
}
