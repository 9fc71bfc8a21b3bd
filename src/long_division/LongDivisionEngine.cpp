#include "LongDivisionEngine.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "TextFunctions.h"

namespace longdiv {

namespace {

bool allZeros(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

std::string withoutLeadingZeros(const std::string& text) {
    const size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string withoutPoint(const std::string& text) {
    std::string out = text;
    out.erase(std::remove(out.begin(), out.end(), '.'), out.end());
    return out;
}

// The text before the first "." and the text between it and a second one.
struct PointParts {
    std::string whole;
    std::string fraction;
};
PointParts pointParts(const std::string& text) {
    const size_t point = text.find('.');
    if (point == std::string::npos) return {text, {}};
    const size_t next = text.find('.', point + 1);
    return {text.substr(0, point), text.substr(point + 1, next == std::string::npos ? std::string::npos : next - point - 1)};
}

// A zero fraction goes with its point; other fractions lose their trailing
// zeros and keep a whole part, "0" when there was none.
std::string dropZeroFraction(const std::string& text) {
    if (text.find('.') == std::string::npos) return text;
    PointParts p = pointParts(text);
    if (allZeros(p.fraction)) return p.whole;
    p.fraction.erase(p.fraction.find_last_not_of('0') + 1);
    return (allZeros(p.whole) ? std::string("0") : p.whole) + "." + p.fraction;
}

Operands DecimalDivider(Operands op) {
    op.divided = dropZeroFraction(op.divided);
    op.divider = dropZeroFraction(op.divider);
    if (op.divider.find('.') != std::string::npos) {
        const PointParts divider = pointParts(op.divider);
        const size_t n = divider.fraction.size();
        op.divider = divider.whole + divider.fraction;
        if (op.divided.find('.') != std::string::npos) {
            const PointParts divided = pointParts(op.divided);
            const size_t m = divided.fraction.size();
            if (n >= m)
                op.divided = divided.whole + divided.fraction + std::string(n - m, '0');
            else
                op.divided = divided.whole + divided.fraction.substr(0, n) + "." + divided.fraction.substr(n);
        } else {
            op.divided += std::string(n, '0');
        }
    }
    // The dividend keeps a "0" that the shift carried to its front.
    op.divider = withoutLeadingZeros(op.divider);
    return op;
}

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Works one division, in the order it is written by hand.
class Worker {
public:
    WorkedDivision w;

    void run(const std::string& divisor, const std::string& dividend) {
        w.title = "Long Division:  " + dividend + "/" + divisor;
        w.Remainders.assign(1, std::string());
        RowPosition = 3;
        ColPosition = 0;
        const Operands op = rewriteOperands(divisor, dividend);
        w.dividerOriginal = op.divider;
        w.dividedOriginal = op.divided;
        printEquation();
        w.myDivider = w.dividerOriginal;
        D = BigInteger(w.myDivider);
        hasDecimalPoint = w.dividedOriginal.find('.') != std::string::npos;

        const bool first = getFirst();
        if (first) {
            if (!DoSubDivisionOnPaper()) return;
            keepPassCells();
            while (DividedPosition < static_cast<int64_t>(w.dividedOriginal.size())) {
                ++DividedPosition;
                const char c = w.dividedOriginal[static_cast<size_t>(DividedPosition - 1)];
                if (c == '.') continue;  // the point takes no column
                ++ColPosition;
                myDivided += c;
                if (!onPaper()) return paperFull();
                dropNextDigit(std::string(1, c));
                ++RowPosition;
                DoSubDivision();
                keepPassCells();
            }
        } else {
            myDivided = withoutPoint(w.dividedOriginal);
            ColPosition = static_cast<int64_t>(w.dividerOriginal.size() + myDivided.size()) + 1;
        }
        if (allZeros(myDivided)) {
            w.end = w.steps.empty() ? DivisionEnd::EmptyDividend : DivisionEnd::Exact;
            return;
        }
        decimalPhase(first);
    }

private:
    int64_t RowPosition = 0;
    int64_t ColPosition = 0;
    int64_t DividedPosition = 0;
    int64_t dividedLineXposition = 0;
    std::string myDivided;
    std::string toSubtract;
    bool hasDecimalPoint = false;
    BigInteger D;
    size_t refreshed = 0;  // marks up to here were shown
    // The cells below the equation that hold a character, each with the
    // step whose pass wrote it, and the cells the pass being worked writes.
    // A pass writes the digit it brings down, its subtraction and its
    // remainder.
    using Cell = std::pair<int64_t, int64_t>;  // column, row
    std::map<Cell, size_t> usedCells;
    std::vector<Cell> passCells;

    // ---- drawing --------------------------------------------------------------

    void characterAt(const std::string& text, int64_t x, int64_t y, Ink ink = Ink::Black) {
        // Half a cell's width around the centre; the row above the baseline.
        if (x + gridWidth / 2 < 0 || x - gridWidth / 2 > kPaperWidth) return;
        if (y < 0 || y - gridHeight > kPaperHeight) return;
        Mark m;
        m.kind = Mark::Kind::Character;
        m.text = text;
        m.x = static_cast<int32_t>(x);
        m.y = static_cast<int32_t>(y);
        m.ink = ink;
        w.marks.push_back(std::move(m));
    }
    void character(const std::string& text, int64_t col, int64_t row, Ink ink = Ink::Black) {
        if (col < 0 || col > kColumnCapacity) return;
        if (row >= 3) passCells.emplace_back(col, row);
        characterAt(text, cellX(col), baselineY(row), ink);
    }
    // A text whose last character stands in column lastCol.
    void rightAligned(const std::string& text, int64_t lastCol, int64_t row, Ink ink = Ink::Black) {
        const int64_t n = static_cast<int64_t>(text.size());
        const int64_t firstCol = lastCol - n + 1;
        const int64_t from = std::max<int64_t>(0, -firstCol);  // characters left of the paper
        const int64_t to = std::min<int64_t>(n, kColumnCapacity - firstCol + 1);
        for (int64_t j = from; j < to; ++j) character(text.substr(static_cast<size_t>(j), 1), firstCol + j, row, ink);
    }
    void line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        if (std::max(x1, x2) < 0 || std::min(x1, x2) > kPaperWidth) return;
        if (std::max(y1, y2) < 0 || std::min(y1, y2) > kPaperHeight) return;
        // Only the part on the paper (coordinates stay small whatever the numbers' lengths).
        x1 = std::clamp<int64_t>(x1, -1, kPaperWidth + 1);
        x2 = std::clamp<int64_t>(x2, -1, kPaperWidth + 1);
        Mark m;
        m.kind = Mark::Kind::Line;
        m.x = clampToInt32(x1);
        m.y = clampToInt32(y1);
        m.x2 = clampToInt32(x2);
        m.y2 = clampToInt32(y2);
        w.marks.push_back(std::move(m));
    }
    // The paper is shown as it stands, if anything was drawn since it was last shown.
    void refresh() {
        if (w.marks.size() > refreshed) {
            w.marks.back().refreshAfter = true;
            refreshed = w.marks.size();
        }
    }

    bool onPaper() const { return ColPosition <= kColumnCapacity; }

    // ---- the operands ------------------------------------------------------------

    void printEquation() {
        const std::string& divider = w.dividerOriginal;
        const int64_t n = static_cast<int64_t>(divider.size());
        // Written digit by digit, as far as the paper goes.
        for (int64_t i = 1; i <= std::min<int64_t>(n, kColumnCapacity); ++i) {
            character(divider.substr(static_cast<size_t>(i - 1), 1), i, 2);
            refresh();
        }
        ColPosition = n + 1;
        dividedLineXposition = (n + 1) * gridWidth + gridWidth / 2;
        line(dividedLineXposition, Offset + gridHeight, dividedLineXposition, Offset + 2 * gridHeight);
        refresh();
        ColPosition = n + 2;
        int64_t I = n + 2;
        for (char c : w.dividedOriginal) {
            if (c == '.') {
                characterAt(".", I * gridWidth, baselineY(2));
                characterAt(".", I * gridWidth, baselineY(1));
            } else {
                character(std::string(1, c), I, 2);
                ++I;
            }
        }
        refresh();
        line(dividedLineXposition, Offset + gridHeight, I * gridWidth, Offset + gridHeight);
        refresh();
        dividedLineXposition = I * gridWidth;
    }

    // ---- the engine ----------------------------------------------------------------

    // Whether the digits collected reach the divisor, compared by value.
    bool reachesDivisor(size_t firstNonZero) const {
        if (firstNonZero == std::string::npos) return D.isZero();
        const std::string_view value = std::string_view(myDivided).substr(firstNonZero);
        const std::string& divider = w.myDivider;
        if (value.size() != divider.size()) return value.size() > divider.size();
        return value >= std::string_view(divider);
    }

    // The first partial dividend: the shortest prefix of the dividend that
    // reaches the divisor. A quotient zero stands over every digit after the
    // point that does not complete it yet.
    bool getFirst() {
        myDivided.clear();
        DividedPosition = 1;
        bool pointPassed = false;
        size_t firstNonZero = std::string::npos;
        for (char c : w.dividedOriginal) {
            if (c == '.') {
                ++DividedPosition;
                pointPassed = true;
                continue;
            }
            myDivided += c;
            if (firstNonZero == std::string::npos && c != '0') firstNonZero = myDivided.size() - 1;
            if (reachesDivisor(firstNonZero)) return true;
            if (pointPassed) character("0", ColPosition, 1);
            ++ColPosition;
            ++DividedPosition;
        }
        return false;
    }

    // A subtraction, unless its quotient digit would stand past the paper.
    bool DoSubDivisionOnPaper() {
        if (!onPaper()) {
            paperFull();
            return false;
        }
        DoSubDivision();
        return true;
    }

    void DoSubDivision() {
        LongDivisionStep step;
        const BigInteger P(myDivided);
        step.length = clampToInt32(static_cast<int64_t>(P.decimalDigits()));
        step.divided = P;
        const BigInteger q = P / D;
        const BigInteger S = q * D;
        const BigInteger R = P % D;
        toSubtract = Str(S);

        character(Str(q), ColPosition, 1);
        const std::string s = "-" + toSubtract;
        const int64_t n = static_cast<int64_t>(s.size());
        rightAligned(s, ColPosition, RowPosition);
        line((ColPosition - n + 1) * gridWidth, lineUnderRow(RowPosition), (ColPosition + 1) * gridWidth,
             lineUnderRow(RowPosition));
        ++RowPosition;
        myDivided = Str(R);
        rightAligned(myDivided, ColPosition, RowPosition);

        step.col = clampToInt32(ColPosition);
        step.row = clampToInt32(RowPosition);
        w.steps.push_back(std::move(step));
    }

    void dropNextDigit(const std::string& digit) {
        character(digit, ColPosition, RowPosition);
        refresh();
    }

    // Zeros are appended to the dividend, one per pass, until the remainder
    // is 0, a partial dividend comes back or the paper has no column left.
    void decimalPhase(bool gotFirst) {
        w.Remainders[0] = Str(ColPosition) + "," + Str(RowPosition);
        if (!hasDecimalPoint) {
            characterAt(".", (ColPosition + 1) * gridWidth, baselineY(1));
            characterAt(".", (ColPosition + 1) * gridWidth, baselineY(2));
        }
        for (bool firstPass = true;; firstPass = false) {
            // No quotient digit past the paper's last column.
            if (ColPosition + 1 > kColumnCapacity) return paperFull();
            const Snapshot before = snapshot();
            ++ColPosition;
            character("0", ColPosition, 2, Ink::AppendedZero);
            line(dividedLineXposition, Offset + gridHeight, dividedLineXposition + gridWidth, Offset + gridHeight);
            dividedLineXposition += gridWidth;
            myDivided += "0";
            // The first partial dividend may be the dividend itself, standing in row 2.
            if (!(firstPass && !gotFirst)) {
                dropNextDigit("0");
                ++RowPosition;
            }
            w.Remainders.push_back(myDivided + "0-");
            DoSubDivision();
            if (RowPosition > kLastRowBeforeWrap) {
                // Back up the paper, beside the earlier passes.
                RowPosition = 4;
                rightAligned(myDivided, ColPosition, RowPosition, Ink::WrappedRemainder);
            }
            // A pass that would write where an earlier one did, or touch
            // one that is not its neighbour, is not drawn: the paper has no
            // room left for it.
            if (passCrowdsEarlierOnes()) {
                restore(before);
                return paperFull();
            }
            keepPassCells();
            w.Remainders.back() += toSubtract + "=" + myDivided + "0";
            if (allZeros(myDivided)) {
                w.end = DivisionEnd::Exact;
                return;
            }
            const std::string& newest = w.Remainders.back();
            for (size_t i = 1; i + 1 < w.Remainders.size(); ++i) {
                if (w.Remainders[i] == newest) return dorepeating(static_cast<int64_t>(i));
            }
        }
    }

    // What a pass changes, to take it back.
    struct Snapshot {
        size_t marks, steps, remainders, refreshed;
        int64_t row, col, lineX;
        std::string divided, subtracted;
    };
    Snapshot snapshot() const {
        return {w.marks.size(), w.steps.size(), w.Remainders.size(), refreshed, RowPosition, ColPosition,
                dividedLineXposition, myDivided, toSubtract};
    }
    void restore(const Snapshot& s) {
        w.marks.resize(s.marks);
        w.steps.resize(s.steps);
        w.Remainders.resize(s.remainders);
        refreshed = s.refreshed;
        RowPosition = s.row;
        ColPosition = s.col;
        dividedLineXposition = s.lineX;
        myDivided = s.divided;
        toSubtract = s.subtracted;
        passCells.clear();
    }
    // Whether a cell of the pass just worked holds a character already, or
    // stands right beside one of a pass other than the one before it (whose
    // remainder this pass's partial dividend continues): numbers of two
    // passes that touch on a row read as one number.
    bool passCrowdsEarlierOnes() const {
        const size_t step = w.steps.size();
        auto crowds = [&](const Cell& cell) {
            if (usedCells.count(cell) > 0) return true;
            for (const int64_t beside : {cell.first - 1, cell.first + 1}) {
                const auto it = usedCells.find({beside, cell.second});
                if (it != usedCells.end() && it->second + 1 < step) return true;
            }
            return false;
        };
        return std::any_of(passCells.begin(), passCells.end(), crowds);
    }
    // The cells of the pass just worked are the step's.
    void keepPassCells() {
        for (const Cell& cell : passCells) usedCells.emplace(cell, w.steps.size());
        passCells.clear();
    }

    void dorepeating(int64_t start) {
        const int64_t c0 = static_cast<int64_t>(Val(NthField(w.Remainders[0], ",", 1)));
        character("X", ColPosition, 1, Ink::RepeatMark);
        refresh();
        line((c0 + start) * gridWidth, Offset, ColPosition * gridWidth, Offset);
        refresh();
        w.end = DivisionEnd::Repeating;
        w.StringAtDivisionEnd = true;
        w.StringatdivisionendSTR = "Repeating decimal tail.";
        w.bandText = w.StringatdivisionendSTR;
        w.steps.back().IsEndRepeat = true;
        w.steps.back().colRepeat = clampToInt32(c0 + start);
    }

    void paperFull() {
        w.end = DivisionEnd::PaperFull;
        w.StringAtDivisionEnd = true;
        w.StringatdivisionendSTR = "Partial results, paper full.";
        w.bandText = "no more room to calculate, results incomplete!";
    }
};

}  // namespace

Rgb stripeColor(int32_t column) {
    // By the stripe's right edge, 13 (k + 1), modulo 4.
    switch ((static_cast<int64_t>(column) + 1) * gridWidth % 4) {
        case 0: return {255, 255, 200};
        case 1: return {255, 200, 255};
        case 2: return {200, 200, 255};
        default: return {200, 255, 255};
    }
}

Operands rewriteOperands(const std::string& divisor, const std::string& dividend) {
    Operands op{withoutLeadingZeros(divisor), withoutLeadingZeros(dividend)};
    if (op.divider.find('.') != std::string::npos || op.divided.find('.') != std::string::npos)
        op = DecimalDivider(std::move(op));
    return op;
}

ExactFraction divisionAsFraction(const std::string& divisor, const std::string& dividend) {
    const Operands op = rewriteOperands(divisor, dividend);
    const size_t point = op.divided.find('.');
    const size_t shift = point == std::string::npos ? 0 : op.divided.size() - point - 1;
    return {BigInteger(withoutPoint(op.divided)), BigInteger(op.divider + std::string(shift, '0'))};
}

WorkedDivision workDivision(const std::string& divisor, const std::string& dividend) {
    Worker worker;
    worker.run(divisor, dividend);
    return std::move(worker.w);
}

std::string stepExplanation(const LongDivisionStep& step, const std::string& myDivider) {
    if (step.IsEndRepeat) return "Step repeats at start of top line.";
    const BigInteger d = step.divided;
    const BigInteger v(myDivider);
    if (v.isZero()) return {};
    const std::string q = Str(d / v);
    const std::string m = Str(d % v);
    const std::string ds = Str(d);
    return ds + "/" + myDivider + " = " + q + ", R = " + m + ":  " + myDivider + " * " + q + " + " + m + " = " + ds;
}

StepBoxes stepBoxes(const LongDivisionStep& step) {
    const double c = step.col;
    const double r = step.row;
    const double n = step.length;
    StepBoxes b;
    b.chose = {c * gridWidth + gridWidth / 2.0, gridHeight / 2.0 + Offset, static_cast<double>(gridWidth)};
    const double x = (c + 1) * gridWidth - n * gridWidth / 2.0;
    const double y = (r - 3) * gridHeight + gridHeight / 2.0 + Offset;
    b.divided = {x, y, n * gridWidth};
    b.subtract = {x, y + gridHeight, n * gridWidth};
    b.answer = {x, y + 2 * gridHeight, n * gridWidth};
    return b;
}

namespace {

// Blank margin left and right of a text in the band.
constexpr double kBandMargin = 4;

std::string trimmedBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct Break {
    std::string first, second;
};

// The text split at the blank after which the wider of its two lines is
// narrowest.
std::optional<Break> halvedAtABlank(const std::string& text, double size, const TextWidth& width) {
    std::optional<Break> best;
    double bestWidth = 0;
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1)) {
        Break b{trimmedBlanks(text.substr(0, i)), trimmedBlanks(text.substr(i + 1))};
        if (b.first.empty() || b.second.empty()) continue;
        const double wider = std::max(width(b.first, size), width(b.second, size));
        if (!best || wider < bestWidth) {
            best = std::move(b);
            bestWidth = wider;
        }
    }
    return best;
}

// Where a line may end: at a run of blanks (which goes), after a "/", or
// anywhere; each kind also allows those before it.
enum class BreakAt { Blanks, Slashes, Anywhere };

// The text in lines no wider than room at that size, each as long as it can
// be; none when a piece between two allowed breaks is wider than room.
std::optional<std::vector<std::string>> filledTo(const std::string& text, double size, double room, BreakAt at,
                                                 const TextWidth& width) {
    std::vector<std::string> lines;
    size_t start = text.find_first_not_of(' ');
    while (start != std::string::npos) {
        // The ends a line from start may have, nearest first.
        std::optional<size_t> best;
        for (size_t end = start + 1; end <= text.size(); ++end) {
            const bool last = end == text.size();
            const bool blank = !last && text[end] == ' ' && text[end - 1] != ' ';
            const bool slash = at != BreakAt::Blanks && text[end - 1] == '/';
            // Not within a character of more than one byte.
            const bool anywhere =
                at == BreakAt::Anywhere && (last || (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80);
            if (!last && !blank && !slash && !anywhere) continue;
            if (width(trimmedBlanks(text.substr(start, end - start)), size) > room) break;
            best = end;
        }
        if (!best) return std::nullopt;
        lines.push_back(trimmedBlanks(text.substr(start, *best - start)));
        start = text.find_first_not_of(' ', *best);
    }
    return lines;
}

// The text in as few lines no wider than room as filledTo makes, each
// about as wide as the others: the narrowest measure that takes no more lines.
std::optional<std::vector<std::string>> filledLines(const std::string& text, double size, double room, BreakAt at,
                                                    const TextWidth& width) {
    std::optional<std::vector<std::string>> lines = filledTo(text, size, room, at, width);
    if (!lines || lines->size() < 2) return lines;
    double narrow = 0;
    double wide = room;
    while (wide - narrow > 1) {
        const double measure = (narrow + wide) / 2;
        std::optional<std::vector<std::string>> fewer = filledTo(text, size, measure, at, width);
        if (fewer && fewer->size() <= lines->size()) {
            wide = measure;
        } else {
            narrow = measure;
        }
    }
    return filledTo(text, size, wide, at, width);
}

}  // namespace

BandLayout layOutBandText(const std::string& text, int32_t windowWidth, const TextWidth& width,
                          const TextLines& metrics) {
    // The band's room: from the window's left edge to its right edge or
    // the paper's, whichever comes first.
    const int32_t centre = windowWidth / 2;
    const double room = std::min(kPaperWidth, windowWidth);
    const double whole = width(text, kBandTextSize);
    if (static_cast<int32_t>(whole / 2) + kBandMargin <= centre && centre + whole / 2 <= room)
        return {kBandTextSize, {{text, centre, Offset / 2}}, Offset};

    // Lines as near the window's centre as it and the paper let them, one
    // block in the middle of the band.
    auto laidOut = [&](const std::vector<std::string>& lines, double size) {
        const LineMetrics m = metrics(size);
        const int32_t block = m.height * static_cast<int32_t>(lines.size());
        BandLayout band{size, {}, block <= Offset ? Offset : block + 2};
        int32_t baseline = (band.height - block) / 2 + m.ascent;
        for (const std::string& line : lines) {
            const double half = width(line, size) / 2;
            const double x = std::max(half + kBandMargin, std::min<double>(centre, room - half - kBandMargin));
            band.lines.push_back({line, static_cast<int32_t>(x), baseline});
            baseline += m.height;
        }
        return band;
    };
    const double lineRoom = room - 2 * kBandMargin;
    auto fits = [&](const Break& b, double size) {
        return std::max(width(b.first, size), width(b.second, size)) <= lineRoom;
    };
    std::optional<Break> atColon;
    if (const size_t colon = text.find(":  "); colon != std::string::npos)
        atColon = Break{text.substr(0, colon + 1), trimmedBlanks(text.substr(colon + 3))};
    for (double size = kBandTextSize; size >= kSmallestBandTextSize; --size) {
        const int32_t held = Offset / std::max(1, metrics(size).height);
        if (held < 2) continue;
        std::optional<Break> candidates[] = {atColon, halvedAtABlank(text, size, width)};
        for (std::optional<Break>& b : candidates) {
            if (b && fits(*b, size)) return laidOut({b->first, b->second}, size);
        }
        if (held < 3) continue;
        if (auto lines = filledLines(text, size, lineRoom, BreakAt::Blanks, width);
            lines && static_cast<int32_t>(lines->size()) <= held)
            return laidOut(*lines, size);
    }
    // The smallest size: breaks after "/" too; else the band as high as the
    // lines need, and a number broken only where it is wider than the room.
    const double smallest = kSmallestBandTextSize;
    const size_t held = static_cast<size_t>(Offset / std::max(1, metrics(smallest).height));
    if (auto lines = filledLines(text, smallest, lineRoom, BreakAt::Slashes, width); lines && lines->size() <= held)
        return laidOut(*lines, smallest);
    for (BreakAt at : {BreakAt::Blanks, BreakAt::Slashes, BreakAt::Anywhere}) {
        if (auto lines = filledLines(text, smallest, lineRoom, at, width)) return laidOut(*lines, smallest);
    }
    // Not even one character fits: the text's beginning, as far as it goes.
    return laidOut({text}, smallest);
}

std::optional<int32_t> leftBesideMainWindow(int32_t mainLeft, int32_t mainWidth, int32_t width,
                                            int32_t availableWidth) {
    const int64_t right = static_cast<int64_t>(mainLeft) + mainWidth;
    if (right + width < availableWidth) return clampToInt32(right);
    if (static_cast<int64_t>(mainLeft) - width > 0) return clampToInt32(static_cast<int64_t>(mainLeft) - width);
    return std::nullopt;
}

}  // namespace longdiv
