/*
 * Turns the program's drawing calls into toolkit painting. ResolveFont maps a font name, size and
 * style to a QFont; shapes draw themselves through a QPainter shifted by dx and dy; a Picture
 * holds a premultiplied ARGB image with a group of shapes drawn above it. Graphics is a drawing
 * surface over either a picture's image or a painter handed in by the caller. Its drawing calls go
 * through Paint, which sets font, pen and brush from the surface's state between save and restore,
 * and then through OnPainter, which picks the painter: the one DrawTogether opened, a new one on
 * the picture's image for that call alone, or the caller's.
 */
#include "Graphics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

#include "Control.h"
#include "PictureMemory.h"
#include "QtText.h"

namespace fw {

using detail::Q;
using detail::QC;

namespace {

// The percent is clamped to 0..100 and scales the colour's own alpha: alpha 0.5 at 50 gives 0.25,
// and 150 acts as 100.
QColor WithOpacity(Color c, double percent) {
    QColor q = QC(c);
    const double p = std::clamp(percent, 0.0, 100.0) / 100.0;
    q.setAlphaF(static_cast<float>(q.alphaF() * p));
    return q;
}

// Each family is asked of the font database once; the answer is kept for the rest of the run.
bool FamilyInstalled(const QString& family) {
    static std::map<QString, bool> known;
    auto it = known.find(family);
    if (it != known.end()) return it->second;
    const bool has = QFontDatabase::hasFamily(family);
    known.emplace(family, has);
    return has;
}

}  // namespace

// Starts from the application font, so an empty name or "System" keeps its family. "Geneva" and
// any family that is not installed become a generic sans serif, with the matching style hint. The
// size is in pixels, rounded, and at least 1 (0.4 gives 1); a size of zero or less keeps the
// application font's size.
QFont ResolveFont(const std::string& name, double size, bool bold, bool italic, bool underline) {
    QFont f = QGuiApplication::font();
    if (!name.empty() && name != "System") {
        const QString family = Q(name);
        if (name != "Geneva" && FamilyInstalled(family)) {
            f.setFamily(family);
        } else {
            f.setFamily(QStringLiteral("Sans Serif"));
            f.setStyleHint(QFont::SansSerif);
        }
    }
    if (size > 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// ---- shapes -------------------------------------------------------------------

void RectShape::Draw(QPainter& p, double dx, double dy) const {
    // The rectangle is centred on X, Y: X 10 with Width 4 and dx 0 puts its left edge at 8. Fill
    // and Border are opacity percents, and zero skips that part; the antialiasing change is undone
    // by restore.
    const QRectF r(X + dx - Width / 2, Y + dy - Height / 2, Width, Height);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (Fill > 0) p.fillRect(r, WithOpacity(FillColor, Fill));
    if (BorderWidth > 0 && Border > 0) {
        QPen pen(WithOpacity(BorderColor, Border));
        pen.setWidthF(BorderWidth);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    p.restore();
}

void StringShape::Draw(QPainter& p, double dx, double dy) const {
    // An empty text draws nothing. X is the text's left, centre or right end, and Y is its
    // baseline: a text 40 wide with Center starts 20 left of X + dx.
    if (Text.empty()) return;
    const QFont font = ResolveFont(TextFont, TextSize, Bold, Italic);
    const QString text = detail::ToDisplay(Text);
    const double w = QFontMetricsF(font).horizontalAdvance(text);
    double x = X + dx;
    if (HorizontalAlignment == Alignment::Center) x -= w / 2;
    if (HorizontalAlignment == Alignment::Right) x -= w;
    p.save();
    p.setFont(font);
    p.setPen(WithOpacity(FillColor, Fill));
    p.drawText(QPointF(x, Y + dy), text);
    p.restore();
}

void Group2D::Append(Object2DPtr shape) {
    // A null pointer, or an object the group already holds (same address), is not added, so each
    // object appears at most once.
    if (!shape || Contains(*shape)) return;
    items_.push_back(std::move(shape));
}

// Removes by address, not by equality; an object that is not held leaves the group as it was.
void Group2D::Remove(const Object2D& shape) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const Object2DPtr& o) { return o.get() == &shape; }),
                 items_.end());
}

void Group2D::RemoveAll() { items_.clear(); }

bool Group2D::Contains(const Object2D& shape) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Object2DPtr& o) { return o.get() == &shape; });
}

