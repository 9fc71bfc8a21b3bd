// The static picture of a continued fraction: a caption naming the value's
// proper fraction and its continued fraction, then the whole part and the
// terms as a staircase of nested fractions a0 + 1/(a1 + 1/(a2 + ...)).
// Computed apart from painting: it draws onto any PictureSurface and says
// how large a picture must be to hold the drawing.
#pragma once

#include <string>
#include <vector>

#include "PictureSurface.h"

namespace cfpicture {

// The parts of a continued-fraction text "[a0; a1, a2, ...]".
struct CfText {
    // The text after the ";" less the closing "]" (blanks kept), empty for a
    // whole number.
    std::string thecf;
    // The whole part and the terms as they are drawn: their digits, or "..."
    // for the mark that ends a continued fraction cut short.
    std::string wholePart;
    std::vector<std::string> terms;
    // The last field was the mark "...": more terms follow that were not
    // worked out.
    bool cut = false;
};
CfText ReadCfText(const std::string& cf);

// The fields of a terms text separated by ",", each with every blank
// removed; a field holding no number reads as "0", the mark as "...".
std::vector<std::string> TermFields(const std::string& thecf);

struct StaircaseResult {
    int width = 0;
    int height = 0;
    std::string thecf;
    // The staircase did not fit the height limit and was cut.
    bool incomplete = false;
};

// Rows stop before this depth; a staircase that would reach it is cut.
inline constexpr int kStaircaseHeightLimit = 1000;
// No picture is wider than a window can be.
inline constexpr int kMaxPictureWidth = 32000;

// Draws the picture of the value whose continued-fraction text is cf and
// whose proper fraction is n/d (decimal texts), in the given font.
StaircaseResult DrawStaircase(PictureSurface& g, const std::string& cf, const std::string& n, const std::string& d,
                              const PictureFont& font);

}  // namespace cfpicture
