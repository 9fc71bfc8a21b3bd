#include "Window1State.h"

#include <algorithm>
#include <utility>

#include "Analysis.h"
#include "PasteText.h"
#include "Progress.h"
#include "TextFunctions.h"

Window1State::Window1State() = default;
Window1State::~Window1State() = default;

void Window1State::fractionInput(int32_t numerator, int32_t denominator, bool negative) {
    exactFractionInput(BigInteger::fromInt64(numerator), BigInteger::fromInt64(denominator), negative);
}

void Window1State::exactFractionInput(const BigInteger& numerator, const BigInteger& denominator, bool negative) {
    if (numerator.sign() < 0) negative = !negative;
    if (denominator.sign() < 0) negative = !negative;
    const BigInteger n = numerator.sign() < 0 ? -numerator : numerator;
    const BigInteger d = denominator.sign() < 0 ? -denominator : denominator;
    std::string text = (negative ? "-" : "") + Str(n) + "/" + Str(d);
    if (d.isZero()) {
        closeSheet(FractionSheet);
        isLDinput = false;
        refuse("No Division by Zero", text);
        return;
    }
    enter(FractionSheet, text, Fraction::FractionEntry, false);
}

void Window1State::decimalInput(const std::string& integerPart, const std::string& nonRepeating,
                                const std::string& repeating) {
    enter(DecimalSheet, integerPart + "." + nonRepeating + "." + repeating, Fraction::DecimalEntry, true);
}

void Window1State::continiuedFractionInput(const std::string& text) {
    enter(ContinuedFractionSheet, text, Fraction::ContinuedFractionEntry, false);
}

void Window1State::enter(SheetKind sheet, const std::string& text, int32_t kind, bool formatting) {
    // An entry runs to its end before the next may start: a second one
    // arriving meanwhile (from a window that stayed usable while a message
    // was up) is refused rather than interleaved.
    if (busy_) return;
    closeSheet(sheet);
    std::string problem = Fraction::entryProblem(text, kind);
    if (!problem.empty()) {
        isLDinput = false;
        refuse(problem, quotedLine(text));
        return;
    }
    busy_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy_};

    startCalc();
    // The core's progress texts go to the status label while this entry runs.
    ScopedProgressSink progress([this](const ProgressText& text) { showProgress(text); });
    auto value = std::make_shared<Fraction>();
    value->FractionGenerate(text, kind);
    f = std::move(value);
    if (formatting) showStatus("Formating window...");
    fillEditfield(*f);
    addFtoArray();
    FillList();
    inputstring += f->original + "\r";
    EndCalc();
}

void Window1State::EndCalc() {
    if (importing_) {
        // The side windows would only flash past the paste's lines: they
        // follow its last entry when it ends.
        handOff_ = isLDinput ? PendingHandOff::PictureOnly : PendingHandOff::Both;
        isLDinput = false;
        return;
    }
    handToSideWindows(!isLDinput);
    isLDinput = false;
}

void Window1State::handToSideWindows(bool division) {
    CFwindowCheck();
    if (division) LDwindowCheck();
}

void Window1State::refuse(const std::string& text, const std::string& explanation) {
    if (importing_)
        pasteReport_.notEntered(text, explanation);
    else
        message(text, explanation);
}

void Window1State::fillEditfield(const Fraction& F) {
    bool newEntry = true;
    std::string block = analysisBlock(F, [&](const std::string& m, const std::string& e) {
        if (importing_)
            pasteReport_.notFactored(m, e, F.original, std::exchange(newEntry, false));
        else
            message(m, e);
    });
    blocks_.push_back(block);
    blockAdded(block);
    n_original = F.n;
    d_original = F.d;
    isnegative = F.isnegative;
    dec_original = F.decimal;
    cf_original = F.cf;
}

namespace {

bool lessInValue(const std::shared_ptr<const Fraction>& a, const std::shared_ptr<const Fraction>& b) {
    return Fraction::compareValue(*a, *b) < 0;
}

}  // namespace

void Window1State::addFtoArray() {
    if (importing_) {
        const mpfr_srcptr value = f->realextfloat.raw();
        pastedEntries_.push_back({f, mpfr_get_d(value, MPFR_RNDN), mpfr_get_prec(value)});
        return;
    }
    settleEntries();
    if (!Fr.empty() && !Fr[0]) {
        Fr[0] = f;
        return;
    }
    // After every entry of smaller or equal value, by the exact order.
    Fr.insert(std::upper_bound(Fr.begin(), Fr.end(), f, lessInValue), f);
}

