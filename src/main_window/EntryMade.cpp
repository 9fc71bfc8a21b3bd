#include "EntryMade.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Window1.h"

void entryMade() {
    const char* path = std::getenv("RATIOCRAFT_SMOKE_DUMP");
    if (!path || !*path) return;
    // Written beside the file and renamed over it, so a reader never sees half of it.
    const std::filesystem::path target(path);
    std::filesystem::path partial = target;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << Window1().outputText();
        if (!out) return;
    }
    std::error_code ignored;
    std::filesystem::rename(partial, target, ignored);
}
