// Off-screen pictures, their drawing surface and vector shapes.
//
// A Graphics draws either into a Picture (each call paints straight into the
// picture's pixels) or, inside a Paint event, onto the control being painted.
// Coordinates are pixels, x to the right, y downward; a text is drawn with
// its baseline at the given y; font sizes are pixel sizes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "Color.h"

class QPainter;
class QFont;

namespace fw {

class Graphics;
class Picture;
class Control;
struct PixelMemory;
using PicturePtr = std::shared_ptr<Picture>;

// ---- vector shapes ----------------------------------------------------------

class Object2D {
public:
    virtual ~Object2D() = default;
    // Position; what it means depends on the shape (a rectangle's centre, a
    // string's anchor on its baseline).
    double X = 0;
    double Y = 0;
    Color FillColor = Color::Black();
    double Fill = 100;  // opacity of the fill in percent
    Color BorderColor = Color::Black();
    double Border = 100;  // opacity of the outline in percent
    double BorderWidth = 1;

    // Draws the shape moved by (dx, dy).
    virtual void Draw(QPainter& painter, double dx, double dy) const = 0;
};
using Object2DPtr = std::shared_ptr<Object2D>;

// A rectangle placed by its centre.
class RectShape : public Object2D {
public:
    double Width = 0;
    double Height = 0;
    void Draw(QPainter& painter, double dx, double dy) const override;
};

// A text, by default centred horizontally on X with its baseline at Y, drawn
// in FillColor.
class StringShape : public Object2D {
public:
    enum class Alignment { Left, Center, Right };
    std::string Text;
    std::string TextFont = "System";
    double TextSize = 12;
    bool Bold = false;
    bool Italic = false;
    Alignment HorizontalAlignment = Alignment::Center;
    void Draw(QPainter& painter, double dx, double dy) const override;
};

// A group of shapes drawn in order; a shape can be in a group at most once.
class Group2D : public Object2D {
public:
    void Append(Object2DPtr shape);  // a shape already in the group stays where it is
    void Remove(const Object2D& shape);  // a shape that is not in the group is passed over
    void RemoveAll();
    bool Contains(const Object2D& shape) const;
    size_t Count() const { return items_.size(); }
    Object2DPtr Item(size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    void Draw(QPainter& painter, double dx, double dy) const override;

private:
    std::vector<Object2DPtr> items_;
};

// ---- fonts ------------------------------------------------------------------

// The desktop font for a font name of the designs: "System" is the desktop's
// interface font, "Geneva" (and any name not installed) falls back to a sans
// font. size 0 keeps the desktop font's size; other sizes are pixels.
QFont ResolveFont(const std::string& name, double size, bool bold = false, bool italic = false,
                  bool underline = false);

// ---- pictures ---------------------------------------------------------------

class Picture {
public:
    // depth 0 makes a picture without pixels of its own: only its shapes.
    // A new picture with pixels is white.
    Picture(int width, int height, int depth = 32);
    explicit Picture(QImage image);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    static PicturePtr New(int width, int height, int depth = 32);
    // The picture in the file, or null when it cannot be read as a picture.
    static PicturePtr Open(const std::filesystem::path& file);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Depth() const { return depth_; }

    fw::Graphics& Graphics();
    Group2D& Objects() { return objects_; }
    const Group2D& Objects() const { return objects_; }

    // Makes the pixels those of source, a picture of the same size, in the
    // memory this picture already has (its shapes stay); false, and nothing
    // changed, when the sizes differ or either has no pixels.
    bool CopyPixelsFrom(const Picture& source);

    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }
    // The bytes its pixels take (none for a picture of shapes alone).
    uint64_t PixelBytes() const { return image_.isNull() ? 0 : static_cast<uint64_t>(image_.sizeInBytes()); }
    // Pixels and shapes flattened into one image.
    QImage Render() const;
    // Draws pixels then shapes with the top left corner at (x, y).
    void DrawOnto(QPainter& painter, double x, double y) const;

private:
    friend PicturePtr ReusePicture(PicturePtr& old, int width, int height);

