/*
 * Serves coroutine frames from per-thread free lists, one for each 64-byte size class. Allocate
 * rounds the size up to a class, refills an empty list with a chunk of 64 blocks and pops the
 * head; Deallocate finds the same class from the same size and pushes the block back. Sizes of
 * zero or above the limit use the ordinary heap in both. Only the list of chunks is shared between
 * threads, under a mutex.
 */
#include "engine/routines/RoutineFramePool.h"

#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// In AddressSanitizer builds, touching a free block beyond its link is reported as an error.
#define PACTUM_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define PACTUM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define PACTUM_POISON(p, n) ((void)(p), (void)(n))
#define PACTUM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::size_t kClassCount = RoutineFramePool::kMaxPooledSize / RoutineFramePool::kClassSize;
constexpr std::size_t kBlocksPerChunk = 64;

struct FreeBlock {
    FreeBlock* next;
};

// A chunk of blocks of one class; the header keeps the chunk reachable from the process-wide list.
struct alignas(RoutineFramePool::kClassSize) ChunkHeader {
    ChunkHeader* next;
};

// Trivially constructed and destroyed, so reaching it costs a plain thread-local access.
struct ThreadPool {
    FreeBlock* free[kClassCount];
    std::size_t live;
};
// Zero-initialised, so each thread starts with empty lists and fills them on first use.
thread_local ThreadPool tPool;

std::mutex gChunksMutex;
ChunkHeader* gChunks = nullptr;

std::size_t ClassOf(std::size_t size) {
    // Rounds up, then counts from zero: 1 to 64 bytes give class 0, 65 gives 1 and 4096 gives 63.
    return (size + RoutineFramePool::kClassSize - 1) / RoutineFramePool::kClassSize - 1;
}

void Refill(std::size_t sizeClass) {
    const std::size_t blockSize = (sizeClass + 1) * RoutineFramePool::kClassSize;
    auto* memory = static_cast<unsigned char*>(::operator new(
        sizeof(ChunkHeader) + blockSize * kBlocksPerChunk, std::align_val_t{alignof(ChunkHeader)}));
    auto* header = reinterpret_cast<ChunkHeader*>(memory);
    {
        std::lock_guard<std::mutex> lock(gChunksMutex);
        header->next = gChunks;
        gChunks = header;
    }
    unsigned char* first = memory + sizeof(ChunkHeader);
    FreeBlock* head = tPool.free[sizeClass];
    // Pushing from the last block down makes later allocations take blocks in ascending address
    // order.
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(first + i * blockSize);
        block->next = head;
        head = block;
        PACTUM_POISON(reinterpret_cast<unsigned char*>(block) + sizeof(FreeBlock),
                      blockSize - sizeof(FreeBlock));
    }
    tPool.free[sizeClass] = head;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    if (size > kMaxPooledSize || size == 0) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = ClassOf(size);
    if (tPool.free[sizeClass] == nullptr) {
        Refill(sizeClass);
    }
    FreeBlock* block = tPool.free[sizeClass];
    PACTUM_UNPOISON(block, (sizeClass + 1) * kClassSize);
    tPool.free[sizeClass] = block->next;
    ++tPool.live;
    return block;
}

void RoutineFramePool::Deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > kMaxPooledSize || size == 0) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = tPool.free[sizeClass];
    // The link stays readable because Allocate follows it when it pops this block.
    PACTUM_POISON(reinterpret_cast<unsigned char*>(freed) + sizeof(FreeBlock),
                  (sizeClass + 1) * kClassSize - sizeof(FreeBlock));
    tPool.free[sizeClass] = freed;
    // Heap frames returned earlier, so they never enter this count.
    --tPool.live;
}

std::size_t RoutineFramePool::LiveBlocks() {
    return tPool.live;
}
