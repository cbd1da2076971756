#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/data/Prefab.h"

class Engine;

// The prefabs of content/prefabs/, each read on first use and kept for the whole run.
class PrefabLibrary final : public EngineModule {
public:
    explicit PrefabLibrary(Engine& engine) : _engine(engine) {}

    // A prefab may hold prefabs that hold prefabs... this many levels deep; a deeper one is refused
    // there (and may still load where it is used less deep).
    static constexpr std::size_t kMaxNesting = 32;

    // The prefab content/prefabs/<name>.json, or null (logged once) when it is missing or cannot be
    // read. A prefab that contains itself, directly or through others, is refused.
    Prefab* Load(std::string_view name);
    // Live reload: the next Load reads content/prefabs/<name>.json again. The prefab read before stays
    // alive (fields that point at it stay valid and keep the old version until their scene reloads),
    // and copies made already keep what they were made from.
    void Forget(std::string_view name);

private:
    Engine& _engine;
    std::unordered_map<std::string, std::unique_ptr<Prefab>> _prefabs;  // null: failed to load
    std::vector<std::string> _loading;
    std::vector<std::unique_ptr<Prefab>> _forgotten;
};
