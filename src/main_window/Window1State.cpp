#include "Window1State.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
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

struct Window1State::EntryUndo {
    std::shared_ptr<const Fraction> f;
    BigInteger n, d;
    bool negative;
    std::string decimal, cf;
    size_t blocks, input;
};

Window1State::EntryUndo Window1State::keepForUndo() {
    // The sheets' starting values are moved aside rather than copied (an
    // entry of a paste should not cost a copy of each): fillEditfield sets
    // them anew, and undo puts them back.
    return EntryUndo{f,
                     std::move(n_original),
                     std::move(d_original),
                     isnegative,
                     std::move(dec_original),
                     std::move(cf_original),
                     blocks_.size(),
                     inputstring.size()};
}

void Window1State::undo(EntryUndo& before) {
    // Only moves and shrinking: nothing here takes memory.
    if (f != before.f) {
        // The new value may be waiting with the paste's entries, or in Fr
        // (on its own, or settled there by a reader meanwhile).
        if (!pastedEntries_.empty() && pastedEntries_.back().entry == f) {
            pastedEntries_.pop_back();
        } else if (auto added = std::find(Fr.begin(), Fr.end(), f); added != Fr.end()) {
            if (Fr.size() == 1)
                *added = nullptr;  // the empty slot of a list without entries
            else
                Fr.erase(added);
        }
    }
    f = std::move(before.f);
    n_original = std::move(before.n);
    d_original = std::move(before.d);
    isnegative = before.negative;
    dec_original = std::move(before.decimal);
    cf_original = std::move(before.cf);
    if (blocks_.size() > before.blocks) blocks_.resize(before.blocks);
    if (inputstring.size() > before.input) inputstring.resize(before.input);
    entryNotFactored_.clear();
    isLDinput = false;
}

namespace {

const char* const kNoMemoryForEntry = "Not enough memory to make this entry.";
const char* const kNoMemoryForWindow = "Not enough memory to open this window.";

bool outOfMemory(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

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
    // A paste looks at the memory left itself, every so many lines.
    if (!importing_ && !memory_->hasRoom(MemoryNeed::OneMore, entryCost(1))) {
        isLDinput = false;
        message(kNoMemoryForEntry, refusalAdvice(ShortFor::AnEntry));
        return;
    }
    busy_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy_};

    // The entry is made whole or not at all: whatever stops it part way
    // (running out of memory, above all), everything it changed is put back.
    EntryUndo before = keepForUndo();
    try {
        // Only this entry's numbers too big to factor are told with it, even
        // if an entry before stopped short of passing on its own.
        entryNotFactored_.clear();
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
    } catch (...) {
        const bool blockRemoved = blocks_.size() > before.blocks;
        undo(before);
        calcUndone(blockRemoved);
        // A paste stops at this line and tells why; any other error than
        // running out of memory goes on to the handler of the action, which tells it.
        if (importing_ || !outOfMemory(std::current_exception())) throw;
        message(kNoMemoryForEntry, adviceAfterFailure(ShortFor::AnEntry));
        return;
    }
    bool first = true;
    for (const auto& [m, e] : entryNotFactored_) pasteReport_.notFactored(m, e, f->original, std::exchange(first, false));
    entryNotFactored_.clear();
    EndCalc();
}

bool Window1State::roomToOpen() {
    // A window opened leaves room to copy and list the entries.
    if (memory_->hasRoom(MemoryNeed::OneMore, entryCost(0))) return true;
    message(kNoMemoryForWindow, refusalAdvice(ShortFor::AWindow));
    return false;
}

namespace {

// The bytes a vector or string of `size` elements of `element` bytes takes
// anew when `more` are added: none while they fit its capacity, else the
// larger block it moves into (libstdc++ doubles it) while the old one is
// still held.
uint64_t grown(size_t size, size_t capacity, size_t more, size_t element) {
    if (size + more <= capacity) return 0;
    return static_cast<uint64_t>(std::max(size + more, 2 * capacity)) * element;
}

// Copy Input's text: each entry's line, and its carriage return, copied
// once (the text view's, or the list's in its order) and made into the one
// block of the same size that other programs are served (measured by
// bench/output_memory_bench: 1.8 bytes a byte of the text at the peak).
// The line of a continued fraction or decimal is at most some tens of
// characters.
constexpr uint64_t kCopyBytesPerTextByte = 1 + 1 + 1;  // and a byte to spare

// A list of the entries holds, for each: its place in the order of the
// entries (a shared pointer, 16 bytes, twice while a refill replaces the
// last), the list's row (32 bytes) and the row's header section (8 bytes).
constexpr uint64_t kListBytesPerEntry = 2 * 16 + 32 + 8;
constexpr uint64_t kListRowBytes = 32;

}  // namespace

