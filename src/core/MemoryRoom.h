// How much more memory the program may take before an allocation fails.
// There are three walls: the address-space limit the process was started
// with (RLIMIT_AS, as `ulimit -v` or prlimit sets it), the memory limit of
// the control groups it runs in (a container's, a systemd unit's MemoryMax,
// or a group it is moved into while it runs), and the memory the machine
// has left. At the address-space limit GMP ends the process (its allocation
// functions may not fail back to the caller) and C++ code that runs into it
// throws from places that cannot all be undone; at a control group's limit
// or the machine's end the kernel kills the process. So work that grows
// without bound (a paste of many lines) looks at the room now and then and
// stops while a reserve is still left: enough to tell the user and for what
// they do next. The reserve follows what the program itself holds, with
// fixed floors: memory that other programs hold is not the user's to free
// by clearing entries, and a busy machine with a gigabyte left still takes
// a short paste.
//
// A look is needed most when memory is shortest, so a reading allocates
// nothing: it reads its files with open, read and close into buffers on the
// stack. What it cannot read where it matters (the process's sizes, the
// machine's memory, a limit file that is there, the usage of a group with a
// limit) makes the reading unknown, and an unknown reading has no room:
// counting what cannot be read as nothing used would let work run on into
// the wall it is meant to stop before. Each reading reads the groups'
// limits and usage anew, and compares /proc/self/cgroup with the text the
// groups were found from: only when the process was moved into another
// group are they found again (with the mounts they lie under), which
// allocates; while that fails, the reading is unknown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the process, its control group and the machine hold now, in bytes.
struct MemoryReading {
    // The process's address-space limit, when one is set, what it has
    // mapped and what of that is in memory (its entries and all else).
    std::optional<uint64_t> addressSpaceLimit;
    uint64_t addressSpaceUsed = 0;
    uint64_t resident = 0;
    // The tightest memory limit among the process's control group and the
    // groups above it, and what that group holds that the kernel cannot
    // take back (its usage less its inactive file cache).
    std::optional<uint64_t> groupLimit;
    uint64_t groupUsed = 0;
    // What the machine can still give (the kernel's MemAvailable) and all it has.
    std::optional<uint64_t> machineAvailable;
    uint64_t machineTotal = 0;
    // Memory freed by the program that the allocator keeps for its next
    // allocations (after Clear Entrees, say). Under an address-space limit
    // it is the only room that freeing gives back: the allocator keeps its
    // heap mapped. It serves blocks of every size that fit its free pieces;
    // what else maps memory (a window's pixels in shared memory, a font
    // file) falls back to it when no address space is left. (The program
    // starts no threads after start-up, whose stacks would need mappings.)
    // Under a control group and the machine it is no room of its own: what
    // of it is still in memory counts against them as used until it is
    // given back (giveBackFreedMemory), and from then on as free there, so
    // that it counts once, as the kernel counts it.
    uint64_t heapFree = 0;
    // Something that says how near a wall is could not be read: the room is
    // not known, and there is none.
    bool unknown = false;
};

// What a piece of work keeps in reserve: one more piece of work the user
// asked for (an entry typed, a window or sheet opened), or a run of many (a
// paste), which keeps room for what the rest of it will take, up to a
// larger reserve: a paste of a few lines asks for what typing them would,
// and a long one stops while the user can still look at, copy and add to
// what was made.
struct MemoryNeed {
    enum class Kind { OneMore, LongRun };
    Kind kind = Kind::OneMore;
    // Of a run: what the rest of it will take (bytes), beyond the piece
    // the check is made for.
    uint64_t rest = 0;
    static const MemoryNeed OneMore;
    // A run whose rest is not known, or is long: the larger reserve whole.
    static const MemoryNeed LongRun;
    static constexpr MemoryNeed run(uint64_t rest) { return {Kind::LongRun, rest}; }
    friend bool operator==(const MemoryNeed&, const MemoryNeed&) = default;
};
inline constexpr MemoryNeed MemoryNeed::OneMore{MemoryNeed::Kind::OneMore, 0};
inline constexpr MemoryNeed MemoryNeed::LongRun{MemoryNeed::Kind::LongRun, UINT64_MAX};

