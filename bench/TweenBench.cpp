#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include "bench/AllocCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// N float tweens writing through setter callbacks, advanced one frame per iteration. The tweens
// are long enough never to finish during the run.
void BM_TweenUpdate(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (float& value : values) {
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0e6f);
    }
    engine.Step(kFrame);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_TweenUpdate)->Arg(100000);

// Starting one float tween on a warm pool. Every 1024 starts the tweens are killed and the tween
// step recycles their slots, with the timer paused (recycling is part of BM_TweenRecycle).
void BM_TweenCreate(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    TweenManager& manager = engine.Module<TweenManager>();
    constexpr int kBatch = 1024;
    std::vector<Tween> batch(kBatch);
    float value = 0.0f;
    auto recycle = [&] {
        for (Tween& tween : batch) {
            tween.Kill();
        }
        manager.RunFrameStep(FrameStep::Tweens);  // marks them ended
        manager.RunFrameStep(FrameStep::Tweens);  // frees their slots
    };
    for (int warm = 0; warm < 2; ++warm) {
        for (Tween& tween : batch) {
            tween = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
        }
        recycle();
    }
    AllocsCounter allocs(state);
    int made = 0;
    for (auto _ : state) {
        batch[made] = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
        if (++made == kBatch) {
            state.PauseTiming();
            recycle();
            state.ResumeTiming();
            made = 0;
        }
    }
    state.counters["pool"] = static_cast<double>(manager.PoolSize());
}
BENCHMARK(BM_TweenCreate);

// Starting, killing and recycling 1024 float tweens: the whole life of a pooled tween.
void BM_TweenRecycle(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    TweenManager& manager = engine.Module<TweenManager>();
    constexpr int kBatch = 1024;
    std::vector<Tween> batch(kBatch);
    float value = 0.0f;
    auto cycle = [&] {
        for (Tween& tween : batch) {
            tween = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
        }
        for (Tween& tween : batch) {
            tween.Kill();
        }
        manager.RunFrameStep(FrameStep::Tweens);
        manager.RunFrameStep(FrameStep::Tweens);
    };
    cycle();
    AllocsCounter allocs(state);
    for (auto _ : state) {
        cycle();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_TweenRecycle);

// N sequences, each of three float tweens and a callback, advanced one frame per iteration.
void BM_SequenceUpdate(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count * 3, 0.0f);
    int callbacks = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Sequence sequence = Tweens::MakeSequence();
        for (std::size_t k = 0; k < 3; ++k) {
            float& value = values[i * 3 + k];
            sequence.Append(Tweens::FromTo(0.0f, 1.0f, 1.0e5f, [&value](float v) { value = v; }));
        }
        sequence.AppendCallback([&callbacks] { ++callbacks; });
    }
    engine.Step(kFrame);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_SequenceUpdate)->Arg(10000);

}  // namespace
