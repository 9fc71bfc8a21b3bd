#include "ToolkitThreads.h"

#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

void ShareOneHeapAmongThreads() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void KeepToolkitThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(1);
    // The pool makes its first thread for the first piece of work: now,
    // while the address space has room for it.
    pool->start([] {});
}

}  // namespace fw
