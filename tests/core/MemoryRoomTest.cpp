#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/mman.h>
#include <sys/resource.h>
#include <vector>

#include "MemoryRoom.h"

namespace {

constexpr uint64_t MiB = 1024 * 1024;
constexpr uint64_t GiB = 1024 * MiB;

MemoryReading addressSpace(uint64_t limit, uint64_t used, uint64_t heapFree = 0, uint64_t resident = 0) {
    MemoryReading r;
    r.addressSpaceLimit = limit;
    r.addressSpaceUsed = used;
    r.heapFree = heapFree;
    r.resident = resident;
    return r;
}

MemoryReading machine(uint64_t total, uint64_t available) {
    MemoryReading r;
    r.machineTotal = total;
    r.machineAvailable = available;
    return r;
}

// The process's address-space limit lowered to what it uses now plus room,
// and put back as it was when the test ends.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(uint64_t room) {
        getrlimit(RLIMIT_AS, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = MemoryGauge().read(false).addressSpaceUsed + room;
        ok_ = lowered.rlim_cur <= old_.rlim_max && setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    bool ok_ = false;
};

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
        {"24 GiB machine, 2 GiB available", machine(24 * GiB, 2 * GiB), true, true},
        {"24 GiB machine, 1 GiB available", machine(24 * GiB, GiB), false, true},
        {"24 GiB machine, 300 MiB available", machine(24 * GiB, 300 * MiB), false, false},
        {"a small machine keeps the fixed reserve", machine(GiB, 200 * MiB), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasMemoryRoom(c.reading, MemoryNeed::LongRun), c.longRun) << c.what;
        EXPECT_EQ(hasMemoryRoom(c.reading, MemoryNeed::OneMore), c.oneMore) << c.what;
    }
    // Either wall alone can say no.
    MemoryReading both = addressSpace(GiB, GiB - 124 * MiB);
    both.machineTotal = 24 * GiB;
    both.machineAvailable = 20 * GiB;
    EXPECT_FALSE(hasMemoryRoom(both, MemoryNeed::LongRun));
    both = machine(24 * GiB, GiB);
    both.addressSpaceLimit = 100 * GiB;
    EXPECT_FALSE(hasMemoryRoom(both, MemoryNeed::LongRun));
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
TEST(MemoryRoomTest, MemoryFreedForReuseCountsAsRoom) {
    // Blocks below the allocator's mapping threshold come from its heap; freed,
    // they stay mapped for the next allocations. The last one stays in use,
    // so that the heap cannot give its top back.
    std::vector<void*> blocks;
    for (int i = 0; i < 2000; ++i) blocks.push_back(std::malloc(64 * 1024));
    for (size_t i = 0; i + 1 < blocks.size(); ++i) std::free(blocks[i]);

    MemoryGauge gauge;
    EXPECT_GE(gauge.read(true).heapFree, 100 * MiB);
    {
        AddressSpaceLimit limit(100 * MiB);
        if (!limit.ok()) GTEST_SKIP() << "the address-space limit cannot be lowered here";
        EXPECT_FALSE(hasMemoryRoom(gauge.read(false), MemoryNeed::LongRun));
        EXPECT_TRUE(gauge.hasRoom(MemoryNeed::LongRun));
    }
    std::free(blocks.back());
}
#endif
