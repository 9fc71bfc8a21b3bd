// Everything the main window knows about the entries, and the one road by
// which every value comes in. Free of Qt: the window class derives from it
// and shows what it holds through the hooks below.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BigNumber.h"
#include "Fraction.h"
#include "MemoryRoom.h"
#include "PasteText.h"
#include "Progress.h"

// Told when an action on all the entries finds no memory for it.
inline constexpr const char* kNoMemoryToCopy = "Not enough memory to copy the entries.";
inline constexpr const char* kNoMemoryToList = "Not enough memory to show the list of entries.";
inline constexpr const char* kNoMemoryToCopyOutput = "Not enough memory to copy the selected output.";
inline constexpr const char* kNoMemoryToCopyPicture = "Not enough memory to copy the picture.";

class Window1State {
public:
    Window1State();
    virtual ~Window1State();

    // ---- the three entry methods -----------------------------------------
    // Magnitudes with the sign in the flag; a negative numerator is taken as
    // its magnitude with the sign flipped. A zero denominator enters nothing
    // and is reported.
    virtual void fractionInput(int32_t numerator, int32_t denominator, bool negative);
    // The same for numbers of any size (a division typed in the long-division
    // window, whose points were moved until the divisor was whole).
    virtual void exactFractionInput(const BigInteger& numerator, const BigInteger& denominator, bool negative);
    virtual void decimalInput(const std::string& integerPart, const std::string& nonRepeating,
                              const std::string& repeating);
    virtual void continiuedFractionInput(const std::string& text);

    // ---- entries, history and output -------------------------------------
    // Puts f into Fr after every entry of smaller or equal value. While a
    // paste runs, its entries wait apart and go into Fr in one merge when the
    // paste ends or when Fr is next read (settleEntries), so that a line
    // costs the same however many entries there are.
    void addFtoArray();
    // Brings the entries of a running paste into Fr; readers of Fr during a
    // paste call it first. Nothing in it throws, so Fr is never left half
    // merged: Fr took the room for the waiting entries as they came
    // (addFtoArray), and the sort works in place when there is no memory for
    // its buffer. It still takes memory: two entries whose floats are equal
    // are compared exactly, through GMP products about the size of their
    // numbers, and GMP ends the process when it finds no memory for one, as
    // it would anywhere; the reserve that a paste keeps leaves room for them.
    void settleEntries();
    // Enters every line of pasted text. What it has to tell (lines too large,
    // numbers too big to factor) is told in one message when it ends, before
    // the open side windows follow its last entry. A paste that would leave
    // too little memory stops while some is left, as does one that an error
    // stops; either is told in that message, with what was gathered till
    // then, and the entries made before it stay.
    void importText(std::string_view text);
    // What Copy Input puts on the clipboard: the history in the text view,
    // else the entries in the given order of Fr indexes (the list's rows).
    std::optional<std::string> copyInputText(bool textView, const std::vector<int64_t>& rowIndexes) const;
    // The output as the window shows it: the newest block first, blocks
    // separated by empty lines, each followed by one empty line.
    std::string outputText() const;
    const std::vector<std::string>& outputBlocks() const { return blocks_; }
    // Clear Entrees.
    void clearEntries();
    // The number of entries (Fr without its empty slot).
    size_t entryCount() const { return (Fr.size() == 1 && !Fr[0] ? 0 : Fr.size()) + pastedEntries_.size(); }
    // The pre-fill of the fraction and calculator sheets: the last value's
    // proper numerator and denominator when both fit 1..2147483647.
    std::optional<std::pair<int32_t, int32_t>> prefillNumbers() const;
    bool busy() const { return busy_; }
    // Whether there is memory to open one more window or sheet; when there
    // is not, the user is told and nothing opens.
    bool roomToOpen();
    // Whether there is memory for Copy Input in the given view (listing the
    // entries first, where the list is to be refilled), and for the entries'
    // list; when there is not, the user is told.
    bool roomToCopy(bool textView, bool listToFill);
    bool roomToList();
    // Whether there is memory to copy the selected output, taking what the
    // output area says it takes; when there is not, the user is told, where
    // they asked for the copy.
    bool roomToCopyOutput(const MemoryCost& cost, bool tell = true);
    // Whether there is memory to copy a side window's picture, which takes
    // `bytes` (drawing it and making its PNG); when there is not, the user
    // is told, and advised to close only the side windows the copy is not
    // made from.
    enum class PictureSource { PictureWindow, DivisionWindow, OtherWindow };
    bool roomToCopyPicture(uint64_t bytes, PictureSource from);
    // A pasted text (another program's, read for Paste Input or into a
    // field): whether it may take cost as it is read, each block asked for
    // before it is taken (the gauge's answer, not told); and where the
    // gauge said no, or an allocation failed all the same (ranOut), the
    // words that tell it: the text's size (bytes, 0 where not known; atLeast:
    // it is larger still), the limit met, and what can make room.
    bool roomToReadPastedText(const MemoryCost& cost);
    std::pair<std::string, std::string> pastedTextNotReadWords(uint64_t size, bool atLeast, bool ranOut);
    // Tells that an action that works on all the entries (their copy, their
    // list, the whole output) found no memory for it, and what can make
    // room where the gauge found too little; ...RanOutFor: where an
    // allocation failed, at the wall it met.
    void tellNoMemoryFor(const char* what);
    void tellMemoryRanOutFor(const char* what);
    // What tells whether there is memory for more entries (the process's and
    // the machine's, by default).
    void setMemoryGauge(std::shared_ptr<MemoryGauge> gauge) { memory_ = std::move(gauge); }
    // What copying the entries (Copy Input) and listing them take at their
    // peak: both grow with the entries, so every entry, paste and window
    // opened leaves room for them, and the entries made can always be
    // copied and listed.
    MemoryCost copyCost(bool textView) const;
    MemoryCost listCost() const;
    // A paste looks at the memory left once every so many lines: often
    // enough that the lines between take far less than the reserve it keeps,
    // and seldom enough that the looks (some tens of microseconds each) cost
    // the paste about a hundredth of its time.
    static constexpr size_t kLinesPerMemoryCheck = 512;
    // What a pasted line is reckoned to take once entered (its entry, its
    // output block, its line of Copy Input): a paste keeps this much for
    // each line still to come, up to a long run's reserve. Pastes of 20,000
    // lines into the main window took 1.0 to 1.5 KB of heap an entry for
    // fractions of up to ten digits, repeating decimals and mixed lines, and
    // 2.2 to 2.5 KB for continued fractions of twelve nine-digit terms, the
    // largest a pasted line makes; this is more than half as much again.
    static constexpr uint64_t kBytesPerPastedLine = 4096;

    // ---- properties ------------------------------------------------------
    BigInteger n_original;  // exact, also beyond 64 bits
    BigInteger d_original;
    bool isnegative = false;
    std::vector<int64_t> cf = std::vector<int64_t>(501, 0);
    std::shared_ptr<const Fraction> f;
    std::vector<std::shared_ptr<const Fraction>> Fr{nullptr};  // one empty slot: no entries
    std::string dec_original;
    std::string cf_original;
    bool isList = false;
    std::string inputstring;
    bool CFPICisOpen = false;
    bool IsPicFontDefault = true;
    bool LDisOpen = false;
    bool isLDinput = false;

protected:
    // What memory ran short for: an entry (typed, or a line of a paste,
    // which keeps the entries made before it), a window or sheet to open,
    // work on all the entries, or a pasted text to read.
    enum class ShortFor { AnEntry, AWindow, AllEntries, AText };
    // The limit that left too little, named in the user's words, and what
    // the user can do now to make room under it for that work (kept: a side
    // window the work needs open): only what gives back enough for what the
    // work lacks there (short; nothing known: anything helps), where the
    // other programs in the group hold othersHold. shorterWouldGo: the work
    // is a paste of which fewer lines would go in, so a limit too low is
    // too low for it alone.
    std::string roomAdvice(MemoryWall wall, ShortFor work, PictureSource kept = PictureSource::OtherWindow,
                           const MemoryShortfall& lacking = {}, uint64_t othersHold = 0, bool shorterWouldGo = false);
    // The same for the work the gauge refused last, at the wall it met.
    std::string refusalAdvice(ShortFor work, PictureSource kept = PictureSource::OtherWindow);
    // What closing a side window that is open gives back (its pictures),
    // where the window tells; none where that is not known.
    virtual std::optional<uint64_t> sideWindowHolds(PictureSource) const { return std::nullopt; }
    // The least an entry was measured to take (its value, its output block,
    // its line of Copy Input): what clearing the entries gives back, at least.
    static constexpr uint64_t kBytesFreedPerEntry = 1000;
    // The same after an allocation failed, at the wall it met.
    std::string adviceAfterFailure(ShortFor work) noexcept;

