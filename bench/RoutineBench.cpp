#include "engine/routines/Routine.h"

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routines/Waits.h"

#include "bench/AllocCounter.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

class Owner : public Component {};

Routine WaitLong() {
    co_await WaitForSeconds(1.0e6);
}

Routine ResumeEachFrame(int* resumes) {
    for (;;) {
        ++*resumes;
        co_await NextFrame();
    }
}

// A world of `count` objects with one owner component each.
struct World {
    Engine engine;
    std::vector<Owner*> owners;

    explicit World(int count) {
        engine.Logger().SetEcho(false);
        Scene& scene = engine.CreateScene("Bench");
        owners.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            owners.push_back(&scene.CreateGameObject("Owner").AddComponent<Owner>());
        }
        engine.Step(kStep);
    }

    // A few frames, so that the wait lists reach their steady size before measuring.
    void Warm() {
        for (int i = 0; i < 3; ++i) {
            engine.Step(kStep);
        }
    }
};

// A frame with N routines waiting for seconds, none of them due: the cost of waiting.
void BM_RoutinesWaiting(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    World world(count);
    for (Owner* owner : world.owners) {
        StartRoutine(*owner, WaitLong());
    }
    world.Warm();
    AllocsCounter allocs(state);
    for (auto _ : state) {
        world.engine.Step(kStep);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutinesWaiting)->Arg(100000);

// A frame in which each of N routines is resumed once and waits for the next frame again.
void BM_RoutinesResume(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    World world(count);
    int resumes = 0;
    for (Owner* owner : world.owners) {
        StartRoutine(*owner, ResumeEachFrame(&resumes));
    }
    world.Warm();
    AllocsCounter allocs(state);
    for (auto _ : state) {
        world.engine.Step(kStep);
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutinesResume)->Arg(100000);

// Starting a routine (its frame, its first step up to a seconds wait) and stopping it, once warm.
void BM_StartRoutine(benchmark::State& state) {
    World world(1);
    Owner& owner = *world.owners.front();
    // Warm: the pool holds a frame, and the timer heap has grown to its steady size (entries of
    // stopped routines are swept once they are the larger half).
    for (int i = 0; i < 1000; ++i) {
        StopRoutine(StartRoutine(owner, WaitLong()));
    }
    AllocsCounter allocs(state);
    for (auto _ : state) {
        const RoutineHandle handle = StartRoutine(owner, WaitLong());
        StopRoutine(handle);
    }
}
BENCHMARK(BM_StartRoutine);

}  // namespace