void Group2D::Draw(QPainter& p, double dx, double dy) const {
    // Children draw in the order they were appended, later ones on top, each shifted by the
    // group's X, Y; nested groups add their offsets.
    for (const auto& o : items_) o->Draw(p, dx + X, dy + Y);
}

// ---- pictures -----------------------------------------------------------------

Picture::Picture(int width, int height, int depth)
    : width_(std::max(0, width)), height_(std::max(0, height)), depth_(depth) {
    // Negative sizes become 0. Depth 0 or an empty size leaves no image, only the shapes;
    // otherwise the image starts white and its memory object is kept with it.
    if (depth_ != 0 && width_ > 0 && height_ > 0) {
        WhiteImage white = NewWhiteImage(width_, height_);
        image_ = std::move(white.image);
        memory_ = std::move(white.memory);
    }
}

// Any other format is converted, so every picture with an image shares one format; CopyPixelsFrom
// needs the formats to match.
Picture::Picture(QImage image) : width_(image.width()), height_(image.height()), depth_(32), image_(std::move(image)) {
    if (image_.format() != QImage::Format_ARGB32_Premultiplied && !image_.isNull())
        image_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Picture::~Picture() = default;

uint64_t PixelBytesOfEach(std::initializer_list<const Picture*> pictures) {
    uint64_t bytes = 0;
    // A picture listed twice counts once, since each entry is checked against the ones before it:
    // {a, b, a, null} gives a's bytes plus b's.
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (*it && std::find(pictures.begin(), it, *it) == it) bytes += (*it)->PixelBytes();
    return bytes;
}

PicturePtr Picture::New(int width, int height, int depth) { return std::make_shared<Picture>(width, height, depth); }

PicturePtr Picture::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // A path that is not a regular file, or that cannot be checked or read as an image, gives
    // null.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    QImage img(QString::fromStdString(file.string()));
    if (img.isNull()) return nullptr;
    return std::make_shared<Picture>(std::move(img));
}

bool Picture::CopyPixelsFrom(const Picture& source) {
    // Copying a picture into itself succeeds with nothing to do. Otherwise both need an image of
    // the same size and format, or false is returned and nothing changes.
    if (&source == this) return true;
    if (image_.isNull() || source.image_.isNull() || image_.size() != source.image_.size() ||
        image_.format() != source.image_.format())
        return false;
    // bits() keeps this memory unless another image shares it.
    uchar* to = image_.bits();
    // Rows are copied one by one because the two images' line lengths may differ.
    const qsizetype row = std::min(image_.bytesPerLine(), source.image_.bytesPerLine());
    for (int y = 0; y < image_.height(); ++y)
        std::memcpy(to + y * image_.bytesPerLine(), source.image_.constScanLine(y), static_cast<size_t>(row));
    return true;
}

fw::Graphics& Picture::Graphics() {
    // Made on first use and kept, so the surface's font, colour and pen persist between calls.
    if (!graphics_) graphics_ = std::make_unique<fw::Graphics>(*this);
    return *graphics_;
}

void Picture::DrawOnto(QPainter& painter, double x, double y) const {
    if (!image_.isNull()) painter.drawImage(QPointF(x, y), image_);
    // The image goes first, then the shapes at the same offset on top of it.
    objects_.Draw(painter, x, y);
}

