#include "CFunfoldment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include "Staircase.h"
#include "TextFunctions.h"

using cfpicture::HelpPicture;

namespace {

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A term's text as a number: its digits (the animator only ever holds
// numbers' texts).
BigInteger Number(const std::string& text) { return BigInteger(text); }

}  // namespace

CFunfoldment::CFunfoldment(cfpicture::PictureSurface& mypic, int32_t pictureWidth, int32_t rowHeight,
                           const std::string& terms, const BigInteger& n, const BigInteger& d,
                           const cfpicture::PictureFont& font, int32_t topOffset, int32_t helpAreaX)
    : helpX(helpAreaX), g_(mypic), pictureWidth_(pictureWidth), n_(n), d_(d) {
    g_.SetTextFont(font.name);
    g_.SetTextSize(font.size);
    PicOffset = topOffset;
    gridheight = rowHeight;
    cfLength = static_cast<int32_t>(CountFields(terms, ","));
    for (const std::string& field : cfpicture::TermFields(terms)) {
        if (field == "...") {
            cut = true;  // the mark ends the terms; it is no number to work with
            break;
        }
        cfMembers.push_back(field);
    }
    lineheight = 4;
}

// ---- drawing helpers ------------------------------------------------------------

int32_t CFunfoldment::WidthOf(const std::string& text) const {
    return Clamp32(static_cast<int64_t>(g_.StringWidth(text)));
}

int32_t CFunfoldment::ClearWidthOf(const std::string& text) const {
    return Clamp32(static_cast<int64_t>(std::ceil(g_.StringWidth(text))) + 1);
}

std::string CFunfoldment::NumberText(const BigInteger& x) const { return numberText ? numberText(x) : Str(x); }

void CFunfoldment::Text(const std::string& text, int64_t x, int64_t y) { g_.DrawString(text, Clamp32(x), Clamp32(y)); }

void CFunfoldment::Bar(int64_t xa, int64_t xb, int64_t y) { g_.DrawLine(Clamp32(xa), Clamp32(y), Clamp32(xb), Clamp32(y)); }

void CFunfoldment::Clear(int64_t x, int64_t y, int64_t width, int64_t height) {
    g_.ClearRect(Clamp32(x), Clamp32(y), Clamp32(width), Clamp32(height));
}

void CFunfoldment::SetHelpPlace(cfpicture::PictureSurface* surface, int32_t x) {
    helpPlace_ = surface;
    helpPlaceX_ = x;
}

void CFunfoldment::ClearHelpArea() {
    if (helpPlace_) {
        helpPlace_->ClearRect(helpPlaceX_, 0, kHelpWidth, kHelpHeight);
    } else {
        g_.ClearRect(helpX, 0, kHelpWidth, kHelpHeight);
    }
}

void CFunfoldment::Show(bool withHelp, HelpPicture help) {
    ClearHelpArea();
    if (withHelp) {
        if (helpPlace_) {
            helpPlace_->DrawHelpPicture(help, helpPlaceX_, 0);
        } else {
            g_.DrawHelpPicture(help, helpX, 0);
        }
    }
    if (onShow) onShow();
}

// ---- stages ------------------------------------------------------------------------

int32_t CFunfoldment::LastUnfoldStage() const {
    const auto count = static_cast<int32_t>(cfMembers.size());
    return cut ? count : count - 1;
}

bool CFunfoldment::Finished(bool collapse) const {
    if (collapse) return CFstage == 0;
    return LastUnfoldStage() < CFstage && CFstep == 3;
}

void CFunfoldment::DoStep(bool collapse) {
    if (!collapse) {
        if (Finished(false)) {
            Show(false, HelpPicture::Expand1);
            return;
        }
        DoUnfold();
        return;
    }
    if (Finished(true)) {
        Show(false, HelpPicture::Collapse1);
        return;
    }
    if (CFstage == CollapseUpperBound() && CFstep == 3) CFmembersX = cfMembers;
    docollapse();
}

// ---- unfolding ---------------------------------------------------------------------

