#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "FakeMemoryFiles.h"
#include "MemoryRoom.h"

namespace {

constexpr uint64_t MiB = 1024 * 1024;
constexpr uint64_t GiB = 1024 * MiB;

using test::AddressSpaceLimit;
using test::FakeGroups;
using test::kV2Mount;

MemoryReading addressSpace(uint64_t limit, uint64_t used, uint64_t heapFree = 0, uint64_t resident = 0) {
    MemoryReading r;
    r.addressSpaceLimit = limit;
    r.addressSpaceUsed = used;
    r.heapFree = heapFree;
    r.resident = resident;
    return r;
}

MemoryReading machine(uint64_t total, uint64_t available, uint64_t resident = 0) {
    MemoryReading r;
    r.machineTotal = total;
    r.machineAvailable = available;
    r.resident = resident;
    return r;
}

MemoryReading group(uint64_t limit, uint64_t used, uint64_t resident = 0, uint64_t heapFree = 0) {
    MemoryReading r;
    r.groupLimit = limit;
    r.groupUsed = used;
    r.resident = resident;
    r.heapFree = heapFree;
    return r;
}

}  // namespace

TEST(MemoryRoomTest, RoomIsWhatTheNearerWallLeavesAboveTheReserve) {
    struct Case {
        const char* what;
        MemoryReading reading;
        bool longRun, oneMore;
    };
    const Case cases[] = {
        {"no wall known", MemoryReading{}, true, true},
        {"1 GiB limit, 124 MiB left", addressSpace(GiB, GiB - 124 * MiB), false, true},
        {"the same with 10 MiB freed for reuse", addressSpace(GiB, GiB - 124 * MiB, 10 * MiB), true, true},
        {"1 GiB limit, 24 MiB left", addressSpace(GiB, GiB - 24 * MiB), false, false},
        {"more mapped than a limit lowered later", addressSpace(GiB, 2 * GiB), false, false},
        {"holding 4 GiB, 200 MiB left: a sixteenth of what it holds is kept for a run",
         addressSpace(8 * GiB, 8 * GiB - 200 * MiB, 0, 4 * GiB), false, true},
        {"holding 4 GiB, 300 MiB left", addressSpace(8 * GiB, 8 * GiB - 300 * MiB, 0, 4 * GiB), true, true},
        // Mapped but not in memory (a sanitizer's shadow, say): no share of it is kept.
        {"a huge limit and mapping", addressSpace(20000 * GiB, 20000 * GiB - 200 * MiB, 0, 100 * MiB), true, true},
        // Freed heap is what clearing the entries gives back under an
        // address-space limit: it is room, however little is unmapped.
        {"a large free heap, 1 MiB of address space left", addressSpace(GiB, GiB - MiB, 500 * MiB), true, true},
        {"a free heap makes up the reserve, 20 MiB unmapped", addressSpace(GiB, GiB - 20 * MiB, 100 * MiB), false,
         true},
        {"the same with 70 MiB unmapped", addressSpace(GiB, GiB - 70 * MiB, 100 * MiB), true, true},
        // On a busy machine the memory short is other programs': the reserve
        // follows what this one holds.
        {"a 24 GiB machine with 1 GiB available, the program holding 100 MiB",
         machine(24 * GiB, GiB, 100 * MiB), true, true},
        {"a 64 GiB machine with 300 MiB available", machine(64 * GiB, 300 * MiB, 200 * MiB), true, true},
        {"a machine with 100 MiB available", machine(24 * GiB, 100 * MiB, 100 * MiB), false, true},
        {"a machine with 20 MiB available", machine(24 * GiB, 20 * MiB, 100 * MiB), false, false},
        {"a program of 4 GiB that has eaten the machine's memory but 200 MiB",
         machine(24 * GiB, 200 * MiB, 4 * GiB), false, true},
        {"a control group of 700 MiB holding 500 MiB", group(700 * MiB, 500 * MiB, 450 * MiB), true, true},
        {"the same holding 600 MiB", group(700 * MiB, 600 * MiB, 550 * MiB), false, true},
        // Freed heap still in memory is in the group's usage, and once given
        // back it is out of it: either way the usage says it all.
        {"the same holding 600 MiB with 40 MiB freed for reuse", group(700 * MiB, 600 * MiB, 550 * MiB, 40 * MiB),
         false, true},
        {"a group holding 1 MiB after 900 MiB were freed and given back", group(300 * MiB, MiB, MiB, 900 * MiB), true,
         true},
        {"the same group holding 250 MiB again", group(300 * MiB, 250 * MiB, 250 * MiB, 900 * MiB), false, true},
        {"the same holding 690 MiB", group(700 * MiB, 690 * MiB, 640 * MiB), false, false},
        {"a group over its limit (lowered later)", group(700 * MiB, 800 * MiB, 640 * MiB), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasMemoryRoom(c.reading, MemoryNeed::LongRun), c.longRun) << c.what;
        EXPECT_EQ(hasMemoryRoom(c.reading, MemoryNeed::OneMore), c.oneMore) << c.what;
    }
    // Either wall alone can say no, and is named as the one that did.
    MemoryReading both = addressSpace(GiB, GiB - 124 * MiB);
    both.machineTotal = 24 * GiB;
    both.machineAvailable = 20 * GiB;
    EXPECT_EQ(memoryWallReached(both, MemoryNeed::LongRun), MemoryWall::AddressSpace);
    both = machine(24 * GiB, 100 * MiB);
    both.addressSpaceLimit = 100 * GiB;
    EXPECT_EQ(memoryWallReached(both, MemoryNeed::LongRun), MemoryWall::Machine);
    both = group(700 * MiB, 650 * MiB);
    both.machineAvailable = 20 * GiB;
    both.addressSpaceLimit = 100 * GiB;
    EXPECT_EQ(memoryWallReached(both, MemoryNeed::LongRun), MemoryWall::ControlGroup);
    both.unknown = true;
    EXPECT_EQ(memoryWallReached(both, MemoryNeed::OneMore), MemoryWall::Unknown);
}

