#pragma once

#include <cstdint>

// Counts the heap allocations of the whole benchmark program: this file's partner replaces the
// global operator new. Benchmarks read the count before and after their loop and report the
// difference per iteration as the counter `allocs`.
namespace AllocCounter {

std::uint64_t Count();

}  // namespace AllocCounter
