// The threads the toolkit starts for itself, kept so that it never needs a
// new one while the program runs.
//
// Qt splits large fills, image conversions and smooth scaling over its
// global thread pool, starts the pool's threads when first needed and ends
// them after 30 idle seconds; the painting thread then waits for every
// piece. Where a thread cannot be made (the address space is full), the
// piece given to it never runs and the paint waits for ever. And each
// thread that allocates opens an allocator arena of its own, which maps
// 64 MiB of address space at once: eight drawing threads take half a
// gigabyte of it for a few kilobytes of work.
#pragma once

namespace fw {

// Lets every thread allocate from the one heap, so that a thread adds only
// its stack to the address space. Call first thing in main, before the
// toolkit starts its own threads.
void ShareOneHeapAmongThreads();

// Keeps the toolkit's pool at one thread, started now and never ended: the
// pieces of a large fill queue for it, and no later paint depends on a
// thread being made. Call once the application object
// exists.
void KeepToolkitThreads();

}  // namespace fw
