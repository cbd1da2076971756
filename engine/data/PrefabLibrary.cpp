/*
 * Turns prefab names into templates, building each from its JSON file on first request and
 * answering later requests from _prefabs. Building can re-enter Load for nested prefabs, so
 * _loading serves as the stack of names under construction.
 */
#include "engine/data/PrefabLibrary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"

Prefab* PrefabLibrary::Load(std::string_view name) {
    const std::string key(name);
    if (auto it = _prefabs.find(key); it != _prefabs.end()) {
        return it->second.get();
    }
    const std::string file = "prefabs/" + key + ".json";
    if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
        Log::Error("Data: " + file + ": the prefab contains itself");
        return nullptr;
    }
    if (_loading.size() >= kMaxNesting) {
        Log::Error("Data: " + file + ": prefabs hold prefabs more than " + std::to_string(kMaxNesting) +
                   " deep; this one is left out");
        return nullptr;
    }
    Resources& resources = _engine.Module<Resources>();
    if (!resources.Exists(file)) {
        // Remembers the miss, so later calls return null without another file check until Forget
        // erases the entry.
        _prefabs[key] = nullptr;
        return nullptr;
    }
    std::optional<std::string> text = resources.LoadText(file);
    auto prefab = std::make_unique<Prefab>(key, _engine);
    // Listed while BuildAll runs: when A holds B and B holds A, the second Load of A finds its
    // name here and stops.
    _loading.push_back(key);
    SceneBuilder builder(_engine, file);
    if (text && builder.ParseText(*text)) {
        builder.BuildAll(prefab->templateScene());
        prefab->SetRoot(builder.firstRoot());
    }
    _loading.pop_back();
    Prefab* loaded = prefab.get();
    _prefabs[key] = std::move(prefab);
    return loaded;
}

void PrefabLibrary::Forget(std::string_view name) {
    const auto found = _prefabs.find(std::string(name));
    if (found == _prefabs.end()) {
        return;
    }
    // A null entry has no template to keep alive; a real one moves, so its address stays the same.
    if (found->second != nullptr) {
        _forgotten.push_back(std::move(found->second));
    }
    _prefabs.erase(found);
}