void CFunfoldment::StartFraction() {
    ClearHelpArea();
    gridheight = g_.StringHeight("9", pictureWidth_);
    linepoint = lineheight / 2 + 1;
    Px = 10;
    Py = PicOffset + gridheight;
    const std::string nText = NumberText(n_);
    const std::string dText = NumberText(d_);
    heldN = n_;
    Text(nText, Px, Py);
    heldD = d_;
    heldDstr = dText;
    heldNstr = nText;
    Text(dText, Px, Py + lineheight + gridheight);
    gridwidth = WidthOf(dText);
    gridX = static_cast<int32_t>(Px);
    Bar(Px, Px + gridwidth, Py + linepoint);
    Py += lineheight + gridheight;
    Show(false, HelpPicture::Expand1);
    CFstage = 0;
    CFstep = 3;
}

void CFunfoldment::DrawFraction() { StartFraction(); }

void CFunfoldment::DoUnfold() {
    if (CFstep == 3) {
        ++CFstage;
        if (CFstage > LastUnfoldStage()) return;
        CFstep = 1;
    } else {
        ++CFstep;
    }
    const int32_t k = CFstage;
    const int32_t X = gridX;
    const int32_t gh = gridheight;
    const int32_t lh = lineheight;
    const int32_t lp = linepoint;

    switch (CFstep) {
        case 1: {
            // n'/d' becomes 1 over d'/n'. The rows this stage works on are as
            // wide as the wider of its numerator and denominator.
            const std::string nText = NumberText(heldN);
            gridwidth = std::max(ClearWidthOf(nText), ClearWidthOf(heldDstr));
            Clear(X, Top(k - 1), gridwidth, gh);
            Text("1", X, Base(k - 1));
            Bar(X, X + std::max(WidthOf(nText), WidthOf(heldDstr)), Base(k) + lp);
            Text(heldNstr, X, Base(k + 1));
            Show(true, HelpPicture::Expand1);
            break;
        }
        case 2: {
            Clear(X, Top(k), gridwidth, gh);
            x1 = heldN;
            y1 = heldD;
            if (x1.isZero()) return;  // a whole fraction has no further stage
            z1 = y1 / x1;
            w1 = y1 % x1;
            v1 = z1 * x1;
            const std::string s = NumberText(v1) + " + " + NumberText(w1);
            Text(s, X, Base(k));
            Bar(X, X + WidthOf(s), Base(k) + lp);
            heldNstr = s;
            Show(true, HelpPicture::Expand2);
            break;
        }
        default: {
            const int32_t ws = WidthOf(heldNstr);
            Clear(X, Base(k - 1), std::max(ClearWidthOf(heldNstr), gridwidth), 2 * (gh + lh));
            Bar(X, X + ws, Base(k - 1) + lp);
            const std::string quotient = NumberText(z1) + " + ";
            const std::string remainder = NumberText(w1);
            Text(quotient + remainder, X, Base(k));
            gridX = Clamp32(static_cast<int64_t>(X + g_.StringWidth(quotient)));
            Bar(gridX, gridX + WidthOf(remainder), Base(k) + lp);
            Text(NumberText(heldN), gridX, Base(k + 1));
            Show(true, HelpPicture::Expand3);
            heldD = heldN;
            heldN = w1;
            heldNstr = NumberText(heldN);
            heldDstr = NumberText(heldD);
            break;
        }
    }
}

// ---- collapsing --------------------------------------------------------------------

