// Draws resources/NumberProperties.png, the backdrop of the number-sets
// window: the two titles, the column headings and the set names, each inside
// the rectangle that a click on it explains, and faint stripes along the
// rows of cells. The program only reads the picture; this is run by hand
// whenever the drawing changes:
//
//   g++ -std=c++20 -fPIC scripts/number_properties_backdrop.cpp -o /tmp/number_properties_backdrop
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/number_properties_backdrop resources/NumberProperties.png
//
// It needs the DejaVu fonts (Debian's fonts-dejavu-core).
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdio>

namespace {

const QColor kPaper(0xf6, 0xf4, 0xee);
const QColor kStripe(0xec, 0xe9, 0xe1);
const QColor kInk(0x1b, 0x2b, 0x44);
const QColor kHeadingFill(0xdd, 0xe7, 0xf3);
const QColor kHeadingEdge(0x9c, 0xb3, 0xd2);
const QColor kSetFill(0xe2, 0xee, 0xdd);
const QColor kSetEdge(0xa4, 0xc2, 0x9c);
const QColor kTitleFill(0xc9, 0xd6, 0xe8);

// The pixels a click explains, from the window's strict bounds: low < x < high.
QRect Inside(int xLow, int xHigh, int yLow, int yHigh) {
    return QRect(QPoint(xLow + 1, yLow + 1), QPoint(xHigh - 1, yHigh - 1));
}

QFont Bold(const char* family, int px, qreal spacingPercent = 100) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(px);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, spacingPercent);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// A box drawn on exactly the pixels of the area, edge included.
void Box(QPainter& p, const QRect& area, const QColor& fill, const QColor& edge) {
    p.fillRect(area, fill);
    p.setPen(edge);
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

// Lines centred in the area, turned a quarter to the left when upright
// (read from the bottom up). Fails loudly when they do not fit.
void Lines(QPainter& p, const QRect& area, const QStringList& lines, const QFont& font, bool upright = false) {
    const QFontMetricsF m(font);
    const qreal lineHeight = m.height();
    const qreal across = upright ? area.width() : area.height();
    const qreal along = upright ? area.height() : area.width();
    const qreal block = lineHeight * lines.size();
    for (const QString& line : lines) {
        if (m.horizontalAdvance(line) > along - 2 || block > across - 2) {
            std::fprintf(stderr, "\"%s\" does not fit its area\n", qPrintable(line));
            std::exit(1);
        }
    }
    p.save();
    p.setFont(font);
    p.setPen(kInk);
    p.translate(area.x() + area.width() / 2.0, area.y() + area.height() / 2.0);
    if (upright) p.rotate(-90);
    qreal y = -block / 2 + m.ascent();
    for (const QString& line : lines) {
        p.drawText(QPointF(-m.horizontalAdvance(line) / 2, y), line);
        y += lineHeight;
    }
    p.restore();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    QImage image(520, 414, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Rows of cells: a stripe from each set's name across its row.
    struct Row {
        int yLow, yHigh;
        QStringList name;
    };
    const Row rows[] = {
        {90, 125, {"INTEGERS"}},
        {132, 164, {"RATIONALS"}},
        {170, 198, {"ALGEBRAICS"}},
        {205, 234, {"TRANSCEN-", "DENTALS"}},
    };
    for (const Row& r : rows) p.fillRect(Inside(104, 520, r.yLow, r.yHigh), kStripe);
    for (const Row& r : rows) {
        const QRect area = Inside(47, 105, r.yLow, r.yHigh);
        Box(p, area, kSetFill, kSetEdge);
        Lines(p, area, r.name, Bold("DejaVu Sans Condensed", 9, 96));
    }

    // Column headings, read upwards: the narrow columns leave no room across.
    struct Column {
        int xLow, xHigh;
        QStringList name;
    };
    const Column columns[] = {
        {115, 155, {"BOUNDS"}},
        {165, 203, {"DENSITY"}},
        {215, 257, {"IDENTITY"}},
        {270, 340, {"MEASURE"}},
        {357, 415, {"DECIMAL", "DIGITS"}},
        {425, 471, {"CONTINUED", "FRACTION"}},
        {478, 515, {"COUNT-", "ABILITY"}},
    };
    for (const Column& c : columns) {
        const QRect area = Inside(c.xLow, c.xHigh, 25, 85);
        Box(p, area, kHeadingFill, kHeadingEdge);
        Lines(p, area, c.name, Bold("DejaVu Sans Condensed", 9), /*upright=*/true);
    }

    // The titles of the rows and of the columns.
    const QRect sets = Inside(1, 27, 95, 195);
    Box(p, sets, kTitleFill, kHeadingEdge);
    Lines(p, sets, {"NUMBER SETS"}, Bold("DejaVu Sans", 11), /*upright=*/true);
    const QRect properties = Inside(213, 378, 0, 20);
    Box(p, properties, kTitleFill, kHeadingEdge);
    Lines(p, properties, {"INFINITE PROPERTIES"}, Bold("DejaVu Sans", 11));

    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
