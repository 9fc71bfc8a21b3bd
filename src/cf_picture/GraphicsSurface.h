// The picture surface over the framework's drawing surface: what the
// staircase and the animator draw lands in a picture's pixels.
#pragma once

#include <functional>

#include "Framework.h"
#include "PictureSurface.h"

namespace cfpicture {

class GraphicsSurface : public PictureSurface {
public:
    using HelpSource = std::function<fw::PicturePtr(HelpPicture)>;
    // help gives the explanation pictures; by default the resource files.
    explicit GraphicsSurface(fw::Graphics& g, HelpSource help = {});

    void SetTextFont(const std::string& name) override { g_.SetTextFont(name); }
    void SetTextSize(double size) override { g_.SetTextSize(size); }
    double TextSize() const override { return g_.TextSize(); }
    double StringWidth(const std::string& text) const override { return g_.StringWidth(text); }
    int StringHeight(const std::string& text, double wrapWidth) const override {
        return g_.StringHeight(text, wrapWidth);
    }
    int TextHeight() const override { return g_.TextHeight(); }
    int TextAscent() const override { return g_.TextAscent(); }

    void DrawString(const std::string& text, int x, int y) override { g_.DrawString(text, x, y); }
    void DrawLine(int x1, int y1, int x2, int y2) override { g_.DrawLine(x1, y1, x2, y2); }
    void ClearRect(int x, int y, int width, int height) override { g_.ClearRect(x, y, width, height); }
    void DrawHelpPicture(HelpPicture which, int x, int y) override;

private:
    fw::Graphics& g_;
    HelpSource help_;
};

// The resource picture that explains a step (null while its file cannot be read).
fw::PicturePtr HelpPictureFile(HelpPicture which);

}  // namespace cfpicture