void CFunfoldment::DrawCF() {
    const int32_t U = CollapseUpperBound();
    if (U < 0) {
        // A whole number has no term to fold: its start picture is its proper
        // fraction, 0 over 1, and there is nothing to do.
        StartFraction();
        CFstage = 0;
        CFstep = 3;
        return;
    }
    ClearHelpArea();
    collapseRowXpoint.assign(static_cast<size_t>(U) + 1, 0);
    CollapseRowWidths.assign(static_cast<size_t>(U) + 1, 0);
    gridheight = g_.StringHeight("9", pictureWidth_);
    linepoint = lineheight / 2 + 1;
    Px = 10;
    Py = Base(0);
    Text("1", 10, Base(0));
    for (int32_t i = 0; i < U; ++i) {
        const std::string t = cfMembers[static_cast<size_t>(i)] + " + " + "1";
        Text(t, Px, Py + lineheight + gridheight);
        collapseRowXpoint[static_cast<size_t>(i)] = Clamp32(Px);
        CollapseRowWidths[static_cast<size_t>(i)] = WidthOf(t);
        gridwidth = CollapseRowWidths[static_cast<size_t>(i)];
        Bar(Px, Px + gridwidth, Py + 3);
        Py += lineheight + gridheight;
        Px = Clamp32(static_cast<int64_t>(Px + g_.StringWidth(cfMembers[static_cast<size_t>(i)] + " + ")));
    }
    const std::string t = cfMembers[static_cast<size_t>(U)];
    Text(t, Px, Py + lineheight + gridheight);
    collapseRowXpoint[static_cast<size_t>(U)] = Clamp32(Px);
    CollapseRowWidths[static_cast<size_t>(U)] = WidthOf(t);
    gridwidth = CollapseRowWidths[static_cast<size_t>(U)];
    Bar(Px, Px + gridwidth, Py + 3);
    // A continued fraction cut short shows its mark after the last term: a
    // text to read, no term to fold (the first step clears it with its row).
    if (cut) Text("...", Px + WidthOf(t + " "), Py + lineheight + gridheight);
    Show(false, HelpPicture::Collapse1);
    CFstep = 3;
    CFstage = U;
}

void CFunfoldment::docollapse() {
    const int32_t k = CFstage;
    if (k < 1) return;
    const int32_t X = collapseRowXpoint[static_cast<size_t>(k - 1)];
    const int32_t gh = gridheight;
    const int32_t lh = lineheight;
    // Each step clears its rows up to the picture's right edge: deeper rows
    // lie further right, and a combined number can be far wider than the
    // terms it replaces.
    const int64_t toEdge = std::max<int64_t>(0, pictureWidth_ - X);
    if (k == static_cast<int32_t>(CFmembersX.size()) - 1) v1 = BigInteger::fromInt64(1);
    linepoint = lineheight / 2 + 1;
    const int32_t lp = linepoint;

    switch (CFstep) {
        case 3: {
            Clear(X, Base(k) - gh, toEdge, 2 * gh + lh);
            x1 = Number(CFmembersX[static_cast<size_t>(k - 1)]);
            y1 = Number(CFmembersX[static_cast<size_t>(k)]);
            z1 = x1 * y1;
            const std::string t = NumberText(z1) + " +  " + NumberText(v1);
            Text(t, X, Base(k));
            Bar(X, X + WidthOf(t), Base(k) + lp);
            Text(NumberText(y1), X, Base(k + 1));
            w1 = BigInteger::fromInt64(WidthOf(t));
            CollapseRowWidths[static_cast<size_t>(k - 1)] = WidthOf(t);
            Show(true, HelpPicture::Collapse3);
            break;
        }
        case 2: {
            Clear(X, Base(k - 1), toEdge, 2 * gh + 2 * lh);
            x1 = Number(CFmembersX[static_cast<size_t>(k - 1)]);
            y1 = Number(CFmembersX[static_cast<size_t>(k)]);
            z1 = x1 * y1 + v1;
            u1 = z1;
            const int32_t w = std::max(WidthOf(NumberText(z1)), WidthOf(NumberText(y1)));
            Bar(X, X + w, Base(k - 1) + lp);
            Text(NumberText(z1), X, Base(k));
            Bar(X, X + w, Base(k) + lp);
            Text(NumberText(y1), X, Base(k + 1));
            Show(true, HelpPicture::Collapse2);
            break;
        }
        default: {
            Clear(X, Base(k - 2), toEdge, 3 * gh + 3 * lh);
            y1 = Number(CFmembersX[static_cast<size_t>(k)]);
            z1 = u1;
            Text(NumberText(y1), X, Base(k - 1));
            const int32_t w = std::max(WidthOf(NumberText(z1)), WidthOf(NumberText(y1)));
            // One pixel lower than the other bars: under the numerator that
            // has just taken the place of the "1".
            Bar(X, X + w, Base(k - 1) + lh);
            Text(NumberText(z1), X, Base(k));
            if (k == 1 && cut) {
                // The fraction of the terms drawn, not the value they were
                // cut from: the mark of the cut stays beside it, its dots
                // level with the bar.
                Text("...", X + w + WidthOf(" "), Base(0) + lh + 1);
            }
            v1 = y1;
            CFmembersX[static_cast<size_t>(k - 1)] = Str(z1);
            Show(true, HelpPicture::Collapse1);
            break;
        }
    }
    if (CFstep == 1) {
        CFstage = k - 1;
        CFstep = 3;
    } else {
        --CFstep;
    }
}

