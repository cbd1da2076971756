/*
 * Two separate digests are made here: one walks the live scenes and assets, the other reads files
 * from disk. Both feed a StateHash value by value, so the order of each walk is part of the
 * result. AddEngineState adds to a hash the caller owns, so other values can go into the same
 * number; EngineStateHash gives it a fresh one.
 */
#include "engine/data/EngineStateHash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"

namespace {

void AddTree(const GameObject& object, StateHash& hash) {
    hash.Add(object.Name());
    hash.AddFlag(object.activeSelf());
    const Transform& transform = object.transform();
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    const glm::vec3 scale = transform.localScale();
    for (const float part : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                             rotation.w, scale.x, scale.y, scale.z}) {
        hash.Add(part);
    }
    // The object's own values and components go in before its children, and the recursion keeps
    // that order at every depth.
    for (const auto& component : object.components()) {
        component->AddToStateHash(hash);
    }
    for (const auto& child : object.children()) {
        AddTree(*child, hash);
    }
}

}  // namespace

void AddEngineState(Engine& engine, StateHash& hash) {
    for (const auto& scene : engine.scenes()) {
        hash.Add(scene->Name());
        for (const auto& root : scene->rootObjects()) {
            AddTree(*root, hash);
        }
    }
    // An engine without this module adds nothing for assets.
    if (const AssetDatabase* database = engine.FindModule<AssetDatabase>()) {
        for (const auto& asset : database->assets()) {
            asset->AddToStateHash(hash);
        }
    }
}

std::uint64_t EngineStateHash(Engine& engine) {
    StateHash hash;
    AddEngineState(engine, hash);
    return hash.Value();
}

std::uint64_t ContentFingerprint(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder sets the error at once, so the loop never runs and nothing is hashed.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (it->is_regular_file() && path.extension() != ".md" && path.filename() != "pactum.schema.json") {
            files.push_back(path);
        }
    }
    // Directory iteration has no specified order, so the paths are sorted before hashing.
    std::sort(files.begin(), files.end());
    StateHash hash;
    for (const auto& file : files) {
        // With folder "/a/content", the file "/a/content/prefabs/door.json" adds
        // "prefabs/door.json", so moving the folder changes nothing but renaming a file does.
        hash.Add(fs::relative(file, folder).generic_string());
        std::ifstream in(file, std::ios::binary);
        hash.Add(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return hash.Value();
}
