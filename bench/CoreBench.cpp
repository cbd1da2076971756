#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ticking"] = static_cast<double>(engine.UpdateCount());
}
BENCHMARK(BM_StepTicking)->Arg(10000);

struct Counter {
    int value = 0;
    void Add(int amount) { value += amount; }
};

void BM_HandlerListRaise(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    HandlerList<int> list;
    for (Counter& counter : counters) {
        list += Bind<&Counter::Add>(&counter);
    }
    AllocsCounter allocs(state);
    for (auto _ : state) {
        list.Invoke(1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandlerListRaise)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
