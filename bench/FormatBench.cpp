#include "engine/core/Format.h"

#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

#include "bench/AllocCounter.h"

namespace {

// Re-formatting a counter text into the string it already owns: the steady state of a text
// bound to changing variables. Expected: no allocation.
void BM_Format(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    Boxed args[] = {Boxed(12345), Boxed(7), Boxed(5)};
    std::string text;
    FormatTo(text, "{0:N0} coins, {1:00}:{2:00}", args);
    int coins = 12345;
    AllocsCounter allocs(state);
    for (auto _ : state) {
        args[0] = Boxed(++coins);
        FormatTo(text, "{0:N0} coins, {1:00}:{2:00}", args);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Format);

// A float through the shortest round-trip path and a fixed-decimals path.
void BM_FormatFloat(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    Boxed args[] = {Boxed(0.1f), Boxed(1234.5f)};
    std::string text;
    FormatTo(text, "{0} / {1:N2}", args);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        FormatTo(text, "{0} / {1:N2}", args);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_FormatFloat);

}  // namespace
