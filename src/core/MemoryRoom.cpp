#include "MemoryRoom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr uint64_t kMiB = 1024 * 1024;

// The first number in the line of a /proc file that starts with key.
std::optional<uint64_t> procNumber(const char* text, const char* key) {
    const char* at = std::strstr(text, key);
    if (!at) return std::nullopt;
    unsigned long long value = 0;
    if (std::sscanf(at + std::strlen(key), " %llu", &value) != 1) return std::nullopt;
    return value;
}

// A small /proc file whole, or an empty text when it cannot be read.
size_t readSmallFile(const char* path, char* buffer, size_t size) {
    FILE* file = std::fopen(path, "re");
    if (!file) return 0;
    const size_t n = std::fread(buffer, 1, size - 1, file);
    std::fclose(file);
    buffer[n] = '\0';
    return n;
}

}  // namespace

uint64_t memoryReserve(MemoryNeed need, uint64_t scale) {
    // 32 MiB holds an entry, its block and a refill of a list of a million
    // rows; a long run keeps four times that.
    if (need == MemoryNeed::OneMore) return std::max<uint64_t>(32 * kMiB, scale / 64);
    return std::max<uint64_t>(128 * kMiB, scale / 16);
}

bool hasMemoryRoom(const MemoryReading& r, MemoryNeed need) {
    auto enough = [&](uint64_t left, uint64_t scale) { return left + r.heapFree > memoryReserve(need, scale); };
    if (r.addressSpaceLimit) {
        const uint64_t left = *r.addressSpaceLimit > r.addressSpaceUsed ? *r.addressSpaceLimit - r.addressSpaceUsed : 0;
        if (!enough(left, r.resident)) return false;
    }
    if (r.machineAvailable && !enough(*r.machineAvailable, std::max(r.machineTotal, *r.machineAvailable))) return false;
    return true;
}

bool MemoryGauge::hasRoom(MemoryNeed need) {
    if (hasMemoryRoom(read(false), need)) return true;
    return hasMemoryRoom(read(true), need);
}

MemoryReading MemoryGauge::read(bool withHeapFree) const {
    MemoryReading r;
    char text[4096];
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) r.addressSpaceLimit = limit.rlim_cur;
    // statm: the whole program's size, then what of it is resident, in pages.
    if (readSmallFile("/proc/self/statm", text, sizeof text) != 0) {
        unsigned long long pages = 0, resident = 0;
        if (std::sscanf(text, "%llu %llu", &pages, &resident) == 2) {
            const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
            r.addressSpaceUsed = pages * page;
            r.resident = resident * page;
        }
    }
    // MemTotal and MemAvailable lead the file, in kB.
    if (readSmallFile("/proc/meminfo", text, sizeof text) != 0) {
        const auto available = procNumber(text, "MemAvailable:");
        const auto total = procNumber(text, "MemTotal:");
        if (available) r.machineAvailable = *available * 1024;
        if (total) r.machineTotal = *total * 1024;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    if (withHeapFree) r.heapFree = mallinfo2().fordblks;
#else
    (void)withHeapFree;
#endif
    return r;
}