// A run keeps back what the rest of it will take on top of what one more
// piece of work keeps, up to the reserve of a long run: a paste of a line
// or two asks for what typing them asks.
TEST(MemoryRoomTest, ARunKeepsWhatItsRestWillTakeUpToALongRunsReserve) {
    const struct {
        const char* what;
        MemoryReading reading;
        uint64_t rest;
        bool room;
    } cases[] = {
        {"a run of one, 40 MiB left", addressSpace(GiB, GiB - 40 * MiB), 0, true},
        {"a run with 4 MiB to come, 40 MiB left", addressSpace(GiB, GiB - 40 * MiB), 4 * MiB, true},
        {"a run with 10 MiB to come, 40 MiB left", addressSpace(GiB, GiB - 40 * MiB), 10 * MiB, false},
        {"a run with 90 MiB to come, 124 MiB left", addressSpace(GiB, GiB - 124 * MiB), 90 * MiB, true},
        {"a run with a gigabyte to come, 124 MiB left", addressSpace(GiB, GiB - 124 * MiB), GiB, false},
        {"the same, 129 MiB left", addressSpace(GiB, GiB - 129 * MiB), GiB, true},
        {"a run of one on a machine with 40 MiB available", machine(24 * GiB, 40 * MiB, 100 * MiB), 0, true},
        // Holding 4 GiB, one more keeps 64 MiB and a long run 256 MiB.
        {"holding 4 GiB, 100 MiB to come, 170 MiB left", addressSpace(8 * GiB, 8 * GiB - 170 * MiB, 0, 4 * GiB),
         100 * MiB, true},
        {"holding 4 GiB, a gigabyte to come, 250 MiB left", addressSpace(8 * GiB, 8 * GiB - 250 * MiB, 0, 4 * GiB),
         GiB, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasMemoryRoom(c.reading, MemoryNeed::run(c.rest)), c.room) << c.what;
        // Never more than a long run, nor less than one more piece of work.
        EXPECT_LE(memoryReserve(MemoryNeed::run(c.rest), c.reading.resident),
                  memoryReserve(MemoryNeed::LongRun, c.reading.resident)) << c.what;
        EXPECT_GE(memoryReserve(MemoryNeed::run(c.rest), c.reading.resident),
                  memoryReserve(MemoryNeed::OneMore, c.reading.resident)) << c.what;
    }
}