// The reserve held back for need: a fixed amount, or a share of `held`
// (what the process holds) where that is larger, since copying and listing
// many entries take in proportion. A run keeps, on top of what one more
// piece of work needs, what its rest will take, up to four times that in
// all, so that after a long one stops the user can still enter numbers by
// hand and open the side windows.
uint64_t memoryReserve(MemoryNeed need, uint64_t held);

// What one piece of work takes beyond the reserve: all the memory it
// allocates at its peak (bytes) and, of that, its largest single block.
// Freed heap may lie in pieces too small for a large block, so under an
// address-space limit the largest block must fit in the address space that
// is still unmapped.
struct MemoryCost {
    uint64_t bytes = 0;
    uint64_t largestBlock = 0;
    // What the work lets go of before it takes the rest (what it is weighed
    // against: a shorter paste in place of one whose text is held now):
    // room it has beside what is left, the largest block included.
    uint64_t freedFirst = 0;
    MemoryCost& operator+=(const MemoryCost& other) {
        bytes += other.bytes;
        if (other.largestBlock > largestBlock) largestBlock = other.largestBlock;
        freedFirst += other.freedFirst;
        return *this;
    }
};

// The walls, each with its own way of making room: under the process's own
// address-space limit only memory the program frees helps; under a control
// group, also other programs of that group quitting; under the machine's,
// any program quitting.
enum class MemoryWall { None, AddressSpace, ControlGroup, Machine, Unknown };

// The first wall under which no more than the reserve for need and the cost
// of the work is left: None where there is room under each known wall,
// Unknown for a reading that is not known.
MemoryWall memoryWallReached(const MemoryReading& reading, MemoryNeed need, const MemoryCost& cost = {});
// How much more room a piece of work needs under the wall that refused it:
// the bytes lacking there, beyond what is left (0 where there is room, or
// the room is not known). unmapped: under the address-space limit, what
// lacks is address space not mapped yet, for the work's largest block,
// which memory the program frees (kept mapped by the allocator) cannot give.
struct MemoryShortfall {
    uint64_t bytes = 0;
    bool unmapped = false;
};
MemoryShortfall memoryShortfall(const MemoryReading& reading, MemoryNeed need, const MemoryCost& cost,
                                MemoryWall wall);
// The wall that an allocation that failed has met. Only two make one fail:
// the address-space limit, and the machine (the kernel refuses to commit
// more than it can give). A control group's limit never does: the group is
// charged as pages are used, and at its limit the kernel takes memory back
// or ends the process. So it is the address-space limit where one is set
// and less is left under it than the machine has (or the rest is not
// known), else the machine.
MemoryWall failedAllocationWall(const MemoryReading& reading);
// True when more than the reserve for need and the cost of the work is left
// under each known wall (never for an unknown reading).
inline bool hasMemoryRoom(const MemoryReading& reading, MemoryNeed need, const MemoryCost& cost = {}) {
    return memoryWallReached(reading, need, cost) == MemoryWall::None;
}

// The address-space limit the process runs under (RLIMIT_AS, as `ulimit -v`
// or prlimit sets it), in bytes; none where it has none.
std::optional<uint64_t> addressSpaceLimit();

// Gives the freed heap's pages back to the system (after many entries were
// cleared, say), so that a control group or the machine counts them free
// again. The address space stays mapped.
void giveBackFreedMemory();

// Where the gauge finds the process's control groups. Tests point it at a
// fake tree: `root` goes before every mount point that mountInfo names.
struct ControlGroupFiles {
    std::string procCgroup = "/proc/self/cgroup";
    std::string mountInfo = "/proc/self/mountinfo";
    std::string root;
};

