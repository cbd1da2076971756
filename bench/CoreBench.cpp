/*
 * Measures what a frame of component updates costs and what raising a HandlerList costs, with a
 * vector of std::function as the yardstick. Each benchmark builds its objects first and creates
 * its AllocsCounter just before the timed loop, so allocations made during set-up stay out of the
 * "allocs" figure. The counter reports when the benchmark function returns, so code added after
 * the loop would be counted too.
 */
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Scene.h"

#include "bench/AllocCounter.h"

namespace {

class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Idle : public Component {};

// One Step over N components that override Update, plus N that override nothing (which must cost
// nothing per frame: they leave the tick list after their first frame).
void BM_StepTicking(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    Scene& scene = engine.CreateScene("Bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& object = scene.CreateGameObject("Ticker");
        object.AddComponent<Ticker>();
        object.AddComponent<Idle>();
    }
    // The idle components are still listed during their first frame, so these untimed steps let
    // them drop out before anything is measured.
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    // An item is one Ticker update: with 10000 objects there are 20000 components, but 10000 items
    // per step.
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ticking"] = static_cast<double>(engine.UpdateCount());
}
BENCHMARK(BM_StepTicking)->Arg(10000);

struct Counter {
    int value = 0;
    void Add(int amount) { value += amount; }
};

void BM_HandlerListRaise(benchmark::State& state) {
    // Sized once and not grown afterwards, because the handlers keep pointers to the elements and
    // a reallocation would leave them dangling.
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    HandlerList<int> list;
    for (Counter& counter : counters) {
        list += Bind<&Counter::Add>(&counter);
    }
    AllocsCounter allocs(state);
    for (auto _ : state) {
        list.Invoke(1);
        // Makes the compiler assume memory is read here, so it cannot drop or merge the additions
        // to value.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandlerListRaise)->Arg(1)->Arg(10)->Arg(100);

// The plain baseline HandlerList is compared with: a vector of std::function.
void BM_StdFunctionVectorRaise(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(int)>> list;
    for (Counter& counter : counters) {
        // Captures the element by reference, so this vector of counters must also keep its size
        // while the list is in use.
        list.emplace_back([&counter](int amount) { counter.Add(amount); });
    }
    AllocsCounter allocs(state);
    for (auto _ : state) {
        for (const auto& f : list) {
            f(1);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionVectorRaise)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

namespace {

class Spinner : public Component {
protected:
    void Update() override { transform().Rotate({0.0f, 1.0f, 0.0f}); }
};

class Follower : public Component {
public:
    Handle<Transform> target;

protected:
    void LateUpdate() override {
        // The handle can yield null, and the follower then stays where it is.
        if (Transform* t = target.Get()) {
            transform().SetPosition(t->position() + glm::vec3(0, 2, -4));
        }
    }
};

// A frame of a mixed scene in a steady state: a hierarchy with ticking, late-ticking and idle
// components, and a handler list raised every frame. Nothing may allocate.
void BM_StepSteadyState(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    Scene& scene = engine.CreateScene("Bench");
    GameObject& player = scene.CreateGameObject("Player");
    player.AddComponent<Spinner>();
    HandlerList<int> events;
    // Every Counter has its own heap block, so the pointer bound below stays valid when this
    // vector grows.
    std::vector<std::unique_ptr<Counter>> counters;
    // With the player this makes 1001 objects: 201 Spinners, 800 Followers that share the player
    // as target, and 1000 Idles.
    for (int i = 0; i < 200; ++i) {
        GameObject& root = scene.CreateGameObject("Root");
        root.AddComponent<Spinner>();
        root.AddComponent<Idle>();
        for (int j = 0; j < 4; ++j) {
            GameObject& child = scene.CreateGameObject("Child", &root);
            child.AddComponent<Follower>().target = Handle<Transform>(player.transform());
            child.AddComponent<Idle>();
        }
        counters.push_back(std::make_unique<Counter>());
        events += Bind<&Counter::Add>(counters.back().get());
    }
    // First-frame work has to be over before the counter starts, or its allocations would show up
    // in a figure meant to be zero.
    for (int i = 0; i < 3; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        events.Invoke(1);
    }
}
BENCHMARK(BM_StepSteadyState);

}  // namespace
