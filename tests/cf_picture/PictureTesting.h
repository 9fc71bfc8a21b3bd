// Helpers for the picture tests: a surface with simple fixed metrics, a
// surface measured in the desktop's real fonts, and a scene that replays
// recorded drawing calls the way pixels would take them, so what stays
// readable after each step can be checked.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkTesting.h"
#include "GraphicsSurface.h"
#include "PictureSurface.h"

namespace cfpicture::test {

// Every character is 6 pixels wide; a line is 12 high with an ascent of 9;
// "S" and "9" stand 11 high. Draws nothing.
class FixedMetrics : public PictureSurface {
public:
    void SetTextFont(const std::string& name) override { font = name; }
    void SetTextSize(double s) override { size = s; }
    double TextSize() const override { return size; }
    double StringWidth(const std::string& text) const override { return 6.0 * static_cast<double>(text.size()); }
    int StringHeight(const std::string&, double) const override { return 11; }
    int TextHeight() const override { return 12; }
    int TextAscent() const override { return 9; }
    void DrawString(const std::string&, int, int) override {}
    void DrawLine(int, int, int, int) override {}
    void ClearRect(int, int, int, int) override {}
    void DrawHelpPicture(HelpPicture, int, int) override {}
    std::string font;
    double size = 0;
};

// Metrics of the fonts the program really draws in (needs the toolkit).
class RealMetrics {
public:
    RealMetrics() {
        fw::test::EnsureApplication();
        picture_ = std::make_unique<fw::Picture>(1, 1);
        surface_ = std::make_unique<GraphicsSurface>(picture_->Graphics());
    }
    PictureSurface& surface() { return *surface_; }

private:
    std::unique_ptr<fw::Picture> picture_;
    std::unique_ptr<GraphicsSurface> surface_;
};

// One number or sign of a drawn text, where it stands.
struct Token {
    std::string text;
    double left = 0, right = 0;
    int top = 0, baseline = 0;
};

// Replays drawing calls as pixels take them: a cleared rectangle takes away
// every token wholly inside it; one that takes part of a token, or a token
// drawn over one still standing, is a fault (a number would be cut or
// garbled on screen).
class Scene {
public:
    explicit Scene(PictureSurface& metrics) : metrics_(metrics) {}

    void Apply(const DrawOp& op) {
        switch (op.kind) {
            case DrawOp::Kind::Text: Draw(op); break;
            case DrawOp::Kind::Clear: Clear(op.x, op.y, op.width, op.height); break;
            case DrawOp::Kind::Help: Cover(op.x, op.y, 160, 85); break;
            case DrawOp::Kind::Line: break;
        }
    }
    void ApplyAll(const std::vector<DrawOp>& ops, size_t from = 0) {
        for (size_t i = from; i < ops.size(); ++i) Apply(ops[i]);
    }

    // The tokens standing on a baseline, left to right, joined by blanks.
    std::string Row(int baseline) const {
        std::vector<const Token*> row;
        for (const Token& t : tokens_)
            if (t.baseline == baseline) row.push_back(&t);
        std::sort(row.begin(), row.end(), [](const Token* a, const Token* b) { return a->left < b->left; });
        std::string s;
        for (const Token* t : row) s += (s.empty() ? "" : " ") + t->text;
        return s;
    }
    const std::vector<Token>& Tokens() const { return tokens_; }
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    static constexpr double kSlack = 0.5;  // antialiasing at a glyph's edge

    static bool Meets(const Token& t, double x, double y, double w, double h) {
        return x < t.right - kSlack && x + w > t.left + kSlack && y < t.baseline && y + h > t.top;
    }
    static bool Holds(const Token& t, double x, double y, double w, double h) {
        return x <= t.left + kSlack && x + w >= t.right - kSlack && y <= t.top && y + h >= t.baseline;
    }

    void Draw(const DrawOp& op) {
        metrics_.SetTextFont(op.font);
        metrics_.SetTextSize(op.size);
        size_t start = 0;
        while (start < op.text.size()) {
            if (op.text[start] == ' ') {
                ++start;
                continue;
            }
            size_t end = op.text.find(' ', start);
            if (end == std::string::npos) end = op.text.size();
            Token t;
            t.text = op.text.substr(start, end - start);
            t.left = op.x + metrics_.StringWidth(op.text.substr(0, start));
            t.right = op.x + metrics_.StringWidth(op.text.substr(0, end));
            t.baseline = op.y;
            t.top = op.y - op.ascent;
            for (const Token& other : tokens_) {
                if (Meets(other, t.left, t.top, t.right - t.left, t.baseline - t.top))
                    faults_.push_back("\"" + t.text + "\" drawn over \"" + other.text + "\"");
            }
            tokens_.push_back(t);
            start = end;
        }
    }

    void Clear(int x, int y, int w, int h) {
        std::vector<Token> kept;
        for (const Token& t : tokens_) {
            if (Holds(t, x, y, w, h)) continue;
            if (Meets(t, x, y, w, h)) {
                faults_.push_back("\"" + t.text + "\" partly erased by a clear at " + std::to_string(x) + ", " +
                                  std::to_string(y) + " (" + std::to_string(w) + " x " + std::to_string(h) + ")");
            }
            kept.push_back(t);
        }
        tokens_ = std::move(kept);
    }

    // A picture drawn over the area hides what stands there.
    void Cover(int x, int y, int w, int h) {
        for (const Token& t : tokens_) {
            if (Meets(t, x, y, w, h)) faults_.push_back("\"" + t.text + "\" under the help picture");
        }
    }

    PictureSurface& metrics_;
    std::vector<Token> tokens_;
    std::vector<std::string> faults_;
};

}  // namespace cfpicture::test