// Draws the shapes into a copy, leaving the picture's image untouched. With no image, the copy is
// a transparent image of the picture's size; with no image and an empty size, the result is a null
// image.
QImage Picture::Render() const {
    QImage out;
    if (!image_.isNull()) {
        out = image_.copy();
    } else if (width_ > 0 && height_ > 0) {
        out = QImage(width_, height_, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
    }
    if (!out.isNull() && objects_.Count() > 0) {
        QPainter p(&out);
        objects_.Draw(p, 0, 0);
    }
    return out;
}

// ---- drawing surface ----------------------------------------------------------

Graphics::Graphics(Picture& picture) : picture_(&picture), width_(picture.Width()), height_(picture.Height()) {}

Graphics::Graphics(QPainter& painter, int width, int height) : painter_(&painter), width_(width), height_(height) {}

Graphics::~Graphics() = default;

// Resolved again on each call, so a change to the surface's font state takes effect at the next
// drawing.
QFont Graphics::CurrentFont() const { return ResolveFont(font_, size_, bold_, italic_, underline_); }

template <class F>
void Graphics::Paint(F&& draw) {
    auto setup = [&](QPainter& p) {
        p.setFont(CurrentFont());
        QPen pen(QC(color_));
        // The pen is as wide as the larger of the two pen sizes and at least 1: sizes 0 and 3 give
        // 3. With no brush, outlines stay unfilled.
        pen.setWidth(std::max(1, std::max(penWidth_, penHeight_)));
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    };
    OnPainter([&](QPainter& p) {
        // save and restore keep these settings from leaking into a shared painter, such as
        // DrawTogether's or the caller's.
        p.save();
        setup(p);
        draw(p);
        p.restore();
    });
}

template <class F>
void Graphics::OnPainter(F&& draw) {
    if (picture_ && together_) {
        draw(*together_);
    } else if (picture_) {
        // A picture without an image draws nothing here. Its painter ends when this call returns,
        // which finishes the drawing on the image.
        if (picture_->Image().isNull()) return;
        QPainter p(&picture_->Image());
        draw(p);
    } else if (painter_) {
        draw(*painter_);
    }
}

void Graphics::DrawString(const std::string& text, double x, double y, double wrapWidth) {
    const QString t = detail::ToDisplay(text);
    Paint([&](QPainter& p) {
        // With a wrap width, y is the first line's baseline, so the box starts one ascent higher;
        // its huge height never clips. Otherwise each newline starts a line one line height lower:
        // y 20 with height 15 gives baselines 20 and 35.
        if (wrapWidth > 0) {
            const QFontMetricsF fm(p.font());
            p.drawText(QRectF(x, y - fm.ascent(), wrapWidth, 1e6), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
        } else {
            const QFontMetricsF fm(p.font());
            double line = y;
            for (const QString& part : t.split(QChar('\n'))) {
                p.drawText(QPointF(x, line), part);
                line += fm.height();
            }
        }
    });
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    Paint([&](QPainter& p) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); });
}

void Graphics::DrawRect(double x, double y, double w, double h) {
    // With a one-pixel pen, shrinking by 1 makes the outline cover exactly w by h pixels: at 0
    // with w 10, columns 0 to 9.
    Paint([&](QPainter& p) { p.drawRect(QRectF(x, y, w - 1, h - 1)); });
}

void Graphics::FillRect(double x, double y, double w, double h) {
    Paint([&](QPainter& p) { p.fillRect(QRectF(x, y, w, h), QC(color_)); });
}

void Graphics::DrawOval(double x, double y, double w, double h) {
    Paint([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(QRectF(x, y, w, h));
    });
}

void Graphics::FillOval(double x, double y, double w, double h) {
    Paint([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QC(color_));
        p.drawEllipse(QRectF(x, y, w, h));
    });
}

void Graphics::ClearRect(double x, double y, double w, double h) {
    Paint([&](QPainter& p) {
        // Source composition replaces pixels, alpha included. A picture is cleared to white, and a
        // painter's surface to that painter's background colour.
        const QColor bg = picture_ ? QColor(Qt::white) : p.background().color();
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRectF(x, y, w, h), bg);
        p.restore();
    });
}

void Graphics::DrawControl(const Control& control, double x, double y) {
    QWidget* widget = control.Widget();
    if (!widget) return;
    Paint([&](QPainter& p) {
        p.translate(x, y);
        // Only DrawChildren is passed, so the widget's window background is not drawn. A control
        // without a widget draws nothing.
        widget->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    });
}

void Graphics::DrawPicture(const Picture& picture, double x, double y) {
    if (&picture == picture_) return;  // a picture is never drawn into itself
    Paint([&](QPainter& p) { picture.DrawOnto(p, x, y); });
}

void Graphics::DrawPicture(const Picture& picture, double x, double y, double dw, double dh, double sx, double sy,
                           double sw, double sh) {
    if (&picture == picture_) return;
    Paint([&](QPainter& p) {
        // The source rectangle, in the picture's pixels, is stretched to dw by dh. A picture with
        // shapes, or without an image, is rendered flat first.
        const QImage img = picture.Objects().Count() > 0 || picture.Image().isNull() ? picture.Render() : picture.Image();
        if (img.isNull()) return;
        p.drawImage(QRectF(x, y, dw, dh), img, QRectF(sx, sy, sw, sh));
    });
}

void Graphics::DrawObject(const Object2D& shape, double x, double y) {
    Paint([&](QPainter& p) { shape.Draw(p, x, y); });
}

