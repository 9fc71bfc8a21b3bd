// What the staircase and the unfold/collapse animator need of a drawing
// surface: the font, text metrics and four drawing calls. The window hands
// them a surface over a picture; tests hand them a recording one, so the
// layout can be checked without painting anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cfpicture {

// The six pictures that explain an animation step.
enum class HelpPicture { Expand1, Expand2, Expand3, Collapse1, Collapse2, Collapse3 };

// The font the picture is drawn in: "Geneva" 9 by default, else the main
// window's output font and size.
struct PictureFont {
    std::string name = "Geneva";
    double size = 9;
};

class PictureSurface {
public:
    virtual ~PictureSurface() = default;

    virtual void SetTextFont(const std::string& name) = 0;
    virtual void SetTextSize(double size) = 0;
    virtual double TextSize() const = 0;

    // Metrics of the current font.
    virtual double StringWidth(const std::string& text) const = 0;
    virtual int StringHeight(const std::string& text, double wrapWidth) const = 0;
    virtual int TextHeight() const = 0;  // line height
    virtual int TextAscent() const = 0;

    // Texts stand on their baseline y.
    virtual void DrawString(const std::string& text, int x, int y) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void ClearRect(int x, int y, int width, int height) = 0;
    // The explanation picture with its top left corner at (x, y); nothing
    // when it cannot be had.
    virtual void DrawHelpPicture(HelpPicture which, int x, int y) = 0;
};

// One drawing call, as a recording surface keeps it.
struct DrawOp {
    enum class Kind { Text, Line, Clear, Help };
    Kind kind = Kind::Text;
    std::string text;  // Text
    int x = 0, y = 0;  // Text, Clear, Help: position; Line: first end
    int x2 = 0, y2 = 0;  // Line: second end
    int width = 0, height = 0;  // Clear; Text: its measured extent
    HelpPicture help = HelpPicture::Expand1;
    std::string font;  // Text: the font it was drawn in
    double size = 0;
    int ascent = 0;  // Text: the font's ascent and line height then
    int lineHeight = 0;
};

// Keeps every drawing call and measures with another surface (whose font it
// sets as its own is set). Tracks how far right and down the drawing goes.
class RecordingSurface : public PictureSurface {
public:
    // keepOps false: only the extent is kept (for measuring a long drawing).
    explicit RecordingSurface(PictureSurface& metrics, bool keepOps = true) : metrics_(metrics), keepOps_(keepOps) {}

    void SetTextFont(const std::string& name) override;
    void SetTextSize(double size) override;
    double TextSize() const override { return metrics_.TextSize(); }
    double StringWidth(const std::string& text) const override { return metrics_.StringWidth(text); }
    int StringHeight(const std::string& text, double wrapWidth) const override {
        return metrics_.StringHeight(text, wrapWidth);
    }
    int TextHeight() const override { return metrics_.TextHeight(); }
    int TextAscent() const override { return metrics_.TextAscent(); }

    void DrawString(const std::string& text, int x, int y) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void ClearRect(int x, int y, int width, int height) override;
    void DrawHelpPicture(HelpPicture which, int x, int y) override;

    const std::vector<DrawOp>& Ops() const { return ops_; }
    void ClearOps() { ops_.clear(); }
    // The first pixel column right of, and the first row below, every text
    // and line drawn (help pictures and clearing aside); 0 before any.
    // Reckoned in 64 bits: a drawing may start near the largest coordinate
    // and reach millions of pixels past it.
    int64_t Right() const { return right_; }
    int64_t Bottom() const { return bottom_; }

    // Draws the recorded calls again onto another surface.
    void ReplayOnto(PictureSurface& target) const;

private:
    PictureSurface& metrics_;
    bool keepOps_;
    std::string font_;
    std::vector<DrawOp> ops_;
    int64_t right_ = 0;
    int64_t bottom_ = 0;
};

}  // namespace cfpicture
