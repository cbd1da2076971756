#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"

#include "game/variables/IntChangeListener.h"
#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringReference.h"

#include "bench/AllocCounter.h"

namespace {

struct Observer {
    int sum = 0;
    void OnChanged(int /*oldValue*/, int newValue) { sum += newValue; }
};

// The timed part: setting the variable to a new value each time; items are the N observers.
void TimeSets(benchmark::State& state, IntVariable& variable) {
    int next = 0;
    AllocsCounter allocs(state);
    for (auto _ : state) {
        variable.SetValue(++next);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Setting an IntVariable observed by N references, each with one handler installed (the shape of
// N reference behaviours bound to the same variable).
void BM_IntVariableSet(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    auto& variable = engine.Module<AssetDatabase>().Create<IntVariable>("Value");
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<IntReference>> references;
    std::vector<Observer> observers(count);
    for (std::size_t i = 0; i < count; ++i) {
        references.push_back(std::make_unique<IntReference>(&variable));
        auto list = references.back()->EventValueChanged();
        list += Bind<&Observer::OnChanged>(&observers[i]);
        references.back()->SetEventValueChanged(list);
    }
    TimeSets(state, variable);
}
BENCHMARK(BM_IntVariableSet)->Arg(1)->Arg(10)->Arg(100);

// The same with the observers as the game has them: N IntChangeListener components on active
// objects (each handler is checked for a live target, and the behaviour checks its object is
// active), with nothing wired to their scene events.
void BM_IntVariableSetListeners(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    auto& variable = engine.Module<AssetDatabase>().Create<IntVariable>("Value");
    Scene& scene = engine.CreateScene("Bench");
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        GameObject& object = scene.CreateGameObject("Listener");
        object.SetActive(false);
        object.AddComponent<IntChangeListener>()._reference._variable = &variable;
        object.SetActive(true);
    }
    TimeSets(state, variable);
}
BENCHMARK(BM_IntVariableSetListeners)->Arg(1)->Arg(10)->Arg(100);

// A format-mode reference re-formatting when one of its argument variables changes.
void BM_StringReferenceReformat(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    auto& database = engine.Module<AssetDatabase>();
    auto& done = database.Create<IntVariable>("Done");
    auto& total = database.Create<IntVariable>("Total");
    total._value = 40;
    StringReference reference;
    reference._mode = StringReference::Mode::Format;
    reference._format = "{0:N0} of {1} coins";
    reference._formatArguments = {{"", &done}, {"", &total}};
    std::size_t length = 0;
    auto list = reference.EventValueChanged();
    list += [&length](const std::string& /*oldText*/, const std::string& newText) {
        length += newText.size();
    };
    reference.SetEventValueChanged(list);
    reference.Value();
    int next = 1000;
    AllocsCounter allocs(state);
    for (auto _ : state) {
        done.SetValue(++next);
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_StringReferenceReformat);

}  // namespace
