#include "Staircase.h"

#include <algorithm>
#include <cmath>

#include "BigNumber.h"
#include "CalculatorServices.h"
#include "TextFunctions.h"

namespace cfpicture {

namespace {

// Pixel positions from real values are truncated toward zero.
int Int(double v) { return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0)); }

std::string WithoutBlanks(std::string_view text) { return ReplaceAll(text, " ", ""); }

// A field as it is drawn: its number written plainly (the number core
// writes no sign and no leading zeros, so this is the field itself), or the
// mark of a continued fraction cut short.
std::string TermText(std::string_view field) {
    const std::string t = WithoutBlanks(field);
    if (t == "...") return t;
    size_t digits = 0;
    while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
    return Str(BigInteger(std::string_view(t).substr(0, digits)));
}

}  // namespace

std::vector<std::string> TermFields(const std::string& thecf) {
    std::vector<std::string> fields;
    const int64_t count = CountFields(thecf, ",");
    for (int64_t i = 1; i <= count; ++i) fields.push_back(TermText(NthField(thecf, ",", i)));
    return fields;
}

CfText ReadCfText(const std::string& cf) {
    CfText parts;
    std::string head = NthField(cf, ";", 1);
    if (!head.empty() && head[0] == '[') head.erase(0, 1);
    parts.wholePart = TermText(head);
    const std::string tail = NthField(cf, ";", 2);
    parts.thecf = Left(tail, std::max<int64_t>(0, Len(tail) - 1));
    parts.terms = TermFields(parts.thecf);
    parts.cut = !parts.terms.empty() && parts.terms.back() == "...";
    return parts;
}

StaircaseResult DrawStaircase(PictureSurface& g, const std::string& cf, const std::string& n, const std::string& d,
                              const PictureFont& font) {
    StaircaseResult result;
    const CfText parts = ReadCfText(cf);
    result.thecf = parts.thecf;

    // How far right the drawing goes, measured, so the picture can hold it.
    double right = 0;
    auto text = [&](const std::string& t, int x, int y) {
        g.DrawString(t, x, y);
        right = std::max(right, x + g.StringWidth(t));
    };
    auto line = [&](int x1, int y1, int x2, int y2) {
        g.DrawLine(x1, y1, x2, y2);
        right = std::max(right, static_cast<double>(std::max(x1, x2) + 1));
    };
    auto widthFor = [&](double reckoned) {
        const double measured = std::ceil(right) + 1;
        return std::min(kMaxPictureWidth, Int(std::max(reckoned, measured)));
    };

    g.SetTextFont(font.name);
    g.SetTextSize(font.size);
    const int fs = Int(g.TextSize());
    int x = Int(fs / 2.0 + 1);
    int y = 2 * g.StringHeight("S", kStaircaseHeightLimit);
    const int y0 = y;

    const size_t N = 1 + parts.terms.size();
    if (N < 2) {
        g.SetTextSize(12);
        text("Is Integer, no CF.", x, y);
        result.width = widthFor(119);
        result.height = y0 + 10;
        return result;
    }

    std::vector<std::string> a;
    a.reserve(N);
    a.push_back(parts.wholePart);
    a.insert(a.end(), parts.terms.begin(), parts.terms.end());

    // A term's width is reckoned as fs pixels per character, so "+ " and "1"
    // stand at the same places whatever the digits' shapes.
    int dx = 0;  // where the row's "1" stands
    auto row = [&](const std::string& term) {
        text(term, x, y);
        const int p = x + fs * static_cast<int>(Len(term)) + 2;
        text("+ ", p, y);
        dx = Int(p + g.StringWidth("+ "));
        text("1", dx, y);
    };
    auto longBar = [&] { line(dx - 2, y + 2, Int(dx + 2.5 * g.TextHeight()), y + 2); };
    auto nextRow = [&] {
        x = dx;
        y = Int(y + g.TextSize() + 5);
    };
    auto shortBar = [&] { line(dx - 2, y + 2, dx + 8, y + 2); };

    row(a[0]);
    longBar();
    nextRow();

    size_t cutAfter = 0;  // the row after which the staircase was cut; 0: not cut
    for (size_t r = 1; r + 2 <= N; ++r) {
        row(a[r]);
        if (r < N - 2) {
            longBar();
            nextRow();
        }
        if (kStaircaseHeightLimit < y + 20) {
            cutAfter = r;
            break;
        }
    }

    // The final term: the last one, or the one under the bar where the cut fell.
    std::string last;
    if (N == 2) {
        last = a[1];
    } else if (cutAfter != 0 && cutAfter < N - 2) {
        last = a[cutAfter + 1];
    } else {
        shortBar();
        nextRow();
        last = a[N - 1];
    }
    text(last, x, y);
    if (cutAfter != 0) {
        result.incomplete = true;
        const int markX = x + fs * static_cast<int>(Len(last));
        text(". . .", markX, y - 3);
        text(". . . . . .", markX, y + 11);
    }

    const std::string caption = " continued fraction of " + n + "/" + d + " = CF" + zero(cf);
    text(caption, 1, y0 / 2);

    result.width = widthFor(std::max<double>(x + 50, Len(caption) * g.TextHeight() / 2.0 + 1));
    result.height = y + 50;
    return result;
}

}  // namespace cfpicture