void Window1State::settleEntries() {
    if (pastedEntries_.empty()) return;
    if (Fr.size() == 1 && !Fr[0]) Fr.clear();
    // Stable: equal values keep their order of entry.
    std::stable_sort(pastedEntries_.begin(), pastedEntries_.end(), [](const PastedEntry& a, const PastedEntry& b) {
        if (a.precision == b.precision && a.approx != b.approx) return a.approx < b.approx;
        return Fraction::compareValue(*a.entry, *b.entry) < 0;
    });
    // Every entry already in Fr was made before the waiting ones, so each
    // waiting one goes after the equal values there. Its place is found by
    // galloping from the last one's, so a short paste into many entries
    // compares with few of them.
    std::vector<std::shared_ptr<const Fraction>> merged;
    merged.reserve(Fr.size() + pastedEntries_.size());
    size_t from = 0;
    for (PastedEntry& pasted : pastedEntries_) {
        const Fraction& value = *pasted.entry;
        auto notAfter = [&](size_t i) { return Fraction::compareValue(*Fr[i], value) <= 0; };
        size_t low = from, high = from;
        for (size_t step = 1; high < Fr.size() && notAfter(high); step *= 2) {
            low = high + 1;
            high = std::min(Fr.size(), high + step);
        }
        const size_t place = static_cast<size_t>(
            std::upper_bound(Fr.begin() + static_cast<std::ptrdiff_t>(low), Fr.begin() + static_cast<std::ptrdiff_t>(high),
                             pasted.entry, lessInValue) -
            Fr.begin());
        for (; from < place; ++from) merged.push_back(std::move(Fr[from]));
        merged.push_back(std::move(pasted.entry));
    }
    for (; from < Fr.size(); ++from) merged.push_back(std::move(Fr[from]));
    Fr = std::move(merged);
    pastedEntries_.clear();
}

void Window1State::importText(const std::string& text) {
    handOff_ = PendingHandOff::None;
    pasteReport_ = PasteReport();
    {
        importing_ = true;
        struct Done {
            Window1State& w;
            ~Done() {
                w.importing_ = false;
                w.settleEntries();
                w.importFinished();
            }
        } done{*this};
        importLines(text);
    }
    // The paste's one message, with every entry in place behind it.
    if (const PasteReport report = std::exchange(pasteReport_, PasteReport()); !report.empty()) {
        const auto [text, explanation] = report.message();
        message(text, explanation);
    }
    // What the last entry's end would have handed to the side windows.
    const PendingHandOff handOff = std::exchange(handOff_, PendingHandOff::None);
    if (handOff != PendingHandOff::None) handToSideWindows(handOff == PendingHandOff::Both);
}

void Window1State::importLines(const std::string& text) {
    // An error (running out of memory) stops the paste where it is: the
    // entries made before stay, and it is told with what was gathered.
    size_t at = 0, count = 0;
    auto stop = [&](const std::string& what) { pasteReport_.stopped(what, count == 0 ? 0 : at + 1, count); };
    try {
        const std::vector<std::string> lines = splitPastedLines(text);
        count = lines.size();
        for (; at < count; ++at) importLine(lines[at]);
    } catch (const std::exception& e) {
        stop(e.what());
    } catch (...) {
        stop("unknown error");
    }
}

void Window1State::importLine(const std::string& line) {
    PasteLine p = classifyPastedLine(line);
    switch (p.kind) {
        case PasteLine::TooLarge:
            refuse(kInputTooLarge, quotedLine(line));
            break;
        case PasteLine::FractionLine:
            fractionInput(p.numerator, p.denominator, p.negative);
            break;
        case PasteLine::DecimalLine:
            decimalInput(p.integerPart, p.nonRepeating, p.repeating);
            break;
        case PasteLine::ContinuedFractionLine:
            continiuedFractionInput(p.text);
            break;
        case PasteLine::Skip:
            break;
    }
}

std::optional<std::string> Window1State::copyInputText(bool textView, const std::vector<int64_t>& rowIndexes) const {
    if (textView) {
        if (inputstring.empty()) return std::nullopt;
        return inputstring;
    }
    std::string s;
    for (int64_t k : rowIndexes) {
        if (k >= 0 && static_cast<size_t>(k) < Fr.size() && Fr[static_cast<size_t>(k)])
            s += Fr[static_cast<size_t>(k)]->original + "\r";
    }
    return s;
}

std::string Window1State::outputText() const {
    std::string out;
    for (size_t i = blocks_.size(); i-- > 0;) {
        out += blocks_[i] + "\r\r";
        if (i > 0) out += "\r\r";
    }
    return out;
}

void Window1State::clearEntries() {
    f.reset();
    Fr.assign(1, nullptr);
    pastedEntries_.clear();
    blocks_.clear();
    inputstring.clear();
    entriesCleared();
}

std::optional<std::pair<int32_t, int32_t>> Window1State::prefillNumbers() const {
    if (n_original.compare(1) < 0 || d_original.compare(1) < 0) return std::nullopt;
    if (n_original.compare(INT32_MAX) > 0 || d_original.compare(INT32_MAX) > 0) return std::nullopt;
    return std::make_pair(static_cast<int32_t>(n_original.toInt64()), static_cast<int32_t>(d_original.toInt64()));
}
