/*
 * Draws the explanation pictures on the framework's surface, taking each from the help source,
 * which falls back to the resource files; a step whose picture is null draws nothing.
 */
#include "GraphicsSurface.h"

#include <utility>

#include "Resources.h"

namespace cfpicture {

GraphicsSurface::GraphicsSurface(fw::Graphics& g, HelpSource help) : g_(g), help_(std::move(help)) {
    // An empty source is replaced here, so DrawHelpPicture can always call help_.
    if (!help_) help_ = HelpPictureFile;
}

void GraphicsSurface::DrawHelpPicture(HelpPicture which, int x, int y) {
    // A missing picture leaves its area as the animator cleared it.
    if (fw::PicturePtr picture = help_(which)) g_.DrawPicture(*picture, x, y);
}

fw::PicturePtr HelpPictureFile(HelpPicture which) {
    switch (which) {
        case HelpPicture::Expand1: return CFexpandpic1();
        case HelpPicture::Expand2: return CFexpandpic2();
        case HelpPicture::Expand3: return CFexpandpic3();
        case HelpPicture::Collapse1: return CFcollapse1();
        case HelpPicture::Collapse2: return CFcollapse2();
        case HelpPicture::Collapse3: return CFcollapse3();
    }
    // Reached only by a value outside the six enumerators.
    return nullptr;
}

}  // namespace cfpicture