// ---- measuring -----------------------------------------------------------------------

namespace cfpicture {

namespace {

// The metrics a measuring run goes by: a text so long that it surely reaches
// past the widest picture is not laid out letter by letter (which takes as
// long as the text is long, for every step of the animation); it counts as
// reaching far past that picture, which is all a picture's size and the
// help area's place can tell of it. Other long texts (the numbers of the
// unfolding, thousands of digits each step) are as wide as their letters
// together whenever the font sets no neighbouring pair of them apart from
// how it sets the two alone: no kerning, no ligature. That sum is exactly
// what laying the text out gives, in a fraction of its time.
class MeasuringMetrics : public PictureSurface {
public:
    explicit MeasuringMetrics(PictureSurface& metrics) : m_(metrics) { Forget(); }

    void SetTextFont(const std::string& name) override {
        m_.SetTextFont(name);
        Forget();
    }
    void SetTextSize(double size) override {
        m_.SetTextSize(size);
        Forget();
    }
    double TextSize() const override { return m_.TextSize(); }
    double StringWidth(const std::string& text) const override {
        if (text.size() <= kRememberedText) return m_.StringWidth(text);
        // A step measures the same long numbers several times, and the next
        // step again: each is measured once.
        auto it = widths_.find(text);
        if (it == widths_.end()) it = widths_.emplace(text, LongTextWidth(text)).first;
        return it->second;
    }
    int StringHeight(const std::string& text, double wrapWidth) const override {
        return m_.StringHeight(text, wrapWidth);
    }
    int TextHeight() const override { return m_.TextHeight(); }
    int TextAscent() const override { return m_.TextAscent(); }
    void DrawString(const std::string&, int, int) override {}
    void DrawLine(int, int, int, int) override {}
    void ClearRect(int, int, int, int) override {}
    void DrawHelpPicture(HelpPicture, int, int) override {}

    // How a measuring run writes a number: its digits, unless it has so
    // many that its text surely counts as far past the widest picture;
    // then a text that counts so too, made without working out the digits
    // (which takes longer than all else a step of a long unfolding does).
    std::string NumberText(const BigInteger& x) const {
        if (x.sign() != 0) {
            // x has at least this many digits, as x >= 2^(bits - 1).
            const size_t bits = mpz_sizeinbase(x.mpz().get_mpz_t(), 2);
            const auto digits = static_cast<size_t>(static_cast<double>(bits - 1) * 0.30102999) + 1;
            if (digits > kLongText && 0.75 * static_cast<double>(digits) * NarrowestDigit() > kFarEnough) {
                if (standIn_.empty()) {
                    // Just long enough: any such text measures the same.
                    const double zero = LetterWidth('0');
                    standIn_.assign(std::max(kLongText + 1, static_cast<size_t>(kFarEnough / (0.75 * zero)) + 1), '0');
                    while (0.75 * static_cast<double>(standIn_.size()) * zero <= kFarEnough) standIn_ += '0';
                }
                return standIn_;
            }
        }
        return Str(x);
    }

private:
    double NarrowestDigit() const {
        double narrowest = LetterWidth('0');
        for (char c = '1'; c <= '9'; ++c) narrowest = std::min(narrowest, LetterWidth(c));
        return narrowest;
    }

