#include "MemoryRoom.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <utility>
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


// The number after key where key starts a line of text ("key value").
std::optional<uint64_t> lineNumber(const char* text, const char* key) {
    const size_t length = std::strlen(key);
    for (const char* line = text; *line;) {
        if (std::strncmp(line, key, length) == 0 && line[length] == ' ') {
            unsigned long long value = 0;
            if (std::sscanf(line + length, " %llu", &value) == 1) return value;
            return std::nullopt;
        }
        const char* next = std::strchr(line, '\n');
        if (!next) break;
        line = next + 1;
    }
    return std::nullopt;
}

// A control group's limit file: "max", a value beyond any machine (cgroup
// v1 writes "no limit" as nearly 2^63) or a file that cannot be read is no limit.
std::optional<uint64_t> groupLimit(const char* file) {
    char text[64];
    if (readSmallFile(file, text, sizeof text) == 0) return std::nullopt;
    unsigned long long value = 0;
    if (std::sscanf(text, "%llu", &value) != 1) return std::nullopt;
    if (value >= (1ULL << 60)) return std::nullopt;
    return value;
}

// Mount points in /proc/self/mountinfo write a space, tab, newline and
// backslash as octal escapes.
std::string unescapeMountPath(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 2])) && std::isdigit(static_cast<unsigned char>(text[i + 3]))) {
            out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct GroupMount {
    std::string root;   // the group the mount shows at its top
    std::string point;  // where it is mounted
    bool v2 = false;
};

bool hasWord(const std::string& list, const std::string& word) {
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (item == word) return true;
    return false;
}

// The folder of group path under a mount, and its ancestors up to the
// mount point; nothing when the mount does not show that group.
void addGroupFolders(const GroupMount& mount, const std::string& path, const std::string& root,
                     std::vector<ControlGroupFolder>& out) {
    std::string relative;
    if (mount.root == "/") {
        relative = path;
    } else if (path == mount.root) {
        relative = "/";
    } else if (path.compare(0, mount.root.size(), mount.root) == 0 && path[mount.root.size()] == '/') {
        relative = path.substr(mount.root.size());
    } else {
        return;
    }
    const std::string top = root + mount.point;
    std::string folder = top;
    if (relative != "/") folder += relative;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (;;) {
        out.push_back(ControlGroupFolder::at(folder, mount.v2));
        if (folder.size() <= top.size()) break;
        folder.erase(folder.rfind('/'));
        if (folder.size() < top.size()) break;
    }
}

}  // namespace

uint64_t memoryReserve(MemoryNeed need, uint64_t held) {
    // 32 MiB holds an entry, its block, a refill of a list of a million rows
    // and a window opened; a long run keeps four times that.
    if (need == MemoryNeed::OneMore) return std::max<uint64_t>(32 * kMiB, held / 64);
    return std::max<uint64_t>(128 * kMiB, held / 16);
}

uint64_t freshAddressSpaceReserve(MemoryNeed need) {
    // A thread's stack is 8 MiB; a window's pixels a few; each of the
    // allocator's arenas maps 64 MiB at once, but those are bounded and
    // opened at start.
    return need == MemoryNeed::OneMore ? 16 * kMiB : 64 * kMiB;
}

bool hasMemoryRoom(const MemoryReading& r, MemoryNeed need) {
    const uint64_t reserve = memoryReserve(need, r.resident);
    // Freed heap is room for what the heap serves: under the memory walls
    // it is memory the program already holds.
    auto enough = [&](uint64_t left) { return left + r.heapFree > reserve; };
    auto leftUnder = [](uint64_t limit, uint64_t used) { return limit > used ? limit - used : 0; };
    if (r.addressSpaceLimit) {
        const uint64_t left = leftUnder(*r.addressSpaceLimit, r.addressSpaceUsed);
        if (left < freshAddressSpaceReserve(need) || !enough(left)) return false;
    }
    if (r.groupLimit && !enough(leftUnder(*r.groupLimit, r.groupUsed))) return false;
    if (r.machineAvailable && !enough(*r.machineAvailable)) return false;
    return true;
}

