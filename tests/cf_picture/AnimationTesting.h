// Runs an unfold or collapse animation command by command on a recording
// surface, keeping what each command drew and a scene of what stays visible.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BigNumber.h"
#include "CFunfoldment.h"
#include "PictureTesting.h"
#include "Staircase.h"

namespace cfpicture::test {

// What one command did.
struct Command {
    std::vector<std::string> texts;  // "row:text" for each text drawn
    std::optional<HelpPicture> help;  // the explanation picture drawn
    bool shown = false;  // the picture went on screen
    int stage = 0, step = 0;  // the animator's state afterwards
};

class AnimationRun {
public:
    // terms: the text after the ";" of the continued fraction, less the "]".
    AnimationRun(PictureSurface& metrics, const std::string& terms, const BigInteger& n, const BigInteger& d,
                 bool collapse, const PictureFont& font = {"Geneva", 9}, int32_t topOffset = 16)
        : recorder_(metrics),
          scene_(metrics),
          extent_(MeasureAnimation(metrics, kMaxPictureWidth, terms, n, d, font, topOffset, collapse)),
          helpX_(HelpAreaX(extent_)),
          // As wide as the window makes its animation picture.
          animator_(recorder_, std::max(extent_.right + 10, helpX_ + CFunfoldment::kHelpWidth), 0, terms, n, d, font,
                    topOffset, helpX_),
          collapse_(collapse) {
        animator_.onShow = [this] { ++shows_; };
        start_ = Take([&] {
            if (collapse_) {
                animator_.DrawCF();
            } else {
                animator_.DrawFraction();
            }
        });
    }

    const Command& Start() const { return start_; }
    Command Next() {
        return Take([&] { animator_.DoStep(collapse_); });
    }
    // Steps until the animation is finished; the commands that drew.
    std::vector<Command> RunToEnd(size_t limit = 400) {
        std::vector<Command> out;
        while (!animator_.Finished(collapse_) && out.size() < limit) out.push_back(Next());
        return out;
    }

    CFunfoldment& Animator() { return animator_; }
    const Scene& View() const { return scene_; }
    int32_t HelpX() const { return helpX_; }
    const AnimationExtent& Extent() const { return extent_; }
    const RecordingSurface& Recording() const { return recorder_; }
    // The row whose baseline is y, or -1.
    int RowOf(int y) const {
        for (int r = -1; r < 200; ++r)
            if (animator_.Base(r) == y) return r;
        return -99;
    }
    std::string Row(int r) const { return scene_.Row(animator_.Base(r)); }

private:
    template <class F>
    Command Take(F&& f) {
        const size_t from = recorder_.Ops().size();
        const int showsBefore = shows_;
        f();
        Command c;
        for (size_t i = from; i < recorder_.Ops().size(); ++i) {
            const DrawOp& op = recorder_.Ops()[i];
            if (op.kind == DrawOp::Kind::Text) c.texts.push_back(std::to_string(RowOf(op.y)) + ":" + op.text);
            if (op.kind == DrawOp::Kind::Help) c.help = op.help;
        }
        scene_.ApplyAll(recorder_.Ops(), from);
        c.shown = shows_ > showsBefore;
        c.stage = animator_.CFstage;
        c.step = animator_.CFstep;
        return c;
    }

    RecordingSurface recorder_;
    Scene scene_;
    AnimationExtent extent_;
    int32_t helpX_;
    CFunfoldment animator_;
    bool collapse_;
    int shows_ = 0;
    Command start_;
};

}  // namespace cfpicture::test
