/*
 * Replaces the global allocation operators for the whole program, so that operator new calls raise
 * one shared count, which AllocationCount reads. Memory comes from malloc or aligned_alloc, which
 * is why every delete form can pass it to free. Deletes leave the count alone, so the difference
 * between two readings is allocations made, not memory still held.
 */
#include "bench/AllocCounter.h"

#include <cstdlib>
#include <new>

namespace {

std::uint64_t gAllocations = 0;

void* Allocate(std::size_t size) {
    ++gAllocations;
    // A zero size becomes one byte, because malloc(0) may return null and this operator must not.
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++gAllocations;
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment for aligned_alloc: 40 bytes at 32 give 71 / 32 * 32
    // = 64.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded != 0 ? rounded : align)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

std::uint64_t AllocationCount() {
    return gAllocations;
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counts for itself, since failure here must return null and Allocate would throw.
    ++gAllocations;
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size != 0 ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