MemoryCost Window1State::copyCost(bool textView) const {
    const uint64_t text = inputstring.size();
    MemoryCost cost{kCopyBytesPerTextByte * text, text};
    // The list view reads the rows' order first (an index a row).
    if (!textView) cost += MemoryCost{8 * static_cast<uint64_t>(entryCount()), 8 * static_cast<uint64_t>(entryCount())};
    return cost;
}

MemoryCost Window1State::listCost() const {
    const auto entries = static_cast<uint64_t>(entryCount());
    return {kListBytesPerEntry * entries, kListRowBytes * entries};
}

MemoryCost Window1State::entryCost(size_t entries) const {
    // The growth of the containers an entry adds to; a line of Copy Input
    // text is at most some 160 characters (a pasted line keeps no more of
    // itself, however long).
    const size_t inFr = importing_ ? 0 : entries;
    MemoryCost cost;
    for (const uint64_t block : {grown(blocks_.size(), blocks_.capacity(), entries, sizeof(std::string)),
                                 grown(Fr.size(), Fr.capacity(), importing_ ? entries + pastedEntries_.size() : inFr,
                                       sizeof(Fr[0])),
                                 grown(pastedEntries_.size(), pastedEntries_.capacity(), importing_ ? entries : 0,
                                       sizeof(PastedEntry)),
                                 grown(inputstring.size(), inputstring.capacity(), 160 * entries, 1)})
        cost += MemoryCost{block, block};
    // With them made, the entries can still be copied and listed.
    cost += copyCost(false);
    cost += listCost();
    return cost;
}

bool Window1State::roomToCopy(bool textView, bool listToFill) {
    MemoryCost cost = copyCost(textView);
    if (listToFill) cost += listCost();
    if (memory_->hasRoom(MemoryNeed::OneMore, cost)) return true;
    tellNoMemoryFor(kNoMemoryToCopy);
    return false;
}

bool Window1State::roomToList() {
    if (memory_->hasRoom(MemoryNeed::OneMore, listCost())) return true;
    tellNoMemoryFor(kNoMemoryToList);
    return false;
}

bool Window1State::roomToCopyOutput(const MemoryCost& cost, bool tell) {
    if (memory_->hasRoom(MemoryNeed::OneMore, cost)) return true;
    if (tell) tellNoMemoryFor(kNoMemoryToCopyOutput);
    return false;
}

bool Window1State::roomToCopyPicture(uint64_t bytes, PictureSource from) {
    // The PNG's block is the largest part of it.
    if (memory_->hasRoom(MemoryNeed::OneMore, MemoryCost{bytes, bytes})) return true;
    message(kNoMemoryToCopyPicture, refusalAdvice(ShortFor::AWindow, from));
    return false;
}

bool Window1State::roomToReadPastedText(const MemoryCost& cost) { return memory_->hasRoom(MemoryNeed::OneMore, cost); }

namespace {

// A size as a user reads it: "280 MB", "1.5 kB", "12 bytes".
std::string sizeInWords(uint64_t bytes) {
    if (bytes < 1000) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* const units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000;
    size_t unit = 0;
    while (value >= 999.5 && unit + 1 < std::size(units)) {
        value /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, value < 9.95 ? "%.1f %s" : "%.0f %s", value, units[unit]);
    return text;
}

}  // namespace

std::pair<std::string, std::string> Window1State::pastedTextNotReadWords(uint64_t size, bool atLeast, bool ranOut) {
    std::string advice = ranOut ? adviceAfterFailure(ShortFor::AText) : refusalAdvice(ShortFor::AText);
    std::string text = size == 0 ? "Not enough memory to paste the text."
                                 : "Not enough memory to paste " + std::string(atLeast ? "more than " : "") +
                                       sizeInWords(size) + " of text.";
    return {std::move(text), std::move(advice)};
}

void Window1State::tellNoMemoryFor(const char* what) {
    message(what, refusalAdvice(ShortFor::AllEntries));
}

void Window1State::tellMemoryRanOutFor(const char* what) { message(what, adviceAfterFailure(ShortFor::AllEntries)); }

