// Makes every allocation through operator new of at least a given size fail
// while an object of this class lives: memory running out for large blocks
// (a copy of the entries) while small ones still succeed.
#pragma once

#include <cstddef>

class FailAllocationsFrom {
public:
    explicit FailAllocationsFrom(size_t bytes);
    ~FailAllocationsFrom();
    FailAllocationsFrom(const FailAllocationsFrom&) = delete;
    FailAllocationsFrom& operator=(const FailAllocationsFrom&) = delete;
};
