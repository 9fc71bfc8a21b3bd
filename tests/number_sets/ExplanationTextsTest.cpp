/*
 * Checks that every explanation text the window reads is non-empty UTF-8, uses line feeds only,
 * has no trailing whitespace, and fits the TAvexaChat pane without scrolling. It also checks the
 * backdrop picture: every dark pixel must fall inside one of the press areas in kAreas, and each
 * area must hold more than 40 of them.
 */
#include <QImage>
#include <QString>

#include "NumberSetsFixture.h"

namespace {

// The 42 explanation files the window reads.
std::vector<std::string> ExplanationFiles() {
    std::vector<std::string> files = {"TFgeneralINFO.txt", "TFnumbersetsheader.txt",
                                      "TFinfinitePropertiesHeader.txt"};
    // The list comes to 3 + 7 + 4 + 7 × 4 = 42 names, which is the count the first test asserts;
    // the per-cell names pair a column from 1 to 7 with a row from 0 to 3, as in "TF3,2.txt".
    for (int c = 1; c <= 7; ++c) files.push_back("TFCol" + std::to_string(c) + ".txt");
    for (int r = 1; r <= 4; ++r) files.push_back("TFRow" + std::to_string(r) + ".txt");
    for (int c = 1; c <= 7; ++c)
        for (int r = 0; r <= 3; ++r) files.push_back("TF" + std::to_string(c) + "," + std::to_string(r) + ".txt");
    return files;
}

bool ValidUtf8(const std::string& bytes) {
    const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // QString::fromUtf8 replaces bad sequences with U+FFFD, so a replacement character, or bytes
    // that differ after re-encoding, mark the input as invalid; a file that itself contains U+FFFD
    // also fails.
    return !decoded.contains(QChar::ReplacementCharacter) && decoded.toUtf8().toStdString() == bytes;
}

// A press area of the window, strict bounds.
struct Area {
    const char* name;
    int xLow, xHigh, yLow, yHigh;
    // The bounds are exclusive on every side, so INTEGERS holds x from 48 to 104; a pixel at x =
    // 47 lies outside it.
    bool Holds(int x, int y) const { return xLow < x && x < xHigh && yLow < y && y < yHigh; }
};

const Area kAreas[] = {
    {"INTEGERS", 47, 105, 90, 125},
    {"RATIONALS", 47, 105, 132, 164},
    {"ALGEBRAICS", 47, 105, 170, 198},
    {"TRANSCENDENTALS", 47, 105, 205, 234},
    {"BOUNDS", 115, 155, 25, 85},
    {"DENSITY", 165, 203, 25, 85},
    {"IDENTITY", 215, 257, 25, 85},
    {"MEASURE", 270, 340, 25, 85},
    {"DECIMAL DIGITS", 357, 415, 25, 85},
    {"CONTINUED FRACTION", 425, 471, 25, 85},
    {"COUNTABILITY", 478, 515, 25, 85},
    {"NUMBER SETS", 1, 27, 95, 195},
    {"INFINITE PROPERTIES", 213, 378, 0, 20},
};

// Lettering, as opposed to the paper and the light boxes and stripes.
bool Ink(QRgb p) { return qGray(p) < 110; }

}  // namespace

TEST_F(NumberSetsTest, EveryExplanationIsPlainUtf8AndShowsWholeInThePane) {
    class Winfinity& w = open();
    const std::vector<std::string> files = ExplanationFiles();
    ASSERT_EQ(files.size(), 42u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string text = resource(file);
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(ValidUtf8(text));
        EXPECT_EQ(text.find('\r'), std::string::npos);  // paragraphs end in line feeds
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(text.back())));
        w.TAvexaChat().SetText(text);
        EXPECT_TRUE(fw::test::TextFitsWithoutScrolling(w.TAvexaChat()));
    }
}

TEST_F(NumberSetsTest, TheBackdropLettersEachLabelInsideTheAreaAPressOnItExplains) {
    const fw::PicturePtr backdrop = NumberProperties();
    ASSERT_NE(backdrop, nullptr);
    const QImage image = backdrop->Render();
    ASSERT_EQ(image.size(), QSize(520, 414));
    std::vector<int> inkPerArea(std::size(kAreas), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels with qGray of 110 or more count as background and are skipped, so only
            // lettering has to fall inside an area.
            if (!Ink(image.pixel(x, y))) continue;
            bool placed = false;
            for (size_t a = 0; a < std::size(kAreas); ++a) {
                if (kAreas[a].Holds(x, y)) {
                    ++inkPerArea[a];
                    placed = true;
                }
            }
            EXPECT_TRUE(placed) << "lettering outside every label's area at " << x << ", " << y;
            // Stops at the first misplaced pixel so one stray mark does not produce thousands of
            // failures; the per-area counts below are then not checked.
            if (!placed) return;
        }
    }
    // More than 40 dark pixels per area is taken as evidence that a label is printed there, not
    // just a speck.
    for (size_t a = 0; a < std::size(kAreas); ++a) EXPECT_GT(inkPerArea[a], 40) << kAreas[a].name << " has no label";
}