namespace {

// Words put together in place: a message that memory is short is needed
// most when there is none to build it.
class FixedWords {
public:
    FixedWords& operator+=(const char* words) noexcept {
        const size_t n = std::min(std::strlen(words), sizeof text_ - 1 - length_);
        std::memcpy(text_ + length_, words, n);
        length_ += n;
        text_[length_] = '\0';
        return *this;
    }
    const char* text() const noexcept { return text_; }

private:
    char text_[512] = {};
    size_t length_ = 0;
};

}  // namespace

// The limit met, in the user's words, and what can make room under it for
// this work, and only what can now: closing a side window that is open,
// clearing the entries (where there are any, for more of them or a window,
// never for work on all of them, which it would defeat), quitting other
// programs where they hold memory under that limit. Under the program's
// own address-space limit only what it frees helps; under a control group,
// also other programs in it, where there are any; under the machine's, any
// program. A way is named only where what it gives back is enough for what
// the work lacks (short), alone ("or") or, where none is, all of them
// together ("and"); what a way gives back that is not known counts as
// enough. Where nothing the user can do now helps, it says that the limit
// must be raised. The words are put together in place: only the text
// given back, and the look for other programs in a group, allocate.
std::string Window1State::roomAdvice(MemoryWall wall, ShortFor work, PictureSource kept, const MemoryShortfall& lacking,
                                     uint64_t othersHold, bool shorterWouldGo) {
    const bool entries = entryCount() > 0;
    FixedWords told;
    if (work == ShortFor::AnEntry && entries) told += "The entries made before it are kept. ";
    bool othersInGroup = false;
    switch (wall) {
        case MemoryWall::AddressSpace:
            told += "The program has reached its address-space limit, which quitting other programs does not raise.";
            break;
        case MemoryWall::ControlGroup:
            othersInGroup = memory_->othersShareTheGroup();
            told += othersInGroup ? "The program has reached the memory limit of the group it runs in."
                                  : "The program has reached the memory limit of the group it runs in, which no "
                                    "other program shares.";
            break;
        case MemoryWall::Unknown:
            told += "How much memory is left could not be read.";
            break;
        case MemoryWall::None:  // a check that said no without naming a wall
        case MemoryWall::Machine:
            told += "The computer has too little memory left.";
            break;
    }
    // The ways, with what each gives back (none: not known).
    enum Way { Picture, Division, Entries, Others, kWays };
    bool open[kWays] = {};
    std::optional<uint64_t> frees[kWays];
    open[Picture] = CFPICisOpen && kept != PictureSource::PictureWindow;
    if (open[Picture]) frees[Picture] = sideWindowHolds(PictureSource::PictureWindow);
    open[Division] = LDisOpen && kept != PictureSource::DivisionWindow;
    if (open[Division]) frees[Division] = sideWindowHolds(PictureSource::DivisionWindow);
    open[Entries] = work != ShortFor::AllEntries && entries;
    // The heap the entries free stays mapped: it holds no block larger than its pieces.
    frees[Entries] = lacking.unmapped ? 0 : kBytesFreedPerEntry * static_cast<uint64_t>(entryCount());
    open[Others] = othersInGroup || (wall != MemoryWall::AddressSpace && wall != MemoryWall::ControlGroup);
    if (othersInGroup) frees[Others] = othersHold;
    auto enough = [&](int way) { return !frees[way] || *frees[way] >= lacking.bytes; };
    bool named[kWays] = {};
    bool any = false;
    for (int way = 0; way < kWays; ++way) {
        named[way] = open[way] && enough(way);
        any = any || named[way];
    }
    bool together = false;
    if (!any) {
        uint64_t all = 0;
        for (int way = 0; way < kWays; ++way)
            if (open[way]) all += frees[way].value_or(0);
        together = all >= lacking.bytes && all > 0;
        for (int way = 0; way < kWays; ++way) named[way] = together && open[way];
    }
    const char* ways[3];
    size_t count = 0;
    if (named[Picture] && named[Division])
        ways[count++] = "close the picture and long-division windows";
    else if (named[Picture])
        ways[count++] = "close the picture window";
    else if (named[Division])
        ways[count++] = "close the long-division window";
    if (named[Entries]) ways[count++] = "clear the entries (Clear Entrees)";
    if (named[Others]) ways[count++] = othersInGroup ? "quit other programs in that group" : "quit other programs";
    if (count == 0 && shorterWouldGo)
        told += " Nothing the program can close or clear makes room for a paste this long: for it the limit must be "
                "raised.";
    else if (count == 0)
        told += " Nothing the program can close or clear makes room for this: the limit must be raised.";
    for (size_t i = 0; i < count; ++i) {
        told += i == 0 ? " To make room, " : i + 1 == count ? (together ? " and " : " or ") : ", ";
        told += ways[i];
    }
    if (count > 0) told += ".";
    return told.text();
}

