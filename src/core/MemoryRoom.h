// How much more memory the program may take before an allocation fails.
// There are two walls: the address-space limit the process was started with
// (RLIMIT_AS, as `ulimit -v` or prlimit sets it) and the memory the machine
// has left. At either one GMP ends the process (its allocation functions
// may not fail back to the caller), and C++ code that runs into it throws
// from places that cannot all be undone. So work that grows without bound
// (a paste of many lines) looks at the room now and then and stops while a
// reserve is still left: enough to tell the user and for what they do next.
#pragma once

#include <cstdint>
#include <optional>

// What the process and the machine hold now, in bytes.
struct MemoryReading {
    // The process's address-space limit, when one is set, what it has
    // mapped and what of that is in memory (its entries and all else).
    std::optional<uint64_t> addressSpaceLimit;
    uint64_t addressSpaceUsed = 0;
    uint64_t resident = 0;
    // What the machine can still give (the kernel's MemAvailable) and all it has.
    std::optional<uint64_t> machineAvailable;
    uint64_t machineTotal = 0;
    // Memory freed by the program that the allocator keeps for its next
    // allocations: room under both walls (after Clear Entrees, say).
    uint64_t heapFree = 0;
};

enum class MemoryNeed {
    // One more piece of work the user asked for (an entry typed).
    OneMore,
    // A run of many (a paste): it stops with a larger reserve left, so that
    // the user can still look at, copy and add to what was made.
    LongRun,
};

// The reserve held back for need: a fixed amount, or a share of `scale`
// where that is larger. Under the address-space limit the scale is what the
// process holds (copying many entries takes in proportion); under the
// machine's memory, all the machine has (its other programs need their
// share too). A long run keeps four times what one more piece of work
// needs, so that after it stops the user can still enter numbers by hand.
uint64_t memoryReserve(MemoryNeed need, uint64_t scale);

// True when more than the reserve for need is left under each known wall.
bool hasMemoryRoom(const MemoryReading& reading, MemoryNeed need);

// Reads the process and the machine. A reading costs a few system calls and
// two small /proc files (some tens of microseconds): look now and then, not
// at every allocation.
class MemoryGauge {
public:
    virtual ~MemoryGauge() = default;
    // Freed memory kept by the allocator is read only where the rest is short
    // (walking the allocator's free lists takes longer than the rest).
    virtual bool hasRoom(MemoryNeed need);
    MemoryReading read(bool withHeapFree) const;
};
