#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

// Counts heap allocations made by the benchmark program (operator new is replaced in
// AllocCounter.cpp). Benchmarks read it around their timed loop and report allocations per
// iteration as the counter "allocs".
std::uint64_t AllocationCount();

class AllocsCounter {
public:
    explicit AllocsCounter(benchmark::State& state) : _state(state), _start(AllocationCount()) {}
    ~AllocsCounter() {
        const double iterations = _state.iterations() > 0 ? static_cast<double>(_state.iterations()) : 1.0;
        _state.counters["allocs"] = static_cast<double>(AllocationCount() - _start) / iterations;
    }
    AllocsCounter(const AllocsCounter&) = delete;
    AllocsCounter& operator=(const AllocsCounter&) = delete;

private:
    benchmark::State& _state;
    std::uint64_t _start;
};
