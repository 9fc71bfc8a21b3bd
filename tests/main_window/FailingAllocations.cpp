/*
 * Replaces the program's global operator new and delete. While a FailAllocationsFrom object lives,
 * any request of at least its byte count throws std::bad_alloc, and the nothrow forms return null
 * instead. Every form allocates with malloc and releases with free.
 */
#include "FailingAllocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The test program's own operator new and delete (every form that pairs with
// them, so that a sanitizer sees malloc and free matched).
namespace {
// SIZE_MAX lets every size through; the constructor lowers it and the destructor restores it.
std::atomic<size_t> failFrom{SIZE_MAX};

void* allocate(size_t bytes) {
    if (bytes >= failFrom.load(std::memory_order_relaxed)) throw std::bad_alloc();
    // A zero-byte request takes one byte, so new still returns a non-null pointer for it.
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

FailAllocationsFrom::FailAllocationsFrom(size_t bytes) { failFrom = bytes; }
FailAllocationsFrom::~FailAllocationsFrom() { failFrom = SIZE_MAX; }

void* operator new(size_t bytes) { return allocate(bytes); }
void* operator new[](size_t bytes) { return allocate(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
