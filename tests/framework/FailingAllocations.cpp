/*
 * Replaces the test program's global operator new and delete so that allocations on the current
 * thread can be made to fail on request. test::FailNextAllocations sets a per-thread countdown,
 * and Allocate uses up one step of it for each plain or array new, throwing std::bad_alloc instead
 * of allocating. The nothrow forms turn that throw into a null pointer. Each delete form calls
 * std::free, because every new form gets its memory from std::malloc.
 */
#include "FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace {
// Per-thread counts, so allocations on other threads go on succeeding while one thread is made to
// fail.
thread_local int t_failNext = 0;
thread_local int t_failed = 0;

void* Allocate(std::size_t size) {
    if (t_failNext > 0) {
        --t_failNext;
        ++t_failed;
        throw std::bad_alloc();
    }
    // A zero-byte request asks malloc for one byte, so operator new still returns a distinct
    // non-null pointer, as the language requires.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

// Serves the nothrow forms, which must not throw: a planned or real failure becomes nullptr.
void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
}  // namespace

namespace test {
void FailNextAllocations(int count) { t_failNext = count; }
int FailedAllocations() { return t_failed; }
}  // namespace test

// Every form of new and delete that pairs with these, so that what one
// allocates the other frees (a sanitizer checks the pairs).
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
