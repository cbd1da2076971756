#include "engine/data/PrefsStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/data/Asset.h"
#include "engine/data/FileSystem.h"
#include "engine/data/SavePrefs.h"
#include "engine/data/SavedStores.h"

#include "game/variables/SavedIntVariable.h"

#include "bench/AllocCounter.h"
#include "tests/support/TestEngine.h"

namespace {

// A store shaped like a played-through game: level and coin counters, skins, dialogue variables.
struct FilledStore {
    std::string folder;
    PosixFileSystem files;
    PrefsStore store;
    std::vector<std::string> keys;

    explicit FilledStore(int count) : folder(MakeFolder()), store(files, folder, "saves.dat", "SavePrefs") {
        for (int i = 0; i < count; ++i) {
            keys.push_back("YARN_VARIABLE_character_" + std::to_string(i));
            store.SetInt(keys.back(), i);
        }
    }
    ~FilledStore() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static std::string MakeFolder() {
        std::string pattern = "/tmp/pactum-bench-XXXXXX";
        return ::mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
    }
};

// What every read of a saved variable costs (the game reads through on each access).
void BM_PrefsGetInt(benchmark::State& state) {
    FilledStore filled(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    AllocsCounter allocs(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(filled.store.GetInt(filled.keys[i], -1));
        i = (i + 1) % filled.keys.size();
    }
}
BENCHMARK(BM_PrefsGetInt)->Arg(200);

// Setting the value already stored: a lookup and a compare, no dirty store.
void BM_PrefsSetIntUnchanged(benchmark::State& state) {
    FilledStore filled(static_cast<int>(state.range(0)));
    filled.store.Flush();
    std::size_t i = 0;
    AllocsCounter allocs(state);
    for (auto _ : state) {
        filled.store.SetInt(filled.keys[i], static_cast<int>(i));
        i = (i + 1) % filled.keys.size();
    }
}
BENCHMARK(BM_PrefsSetIntUnchanged)->Arg(200);

// Encoding and decoding the whole payload: the CPU part of a save and of the start-up load.
void BM_PrefsEncodeDecode(benchmark::State& state) {
    PrefsStore::Entries entries;
    for (int i = 0; i < state.range(0); ++i) {
        entries.emplace("YARN_VARIABLE_character_" + std::to_string(i), PrefsStore::Value(i));
    }
    AllocsCounter allocs(state);
    for (auto _ : state) {
        const std::string payload = PrefsStore::EncodeEntries(entries);
        benchmark::DoNotOptimize(PrefsStore::DecodeEntries(payload));
    }
}
BENCHMARK(BM_PrefsEncodeDecode)->Arg(200);

// A whole crash-safe save (two fsyncs): what one frame with a change pays, bound by the disk.
void BM_PrefsFlush(benchmark::State& state) {
    FilledStore filled(static_cast<int>(state.range(0)));
    int value = 0;
    AllocsCounter allocs(state);
    for (auto _ : state) {
        filled.store.SetInt(filled.keys[0], ++value);
        benchmark::DoNotOptimize(filled.store.Flush());
    }
}
BENCHMARK(BM_PrefsFlush)->Arg(200)->Unit(benchmark::kMicrosecond);

// A coin count-up: every frame adds a coin to the saved coins variable of a played-through save
// (200 other keys) on a data folder on the disk, so every frame triggers a save. Arg 0 writes in
// the frame (two fsyncs on the main thread), 1 hands the snapshot to the save writer's thread. The
// time is the main thread's frame; "written" is the share of frames whose snapshot reached the
// disk (the rest were replaced by a newer one while a write was in flight).
void BM_CountUpFrameSaving(benchmark::State& state) {
    const bool onThread = state.range(0) != 0;
    TestEngine engine;
    SavedStores& stores = engine.Module<SavedStores>();
    stores.SetWritesOnThread(onThread);
    for (int i = 0; i < 200; ++i) {
        SavePrefs::SetInt("YARN_VARIABLE_character_" + std::to_string(i), i);
    }
    auto& coins = engine.Module<AssetDatabase>().Create<SavedIntVariable>("Coins");
    engine.Module<AssetDatabase>().Enable(coins);
    engine.Step(TestEngine::kStep);
    stores.Save();
    const std::uint64_t writtenBefore = stores.Writer().Written();
    for (auto _ : state) {
        coins.Add(1);
        engine.Step(TestEngine::kStep);
    }
    stores.WaitForWrites();
    if (onThread) {
        state.counters["written"] = static_cast<double>(stores.Writer().Written() - writtenBefore) /
                                    static_cast<double>(state.iterations());
    }
    state.SetLabel(onThread ? "writer thread" : "in the frame");
}
BENCHMARK(BM_CountUpFrameSaving)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
