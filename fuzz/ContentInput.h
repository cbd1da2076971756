#pragma once

// One input of the content fuzzer, played as the game would meet it; shared by the fuzz target and
// the regression test that replays the inputs once found to crash.
//
// The input is a scene file, optionally followed by a prefab file and an asset file, each after a
// line "----": scenes/Fuzz.json, prefabs/Fuzz.json, assets/Fuzz.json (so the scene can name the
// prefab "Fuzz" and the asset by its name "Fuzz"). The files are written into `workspace`/content
// (and saved data goes to `workspace`/data, emptied first); the content checker's whole pass runs
// over them (every asset, prefab and scene loaded as it loads them, then its reference pass); then
// the scene is loaded through the scene manager, activated and stepped for a second of frames.

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/Resources.h"
#include "engine/data/SavedStores.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameRegistration.h"

#include "tools/pactum-check/ContentReferences.h"

inline void PlayContentInput(Engine& engine, const std::filesystem::path& workspace, std::string_view input) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const char* const files[] = {"content/scenes/Fuzz.json", "content/prefabs/Fuzz.json",
                                 "content/assets/Fuzz.json"};
    for (const char* sub : {"content/scenes", "content/prefabs", "content/assets"}) {
        fs::create_directories(workspace / sub, ignored);
    }
    bool more = true;  // another part follows
    for (int i = 0; i < 3; ++i) {
        fs::remove(workspace / files[i], ignored);
        if (!more) {
            continue;
        }
        const std::size_t split = i < 2 ? input.find("\n----\n") : std::string_view::npos;
        std::ofstream(workspace / files[i], std::ios::binary) << input.substr(0, split);
        more = split != std::string_view::npos;
        if (more) {
            input.remove_prefix(split + 6);
        }
    }
    fs::remove_all(workspace / "data", ignored);

    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    engine.Module<Resources>().SetContentRoot((workspace / "content").string());
    engine.Module<SavedStores>().SetDataFolder((workspace / "data").string());
    LoadAllContent(engine, true);
    CheckContentReferences(engine);
    engine.Module<SceneManager>().LoadSceneAsync("Fuzz");
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0f / 60.0f);
    }
}
