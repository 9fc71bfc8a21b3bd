#include "MemoryRoom.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr uint64_t kMiB = 1024 * 1024;

// A file descriptor closed when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool isOpen() const { return fd_ >= 0; }
    // Up to size bytes, as read(2) but not cut short by a signal.
    ssize_t read(char* buffer, size_t size) const {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

private:
    int fd_;
};

enum class FileRead { Read, Missing, Unreadable };

// A small file whole (its first size - 1 bytes where it is longer), ended
// by a '\0'. open, read and close, not fopen: a reading allocates nothing,
// so that it still tells the truth with the address space used up. Only a
// file that does not exist is Missing; any other failure (a directory in
// its place, no permission, no file descriptor left) is Unreadable.
FileRead readSmallFile(const char* path, char* buffer, size_t size) {
    buffer[0] = '\0';
    const OpenFile file(path);
    if (!file.isOpen()) return errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
    size_t length = 0;
    while (length + 1 < size) {
        const ssize_t n = file.read(buffer + length, size - 1 - length);
        if (n < 0) return FileRead::Unreadable;
        if (n == 0) break;
        length += static_cast<size_t>(n);
    }
    buffer[length] = '\0';
    return FileRead::Read;
}

// The file at path whole, read as readSmallFile reads (the text may be of
// any length: this allocates). A file that does not exist reads as empty;
// one that is there but cannot be read throws.
std::string wholeFile(const std::string& path) {
    const OpenFile file(path.c_str());
    if (!file.isOpen()) {
        if (errno == ENOENT) return {};
        throw std::system_error(errno, std::generic_category(), path);
    }
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = file.read(chunk, sizeof chunk);
        if (n < 0) throw std::system_error(errno, std::generic_category(), path);
        if (n == 0) return text;
        text.append(chunk, static_cast<size_t>(n));
    }
}

// Whether the file at path still reads as text, compared a piece at a time
// without allocating (a file that does not exist reads as empty, as in
// wholeFile); none when it cannot be read.
std::optional<bool> fileReadsAs(const char* path, const std::string& text) {
    const OpenFile file(path);
    if (!file.isOpen()) {
        if (errno == ENOENT) return text.empty();
        return std::nullopt;
    }
    char chunk[512];
    size_t at = 0;
    for (;;) {
        const ssize_t n = file.read(chunk, sizeof chunk);
        if (n < 0) return std::nullopt;
        if (n == 0) return at == text.size();
        const auto length = static_cast<size_t>(n);
        if (text.size() - at < length || std::memcmp(chunk, text.data() + at, length) != 0) return false;
        at += length;
    }
}

// The decimal number text starts with, ended by a blank or the text's end;
// none for anything else or a number beyond 64 bits. *end, when given, is
// set after the number.
std::optional<uint64_t> leadingNumber(const char* text, const char** end = nullptr) {
    uint64_t value = 0;
    const char* at = text;
    for (; *at >= '0' && *at <= '9'; ++at) {
        const auto digit = static_cast<uint64_t>(*at - '0');
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (at == text || (*at != '\0' && !std::isspace(static_cast<unsigned char>(*at)))) return std::nullopt;
    if (end) *end = at;
    return value;
}

const char* skipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    return text;
}

// The number after key where key starts a line of text ("key value",
// "Key:   value kB").
std::optional<uint64_t> lineNumber(const char* text, const char* key) {
    const size_t length = std::strlen(key);
    for (const char* line = text; *line;) {
        if (std::strncmp(line, key, length) == 0 && (line[length] == ' ' || line[length] == '\t'))
            return leadingNumber(skipBlanks(line + length));
        const char* next = std::strchr(line, '\n');
        if (!next) break;
        line = next + 1;
    }
    return std::nullopt;
}

enum class GroupLimit { None, Set, Unknown };

