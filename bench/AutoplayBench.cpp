#include <benchmark/benchmark.h>

#include "app/core/FrontEndCore.h"
#include "driver/AutoplayBot.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

// Headless play speed: the QA bot plays the first levels from a fresh start (the opening dialogue,
// walking, every dialogue, the contracts, the level swaps). "sim_per_wall" is simulated seconds per
// wall-clock second; loading the content is not timed.
void BM_AutoplayLevels(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TestEngine engine;
        StartPlay(engine, PACTUM_SOURCE_DIR "/content");
        PlayerDriver driver(engine);
        AutoplayOptions options;
        options.levels = static_cast<int>(state.range(0));
        options.policy = AutoplayPolicy::Random;
        state.ResumeTiming();
        const AutoplayResult result = AutoplayBot(driver, options).Run();
        state.PauseTiming();
        if (!result.ok) {
            state.SkipWithError(result.failure.c_str());
            break;
        }
        simulated += engine.time().unscaledTime;
        state.ResumeTiming();
    }
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayLevels)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