    enum SheetKind { FractionSheet, DecimalSheet, ContinuedFractionSheet };
    // Hooks for the window; the defaults do nothing.
    virtual void closeSheet(SheetKind) {}
    virtual void startCalc() {}
    virtual void EndCalc();
    // An entry failed part way and was taken back: everything it changed is
    // as before it, its output block (blockRemoved) gone again. The busy
    // display ends; nothing goes to the side windows.
    virtual void calcUndone(bool /*blockRemoved*/) {}
    virtual void showStatus(const std::string&) {}
    // A stage of the number core; by default its words go to showStatus.
    virtual void showProgress(const ProgressText& text) { showStatus(text.str()); }
    virtual void message(const std::string&, const std::string&) {}
    // A block went on top of the output.
    virtual void blockAdded(const std::string&) {}
    // Fr changed: an entry went in (FillList; during a paste it may still
    // wait for settleEntries), or all went (clear).
    virtual void FillList() {}
    virtual void entriesCleared() {}
    virtual void CFwindowCheck() {}
    virtual void LDwindowCheck() {}
    // A paste has entered its last line.
    virtual void importFinished() {}
    // True while a paste enters its lines.
    bool importing() const { return importing_; }

    void fillEditfield(const Fraction& F);

private:
    // Runs one entry from its text to its place in the list, once at a time.
    void enter(SheetKind sheet, const std::string& text, int32_t kind, bool formatting);
    void importLines(std::string_view text);
    void importLine(std::string_view line);
    // A paste of `lines` lines of text, refused room before its first one:
    // told with how many of them would go in as a paste of their own.
    void stopAtFirstLine(size_t lines, uint64_t textBytes);
    // The most lines of such a paste that would go in as a paste of their
    // own (its text shorter in proportion), as the gauge says now; 0 where
    // not even one would.
    size_t linesThatFit(size_t lines, uint64_t textBytes);
    // What an entry changes, kept so that one failing part way is taken back whole.
    struct EntryUndo;
    EntryUndo keepForUndo();
    void undo(EntryUndo& before);
    // What the next `entries` entries take beyond the reserve: room for the
    // entries' containers to grow (each doubles when full), and room left
    // to copy and list all the entries afterwards.
    MemoryCost entryCost(size_t entries) const;
    // A line or entry that is not entered: told now, or at the end of the
    // running paste.
    void refuse(const std::string& text, const std::string& explanation);

    // An entry of the running paste, with its value rounded to a double:
    // rounding keeps the order of values, so two such doubles from floats of
    // one precision that differ are in the exact order, and sorting mostly
    // compares these instead of reaching into every Fraction.
    struct PastedEntry {
        std::shared_ptr<const Fraction> entry;
        double approx;
        long precision;
    };
    std::vector<PastedEntry> pastedEntries_;  // in order of entry
    std::vector<std::string> blocks_;
    bool busy_ = false;
    bool importing_ = false;
    PasteReport pasteReport_;  // of the running paste
    // The running entry's numbers too big to factor, told to the paste's
    // report once the entry is made.
    std::vector<std::pair<std::string, std::string>> entryNotFactored_;
    std::shared_ptr<MemoryGauge> memory_ = std::make_shared<MemoryGauge>();
    // What the side windows are owed at the end of the running paste.
    enum class PendingHandOff { None, PictureOnly, Both } handOff_ = PendingHandOff::None;
    // The entry goes to the picture window, and to the division window when
    // it did not come from there.
    void handToSideWindows(bool division);
};
