// Reading the text another program offers: the clipboard's, or the
// selection a middle click pastes.
//
// The text is read in the program's own code, never the toolkit's: the
// toolkit's reader grows its buffers as the text comes and fails deep in its
// own frames when memory runs out, where nothing can be undone. Here the
// size is known before anything of the text is taken (the size its owner
// gives, or for a text that comes a part at a time, ICCCM's INCR, the lower
// bound it gives first, where it gives one, and then each part's), and
// every block is asked for before it is taken: a read that finds no room
// stops there, with nothing more read. An owner sending in parts is still
// let end its transfer, its parts taken off unread (a simple one, such as
// xclip, serves nobody else until then), which also tells the text's whole
// size. On X11 the read has a connection of its own to the display (the
// toolkit's reader thread takes every event of the toolkit's), waits for
// the owner's answers at most a few seconds each, as the toolkit does, and
// lets an owner that never answers go. Where the program owns the selection
// itself (its own copy), its own offer is read without the display. Off X11
// (the offscreen platform of the tests) the text is the toolkit's
// in-process one, read with the same checks.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fw {
class Window;
}

namespace fw::Clipboard {

enum class Source { Clipboard, MiddleClick };

// What a read is about to take, asked before it takes it.
struct TextCost {
    // The text's size in bytes (UTF-8) as far as it is known: what its owner
    // gave, or more where more came. Of a read that stopped, the size the
    // text proved to have, its rest let through unread (atLeast: it is
    // larger still, by what did not come).
    uint64_t size = 0;
    // What the read takes anew at its peak, and its largest single block.
    uint64_t bytes = 0;
    uint64_t largestBlock = 0;
    bool atLeast = false;
};

// Whether the read may take what the cost says (the memory gauge's answer,
// say). False stops the read there.
using TextRoom = std::function<bool(const TextCost&)>;

// A text in one block of memory. A block of 32 MiB and more is mapped from
// the system on its own, and grows by moving its pages rather than copying
// them: a text whose size is not known before it comes (its owner gave
// none) takes, as it grows, only what it adds, never its old block and
// its new one at once. A smaller block is an ordinary one.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(TextBlock&& other) noexcept;
    TextBlock& operator=(TextBlock&& other) noexcept;
    ~TextBlock();
    std::string_view View() const { return {data_, size_}; }
    size_t Size() const { return size_; }
    size_t Capacity() const { return capacity_; }
    // What taking room for `bytes` in all takes anew at its peak (a larger
    // ordinary block is a new one beside the old, a mapped block grows by
    // what it adds), as MemoryCost counts it: all of it and its largest
    // single block.
    uint64_t GrowthBytes(size_t bytes) const;
    // Room for `bytes` in all; std::bad_alloc where there is none, the
    // block as it was.
    void Reserve(size_t bytes);
    // Within the room reserved: appends, or writes at the end and commits
    // what was written there.
    void Append(const char* bytes, size_t count);
    char* End() { return data_ + size_; }
    void Commit(size_t count) { size_ += count; }
    // Lets go of the memory.
    void Clear();

private:
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    bool mapped_ = false;
};

struct TextRead {
    enum class Outcome {
        Read,        // text holds the text (possibly empty)
        NoText,      // nothing is offered as text
        Refused,     // room said no to cost: nothing more was read
        RanOut,      // an allocation failed all the same, taking cost
        Unanswered,  // the owner did not answer within the time given it
    };
    Outcome outcome = Outcome::NoText;
    TextBlock text;
    TextCost cost;
};

// How long an owner may take for each answer (the toolkit waits as long).
inline constexpr std::chrono::milliseconds kOwnerPatience{5000};

// Reads the text offered; never throws. Line ends are left as they are.
TextRead ReadText(Source from, const TextRoom& room, std::chrono::milliseconds patience = kOwnerPatience);

// How a text field's paste asks for room for the text it reads, and tells
// a read that was refused or ran out of memory, in the field's window (set
// once at start by the window that keeps the memory gauge). Without it a
// field's paste takes the text wherever it fits and tells nothing.
struct FieldPasting {
    TextRoom room;
    std::function<void(Window* window, const TextRead& read)> tell;
};
// Returns the one it replaces.
FieldPasting SetFieldPasting(FieldPasting pasting);
const FieldPasting& FieldPastingNow();

}  // namespace fw::Clipboard