    static constexpr int kFirstLetter = 0x20;  // printable ASCII only: one letter a byte
    static constexpr int kLetters = 0x7f - kFirstLetter;
    static bool Printable(char c) { return c >= kFirstLetter && c < kFirstLetter + kLetters; }

    void Forget() {
        standIn_.clear();
        widths_.clear();
        anyLetters_.clear();
        letters_.fill(-1);
        pairs_.fill(kUnknown);
    }
    double LetterWidth(char c) const {
        if (!Printable(c)) {
            auto it = anyLetters_.find(c);
            if (it == anyLetters_.end()) it = anyLetters_.emplace(c, m_.StringWidth(std::string(1, c))).first;
            return it->second;
        }
        double& width = letters_[static_cast<size_t>(c - kFirstLetter)];
        if (width < 0) width = m_.StringWidth(std::string(1, c));
        return width;
    }
    // Whether the font sets a followed by b as wide as the two alone.
    bool Apart(char a, char b) const {
        const auto row = static_cast<size_t>(a - kFirstLetter), column = static_cast<size_t>(b - kFirstLetter);
        signed char& known = pairs_[row * kLetters + column];
        if (known == kUnknown) {
            known = m_.StringWidth(std::string{a, b}) == LetterWidth(a) + LetterWidth(b) ? kYes : kNo;
        }
        return known == kYes;
    }
    double LongTextWidth(const std::string& text) const {
        if (text.size() > kLongText) {
            // Three quarters of each letter's own width: a wide margin for
            // letters that stand closer together in a text.
            double atLeast = 0;
            for (char c : text) {
                atLeast += 0.75 * LetterWidth(c);
                if (atLeast > kFarEnough) return kFarPast;
            }
        }
        double sum = 0;  // sums of a font's advances (64ths of a pixel) are exact in a double
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (!Printable(c) || (i > 0 && !Apart(text[i - 1], c))) return m_.StringWidth(text);
            sum += LetterWidth(c);
        }
        return sum;
    }

    static constexpr size_t kLongText = 2000;
    static constexpr size_t kRememberedText = 64;
    static constexpr double kFarEnough = 2.0 * kMaxPictureWidth;
    static constexpr double kFarPast = 100.0 * kMaxPictureWidth;
    static constexpr signed char kUnknown = -1, kNo = 0, kYes = 1;
    PictureSurface& m_;
    mutable std::array<double, kLetters> letters_{};
    mutable std::array<signed char, kLetters * kLetters> pairs_{};
    mutable std::map<char, double> anyLetters_;
    mutable std::unordered_map<std::string, double> widths_;
    mutable std::string standIn_;
};

}  // namespace

AnimationExtent MeasureAnimation(PictureSurface& metrics, int32_t pictureWidth, const std::string& terms,
                                 const BigInteger& n, const BigInteger& d, const PictureFont& font, int32_t topOffset,
                                 bool collapse) {
    MeasuringMetrics measuring(metrics);
    RecordingSurface recorder(measuring, false);
    CFunfoldment animator(recorder, pictureWidth, 0, terms, n, d, font, topOffset);
    animator.numberText = [&measuring](const BigInteger& x) { return measuring.NumberText(x); };
    if (collapse) {
        animator.DrawCF();
    } else {
        animator.DrawFraction();
    }
    // Every stage takes three commands; a few more reach the finished state.
    const size_t bound = 3 * (animator.cfMembers.size() + 2) + 3;
    for (size_t i = 0; i < bound && !animator.Finished(collapse); ++i) animator.DoStep(collapse);
    auto farthest = [](int64_t reach) { return static_cast<int>(std::min<int64_t>(reach, kFarthestExtent)); };
    return {farthest(recorder.Right()), farthest(recorder.Bottom())};
}

int32_t HelpAreaX(const AnimationExtent& extent) {
    return extent.right > CFunfoldment::kHelpX ? extent.right + 10 : CFunfoldment::kHelpX;
}

}  // namespace cfpicture
