// Running out of memory on purpose: the test program's operator new can be
// told to fail, so that a test sees what the program does when an
// allocation fails at a chosen point (in a handler, or in what runs after
// it). Only the allocations of the thread that asked fail.
#pragma once

namespace test {

// The next `count` allocations through operator new on this thread throw
// std::bad_alloc. Arm it right before the code that is to meet the failure:
// the toolkit's own allocations fail as well.
void FailNextAllocations(int count);
// How many allocations failed on purpose on this thread so far.
int FailedAllocations();

// Ends the failing where it leaves its scope, whether or not it was used up.
class AllocationsSucceedAfterwards {
public:
    AllocationsSucceedAfterwards() = default;
    ~AllocationsSucceedAfterwards() { FailNextAllocations(0); }
    AllocationsSucceedAfterwards(const AllocationsSucceedAfterwards&) = delete;
    AllocationsSucceedAfterwards& operator=(const AllocationsSucceedAfterwards&) = delete;
};

}  // namespace test
