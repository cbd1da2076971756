// pactum: parses the options, picks the front end and runs it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/SavedStores.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameRegistration.h"
#include "game/levels/LevelAutoAdvance.h"
#include "game/publisher/sdk/SDKSetup.h"
#include "game/variables/IntVariable.h"

#include "app/headless/HeadlessFrontEnd.h"

namespace {

constexpr const char* kUsage =
    "usage: pactum --headless [--frames N] [--seed S] [--data-folder DIR] [--content DIR] [--level L]\n"
    "              [--advance-level-every N]\n"
    "  --headless   run without a window at a fixed 1/60 s step\n"
    "  --frames N   number of frames to run (default 600)\n"
    "  --seed S     seed of the engine's random numbers (default 1)\n"
    "  --data-folder DIR  where saved progress lives (default $XDG_DATA_HOME/pactum)\n"
    "  --content DIR  the game's content folder (default: the source tree's content/, else ./content)\n"
    "  --level L    start at level L (1 or more); the saved current level becomes L\n"
    "  --advance-level-every N  add 1 to the current level every N frames (play-testing the level loop)\n";

// Start of play: the first scene, and the current-level variable that --level sets.
constexpr const char* kFirstScene = "Boot";
constexpr const char* kCurrentLevelAsset = "CurrentLevel";

#ifdef PACTUM_CONTENT_DIR
constexpr const char* kBuiltContentDir = PACTUM_CONTENT_DIR;
#else
constexpr const char* kBuiltContentDir = "";
#endif

struct Options {
    bool headless = false;
    std::int64_t frames = 600;
    std::uint64_t seed = 1;
    std::string dataFolder;     // empty: the default data folder
    std::string contentFolder;  // empty: the default content folder
    std::optional<int> level;
    std::int64_t advanceLevelEvery = 0;  // 0: never
};

std::optional<std::uint64_t> ParseNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > (UINT64_MAX - 9) / 10) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// Returns the options, or nothing after printing what was wrong.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::uint64_t> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pactum: %s needs a number\n", argv[i]);
                return std::nullopt;
            }
            auto number = ParseNumber(argv[++i]);
            if (!number) {
                std::fprintf(stderr, "pactum: %s needs a number, not '%s'\n", argv[i - 1], argv[i]);
            }
            return number;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            auto n = value();
            if (!n || *n > static_cast<std::uint64_t>(INT64_MAX)) {
                return std::nullopt;
            }
            options.frames = static_cast<std::int64_t>(*n);
        } else if (arg == "--seed") {
            auto n = value();
            if (!n) {
                return std::nullopt;
            }
            options.seed = *n;
        } else if (arg == "--data-folder") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "pactum: --data-folder needs a folder\n");
                return std::nullopt;
            }
            options.dataFolder = std::filesystem::absolute(argv[++i]).lexically_normal().string();
        } else if (arg == "--content") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "pactum: --content needs a folder\n");
                return std::nullopt;
            }
            options.contentFolder = argv[++i];
        } else if (arg == "--level") {
            auto n = value();
            if (!n || *n < 1 || *n > static_cast<std::uint64_t>(INT32_MAX)) {
                std::fprintf(stderr, "pactum: --level needs a level number from 1\n");
                return std::nullopt;
            }
            options.level = static_cast<int>(*n);
        } else if (arg == "--advance-level-every") {
            auto n = value();
            if (!n || *n < 1 || *n > static_cast<std::uint64_t>(INT32_MAX)) {
                std::fprintf(stderr, "pactum: --advance-level-every needs a number of frames from 1\n");
                return std::nullopt;
            }
            options.advanceLevelEvery = static_cast<std::int64_t>(*n);
        } else {
            std::fprintf(stderr, "pactum: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    return options;
}

std::string ContentFolder(const Options& options) {
    if (!options.contentFolder.empty()) {
        return options.contentFolder;
    }
    std::error_code error;
    if (kBuiltContentDir[0] != '\0' && std::filesystem::is_directory(kBuiltContentDir, error)) {
        return kBuiltContentDir;
    }
    return "content";
}

// Loads the content, applies --level and --advance-level-every, and starts loading the first scene.
// Returns false (after saying why) when there is no content to play.
bool StartPlay(Engine& engine, const Options& options) {
    const std::string content = ContentFolder(options);
    std::error_code error;
    if (!std::filesystem::is_directory(content, error)) {
        std::fprintf(stderr, "pactum: the content folder %s does not exist\n", content.c_str());
        return false;
    }
    engine.Module<Resources>().SetContentRoot(content);
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    AssetLoader::LoadAll(engine);
    // The publisher's persistent objects read their settings assets, so they come after the assets.
    Quindle::OrvoSDK::SDKSetup::SetupSDK();

    auto* currentLevel = engine.Module<AssetDatabase>().Find<IntVariable>(kCurrentLevelAsset);
    if ((options.level || options.advanceLevelEvery > 0) && currentLevel == nullptr) {
        std::fprintf(stderr, "pactum: the content has no %s variable to set the level with\n",
                     kCurrentLevelAsset);
        return false;
    }
    if (options.level) {
        // Before any scene exists, so the first level loader already sees the new number.
        currentLevel->SetValue(*options.level);
    }
    if (options.advanceLevelEvery > 0) {
        // A scene of its own, which no level swap unloads.
        GameObject& autoplay = engine.CreateScene("Autoplay").CreateGameObject("Level Auto Advance");
        auto& advance = autoplay.AddComponent<LevelAutoAdvance>();
        advance._currentLevel = currentLevel;
        advance._everyFrames = static_cast<int>(options.advanceLevelEvery);
    }
    engine.Module<SceneManager>().LoadSceneAsync(kFirstScene);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!options->headless) {
        std::fputs("pactum: there is no window front end yet; running headless\n", stderr);
    }
    Engine engine(options->seed);
    if (!options->dataFolder.empty()) {
        engine.Module<SavedStores>().SetDataFolder(options->dataFolder);
    }
    if (!StartPlay(engine, *options)) {
        return 1;
    }
    HeadlessOptions headless;
    headless.frames = options->frames;
    const HeadlessSummary summary = RunHeadless(engine, headless);
    std::printf("pactum: frames=%lld simulated=%.3fs wall=%.3fs\n", static_cast<long long>(summary.frames),
                summary.simulatedSeconds, summary.wallSeconds);
    return 0;
}
