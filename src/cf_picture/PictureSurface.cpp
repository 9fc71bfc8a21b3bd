/*
 * Records drawing calls as DrawOps while tracking how far texts and lines reach. Clears and help
 * pictures are kept only when keepOps_ is set and never widen the extent. ReplayOnto later sends
 * the kept calls, in order, to another surface.
 */
#include "PictureSurface.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace cfpicture {

void RecordingSurface::SetTextFont(const std::string& name) {
    font_ = name;
    metrics_.SetTextFont(name);
}

void RecordingSurface::SetTextSize(double size) { metrics_.SetTextSize(size); }

void RecordingSurface::DrawString(const std::string& text, int x, int y) {
    // Width is rounded up and capped at INT32_MAX, then added to x in 64 bits so a text near the
    // largest coordinate cannot overflow: width 10.2 at x 5 gives right 16.
    const double measured = std::ceil(StringWidth(text));
    const int width = measured < INT32_MAX ? static_cast<int>(measured) : INT32_MAX;
    const int ascent = TextAscent();
    const int lineHeight = TextHeight();
    right_ = std::max(right_, int64_t{x} + width);
    // What stands below the baseline: the line height less the ascent.
    bottom_ = std::max(bottom_, int64_t{y} + std::max(1, lineHeight - ascent));
    // The extent is already updated, so measuring without keeping ops still tracks it.
    if (!keepOps_) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.text = text;
    op.x = x;
    op.y = y;
    op.width = width;
    op.font = font_;
    op.size = TextSize();
    op.ascent = ascent;
    op.lineHeight = lineHeight;
    op.height = lineHeight;
    ops_.push_back(std::move(op));
}

void RecordingSurface::DrawLine(int x1, int y1, int x2, int y2) {
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    // One past the farthest end: a line from x 3 to 7 makes right 8.
    right_ = std::max(right_, int64_t{std::max(x1, x2)} + 1);
    bottom_ = std::max(bottom_, int64_t{std::max(y1, y2)} + 1);
    if (keepOps_) ops_.push_back(op);
}

void RecordingSurface::ClearRect(int x, int y, int width, int height) {
    if (!keepOps_) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Clear;
    op.x = x;
    op.y = y;
    op.width = width;
    op.height = height;
    ops_.push_back(op);
}

void RecordingSurface::DrawHelpPicture(HelpPicture which, int x, int y) {
    if (!keepOps_) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Help;
    op.help = which;
    op.x = x;
    op.y = y;
    ops_.push_back(op);
}

void RecordingSurface::ReplayOnto(PictureSurface& target) const {
    for (const DrawOp& op : ops_) {
        switch (op.kind) {
            case DrawOp::Kind::Text:
                // Font and size go before each text, since recorded texts may differ in font and
                // the target's current font is unknown.
                target.SetTextFont(op.font);
                target.SetTextSize(op.size);
                target.DrawString(op.text, op.x, op.y);
                break;
            case DrawOp::Kind::Line: target.DrawLine(op.x, op.y, op.x2, op.y2); break;
            case DrawOp::Kind::Clear: target.ClearRect(op.x, op.y, op.width, op.height); break;
            case DrawOp::Kind::Help: target.DrawHelpPicture(op.help, op.x, op.y); break;
        }
    }
}

}  // namespace cfpicture
