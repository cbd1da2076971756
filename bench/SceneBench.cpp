/*
 * Times the two ways of making objects from JSON text: loading a whole generated scene, and
 * copying a prefab that was loaded once. Both register the same three small component types first,
 * since the text names types and fields that the registry must know before anything is built.
 * ObjectJson writes one object, and its callers cut off the last brace to nest children inside it.
 * Each benchmark also reports the number of logged errors, because a load that failed part of the
 * way could otherwise pass for a fast one.
 */
#include "engine/core/Scene.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/data/Prefab.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"

#include "bench/AllocCounter.h"

namespace {

class Spin : public Component {
public:
    float _speed = 0.0f;
    glm::vec3 _axis{0.0f, 1.0f, 0.0f};
};

class Label : public Component {
public:
    std::string _text;
    int _order = 0;
};

class Link : public Component {
public:
    // Written in the JSON as a path such as Root3, so building this field includes finding the
    // object it names.
    Handle<GameObject> _target;
};

// The type names here must match the ones ObjectJson writes; change them together.
void RegisterBenchTypes(TypeRegistry& registry) {
    registry.Add<Spin>("Spin",
                       [](TypeBuilder<Spin>& type) { type.PACTUM_FIELD(_speed).PACTUM_FIELD(_axis); });
    registry.Add<Label>("Label",
                        [](TypeBuilder<Label>& type) { type.PACTUM_FIELD(_text).PACTUM_FIELD(_order); });
    registry.Add<Link>("Link", [](TypeBuilder<Link>& type) { type.PACTUM_FIELD(_target); });
}

// Names and paths go in unescaped, so they must hold no quotes or backslashes. The result has to
// end with the object's own closing brace, which callers remove with pop_back to add children.
std::string ObjectJson(const std::string& name, const std::string& linkPath, int order) {
    return R"({"name": ")" + name + R"(", "position": [1, 2, 3], "components": [)" +
           R"({"type": "Spin", "fields": {"_speed": 1.5, "_axis": [0, 1, 0]}},)" +
           R"({"type": "Label", "fields": {"_text": ")" + name + R"(", "_order": )" + std::to_string(order) +
           "}}," + R"({"type": "Link", "fields": {"_target": ")" + linkPath + R"("}}]})";
}

// `roots` root objects with `perRoot - 1` children each, every object with 3 components.
std::string SceneJson(int roots, int perRoot) {
    std::string text = R"({"objects": [)";
    for (int r = 0; r < roots; ++r) {
        const std::string root = "Root" + std::to_string(r);
        text += (r > 0 ? "," : "") + ObjectJson(root, root, r);
        text.pop_back();  // reopen the object for its children
        text += R"(, "children": [)";
        for (int c = 1; c < perRoot; ++c) {
            text += (c > 1 ? "," : "") + ObjectJson("Child" + std::to_string(c), root, c);
        }
        text += "]}";
    }
    return text + "]}";
}

// Parses, builds and activates a generated scene file of N objects with 3 components each.
void BM_SceneLoad(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    engine.Logger().SetCapture(true);
    engine.Module<TypeRegistry>().Use(&RegisterBenchTypes);
    const int objects = static_cast<int>(state.range(0));
    // Ten objects per root: 1000 gives 100 roots with 9 children each. Keep the argument a
    // multiple of ten, as 1005 would still build 1000 objects but report 1005 items.
    const std::string text = SceneJson(objects / 10, 10);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        Scene& scene = engine.CreateScene("Bench", false);
        SceneBuilder builder(engine, "scenes/Bench.json");
        builder.ParseText(text);
        builder.BuildAll(scene);
        // Activated last, when every object is built, so that activation is timed on the complete
        // scene.
        scene.Activate();
        benchmark::DoNotOptimize(builder.builtCount());
        state.PauseTiming();
        // Unloading is left out of the time, and doing it each round means that every load starts
        // without the previous scene's objects.
        engine.UnloadScene(scene);
        state.ResumeTiming();
    }
    state.counters["errors"] = static_cast<double>(engine.Logger().Count(LogLevel::Error));
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_SceneLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

// Copies a 20-object prefab (each object with two components, one holding a handle into the prefab)
// into an active scene.
void BM_InstantiatePrefab20(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "pactum-bench-content";
    std::filesystem::create_directories(root / "prefabs");
    {
        // The root and Part1 to Part19 make the 20 objects, each with the three components of
        // ObjectJson and a link to the root, Crate.
        std::string text = R"({"root": )" + ObjectJson("Crate", "Crate", 0);
        text.pop_back();
        text += R"(, "children": [)";
        for (int c = 1; c < 20; ++c) {
            text += (c > 1 ? "," : "") + ObjectJson("Part" + std::to_string(c), "Crate", c);
        }
        text += "]}}";
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the prefab is loaded from it.
        std::ofstream(root / "prefabs" / "Crate.json") << text;
    }
    Engine engine;
    engine.Logger().SetEcho(false);
    engine.Logger().SetCapture(true);
    engine.Module<TypeRegistry>().Use(&RegisterBenchTypes);
    engine.Module<Resources>().SetContentRoot(root.string());
    Prefab* prefab = engine.Module<PrefabLibrary>().Load("Crate");
    Scene& scene = engine.CreateScene("Bench");
    std::vector<GameObject*> copies;
    // Room for a full batch, which clear() keeps, so push_back never reallocates inside the timed
    // loop.
    copies.reserve(256);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        copies.push_back(&prefab->Instantiate(scene));
        // Destroying in batches keeps the costly timer pauses rare and the scene bounded at 256
        // copies, or 5120 objects.
        if (copies.size() == 256) {
            state.PauseTiming();
            for (GameObject* copy : copies) {
                engine.DestroyImmediate(*copy);
            }
            copies.clear();
            state.ResumeTiming();
        }
    }
    state.counters["errors"] = static_cast<double>(engine.Logger().Count(LogLevel::Error));
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiatePrefab20)->Unit(benchmark::kMicrosecond);

}  // namespace
