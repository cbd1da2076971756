#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/data/SavedStores.h"

#include "app/core/FrontEndCore.h"
#include "driver/AutoplayBot.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

// A fresh data folder for one run: on the disk (/var/tmp) or on a tmpfs (/dev/shm), removed after.
struct BenchDataFolder {
    explicit BenchDataFolder(bool tmpfs) {
        std::string pattern = std::string(tmpfs ? "/dev/shm" : "/var/tmp") + "/pactum-autoplay-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~BenchDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// Headless play speed: the QA bot plays the first levels from a fresh start (the opening dialogue,
// walking, every dialogue, the contracts, the level swaps). "sim_per_wall" is simulated seconds per
// wall-clock second; loading the content is not timed, the quit's last save is. Args: levels, the
// data folder (0 on the disk, 1 on a tmpfs), saves (0 in the frame, 1 on the writer's thread).
void BM_AutoplayLevels(benchmark::State& state) {
    const bool tmpfs = state.range(1) != 0;
    const bool onThread = state.range(2) != 0;
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDataFolder folder(tmpfs);
        if (folder.path.empty()) {
            state.SkipWithError("no data folder could be made");
            break;
        }
        std::optional<TestEngine> engine(std::in_place);
        engine->Module<SavedStores>().SetDataFolder(folder.path);
        engine->Module<SavedStores>().SetWritesOnThread(onThread);
        StartPlay(*engine, PACTUM_SOURCE_DIR "/content");
        PlayerDriver driver(*engine);
        AutoplayOptions options;
        options.levels = static_cast<int>(state.range(0));
        options.policy = AutoplayPolicy::Random;
        state.ResumeTiming();
        const AutoplayResult result = AutoplayBot(driver, options).Run();
        engine->Module<SavedStores>().Save();
        state.PauseTiming();
        if (!result.ok) {
            state.SkipWithError(result.failure.c_str());
            break;
        }
        simulated += engine->time().unscaledTime;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel(std::string(tmpfs ? "tmpfs" : "disk") + (onThread ? ", writer thread" : ", in the frame"));
}
BENCHMARK(BM_AutoplayLevels)
    ->ArgsProduct({{6}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace
