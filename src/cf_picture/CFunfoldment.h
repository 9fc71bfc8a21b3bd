// The unfold and collapse animation of the picture window, one step per
// command and nothing in between.
//
// Unfolding turns the value's proper fraction n/d into its continued
// fraction by Euclid's algorithm, three steps a stage: turn the fraction
// under work upside down, write its new denominator as quotient times
// numerator plus remainder, then as the quotient plus a smaller fraction,
// which the next stage works on. Collapsing folds the staircase of the terms
// back into n/d from the bottom up, three steps a stage: multiply out,
// combine, turn over. All numbers are exact, whatever their size.
//
// The animator draws on its own surface (the window's animation picture) on
// a grid of rows, puts the step's explanation picture into the help area and
// then calls onShow, which the window uses to put the picture on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BigNumber.h"
#include "PictureSurface.h"

class CFunfoldment {
public:
    // pictureWidth: the width of the animation picture, which the rows clear
    // up to. terms: the terms text of the continued fraction (what follows
    // its ";" less the "]"); n and d: the proper fraction. topOffset: y of
    // the first row's top. helpX: x of the help area.
    CFunfoldment(cfpicture::PictureSurface& mypic, int32_t pictureWidth, int32_t rowHeight, const std::string& terms,
                 const BigInteger& n, const BigInteger& d, const cfpicture::PictureFont& font, int32_t topOffset,
                 int32_t helpX = kHelpX);

    // Start pictures: the fraction n over d, or the staircase of the terms.
    virtual void DrawFraction();
    virtual void DrawCF();
    // One step command in the direction of the start drawing.
    virtual void DoStep(bool collapse);
    virtual void DoUnfold();
    virtual void docollapse();
    virtual ~CFunfoldment() = default;

    // The command after this state draws nothing more but the cleared help area.
    bool Finished(bool collapse) const;

    // Runs after every drawing step, finished commands included.
    std::function<void()> onShow;
    // How a number is written where it is drawn or measured: its digits
    // (Str) unless this says otherwise.
    std::function<std::string(const BigInteger&)> numberText;

    // The step pictures go into the help area of the animator's own surface
    // (at helpX) unless they are given a place of their own: the area
    // kHelpWidth x kHelpHeight at (x, 0) on another surface. Null: back to
    // the help area.
    void SetHelpPlace(cfpicture::PictureSurface* surface, int32_t x = 0);

    // ---- the help area -----------------------------------------------------
    static constexpr int32_t kHelpX = 200;
    static constexpr int32_t kHelpWidth = 160;
    static constexpr int32_t kHelpHeight = 85;

    // ---- grid ---------------------------------------------------------------
    int32_t gridheight = 0;
    int32_t lineheight = 4;
    int32_t linepoint = 3;
    int32_t PicOffset = 0;
    int32_t Top(int32_t row) const { return PicOffset + row * (gridheight + lineheight); }
    int32_t Base(int32_t row) const { return Top(row) + gridheight; }

    // ---- terms and state ---------------------------------------------------
    int32_t cfLength = 0;  // fields of the terms text
    // The terms a1, a2, ... as numbers' texts; the mark of a continued
    // fraction cut short is not among them (cut tells of it).
    std::vector<std::string> cfMembers;
    bool cut = false;
    int32_t CFstage = 0;
    int32_t CFstep = 0;
    int32_t helpX = kHelpX;

    // ---- start drawing ---------------------------------------------------------
    int64_t Px = 0;
    int64_t Py = 0;
    int32_t gridwidth = 0;
    int32_t gridX = 0;

    // ---- numbers of the unfolding and the collapse ----------------------------
    BigInteger heldN, heldD;
    std::string heldNstr, heldDstr;
    BigInteger x1, y1, z1, w1, v1, u1;
    std::vector<int32_t> collapseRowXpoint;
    std::vector<int32_t> CollapseRowWidths;
    std::vector<std::string> CFmembersX;

private:
    // The last unfold stage: one fewer than the terms, or one for every term
    // when more terms follow that were not worked out.
    int32_t LastUnfoldStage() const;
    int32_t CollapseUpperBound() const { return static_cast<int32_t>(cfMembers.size()) - 1; }
    void ClearHelpArea();
    void Show(bool withHelp, cfpicture::HelpPicture help);
    // Widths of texts: truncated where a position or bar is reckoned from
    // them, rounded up where they are cleared, so no pixel of a text stays.
    int32_t WidthOf(const std::string& text) const;
    int32_t ClearWidthOf(const std::string& text) const;
    std::string NumberText(const BigInteger& x) const;
    void Text(const std::string& text, int64_t x, int64_t y);
    void Bar(int64_t x1, int64_t x2, int64_t y);
    void Clear(int64_t x, int64_t y, int64_t width, int64_t height);
    void StartFraction();

    cfpicture::PictureSurface& g_;
    cfpicture::PictureSurface* helpPlace_ = nullptr;  // null: the help area
    int32_t helpPlaceX_ = 0;
    int32_t pictureWidth_;
    BigInteger n_, d_;
};

namespace cfpicture {

// How far right and down a whole animation draws (help pictures aside),
// found by running it to its end on a recording surface measured by metrics.
// A drawing that reaches further than kFarthestExtent counts as reaching
// that far: far past any picture, and margins added to it stay in range.
inline constexpr int kFarthestExtent = INT32_MAX / 2;
struct AnimationExtent {
    int right = 0;
    int bottom = 0;
};
AnimationExtent MeasureAnimation(PictureSurface& metrics, int32_t pictureWidth, const std::string& terms,
                                 const BigInteger& n, const BigInteger& d, const PictureFont& font, int32_t topOffset,
                                 bool collapse);

// Where the help area stands: at x 200 unless the animation's texts or bars
// reach that far, else 10 pixels right of the widest.
int32_t HelpAreaX(const AnimationExtent& extent);

}  // namespace cfpicture