    int width_;
    int height_;
    int depth_;
    QImage image_;
    std::weak_ptr<PixelMemory> memory_;  // of a large picture made new: what image_ lies in
    Group2D objects_;
    std::unique_ptr<fw::Graphics> graphics_;
};

// The bytes the pixels of these pictures take, each picture counted once
// (null ones not at all).
uint64_t PixelBytesOfEach(std::initializer_list<const Picture*> pictures);

// ---- drawing surface --------------------------------------------------------

class Graphics {
public:
    // Draws into a picture's pixels (the picture outlives the surface).
    explicit Graphics(Picture& picture);
    // Draws with a painter that is already active, in an area width x height.
    Graphics(QPainter& painter, int width, int height);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    const std::string& TextFont() const { return font_; }
    void SetTextFont(const std::string& name) { font_ = name; }
    double TextSize() const { return size_; }
    void SetTextSize(double size) { size_ = size; }
    bool Bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    bool Italic() const { return italic_; }
    void SetItalic(bool b) { italic_ = b; }
    bool Underline() const { return underline_; }
    void SetUnderline(bool b) { underline_ = b; }
    Color ForeColor() const { return color_; }
    void SetForeColor(Color c) { color_ = c; }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int w) { penWidth_ = w; }
    int PenHeight() const { return penHeight_; }
    void SetPenHeight(int h) { penHeight_ = h; }

    // On one line, no wrapping (wrapWidth 0), else wrapped at wrapWidth.
    void DrawString(const std::string& text, double x, double y, double wrapWidth = 0);
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRect(double x, double y, double width, double height);
    void FillRect(double x, double y, double width, double height);
    void DrawOval(double x, double y, double width, double height);
    void FillOval(double x, double y, double width, double height);
    // Clears to the surface's background: white in a picture.
    void ClearRect(double x, double y, double width, double height);
    // The whole picture, unscaled, its top left corner at (x, y).
    void DrawPicture(const Picture& picture, double x, double y);
    // Part of a picture (source rectangle) into a destination rectangle.
    void DrawPicture(const Picture& picture, double x, double y, double destWidth, double destHeight,
                     double sourceX, double sourceY, double sourceWidth, double sourceHeight);
    void DrawObject(const Object2D& shape, double x = 0, double y = 0);
    // Draws exactly what DrawObject draws for a string shape; a text of one
    // character keeps its shaping (its glyph and place) for the next time
    // it is drawn in the same font: the many digits of a paper cost the
    // shaping of a few.
    void DrawStringShape(const StringShape& shape, double x = 0, double y = 0);
    // Runs draw, whose drawing calls on this surface then go into a picture
    // through one painter instead of one each: many small marks at the cost
    // of one. What they draw is exactly what the calls draw one by one.
    void DrawTogether(const std::function<void()>& draw);
    // The control as its window shows it now, its top left corner at
    // (x, y), over what is drawn here (its own background included, but not
    // the window's behind it).
    void DrawControl(const Control& control, double x, double y);

    // Metrics of the current font.
    double StringWidth(const std::string& text) const;
    int StringHeight(const std::string& text, double wrapWidth) const;
    int TextHeight() const;  // line height
    int TextAscent() const;

    QFont CurrentFont() const;

private:
    // Runs draw with the surface's font and pen set, its state kept.
    template <class F>
    void Paint(F&& draw);
    // Runs draw on the painter this surface draws with now: the open one of
    // DrawTogether, a fresh one on the picture, or the one it was given.
    template <class F>
    void OnPainter(F&& draw);

    Picture* picture_ = nullptr;
    QPainter* painter_ = nullptr;
    QPainter* together_ = nullptr;  // open on picture_ during DrawTogether
    int width_;
    int height_;
    std::string font_ = "System";
    double size_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    Color color_ = Color::Black();
    int penWidth_ = 1;
    int penHeight_ = 1;
};

}  // namespace fw
