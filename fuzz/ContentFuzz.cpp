// Feeds arbitrary bytes to the content loaders as the checker reads content, then plays the result:
// the input is a scene file, optionally followed by a prefab file and an asset file, each after a
// line "----" (the first part is scenes/Fuzz.json, the second prefabs/Fuzz.json, the third
// assets/Fuzz.json, so the scene can name the prefab as "Fuzz" and the asset by its name "Fuzz").
// Every asset, prefab and scene is loaded as pactum-check loads them; then the scene is loaded
// through the scene manager, activated and stepped for a second of frames. Any crash, hang, leak
// or sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/Resources.h"
#include "engine/data/SavedStores.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameRegistration.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for this process, made once: content/ with the three files, data/ for saves.
const fs::path& Workspace() {
    static const fs::path folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/pactum-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        for (const char* sub : {"content/scenes", "content/prefabs", "content/assets", "data"}) {
            fs::create_directories(fs::path(pattern) / sub);
        }
        return fs::path(pattern);
    }();
    return folder;
}

void Put(const fs::path& path, std::string_view bytes, bool present) {
    std::error_code ignored;
    fs::remove(path, ignored);
    if (present) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = Workspace();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    bool present[3] = {true, false, false};
    for (int i = 0; i < 3; ++i) {
        const std::size_t split = i < 2 ? input.find("\n----\n") : std::string_view::npos;
        parts[i] = input.substr(0, split);
        if (split == std::string_view::npos) {
            break;
        }
        input.remove_prefix(split + 6);
        present[i + 1] = true;
    }
    Put(root / "content/scenes/Fuzz.json", parts[0], present[0]);
    Put(root / "content/prefabs/Fuzz.json", parts[1], present[1]);
    Put(root / "content/assets/Fuzz.json", parts[2], present[2]);
    std::error_code ignored;
    fs::remove_all(root / "data", ignored);  // each input starts with no saved data

    Engine engine;
    engine.Logger().SetCapture(false);
    engine.Logger().SetEcho(false);
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    engine.Module<Resources>().SetContentRoot((root / "content").string());
    engine.Module<SavedStores>().SetDataFolder((root / "data").string());
    LoadAllContent(engine, true);

    engine.Module<SceneManager>().LoadSceneAsync("Fuzz");
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0f / 60.0f);
    }
    return 0;
}