// A control group's limit file. No limit: a file that does not exist (the
// root of cgroup v2 has no memory.max, nor has a group whose parent does not
// give it the memory controller), "max" (v2), or a value beyond any machine
// (v1 writes its "no limit" as nearly 2^63). Unknown: a file that is there
// but cannot be read, or holds anything else. A limit may then be set, and
// what is left under it is not known.
GroupLimit readGroupLimit(const char* path, uint64_t& limit) {
    char text[64];
    switch (readSmallFile(path, text, sizeof text)) {
    case FileRead::Missing: return GroupLimit::None;
    case FileRead::Unreadable: return GroupLimit::Unknown;
    case FileRead::Read: break;
    }
    if (std::strncmp(text, "max", 3) == 0 && (text[3] == '\0' || std::isspace(static_cast<unsigned char>(text[3]))))
        return GroupLimit::None;
    const auto value = leadingNumber(text);
    if (!value) return GroupLimit::Unknown;
    if (*value >= (1ULL << 60)) return GroupLimit::None;
    limit = *value;
    return GroupLimit::Set;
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

// The memory control groups that procCgroup (the text of /proc/self/cgroup)
// names, found through the mounts of files.mountInfo.
std::vector<ControlGroupFolder> memoryControlGroupsOf(const std::string& procCgroup, const ControlGroupFiles& files) {
    std::vector<ControlGroupFolder> folders;
    // "0::path" names the group in the cgroup v2 hierarchy; "N:...memory...:path"
    // the one of the v1 memory controller.
    std::optional<std::string> v2Path, v1Path;
    std::istringstream groups(procCgroup);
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
    std::istringstream mounts(wholeFile(files.mountInfo));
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

}  // namespace

namespace {

// What must be left for work that takes `takes` once it has let go of what
// it frees first.
uint64_t afterFreeing(uint64_t takes, const MemoryCost& cost) { return takes - std::min(takes, cost.freedFirst); }

}  // namespace

uint64_t memoryReserve(MemoryNeed need, uint64_t held) {
    // 32 MiB holds an entry, its block and a window opened; a run keeps up
    // to four times that. Work that takes in proportion to the entries
    // (their copy, their list) asks for its own cost on top.
    const uint64_t oneMore = std::max<uint64_t>(32 * kMiB, held / 64);
    if (need.kind == MemoryNeed::Kind::OneMore) return oneMore;
    const uint64_t longRun = std::max<uint64_t>(128 * kMiB, held / 16);
    return oneMore + std::min(longRun - oneMore, need.rest);
}

MemoryWall memoryWallReached(const MemoryReading& r, MemoryNeed need, const MemoryCost& cost) {
    if (r.unknown) return MemoryWall::Unknown;
    const uint64_t reserve = afterFreeing(memoryReserve(need, r.resident) + cost.bytes, cost);
    auto leftUnder = [](uint64_t limit, uint64_t used) { return limit > used ? limit - used : 0; };
    if (r.addressSpaceLimit) {
        // Freed heap is mapped already: room under this limit, whatever of
        // it the system has back.
        const uint64_t left = leftUnder(*r.addressSpaceLimit, r.addressSpaceUsed);
        if (left + cost.freedFirst < cost.largestBlock || left + r.heapFree <= reserve) return MemoryWall::AddressSpace;
    }
    // Under the others, what is used and left is the kernel's own count,
    // freed heap included where it belongs.
    if (r.groupLimit && leftUnder(*r.groupLimit, r.groupUsed) <= reserve) return MemoryWall::ControlGroup;
    if (r.machineAvailable && *r.machineAvailable <= reserve) return MemoryWall::Machine;
    return MemoryWall::None;
}

MemoryShortfall memoryShortfall(const MemoryReading& r, MemoryNeed need, const MemoryCost& cost, MemoryWall wall) {
    const uint64_t reserve = afterFreeing(memoryReserve(need, r.resident) + cost.bytes, cost);
    // What lacks where `left` is all there is for `wanted` (which needs more than it).
    auto lacking = [](uint64_t wanted, uint64_t left) { return wanted >= left ? wanted - left + 1 : 0; };
    auto leftUnder = [](uint64_t limit, uint64_t used) { return limit > used ? limit - used : 0; };
    MemoryShortfall out;
    switch (wall) {
        case MemoryWall::AddressSpace: {
            if (!r.addressSpaceLimit) break;
            const uint64_t left = leftUnder(*r.addressSpaceLimit, r.addressSpaceUsed);
            const uint64_t block =
                cost.largestBlock > left + cost.freedFirst ? cost.largestBlock - left - cost.freedFirst : 0;
            const uint64_t all = lacking(reserve, left + r.heapFree);
            out.bytes = std::max(block, all);
            out.unmapped = block > 0 && block >= all;
            break;
        }
        case MemoryWall::ControlGroup:
            if (r.groupLimit) out.bytes = lacking(reserve, leftUnder(*r.groupLimit, r.groupUsed));
            break;
        case MemoryWall::Machine:
            if (r.machineAvailable) out.bytes = lacking(reserve, *r.machineAvailable);
            break;
        case MemoryWall::None:
        case MemoryWall::Unknown: break;
    }
    return out;
}

MemoryWall failedAllocationWall(const MemoryReading& r) {
    if (!r.addressSpaceLimit) return MemoryWall::Machine;
    if (r.unknown || !r.machineAvailable) return MemoryWall::AddressSpace;
    // Freed heap is not counted: the block that failed did not fit in it.
    const uint64_t left = *r.addressSpaceLimit > r.addressSpaceUsed ? *r.addressSpaceLimit - r.addressSpaceUsed : 0;
    return left <= *r.machineAvailable ? MemoryWall::AddressSpace : MemoryWall::Machine;
}

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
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
    return memoryControlGroupsOf(wholeFile(files.procCgroup), files);
}

