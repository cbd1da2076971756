#pragma once

#include <cstddef>

// Where coroutine frames of routines live: size classes of 64-byte steps up to kMaxPooledSize,
// each with a free list, per thread. A freed frame goes back to its class's free list and is
// reused by the next frame of that class, so starting routines does not allocate once warm.
// Frames larger than kMaxPooledSize go to the ordinary heap.
//
// Lifetime: blocks are carved from chunks that are kept for the whole process (reachable from a
// process-wide list, never returned), so a frame may outlive any Engine, and the pool's memory is
// bounded by the peak number of frames alive at once. A frame must be freed on the thread that
// allocated it (the engine runs on one thread).
class RoutineFramePool {
public:
    static constexpr std::size_t kClassSize = 64;
    static constexpr std::size_t kMaxPooledSize = 4096;

    static void* Allocate(std::size_t size);
    // `size` must be the size given to Allocate.
    static void Deallocate(void* block, std::size_t size) noexcept;

    // Blocks handed out and not yet freed on this thread (for tests and benchmarks).
    static std::size_t LiveBlocks();
};