std::string Window1State::refusalAdvice(ShortFor work, PictureSource kept) {
    return roomAdvice(memory_->refusedBy(), work, kept, memory_->shortBy(), memory_->othersInGroupHold());
}

std::string Window1State::adviceAfterFailure(ShortFor work) noexcept {
    MemoryWall wall = MemoryWall::Unknown;
    try {
        wall = memory_->wallHit();
    } catch (...) {
    }
    try {
        return roomAdvice(wall, work);
    } catch (...) {
        return {};
    }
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
    std::string block = analysisBlock(F, [&](const std::string& m, const std::string& e) {
        if (importing_)
            entryNotFactored_.emplace_back(m, e);  // told once the entry is made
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
        // Fr takes the room for the waiting entries now, while a failure only
        // undoes this entry, so that settleEntries moves them into room that
        // is already there.
        const size_t needed = (Fr.size() == 1 && !Fr[0] ? 0 : Fr.size()) + pastedEntries_.size() + 1;
        if (Fr.capacity() < needed) Fr.reserve(std::max(needed, 2 * Fr.capacity()));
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
    // Stable: equal values keep their order of entry. (Short of memory for
    // its buffer, the sort works in place.)
    std::stable_sort(pastedEntries_.begin(), pastedEntries_.end(), [](const PastedEntry& a, const PastedEntry& b) {
        if (a.precision == b.precision && a.approx != b.approx) return a.approx < b.approx;
        return Fraction::compareValue(*a.entry, *b.entry) < 0;
    });
    // Merged from the largest down into the room Fr took for them. Every
    // entry already in Fr was made before the waiting ones, so each waiting
    // one goes after the equal values there. Its place is found by galloping
    // down from the last one's, so a short paste into many entries compares
    // with few of them.
    size_t kept = Fr.size();  // Fr[0, kept) still to be placed
    Fr.resize(kept + pastedEntries_.size());  // within its capacity: nothing taken
    size_t out = Fr.size();
    for (size_t k = pastedEntries_.size(); k-- > 0;) {
        const std::shared_ptr<const Fraction>& entry = pastedEntries_[k].entry;
        auto after = [&](size_t i) { return lessInValue(entry, Fr[i]); };
        // Fr[low, kept) all come after the entry.
        size_t low = kept, place = 0;
        for (size_t step = 1; low > 0; step *= 2) {
            const size_t probe = low > step ? low - step : 0;
            if (!after(probe)) {
                place = static_cast<size_t>(std::upper_bound(Fr.begin() + static_cast<std::ptrdiff_t>(probe + 1),
                                                             Fr.begin() + static_cast<std::ptrdiff_t>(low), entry,
                                                             lessInValue) -
                                            Fr.begin());
                break;
            }
            low = probe;
        }
        std::move_backward(Fr.begin() + static_cast<std::ptrdiff_t>(place), Fr.begin() + static_cast<std::ptrdiff_t>(kept),
                           Fr.begin() + static_cast<std::ptrdiff_t>(out));
        out -= kept - place;
        kept = place;
        Fr[--out] = std::move(pastedEntries_[k].entry);
    }
    pastedEntries_.clear();
}

void Window1State::importText(std::string_view text) {
    handOff_ = PendingHandOff::None;
    pasteReport_ = PasteReport();
    {
        importing_ = true;
        struct Done {
            bool& importing;
            ~Done() { importing = false; }
        } done{importing_};
        importLines(text);
    }
    settleEntries();
    importFinished();
    // The paste's one message, with every entry in place behind it.
    if (const PasteReport report = std::exchange(pasteReport_, PasteReport()); !report.empty()) {
        const auto [text, explanation] = report.message();
        message(text, explanation);
    }
    // What the last entry's end would have handed to the side windows.
    const PendingHandOff handOff = std::exchange(handOff_, PendingHandOff::None);
    if (handOff != PendingHandOff::None) handToSideWindows(handOff == PendingHandOff::Both);
}

void Window1State::importLines(std::string_view text) {
    // Too little memory left, or an error, stops the paste where it is: the
    // entries made before stay, and it is told with what was gathered.
    size_t at = 0, count = 0;
    try {
        PastedLines lines(text);
        count = lines.count();
        for (std::string_view line; lines.next(line); ++at) {
            if (at % kLinesPerMemoryCheck == 0) {
                // Room for the lines up to the next look, keeping what the
                // lines after this one will take (up to a long run's
                // reserve): a paste of a few lines goes in wherever typing
                // them would.
                const size_t left = count - at;
                const MemoryNeed need = MemoryNeed::run(kBytesPerPastedLine * (left - 1));
                if (!memory_->hasRoom(need, entryCost(std::min(left, kLinesPerMemoryCheck)))) {
                    if (at == 0) return stopAtFirstLine(count, text.size());
                    pasteReport_.stoppedShortOfMemory(at + 1, count,
                                                      refusalAdvice(ShortFor::AnEntry));
                    return;
                }
            }
            importLine(line);
        }
    } catch (const std::bad_alloc&) {
        pasteReport_.stoppedShortOfMemory(count == 0 ? 0 : at + 1, count, adviceAfterFailure(ShortFor::AnEntry));
    } catch (const std::exception& e) {
        pasteReport_.stopped(e.what(), count == 0 ? 0 : at + 1, count);
    } catch (...) {
        pasteReport_.stopped("unknown error", count == 0 ? 0 : at + 1, count);
    }
}

void Window1State::stopAtFirstLine(size_t lines, uint64_t textBytes) {
    // The refusal's wall and lack, before the look for a shorter paste asks again.
    const MemoryWall wall = memory_->refusedBy();
    const MemoryShortfall lacking = memory_->shortBy();
    const uint64_t othersHold = memory_->othersInGroupHold();
    const size_t shorter = linesThatFit(lines, textBytes);
    pasteReport_.stoppedShortOfMemory(
        1, lines, roomAdvice(wall, ShortFor::AnEntry, PictureSource::OtherWindow, lacking, othersHold, shorter > 0),
        shorter);
}

size_t Window1State::linesThatFit(size_t lines, uint64_t textBytes) {
    // The fewer the lines, the less a paste keeps in reserve for them and
    // the shorter its text, which is let go before it would be read.
    auto fits = [&](size_t n) {
        MemoryCost cost = entryCost(std::min(n, kLinesPerMemoryCheck));
        cost.freedFirst = static_cast<uint64_t>(static_cast<double>(textBytes) *
                                                (static_cast<double>(lines - n) / static_cast<double>(lines)));
        return memory_->hasRoom(MemoryNeed::run(kBytesPerPastedLine * (n - 1)), cost);
    };
    // fits(low) holds (none trivially), fits(high) does not (the paste itself).
    size_t low = 0, high = lines;
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

void Window1State::importLine(std::string_view line) {
    // Read in place, never copied: what a line leaves behind (an entry's
    // numbers, at most some 160 characters; a refused line's first 80) does
    // not grow with the line, so the paste's looks at memory, which reckon
    // that many characters a line, hold for a line of any length.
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
    auto entryAt = [this](int64_t k) -> const Fraction* {
        return k >= 0 && static_cast<size_t>(k) < Fr.size() ? Fr[static_cast<size_t>(k)].get() : nullptr;
    };
    // Sized first: one block of the text's own size, not the doubling of it.
    size_t size = 0;
    for (int64_t k : rowIndexes)
        if (const Fraction* entry = entryAt(k)) size += entry->original.size() + 1;
    std::string s;
    s.reserve(size);
    for (int64_t k : rowIndexes) {
        if (const Fraction* entry = entryAt(k)) {
            s += entry->original;
            s += '\r';
        }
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
    // Emptied to the last byte: what the entries held is room for new ones,
    // and is given back to the system.
    std::vector<std::shared_ptr<const Fraction>>{nullptr}.swap(Fr);
    std::vector<PastedEntry>().swap(pastedEntries_);
    std::vector<std::string>().swap(blocks_);
    std::string().swap(inputstring);
    entriesCleared();
    giveBackFreedMemory();
}

std::optional<std::pair<int32_t, int32_t>> Window1State::prefillNumbers() const {
    if (n_original.compare(1) < 0 || d_original.compare(1) < 0) return std::nullopt;
    if (n_original.compare(INT32_MAX) > 0 || d_original.compare(INT32_MAX) > 0) return std::nullopt;
    return std::make_pair(static_cast<int32_t>(n_original.toInt64()), static_cast<int32_t>(d_original.toInt64()));
}
