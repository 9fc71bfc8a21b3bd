#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include "ToolkitThreads.h"

namespace {

int threadCount() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        closedir(tasks);
    }
    return count;
}

// What the process has mapped, in bytes.
unsigned long long mappedBytes() {
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
}

}  // namespace

// Under a full address space no thread can be made. Qt hands the pieces of
// a large blended fill to its pool's threads and waits for them: a pool
// that had to start a thread then would wait for ever.
TEST(ToolkitThreadsTest, ALargeFillNeedsNoNewThreadWhenTheAddressSpaceIsFull) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps more than a lowered address-space limit allows";
#endif
    fw::KeepToolkitThreads();
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const int threads = threadCount();

    rlimit old{};
    getrlimit(RLIMIT_AS, &old);
    rlimit lowered = old;
    // Less than a thread's stack is left.
    lowered.rlim_cur = mappedBytes() + 4 * 1024 * 1024;
    if (lowered.rlim_cur > old.rlim_max || setrlimit(RLIMIT_AS, &lowered) != 0)
        GTEST_SKIP() << "the address-space limit cannot be lowered here";
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(0, 0, 255, 128));
    }
    setrlimit(RLIMIT_AS, &old);

    EXPECT_EQ(QColor(image.pixel(800, 600)).blue(), 255);
    EXPECT_LT(QColor(image.pixel(1599, 1199)).red(), 200);
    EXPECT_EQ(threadCount(), threads);
}