std::optional<ControlGroupMemory> readControlGroupMemory(const std::vector<ControlGroupFolder>& folders) {
    const ControlGroupMemory unknown{0, 0, false};
    std::optional<ControlGroupMemory> tightest;
    uint64_t tightestLeft = 0;
    char text[8192];
    for (const ControlGroupFolder& folder : folders) {
        uint64_t limit = 0;
        const GroupLimit kind = readGroupLimit(folder.limitFile.c_str(), limit);
        if (kind == GroupLimit::None) continue;
        if (kind == GroupLimit::Unknown) return unknown;
        // A limited group's usage must be read, or nothing is known of the room under it.
        if (readSmallFile(folder.usageFile.c_str(), text, sizeof text) != FileRead::Read) return unknown;
        const auto usage = leadingNumber(text);
        if (!usage) return unknown;
        uint64_t used = *usage;
        // Less the file cache the kernel drops first; without the stat file
        // all the usage counts, which leaves less room, not more.
        if (readSmallFile(folder.statFile.c_str(), text, sizeof text) == FileRead::Read) {
            // v1 counts the group with those below it under "total_".
            auto inactive = folder.v2 ? std::nullopt : lineNumber(text, "total_inactive_file");
            if (!inactive) inactive = lineNumber(text, "inactive_file");
            if (inactive) used -= std::min(used, *inactive);
        }
        const uint64_t left = limit > used ? limit - used : 0;
        if (!tightest || left < tightestLeft) {
            tightest = ControlGroupMemory{limit, used, true, static_cast<size_t>(&folder - folders.data())};
            tightestLeft = left;
        }
    }
    return tightest;
}