ControlGroupFolder ControlGroupFolder::at(const std::string& path, bool v2) {
    ControlGroupFolder folder;
    folder.path = path;
    folder.v2 = v2;
    folder.limitFile = path + (v2 ? "/memory.max" : "/memory.limit_in_bytes");
    folder.usageFile = path + (v2 ? "/memory.current" : "/memory.usage_in_bytes");
    folder.statFile = path + "/memory.stat";
    return folder;
}

std::vector<ControlGroupFolder> findMemoryControlGroups(const ControlGroupFiles& files) {
    std::vector<ControlGroupFolder> folders;
    // "0::path" names the group in the cgroup v2 hierarchy; "N:...memory...:path"
    // the one of the v1 memory controller.
    std::optional<std::string> v2Path, v1Path;
    std::ifstream groups(files.procCgroup);
    for (std::string line; std::getline(groups, line);) {
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string id = line.substr(0, first);
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (path.empty() || path[0] != '/') continue;
        if (id == "0" && controllers.empty())
            v2Path = path;
        else if (hasWord(controllers, "memory"))
            v1Path = path;
    }
    if (!v2Path && !v1Path) return folders;
    // Fields: id parent major:minor root mount-point options [optional...] - type source super-options
    std::ifstream mounts(files.mountInfo);
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream in(line);
        std::string id, parent, device, root, point, field;
        if (!(in >> id >> parent >> device >> root >> point)) continue;
        while (in >> field && field != "-") {
        }
        std::string type, source, options;
        if (!(in >> type >> source >> options)) continue;
        GroupMount mount{unescapeMountPath(root), unescapeMountPath(point), type == "cgroup2"};
        if (mount.v2 && v2Path)
            addGroupFolders(mount, *v2Path, files.root, folders);
        else if (type == "cgroup" && hasWord(options, "memory") && v1Path)
            addGroupFolders(mount, *v1Path, files.root, folders);
    }
    return folders;
}

std::optional<ControlGroupMemory> readControlGroupMemory(const std::vector<ControlGroupFolder>& folders) {
    std::optional<ControlGroupMemory> tightest;
    uint64_t tightestLeft = 0;
    char text[8192];
    for (const ControlGroupFolder& folder : folders) {
        const auto limit = groupLimit(folder.limitFile.c_str());
        if (!limit) continue;
        // What the group holds, less the file cache the kernel drops first.
        uint64_t used = 0;
        if (readSmallFile(folder.usageFile.c_str(), text, sizeof text) != 0) {
            unsigned long long value = 0;
            if (std::sscanf(text, "%llu", &value) == 1) used = value;
        }
        if (readSmallFile(folder.statFile.c_str(), text, sizeof text) != 0) {
            // v1 counts the group with those below it under "total_".
            auto inactive = folder.v2 ? std::nullopt : lineNumber(text, "total_inactive_file");
            if (!inactive) inactive = lineNumber(text, "inactive_file");
            if (inactive) used -= std::min(used, *inactive);
        }
        const uint64_t left = *limit > used ? *limit - used : 0;
        if (!tightest || left < tightestLeft) {
            tightest = ControlGroupMemory{*limit, used};
            tightestLeft = left;
        }
    }
    return tightest;
}

MemoryGauge::MemoryGauge(MemoryFiles files) : files_(std::move(files)), groups_(findMemoryControlGroups(files_.groups)) {}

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
    if (readSmallFile(files_.statm.c_str(), text, sizeof text) != 0) {
        unsigned long long pages = 0, resident = 0;
        if (std::sscanf(text, "%llu %llu", &pages, &resident) == 2) {
            const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
            r.addressSpaceUsed = pages * page;
            r.resident = resident * page;
        }
    }
    if (const auto group = readControlGroupMemory(groups_)) {
        r.groupLimit = group->limit;
        r.groupUsed = group->used;
    }
    // MemTotal and MemAvailable lead the file, in kB.
    if (readSmallFile(files_.memInfo.c_str(), text, sizeof text) != 0) {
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
