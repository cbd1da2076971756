/*
 * Runs all content through the regular loaders in a fixed order: assets, then prefabs, then
 * scenes. The counts come from the file listings, so a file that fails to load is still counted.
 */
#include "engine/data/ContentCheck.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"

namespace {

// The part of a content path between its folder and ".json": "prefabs/ui/Button.json" -> "ui/Button".
std::string NameIn(std::string_view path, std::string_view folder) {
    // Drops the folder with its slash, then the five characters of ".json". The path must have
    // both, as the paths listed below do.
    path.remove_prefix(folder.size() + 1);
    path.remove_suffix(5);
    return std::string(path);
}

}  // namespace

ContentCounts LoadAllContent(Engine& engine, bool enableAssets) {
    Resources& resources = engine.Module<Resources>();
    ContentCounts counts;
    counts.assets = resources.ListFiles("assets", ".json").size();
    AssetLoader::LoadAll(engine, enableAssets);

    const auto prefabs = resources.ListFiles("prefabs", ".json");
    counts.prefabs = prefabs.size();
    for (const std::string& file : prefabs) {
        engine.Module<PrefabLibrary>().Load(NameIn(file, "prefabs"));
    }

    const auto scenes = resources.ListFiles("scenes", ".json");
    counts.scenes = scenes.size();
    for (const std::string& file : scenes) {
        SceneBuilder builder(engine, file);
        Scene& scene = engine.CreateScene(NameIn(file, "scenes"), false);
        // Parsing is tried only if the text was loaded, and building only if parsing succeeded.
        // Either failure leaves the scene unfilled, but it is still unloaded below.
        if (std::optional<std::string> text = resources.LoadText(file); text && builder.ParseText(*text)) {
            builder.BuildAll(scene);
        }
        engine.UnloadScene(scene);
    }
    return counts;
}