namespace {

// A short text laid out once in a font: its glyph runs, placed from the
// line's top left, its width and its ascent.
struct ShapedText {
    QList<QGlyphRun> runs;
    double width = 0;
    double ascent = 0;
};

// The returned reference lasts only until the next call, which may clear the store. Fonts resolve
// from the desktop font, so a change to it drops every entry.
const ShapedText& Shaped(const StringShape& shape, const QString& text) {
    // Texts are few and short where this pays (digits, signs): when many
    // different ones come, the store starts again rather than grow.
    constexpr size_t kMostKept = 2048;
    using Key = std::tuple<std::string, double, bool, bool, QString>;
    static std::map<Key, ShapedText> kept;
    static QFont desktopFont;
    if (const QFont now = QGuiApplication::font(); !(now == desktopFont)) {
        kept.clear();  // the fonts resolve differently now
        desktopFont = now;
    }
    Key key{shape.TextFont, shape.TextSize, shape.Bold, shape.Italic, text};
    auto it = kept.find(key);
    if (it != kept.end()) return it->second;
    // At 2048 entries the whole store is dropped before the new text is added.
    if (kept.size() >= kMostKept) kept.clear();
    const QFont font = ResolveFont(shape.TextFont, shape.TextSize, shape.Bold, shape.Italic);
    ShapedText shaped;
    QTextLayout layout(text, font);
    layout.beginLayout();
    // One line with no width set never wraps. The glyph runs are placed from the layout's top
    // left, and the ascent comes from that line.
    const QTextLine line = layout.createLine();
    layout.endLayout();
    shaped.runs = layout.glyphRuns();
    shaped.width = QFontMetricsF(font).horizontalAdvance(text);
    shaped.ascent = line.ascent();
    return kept.emplace(std::move(key), std::move(shaped)).first->second;
}

}  // namespace

void Graphics::DrawStringShape(const StringShape& shape, double x, double y) {
    // A single character comes out as DrawObject draws it; a longer text
    // is drawn by DrawObject itself (a laid-out line places bold glyphs a
    // little differently).
    const QString text = detail::ToDisplay(shape.Text);
    // One character is one UTF-16 unit, or a surrogate pair starting with a high surrogate. "5" is
    // shaped and kept, while "12" or a newline goes to DrawObject.
    const bool oneCharacter = text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate());
    if (!oneCharacter || text.at(0) == QChar('\n')) return DrawObject(shape, x, y);
    const ShapedText& shaped = Shaped(shape, text);
    double left = shape.X + x;
    if (shape.HorizontalAlignment == StringShape::Alignment::Center) left -= shaped.width / 2;
    if (shape.HorizontalAlignment == StringShape::Alignment::Right) left -= shaped.width;
    // The runs are placed from the line's top, so the baseline Y is raised by the ascent.
    const QPointF origin(left, shape.Y + y - shaped.ascent);
    // The glyphs take only the pen's colour: none of the surface's settings.
    auto drawGlyphs = [&](QPainter& p) {
        p.save();
        p.setPen(WithOpacity(shape.FillColor, shape.Fill));
        for (const QGlyphRun& run : shaped.runs) p.drawGlyphRun(origin, run);
        p.restore();
    };
    // OnPainter is used instead of Paint, so the surface's font and pen are not applied.
    OnPainter(drawGlyphs);
}

void Graphics::DrawTogether(const std::function<void()>& draw) {
    if (!draw) return;
    // A nested call, a surface over a caller's painter, or a picture with no image just runs draw.
    // Otherwise one painter on the image serves every drawing call inside draw.
    if (!picture_ || together_ || picture_->Image().isNull()) return draw();
    QPainter p(&picture_->Image());
    together_ = &p;
    try {
        draw();
    } catch (...) {
        // Cleared before the exception leaves, because p ends with this frame and later calls must
        // not use it.
        together_ = nullptr;
        throw;
    }
    together_ = nullptr;
}

double Graphics::StringWidth(const std::string& text) const {
    return QFontMetricsF(CurrentFont()).horizontalAdvance(detail::ToDisplay(text));
}

int Graphics::StringHeight(const std::string& text, double wrapWidth) const {
    const QFontMetrics fm(CurrentFont());
    // The width is at least 1, so a wrap width of 0 breaks at every word; the tall box never
    // limits the height.
    const int w = std::max(1, static_cast<int>(wrapWidth));
    return fm.boundingRect(QRect(0, 0, w, INT_MAX / 4), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                           detail::ToDisplay(text))
        .height();
}

// Whole-pixel metrics of the surface's current font.
int Graphics::TextHeight() const { return QFontMetrics(CurrentFont()).height(); }

int Graphics::TextAscent() const { return QFontMetrics(CurrentFont()).ascent(); }

}  // namespace fw
