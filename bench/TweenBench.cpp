#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

// tweeny's headers use the fixed-width integers without including <cstdint>.
#include <tweeny/tweeny.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include "bench/AllocCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One frame per iteration after a first one that starts every tween; `items` tweens or sequences.
void StepFrames(benchmark::State& state, Engine& engine, std::vector<float>& values, std::size_t items) {
    engine.Step(kFrame);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items));
}

// Seconds: long enough for a tween never to finish during a run.
constexpr float kLongTween = 1.0e6f;

// N float tweens with `ease` writing through setter callbacks, advanced one frame per iteration.
void StepFloatTweens(benchmark::State& state, Ease ease) {
    Engine engine;
    engine.Logger().SetEcho(false);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (float& value : values) {
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, kLongTween)
            .SetEase(ease);
    }
    StepFrames(state, engine, values, count);
}

void BM_TweenUpdate(benchmark::State& state) {
    StepFloatTweens(state, kDefaultEase);
}
BENCHMARK(BM_TweenUpdate)->Arg(100000);

// A batch of float tweens on a warm pool, started and recycled together.
struct TweenBatch {
    static constexpr int kSize = 1024;

    TweenManager& manager;
    std::vector<Tween> tweens = std::vector<Tween>(kSize);
    float value = 0.0f;

    Tween Start() {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    }
    void StartAll() {
        for (Tween& tween : tweens) {
            tween = Start();
        }
    }
    // Kills every tween; one tween step marks them ended, the next frees their slots.
    void Recycle() {
        for (Tween& tween : tweens) {
            tween.Kill();
        }
        manager.RunFrameStep(FrameStep::Tweens);
        manager.RunFrameStep(FrameStep::Tweens);
    }
};

// Starting one float tween on a warm pool. Every 1024 starts the tweens are killed and the tween
// step recycles their slots, with the timer paused (recycling is part of BM_TweenRecycle).
void BM_TweenCreate(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    TweenBatch batch{engine.Module<TweenManager>()};
    batch.StartAll();
    batch.Recycle();
    AllocsCounter allocs(state);
    int made = 0;
    for (auto _ : state) {
        batch.tweens[static_cast<std::size_t>(made)] = batch.Start();
        if (++made == TweenBatch::kSize) {
            state.PauseTiming();
            batch.Recycle();
            state.ResumeTiming();
            made = 0;
        }
    }
    state.counters["pool"] = static_cast<double>(batch.manager.PoolSize());
}
BENCHMARK(BM_TweenCreate);

// Starting, killing and recycling 1024 float tweens: the whole life of a pooled tween.
void BM_TweenRecycle(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    TweenBatch batch{engine.Module<TweenManager>()};
    batch.StartAll();
    batch.Recycle();
    AllocsCounter allocs(state);
    for (auto _ : state) {
        batch.StartAll();
        batch.Recycle();
    }
    state.SetItemsProcessed(state.iterations() * TweenBatch::kSize);
}
BENCHMARK(BM_TweenRecycle);

// N sequences, each of three float tweens and a callback, advanced one frame per iteration (the
// first tween of each is playing, the rest wait their turn).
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
    StepFrames(state, engine, values, count);
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_SequenceUpdate)->Arg(10000);

// The same N linear float tweens, each writing its value through a setter, once through our tween
// module and once through tweeny (Debian's header-only tween library), in one run so that the two
// figures are comparable on a shared machine. Ours is stepped by the whole engine frame; tweeny's
// loop only steps its tweens.
void BM_LinearTweensOurs(benchmark::State& state) {
    StepFloatTweens(state, Ease::Linear);
}
BENCHMARK(BM_LinearTweensOurs)->Arg(100000);

void BM_LinearTweensTweeny(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(count);
    constexpr auto kDurationMs = static_cast<std::uint32_t>(kLongTween * 1000.0f);
    for (float& value : values) {
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kDurationMs).via(tweeny::easing::linear));
        tweens.back().onStep([&value](float v) {
            value = v;
            return false;
        });
    }
    constexpr std::int32_t kFrameMs = 16;
    for (auto& tween : tweens) {
        tween.step(kFrameMs);
    }
    AllocsCounter allocs(state);
    for (auto _ : state) {
        for (auto& tween : tweens) {
            tween.step(kFrameMs);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_LinearTweensTweeny)->Arg(100000);

}  // namespace