// The folders of the process's memory control groups, from its own group
// up to its hierarchy's mount point, each with the names of its limit and
// usage files (cgroup v2's memory.max and memory.current, v1's memory
// controller's memory.limit_in_bytes and memory.usage_in_bytes). A
// /proc/self/cgroup or mountinfo that does not exist names no group; one
// that is there but cannot be read throws std::system_error (and running
// out of memory std::bad_alloc).
struct ControlGroupFolder {
    std::string path;
    bool v2 = false;
    // Named once, so that a reading takes no memory.
    std::string limitFile, usageFile, statFile;
    static ControlGroupFolder at(const std::string& path, bool v2);
};
std::vector<ControlGroupFolder> findMemoryControlGroups(const ControlGroupFiles& files);

// The tightest limit of those folders and what its group holds; none when
// no folder has a limit. No limit is a limit file that does not exist (the
// root of cgroup v2, a group not given the memory controller), "max", or a
// value beyond any machine (v1's "no limit"). A limit file that is there
// but cannot be read or holds anything else, or a limited group's usage
// file that cannot be read, gives an unknown reading (known false, limit
// and used 0). Reads without allocating.
struct ControlGroupMemory {
    uint64_t limit = 0;
    uint64_t used = 0;
    bool known = true;
    size_t folder = 0;  // which of the folders has that limit
};
std::optional<ControlGroupMemory> readControlGroupMemory(const std::vector<ControlGroupFolder>& folders);

// Whether a process other than `self` is in the control group at folder or
// in a group below it, as their cgroup.procs files list them: quitting such
// a program makes room under the group's limit. None when a folder cannot
// be read. Stops at the first other process it finds.
std::optional<bool> otherProcessesInControlGroup(const std::string& folder, int self);

// The files the gauge reads: the process's own sizes, the machine's memory
// and where its control groups are. Tests point them at a fake tree.
struct MemoryFiles {
    std::string statm = "/proc/self/statm";
    std::string memInfo = "/proc/meminfo";
    ControlGroupFiles groups;
};

// Reads the process, its control groups and the machine. A reading costs
// a few system calls for each of some small /proc and control-group files
// (some tens of microseconds): look now and then, not at every allocation.
// Neither hasRoom nor read throws.
class MemoryGauge {
public:
    explicit MemoryGauge(MemoryFiles files = {});
    virtual ~MemoryGauge() = default;
    // Where the rest is short, the freed memory the allocator keeps is
    // given back to the system first (so that a control group and the
    // machine count it as free) and read (walking the allocator's free
    // lists takes longer than the rest).
    virtual bool hasRoom(MemoryNeed need, const MemoryCost& cost = {});
    MemoryReading read(bool withHeapFree);
    // The wall that left no room at the last hasRoom, None when it said yes.
    MemoryWall refusedBy() const { return refusedBy_; }
    // What the work refused at the last hasRoom lacked under that wall
    // (nothing after a yes), and what the other programs in the control
    // group whose limit it was held then (their share of the group's use).
    const MemoryShortfall& shortBy() const { return shortBy_; }
    uint64_t othersInGroupHold() const { return othersInGroupHold_; }
    // After an allocation failed, where no check said no: the wall it met
    // (failedAllocationWall).
    virtual MemoryWall wallHit();
    // Whether other programs are in the control group whose limit was the
    // tightest at the last reading (or in groups below it), so that
    // quitting them makes room under it; true where that is not known, and
    // false where no group has a limit. Reads the groups' process lists.
    virtual bool othersShareTheGroup();

protected:
    MemoryWall refusedBy_ = MemoryWall::None;
    MemoryShortfall shortBy_;
    uint64_t othersInGroupHold_ = 0;

private:
    // Every reading compares /proc/self/cgroup with the text the groups
    // were found from, and finds them again where it changed (the process
    // was moved into another group); false when they are not known (that
    // file could not be read, or finding them failed).
    bool followControlGroups();

    MemoryFiles files_;
    std::string groupsNamedBy_;
    std::vector<ControlGroupFolder> groups_;
    bool groupsKnown_ = false;
    // The folder of groups_ with the tightest limit at the last reading.
    std::optional<size_t> tightestGroup_;
};