std::optional<bool> otherProcessesInControlGroup(const std::string& folder, int self) {
    // The groups below are folders of their own; each lists the processes
    // in it alone. A deep tree is read folder by folder, never recursing.
    std::vector<std::string> toRead{folder};
    char text[4096];
    while (!toRead.empty()) {
        const std::string path = std::move(toRead.back());
        toRead.pop_back();
        const OpenFile procs((path + "/cgroup.procs").c_str());
        if (!procs.isOpen()) return std::nullopt;
        // One process id a line; a line may be split between two reads.
        uint64_t id = 0;
        bool inNumber = false;
        for (;;) {
            const ssize_t n = procs.read(text, sizeof text);
            if (n < 0) return std::nullopt;
            if (n == 0) break;
            for (ssize_t i = 0; i < n; ++i) {
                if (text[i] >= '0' && text[i] <= '9') {
                    id = id * 10 + static_cast<uint64_t>(text[i] - '0');
                    inNumber = true;
                } else if (inNumber) {
                    if (id != static_cast<uint64_t>(self)) return true;
                    id = 0;
                    inNumber = false;
                }
            }
        }
        if (inNumber && id != static_cast<uint64_t>(self)) return true;
        DIR* dir = ::opendir(path.c_str());
        if (!dir) return std::nullopt;
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            std::string below = path + "/" + name;
            struct stat info {};
            if (entry->d_type == DT_UNKNOWN && (::stat(below.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) continue;
            toRead.push_back(std::move(below));
        }
        ::closedir(dir);
    }
    return false;
}

MemoryGauge::MemoryGauge(MemoryFiles files) : files_(std::move(files)) { followControlGroups(); }

bool MemoryGauge::hasRoom(MemoryNeed need, const MemoryCost& cost) {
    shortBy_ = {};
    othersInGroupHold_ = 0;
    refusedBy_ = memoryWallReached(read(false), need, cost);
    // Freed heap makes no room that is not known.
    if (refusedBy_ == MemoryWall::None || refusedBy_ == MemoryWall::Unknown) return refusedBy_ == MemoryWall::None;
    // What the program freed and still holds is room under a control group
    // and the machine once the system has it back, and is then counted as
    // theirs: given back before it is read, it counts once.
    giveBackFreedMemory();
    const MemoryReading reading = read(true);
    refusedBy_ = memoryWallReached(reading, need, cost);
    shortBy_ = memoryShortfall(reading, need, cost, refusedBy_);
    othersInGroupHold_ = reading.groupUsed > reading.resident ? reading.groupUsed - reading.resident : 0;
    return refusedBy_ == MemoryWall::None;
}

MemoryWall MemoryGauge::wallHit() { return failedAllocationWall(read(false)); }

bool MemoryGauge::othersShareTheGroup() {
    if (!tightestGroup_) return false;
    try {
        if (*tightestGroup_ >= groups_.size()) return true;
        return otherProcessesInControlGroup(groups_[*tightestGroup_].path, static_cast<int>(::getpid())).value_or(true);
    } catch (const std::exception&) {
        return true;
    }
}

bool MemoryGauge::followControlGroups() {
    if (groupsKnown_) {
        const auto same = fileReadsAs(files_.groups.procCgroup.c_str(), groupsNamedBy_);
        if (!same) return false;
        if (*same) return true;
    }
    // Moved to another group (or the groups were never found): find them
    // again. That allocates and may fail; until it succeeds the room is unknown.
    groupsKnown_ = false;
    try {
        std::string named = wholeFile(files_.groups.procCgroup);
        std::vector<ControlGroupFolder> groups = memoryControlGroupsOf(named, files_.groups);
        groupsNamedBy_ = std::move(named);
        groups_ = std::move(groups);
        groupsKnown_ = true;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::optional<uint64_t> addressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return limit.rlim_cur;
}

MemoryReading MemoryGauge::read(bool withHeapFree) {
    MemoryReading r;
    char text[4096];
    r.addressSpaceLimit = addressSpaceLimit();
    // statm: the whole program's size, then what of it is resident, in pages.
    std::optional<uint64_t> pages, resident;
    if (readSmallFile(files_.statm.c_str(), text, sizeof text) == FileRead::Read) {
        const char* end = text;
        pages = leadingNumber(text, &end);
        if (pages) resident = leadingNumber(skipBlanks(end));
    }
    if (resident) {
        const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
        r.addressSpaceUsed = *pages * page;
        r.resident = *resident * page;
    } else {
        r.unknown = true;
    }
    tightestGroup_.reset();
    if (!followControlGroups()) {
        r.unknown = true;
    } else if (const auto group = readControlGroupMemory(groups_)) {
        if (!group->known) r.unknown = true;
        r.groupLimit = group->limit;
        r.groupUsed = group->used;
        if (group->known) tightestGroup_ = group->folder;
    }
    // MemTotal and MemAvailable, in kB. A kernel too old to say what is
    // available leaves the machine's wall out (the others still count); a
    // file that cannot be read leaves the room unknown.
    if (readSmallFile(files_.memInfo.c_str(), text, sizeof text) == FileRead::Read) {
        const auto available = lineNumber(text, "MemAvailable:");
        const auto total = lineNumber(text, "MemTotal:");
        if (available) r.machineAvailable = *available * 1024;
        if (total) r.machineTotal = *total * 1024;
    } else {
        r.unknown = true;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    if (withHeapFree) r.heapFree = mallinfo2().fordblks;
#else
    (void)withHeapFree;
#endif
    return r;
}