TEST(MemoryRoomTest, AnActionsCostComesOnTopOfTheReserveAndItsLargestBlockMustBeUnmapped) {
    struct Case {
        const char* what;
        MemoryReading reading;
        MemoryCost cost;
        bool room;
    };
    const Case cases[] = {
        {"200 MiB left in a group, 150 MiB to take", group(700 * MiB, 500 * MiB, 450 * MiB), {150 * MiB, 0}, true},
        {"the same, 180 MiB to take", group(700 * MiB, 500 * MiB, 450 * MiB), {180 * MiB, 0}, false},
        {"freed heap is in the group's usage already", group(700 * MiB, 500 * MiB, 450 * MiB, 40 * MiB),
         {180 * MiB, 0}, false},
        {"a 60 MiB block in 100 MiB unmapped", addressSpace(GiB, GiB - 100 * MiB, 500 * MiB), {60 * MiB, 60 * MiB},
         true},
        // The freed heap may lie in pieces too small for it.
        {"a 120 MiB block in 100 MiB unmapped", addressSpace(GiB, GiB - 100 * MiB, 500 * MiB),
         {120 * MiB, 120 * MiB}, false},
        {"small blocks from the freed heap", addressSpace(GiB, GiB - 100 * MiB, 500 * MiB), {300 * MiB, MiB}, true},
        {"a machine with 1 GiB available, 900 MiB to take", machine(24 * GiB, GiB, 100 * MiB), {900 * MiB, 0},
         true},
        {"the same, 1000 MiB to take", machine(24 * GiB, GiB, 100 * MiB), {1000 * MiB, 0}, false},
        // What the work lets go of first is room of its own: a shorter
        // paste in place of a longer one's text.
        {"a 120 MiB block in 100 MiB unmapped, 30 MiB let go first", addressSpace(GiB, GiB - 100 * MiB, 500 * MiB),
         {120 * MiB, 120 * MiB, 30 * MiB}, true},
        {"1000 MiB to take on a machine with 1 GiB, 200 MiB let go first", machine(24 * GiB, GiB, 100 * MiB),
         {1000 * MiB, 0, 200 * MiB}, true},
        {"300 MiB to take in a group with 200 MiB left, 50 MiB let go first", group(700 * MiB, 500 * MiB, 450 * MiB),
         {300 * MiB, 0, 50 * MiB}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hasMemoryRoom(c.reading, MemoryNeed::OneMore, c.cost), c.room) << c.what;
    // Costs add up; the larger block counts.
    MemoryCost cost{10 * MiB, 4 * MiB};
    cost += MemoryCost{20 * MiB, 8 * MiB};
    cost += MemoryCost{MiB, MiB};
    EXPECT_EQ(cost.bytes, 31 * MiB);
    EXPECT_EQ(cost.largestBlock, 8 * MiB);
}

// What a refused piece of work lacks under the wall that refused it: the
// reserve (32 MiB for one more, here) and its cost beyond what is left
// there; under the address-space limit, what lacks for its largest block
// is unmapped room, which freed heap does not give.
TEST(MemoryRoomTest, WhatARefusedWorkLacksIsMeasuredUnderTheWallThatRefusedIt) {
    const struct {
        const char* what;
        MemoryReading reading;
        MemoryCost cost;
        MemoryWall wall;
        uint64_t lacking;
        bool unmapped;
    } cases[] = {
        {"100 MiB to take with 50 MiB and 20 MiB freed left", addressSpace(GiB, GiB - 50 * MiB, 20 * MiB),
         {100 * MiB, MiB}, MemoryWall::AddressSpace, 62 * MiB + 1, false},
        {"a 120 MiB block in 100 MiB unmapped", addressSpace(GiB, GiB - 100 * MiB, 500 * MiB),
         {120 * MiB, 120 * MiB}, MemoryWall::AddressSpace, 20 * MiB, true},
        {"200 MiB to take with 100 MiB left in a group", group(700 * MiB, 600 * MiB, 450 * MiB), {200 * MiB, 0},
         MemoryWall::ControlGroup, 132 * MiB + 1, false},
        {"1000 MiB to take with 1 GiB available", machine(24 * GiB, GiB, 100 * MiB), {1000 * MiB, 0},
         MemoryWall::Machine, 8 * MiB + 1, false},
        {"nothing refused", machine(24 * GiB, GiB, 100 * MiB), {MiB, 0}, MemoryWall::None, 0, false},
    };
    for (const auto& c : cases) {
        const MemoryShortfall lacking = memoryShortfall(c.reading, MemoryNeed::OneMore, c.cost, c.wall);
        EXPECT_EQ(lacking.bytes, c.lacking) << c.what;
        EXPECT_EQ(lacking.unmapped, c.unmapped) << c.what;
        // What lacks, given, is room enough.
        if (c.lacking == 0 || c.unmapped) continue;
        MemoryReading more = c.reading;
        if (c.wall == MemoryWall::AddressSpace) more.heapFree += lacking.bytes;
        if (c.wall == MemoryWall::ControlGroup) more.groupUsed -= lacking.bytes;
        if (c.wall == MemoryWall::Machine) *more.machineAvailable += lacking.bytes;
        EXPECT_TRUE(hasMemoryRoom(more, MemoryNeed::OneMore, c.cost)) << c.what;
        if (c.wall == MemoryWall::AddressSpace) more.heapFree -= 1;
        if (c.wall == MemoryWall::ControlGroup) more.groupUsed += 1;
        if (c.wall == MemoryWall::Machine) *more.machineAvailable -= 1;
        EXPECT_FALSE(hasMemoryRoom(more, MemoryNeed::OneMore, c.cost)) << c.what;
    }
}

TEST(MemoryRoomTest, TheGaugeReadsTheProcesssLimitAndWhatItMaps) {
    MemoryGauge gauge;
    const MemoryReading now = gauge.read(false);
    ASSERT_TRUE(now.machineAvailable) << "no /proc/meminfo";
    EXPECT_GT(now.machineTotal, 0u);
    EXPECT_LE(*now.machineAvailable, now.machineTotal);

    AddressSpaceLimit limit(400 * MiB);
    if (!limit.ok()) GTEST_SKIP() << "the address-space limit cannot be lowered here";
    const MemoryReading limited = gauge.read(false);
    ASSERT_TRUE(limited.addressSpaceLimit);
    EXPECT_NEAR(static_cast<double>(*limited.addressSpaceLimit - limited.addressSpaceUsed), 400.0 * MiB, 16.0 * MiB);
    EXPECT_TRUE(gauge.hasRoom(MemoryNeed::LongRun));

    // 320 MiB mapped (never touched: the address-space limit counts it all the same).
    void* block = mmap(nullptr, 320 * MiB, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    EXPECT_FALSE(gauge.hasRoom(MemoryNeed::LongRun));
    EXPECT_TRUE(gauge.hasRoom(MemoryNeed::OneMore));
    munmap(block, 320 * MiB);
    EXPECT_TRUE(gauge.hasRoom(MemoryNeed::LongRun));
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
namespace {
// 125 MiB in blocks below the allocator's mapping threshold, freed but the
// last: they stay in the heap for its next blocks, and the last one, in use
// while this lives, keeps the heap's top as an entry made after cleared
// ones would. Touched, they are in memory until given back.
class FreedHeap {
public:
    explicit FreedHeap(bool touched) {
        for (int i = 0; i < 2000; ++i) {
            blocks_.push_back(std::malloc(64 * 1024));
            if (touched) std::memset(blocks_.back(), 1, 64 * 1024);
        }
        for (size_t i = 0; i + 1 < blocks_.size(); ++i) std::free(blocks_[i]);
    }
    ~FreedHeap() { std::free(blocks_.back()); }
    FreedHeap(const FreedHeap&) = delete;
    FreedHeap& operator=(const FreedHeap&) = delete;

private:
    std::vector<void*> blocks_;
};
}  // namespace

TEST(MemoryRoomTest, MemoryFreedForReuseCountsAsRoom) {
    // Blocks below the allocator's mapping threshold come from its heap; freed,
    // they stay mapped for the next allocations. The last one stays in use,
    // so that the heap cannot give its top back.
    const FreedHeap freed(/*touched=*/false);

    MemoryGauge gauge;
    EXPECT_GE(gauge.read(true).heapFree, 100 * MiB);
    {
        AddressSpaceLimit limit(100 * MiB);
        if (!limit.ok()) GTEST_SKIP() << "the address-space limit cannot be lowered here";
        EXPECT_FALSE(hasMemoryRoom(gauge.read(false), MemoryNeed::LongRun));
        EXPECT_TRUE(gauge.hasRoom(MemoryNeed::LongRun));
    }
}

TEST(MemoryRoomTest, FreedHeapIsGivenBackToTheSystem) {
    // Written to, so that it is in memory; the last block keeps the heap's
    // top, as an entry made after the cleared ones would.
    const FreedHeap freed(/*touched=*/true);
    MemoryGauge gauge;
    const uint64_t before = gauge.read(false).resident;
    giveBackFreedMemory();
    const MemoryReading after = gauge.read(true);
    EXPECT_LE(after.resident + 100 * MiB, before);
    // Still mapped for the heap's next blocks: room under an address-space
    // limit, which counts what is mapped, as much as before.
    EXPECT_GE(after.heapFree, 100 * MiB);
}
#endif

namespace {

const char* const kV1Mounts =
    "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "36 32 0:33 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
    "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
// v1's "no limit".
const char* const kNoLimitV1 = "9223372036854771712\n";

// The process in cgroup v2's group /app, limited to 700 MiB and holding 100 MiB.
void putInLimitedApp(const FakeGroups& g) {
    g.write("/proc-cgroup", "0::/app\n");
    g.write("/mountinfo", kV2Mount);
    g.write("/sys/fs/cgroup/app/memory.max", "734003200\n");
    g.write("/sys/fs/cgroup/app/memory.current", "104857600\n");
}

}  // namespace

TEST(MemoryRoomTest, AControlGroupsLimitIsFoundUpItsTree) {
    const ControlGroupMemory kUnknown{0, 0, false};
    struct Case {
        const char* what;
        void (*make)(const FakeGroups&);
        std::optional<ControlGroupMemory> expected;
    };
    const Case cases[] = {
        {"cgroup v2: the group's memory.max, its usage less its inactive file cache",
         [](const FakeGroups& g) {
             g.write("/proc-cgroup", "0::/user.slice/app.scope\n");
             g.write("/mountinfo", kV2Mount);
             g.write("/sys/fs/cgroup/user.slice/memory.max", "max\n");
             g.write("/sys/fs/cgroup/user.slice/app.scope/memory.max", "734003200\n");
             g.write("/sys/fs/cgroup/user.slice/app.scope/memory.current", "524288000\n");
             g.write("/sys/fs/cgroup/user.slice/app.scope/memory.stat",
                     "anon 300\nfile 200\nactive_file 1\ninactive_file 104857600\nslab 4\n");
         },
         ControlGroupMemory{734003200, 400 * MiB}},
        {"cgroup v1: a limit on the group above; the hierarchy's total inactive file cache counts",
         [](const FakeGroups& g) {
             g.write("/proc-cgroup", "9:name=systemd:/\n5:cpu,cpuacct:/\n4:memory:/process_api/abc\n0::/\n");
             g.write("/mountinfo", kV1Mounts);
             g.write("/sys/fs/cgroup/memory/memory.limit_in_bytes", kNoLimitV1);
             g.write("/sys/fs/cgroup/memory/process_api/memory.limit_in_bytes", "1073741824\n");
             g.write("/sys/fs/cgroup/memory/process_api/memory.usage_in_bytes", "943718400\n");
             g.write("/sys/fs/cgroup/memory/process_api/memory.stat",
                     "cache 5\ninactive_file 50\ntotal_cache 9\ntotal_inactive_file 209715200\n");
             g.write("/sys/fs/cgroup/memory/process_api/abc/memory.limit_in_bytes", kNoLimitV1);
         },
         ControlGroupMemory{1073741824, 700 * MiB}},
        {"nested limits: the one with the least left counts",
         [](const FakeGroups& g) {
             g.write("/proc-cgroup", "0::/outer/inner\n");
             g.write("/mountinfo", kV2Mount);
             g.write("/sys/fs/cgroup/outer/memory.max", "2147483648\n");
             g.write("/sys/fs/cgroup/outer/memory.current", "2042626048\n");  // 100 MiB left
             g.write("/sys/fs/cgroup/outer/inner/memory.max", "734003200\n");
             g.write("/sys/fs/cgroup/outer/inner/memory.current", "104857600\n");  // 600 MiB left
         },
         ControlGroupMemory{2147483648, 1948 * MiB}},
        {"a container's view: the mount's top is the group itself",
         [](const FakeGroups& g) {
             g.write("/proc-cgroup", "4:memory:/docker/c1\n");
             g.write("/mountinfo",
                     "36 32 0:33 /docker/c1 /sys/fs/cgroup/mem\\040ory ro,relatime - cgroup cgroup rw,memory\n");
             g.write("/sys/fs/cgroup/mem ory/memory.limit_in_bytes", "734003200\n");
             g.write("/sys/fs/cgroup/mem ory/memory.usage_in_bytes", "104857600\n");
         },
         ControlGroupMemory{734003200, 100 * MiB}},
        {"\"max\" and v1's no-limit everywhere",
         [](const FakeGroups& g) {
             g.write("/proc-cgroup", "4:memory:/a\n0::/b\n");
             g.write("/mountinfo", std::string(kV2Mount) + kV1Mounts);
             g.write("/sys/fs/cgroup/b/memory.max", "max\n");
             g.write("/sys/fs/cgroup/memory/a/memory.limit_in_bytes", kNoLimitV1);
         },
         std::nullopt},
        {"a folder without the memory controller (no memory.max) below a limited one",
         [](const FakeGroups& g) {
             g.write("/proc-cgroup", "0::/a/b\n");
             g.write("/mountinfo", kV2Mount);
             g.write("/sys/fs/cgroup/a/memory.max", "734003200\n");
             g.write("/sys/fs/cgroup/a/memory.current", "104857600\n");
             g.write("/sys/fs/cgroup/a/b/cgroup.procs", "1\n");
         },
         ControlGroupMemory{734003200, 100 * MiB}},
        // A limit may be set where these are: the room under it is not known.
        {"a limit file that holds no number", [](const FakeGroups& g) {
             g.write("/proc-cgroup", "0::/b\n");
             g.write("/mountinfo", kV2Mount);
             g.write("/sys/fs/cgroup/b/memory.max", "\n");
         },
         kUnknown},
        {"a limit file that cannot be read", [](const FakeGroups& g) {
             g.write("/proc-cgroup", "4:memory:/a\n");
             g.write("/mountinfo", kV1Mounts);
             g.unreadable("/sys/fs/cgroup/memory/a/memory.limit_in_bytes");
         },
         kUnknown},
        {"a limited group's usage that cannot be read", [](const FakeGroups& g) {
             g.write("/proc-cgroup", "0::/b\n");
             g.write("/mountinfo", kV2Mount);
             g.write("/sys/fs/cgroup/b/memory.max", "734003200\n");
             g.unreadable("/sys/fs/cgroup/b/memory.current");
         },
         kUnknown},
        {"a limited group without its usage file", [](const FakeGroups& g) {
             g.write("/proc-cgroup", "4:memory:/a\n");
             g.write("/mountinfo", kV1Mounts);
             g.write("/sys/fs/cgroup/memory/a/memory.limit_in_bytes", "734003200\n");
         },
         kUnknown},
        {"an unknown group above a limited one", [](const FakeGroups& g) {
             g.write("/proc-cgroup", "0::/a/b\n");
             g.write("/mountinfo", kV2Mount);
             g.unreadable("/sys/fs/cgroup/a/memory.max");
             g.write("/sys/fs/cgroup/a/b/memory.max", "734003200\n");
             g.write("/sys/fs/cgroup/a/b/memory.current", "104857600\n");
         },
         kUnknown},
        {"a group on a hierarchy that is not mounted", [](const FakeGroups& g) {
             g.write("/proc-cgroup", "4:memory:/a\n");
             g.write("/mountinfo", kV2Mount);
         },
         std::nullopt},
        {"no files at all", [](const FakeGroups&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeGroups groups;
        c.make(groups);
        const auto found = readControlGroupMemory(findMemoryControlGroups(groups.files()));
        EXPECT_EQ(found.has_value(), c.expected.has_value()) << c.what;
        if (!found || !c.expected) continue;
        EXPECT_EQ(found->known, c.expected->known) << c.what;
        EXPECT_EQ(found->limit, c.expected->limit) << c.what;
        EXPECT_EQ(found->used, c.expected->used) << c.what;
    }
}

TEST(MemoryRoomTest, TheGaugeStopsAtItsControlGroupsLimit) {
    // The group's limit is read anew at every look (it may be changed while
    // the program runs). The process and the machine are made up too, so
    // that only the group can say no.
    FakeGroups groups;
    groups.write("/proc-cgroup", "0::/app\n");
    groups.write("/mountinfo", kV2Mount);
    groups.write("/sys/fs/cgroup/app/memory.max", "max\n");
    MemoryGauge gauge(groups.gaugeFiles());
    const MemoryReading unlimited = gauge.read(false);
    EXPECT_FALSE(unlimited.groupLimit);
    EXPECT_TRUE(gauge.hasRoom(MemoryNeed::LongRun));

    groups.write("/sys/fs/cgroup/app/memory.max", "734003200\n");
    groups.write("/sys/fs/cgroup/app/memory.current", "629145600\n");  // 600 MiB of 700
    const MemoryReading reading = gauge.read(false);
    ASSERT_TRUE(reading.groupLimit);
    EXPECT_EQ(*reading.groupLimit, 734003200u);
    EXPECT_EQ(reading.groupUsed, 600 * MiB);
    ASSERT_TRUE(reading.machineAvailable);
    EXPECT_EQ(*reading.machineAvailable, 16 * GiB);
    EXPECT_EQ(reading.resident, 100 * MiB);
    EXPECT_FALSE(hasMemoryRoom(reading, MemoryNeed::LongRun));
    EXPECT_TRUE(hasMemoryRoom(reading, MemoryNeed::OneMore));
}

// An allocation fails at the address-space limit or because the machine
// can give no more; never at a control group's limit, where the kernel
// takes memory back or ends the process instead.
TEST(MemoryRoomTest, AFailedAllocationMetTheAddressSpaceLimitOrTheMachineNeverAGroup) {
    auto withGroup = [](MemoryReading r) {
        r.groupLimit = 700 * MiB;
        r.groupUsed = 699 * MiB;
        return r;
    };
    auto withMachine = [](MemoryReading r, uint64_t available) {
        r.machineTotal = 24 * GiB;
        r.machineAvailable = available;
        return r;
    };
    MemoryReading unknown = addressSpace(800 * MiB, 0);
    unknown.unknown = true;
    const struct {
        const char* what;
        MemoryReading reading;
        MemoryWall wall;
    } cases[] = {
        {"the machine alone", machine(24 * GiB, 20 * GiB), MemoryWall::Machine},
        {"an address-space limit with 10 MiB left", withMachine(addressSpace(800 * MiB, 790 * MiB), 20 * GiB),
         MemoryWall::AddressSpace},
        // The block that failed did not fit in the freed heap.
        {"the same with much freed heap", withMachine(addressSpace(800 * MiB, 790 * MiB, 30 * GiB), 20 * GiB),
         MemoryWall::AddressSpace},
        {"the same in a group with less left", withGroup(withMachine(addressSpace(800 * MiB, 790 * MiB), 20 * GiB)),
         MemoryWall::AddressSpace},
        {"a group with 1 MiB left, no address-space limit", withGroup(machine(24 * GiB, 20 * GiB)),
         MemoryWall::Machine},
        {"an address-space limit beyond what the machine has left",
         withMachine(addressSpace(100 * GiB, GiB), 500 * MiB), MemoryWall::Machine},
        {"an address-space limit, the rest not known", unknown, MemoryWall::AddressSpace},
        {"nothing known", MemoryReading{}, MemoryWall::Machine},
    };
    for (const auto& c : cases) EXPECT_EQ(failedAllocationWall(c.reading), c.wall) << c.what;
}

// Quitting other programs makes room under a group's limit only where
// others are in that group or below it.
TEST(MemoryRoomTest, OtherProgramsInTheLimitingGroupAreFoundBelowItToo) {
    const std::string self = std::to_string(::getpid());
    FakeGroups groups;
    groups.write("/proc-cgroup", "0::/app/program\n");
    groups.write("/mountinfo", kV2Mount);
    groups.write("/sys/fs/cgroup/cgroup.procs", "1\n2\n");  // the machine's, above the limit
    groups.write("/sys/fs/cgroup/app/memory.max", "734003200\n");
    groups.write("/sys/fs/cgroup/app/memory.current", "629145600\n");
    groups.write("/sys/fs/cgroup/app/cgroup.procs", "");
    groups.write("/sys/fs/cgroup/app/program/cgroup.procs", self + "\n");
    MemoryGauge gauge(groups.gaugeFiles());
    gauge.read(false);
    EXPECT_FALSE(gauge.othersShareTheGroup());
    EXPECT_EQ(otherProcessesInControlGroup(groups.path("/sys/fs/cgroup/app"), ::getpid()), false);

    groups.write("/sys/fs/cgroup/app/editor/deeper/cgroup.procs", "4242\n");
    EXPECT_TRUE(gauge.othersShareTheGroup());
    groups.write("/sys/fs/cgroup/app/editor/deeper/cgroup.procs", "");
    groups.write("/sys/fs/cgroup/app/program/cgroup.procs", self + "\n" + "17");  // no line end at its end
    EXPECT_TRUE(gauge.othersShareTheGroup());

    // A group that cannot be read may hold others; no group limit, none.
    groups.unreadable("/sys/fs/cgroup/app/program/cgroup.procs");
    EXPECT_TRUE(gauge.othersShareTheGroup());
    groups.write("/sys/fs/cgroup/app/memory.max", "max\n");
    gauge.read(false);
    EXPECT_FALSE(gauge.othersShareTheGroup());
}

TEST(MemoryRoomTest, TheGaugeFollowsTheProcessIntoAGroupItJoinsLater) {
    // The process is moved (its PID written to another group's cgroup.procs)
    // between two readings of one gauge.
    struct Case {
        const char* what;
        const char* mounts;
        const char* before;
        const char* after;
        // The limit file of the group moved into and the folder's usage file.
        const char* limitFile;
        const char* usageFile;
    };
    const Case cases[] = {
        {"cgroup v2", kV2Mount, "0::/user.slice/app.scope\n", "0::/user.slice/limited\n",
         "/sys/fs/cgroup/user.slice/limited/memory.max", "/sys/fs/cgroup/user.slice/limited/memory.current"},
        {"the v1 memory controller beside other v1 controllers and an empty v2 hierarchy", kV1Mounts,
         "9:name=systemd:/\n5:cpu,cpuacct:/\n4:memory:/process_api/abc\n0::/\n",
         "9:name=systemd:/\n5:cpu,cpuacct:/\n4:memory:/process_api/abc/limited\n0::/\n",
         "/sys/fs/cgroup/memory/process_api/abc/limited/memory.limit_in_bytes",
         "/sys/fs/cgroup/memory/process_api/abc/limited/memory.usage_in_bytes"},
        {"from no group at all", kV2Mount, "", "0::/limited\n", "/sys/fs/cgroup/limited/memory.max",
         "/sys/fs/cgroup/limited/memory.current"},
    };
    for (const Case& c : cases) {
        FakeGroups groups;
        groups.write("/mountinfo", c.mounts);
        if (*c.before) groups.write("/proc-cgroup", c.before);
        MemoryGauge gauge(groups.gaugeFiles());
        EXPECT_FALSE(gauge.read(false).groupLimit) << c.what;

        groups.write(c.limitFile, "300000000\n");
        groups.write(c.usageFile, "250000000\n");
        EXPECT_FALSE(gauge.read(false).groupLimit) << c.what << ": a group the process is not in";
        groups.write("/proc-cgroup", c.after);
        const MemoryReading moved = gauge.read(false);
        EXPECT_TRUE(moved.groupLimit) << c.what;
        if (!moved.groupLimit) continue;
        EXPECT_EQ(*moved.groupLimit, 300000000u) << c.what;
        EXPECT_EQ(moved.groupUsed, 250000000u) << c.what;
        EXPECT_FALSE(hasMemoryRoom(moved, MemoryNeed::LongRun)) << c.what;

        // And out of it again.
        groups.write("/proc-cgroup", c.before);
        EXPECT_FALSE(gauge.read(false).groupLimit) << c.what;
    }
}

TEST(MemoryRoomTest, WhatTheGaugeCannotReadLeavesNoRoom) {
    // A process in a group of 700 MiB that holds 100 MiB: room, when all is read.
    struct Case {
        const char* what;
        void (*change)(const FakeGroups&);
        bool room;
    };
    const Case cases[] = {
        {"all read", [](const FakeGroups&) {}, true},
        {"statm cannot be read", [](const FakeGroups& g) { g.unreadable("/statm"); }, false},
        {"statm does not exist", [](const FakeGroups& g) { std::filesystem::remove(g.path("/statm")); }, false},
        {"statm holds no numbers", [](const FakeGroups& g) { g.write("/statm", "\n"); }, false},
        {"meminfo cannot be read", [](const FakeGroups& g) { g.unreadable("/meminfo"); }, false},
        // A kernel older than MemAvailable: the machine's wall is not known, the others are.
        {"meminfo without MemAvailable", [](const FakeGroups& g) { g.write("/meminfo", "MemTotal: 1000 kB\n"); },
         true},
        {"the limited group's usage cannot be read",
         [](const FakeGroups& g) { g.unreadable("/sys/fs/cgroup/app/memory.current"); }, false},
        {"the limited group's limit cannot be read",
         [](const FakeGroups& g) { g.unreadable("/sys/fs/cgroup/app/memory.max"); }, false},
        {"no limit on the group (no memory.max), its usage unreadable",
         [](const FakeGroups& g) {
             std::filesystem::remove(g.path("/sys/fs/cgroup/app/memory.max"));
             g.unreadable("/sys/fs/cgroup/app/memory.current");
         },
         true},
        {"/proc/self/cgroup cannot be read", [](const FakeGroups& g) { g.unreadable("/proc-cgroup"); }, false},
        {"/proc/self/cgroup does not exist (no control groups)",
         [](const FakeGroups& g) { std::filesystem::remove(g.path("/proc-cgroup")); }, true},
        // Mounts are read where the groups are found: at start, or when the process has moved.
        {"moved to another group, mountinfo cannot be read",
         [](const FakeGroups& g) {
             g.write("/proc-cgroup", "0::/other\n");
             g.unreadable("/mountinfo");
         },
         false},
    };
    for (const Case& c : cases) {
        for (const bool atStart : {true, false}) {
            FakeGroups groups;
            const MemoryFiles files = groups.gaugeFiles();
            putInLimitedApp(groups);
            // The files go wrong before the gauge is made, or between two readings.
            if (atStart) c.change(groups);
            MemoryGauge gauge(files);
            if (!atStart) {
                EXPECT_TRUE(gauge.hasRoom(MemoryNeed::OneMore)) << c.what;
                c.change(groups);
            }
            const std::string when = atStart ? " (from the start)" : " (after a reading)";
            EXPECT_EQ(gauge.read(false).unknown, !c.room) << c.what << when;
            EXPECT_EQ(gauge.hasRoom(MemoryNeed::OneMore), c.room) << c.what << when;
            EXPECT_EQ(gauge.hasRoom(MemoryNeed::LongRun), c.room) << c.what << when;
        }
    }
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
TEST(MemoryRoomTest, FreedHeapIsRoomUnderAGroupOnlyAsTheGroupCountsIt) {
    // 125 MiB freed into the heap, its pages given back (as Clear Entrees
    // does): the group no longer counts them, and they are no room of their
    // own on top of what the group has left.
    const FreedHeap freed(/*touched=*/true);
    giveBackFreedMemory();
    FakeGroups groups;
    const MemoryFiles files = groups.gaugeFiles();
    putInLimitedApp(groups);
    // 700 MiB, 50 MiB of them left: less than a run's reserve.
    groups.write("/sys/fs/cgroup/app/memory.current", std::to_string(650 * MiB) + "\n");
    MemoryGauge gauge(files);
    EXPECT_GE(gauge.read(true).heapFree, 100 * MiB);
    EXPECT_FALSE(gauge.hasRoom(MemoryNeed::LongRun));
    EXPECT_EQ(gauge.refusedBy(), MemoryWall::ControlGroup);
    EXPECT_TRUE(gauge.hasRoom(MemoryNeed::OneMore));
    EXPECT_EQ(gauge.refusedBy(), MemoryWall::None);
}

TEST(MemoryRoomTest, FreedHeapStillInMemoryIsGivenBackWhenTheRoomIsShort) {
    // The pages of freed blocks that are still in memory are the program's
    // as the machine counts it; where the room is short they are given back,
    // and so counted as free.
    const FreedHeap freed(/*touched=*/true);
    MemoryGauge gauge;
    const uint64_t before = gauge.read(false).resident;
    EXPECT_TRUE(gauge.hasRoom(MemoryNeed::OneMore));
    EXPECT_GE(gauge.read(false).resident + 10 * MiB, before) << "given back while there was room";
    // Room for nothing: asked for more than any machine has (the machine
    // refuses, or a group the tests run in).
    EXPECT_FALSE(gauge.hasRoom(MemoryNeed::OneMore, {1ULL << 62, 0}));
    EXPECT_TRUE(gauge.refusedBy() == MemoryWall::Machine || gauge.refusedBy() == MemoryWall::ControlGroup);
    EXPECT_LE(gauge.read(false).resident + 100 * MiB, before);
}

namespace {

// Grows the stack while it still may: a stack that grows takes address space.
[[gnu::noinline]] void growStack() {
    volatile char room[256 * 1024];
    for (size_t i = 0; i < sizeof room; i += 4096) room[i] = 0;
}

// Takes every block the allocator can still give (its heap holds on to
// freed blocks of each size) into held; false when held filled up first.
bool takeAllMemory(std::vector<void*>& held) {
    auto take = [&](size_t size) {
        while (held.size() < held.capacity()) {
            void* block = std::malloc(size);
            if (!block) return;
            held.push_back(block);
        }
    };
    for (size_t size = 64 * MiB; size > 0; size /= 2) take(size);
    // The allocator keeps small freed blocks in lists of their own size,
    // which a request of another size does not reach.
    for (size_t size = 8; size <= 1032; size += 16) take(size);
    return held.size() < held.capacity();
}

// Writes text over the file at path without allocating.
void overwrite(const char* path, const char* text) {
    const int fd = ::open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return;
    const ssize_t written = ::write(fd, text, std::strlen(text));
    (void)written;
    ::close(fd);
}

}  // namespace

TEST(MemoryRoomTest, AReadingTakesNoMemory) {
    // With the address space used up and the allocator's heap given out to
    // its last block, no allocation can succeed: a reading still sees what
    // the process maps, its group and the machine, and finds no room.
    FakeGroups groups;
    MemoryFiles files = groups.gaugeFiles();
    files.statm = "/proc/self/statm";
    putInLimitedApp(groups);
    groups.write("/sys/fs/cgroup/moved/memory.max", "300000000\n");
    groups.write("/sys/fs/cgroup/moved/memory.current", "104857600\n");
    const std::string procCgroup = groups.path("/proc-cgroup");
    MemoryGauge gauge(files);
    std::vector<void*> held;
    held.reserve(1 << 20);
    growStack();
    // Mapped, as a program's windows and entries are: a reading that missed
    // it would see room under the limit.
    void* mapped = mmap(nullptr, 64 * MiB, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    MemoryReading full, moved;
    bool oneMore = true, tookAll = false;
    {
        AddressSpaceLimit limit(0);
        if (!limit.ok()) {
            munmap(mapped, 64 * MiB);
            GTEST_SKIP() << "the address-space limit cannot be lowered here";
        }
        tookAll = takeAllMemory(held);
        full = gauge.read(false);
        oneMore = gauge.hasRoom(MemoryNeed::OneMore);
        // Moved into another group: finding it takes memory, so until it can
        // be found the room is unknown.
        overwrite(procCgroup.c_str(), "0::/moved\n");
        moved = gauge.read(false);
        for (void* block : held) std::free(block);
    }
    munmap(mapped, 64 * MiB);
    ASSERT_TRUE(tookAll) << "the allocator gave more blocks than can be held";
    EXPECT_FALSE(oneMore);
    EXPECT_TRUE(moved.unknown);
    EXPECT_FALSE(full.unknown);
    ASSERT_TRUE(full.addressSpaceLimit);
    EXPECT_NEAR(static_cast<double>(full.addressSpaceUsed), static_cast<double>(*full.addressSpaceLimit), 4.0 * MiB);
    EXPECT_GT(full.resident, 0u);
    ASSERT_TRUE(full.groupLimit);
    EXPECT_EQ(*full.groupLimit, 734003200u);
    EXPECT_EQ(full.groupUsed, 100 * MiB);
    ASSERT_TRUE(full.machineAvailable);
    EXPECT_EQ(*full.machineAvailable, 16 * GiB);

    const MemoryReading found = gauge.read(false);
    EXPECT_FALSE(found.unknown);
    ASSERT_TRUE(found.groupLimit);
    EXPECT_EQ(*found.groupLimit, 300000000u);
}
#endif
