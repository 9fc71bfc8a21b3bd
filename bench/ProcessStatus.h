// What the kernel says of this process's memory, for the benchmarks that
// measure what an action takes.
#pragma once

#include <fstream>
#include <string>

// A field of /proc/self/status in kB (VmHWM:, VmSize:, VmPeak:, ...); 0 when
// it is not there.
inline long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}
