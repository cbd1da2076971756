// pactum: parses the options, picks the front end and runs it.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <variant>

#include "engine/cli/CommandLine.h"
#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/DataFolder.h"
#include "engine/data/SavedStores.h"
#include "engine/render/Screen.h"

#include "game/GameContent.h"
#include "game/variables/IntVariable.h"

#include "app/LevelAutoAdvance.h"
#include "app/StoryCoverageRun.h"
#include "app/core/DialoguePreview.h"
#include "app/core/FrontEndCore.h"
#include "app/core/LiveReload.h"
#include "app/core/ReplayRun.h"
#include "app/desktop/SdlFrontEnd.h"
#include "app/headless/HeadlessFrontEnd.h"
#include "driver/AutoplayBot.h"
#include "driver/PlayerDriver.h"

namespace {

constexpr const char* kUsage =
    "usage: pactum [--headless] [--frames N] [--seed S] [--data-folder DIR] [--content DIR] [--level L]\n"
    "              [--advance-level-every N] [--keep-going] [--window-size WxH] [--safe-area T,R,B,L]\n"
    "              [--screenshot FILE]\n"
    "              [--autoplay [--levels N] [--policy evil|good|random] [--stuck-seconds S]\n"
    "                          [--print-memory] [--quiet]]\n"
    "              [--coverage N [--coverage-json FILE]]\n"
    "              [--dialogue FILE [--start NODE] [--character NAME]] [--record FILE] [--replay FILE]\n";
constexpr const char* kHelp =
    "  --headless   run without a window at a fixed 1/60 s step\n"
    "  --frames N   number of frames to run (headless default 600; in a window, until it is closed)\n"
    "  --seed S     seed of the engine's random numbers (default 1)\n"
    "  --data-folder DIR  where saved progress lives (default $XDG_DATA_HOME/pactum; the bot's default\n"
    "               is a fresh temporary folder, so it never plays into the player's saves)\n"
    "  --content DIR  the game's content folder (default: the source tree's content/, else ./content)\n"
    "  --level L    start at level L (1 or more); the saved current level becomes L\n"
    "  --advance-level-every N  add 1 to the current level every N frames (play-testing the level loop)\n"
    "  --window-size WxH  the window's size in pixels (default: as it was last closed, else 540x960)\n"
    "  --safe-area T,R,B,L  the screen's safe-area insets in pixels (top, right, bottom, left), as a\n"
    "               phone's notch and home indicator give them (default: none)\n"
    "  --screenshot FILE  render --frames frames (default 1) at a fixed 1/60 s, write FILE (PNG), exit\n"
    "               (exit 1 with the reason when FILE cannot be written)\n"
    "  --autoplay   the QA bot plays, as a person would, and prints what it sees and does, then a\n"
    "               determinism hash; exit 1 with the reason when a level gets stuck or an error is\n"
    "               logged. In a window it plays in real time to be watched, for --frames frames when\n"
    "               given (then --screenshot pictures the last one)\n"
    "  --levels N   levels the bot finishes before it stops (default 3)\n"
    "  --policy P   how the bot answers: evil (the bottom option), good (the top one) or random\n"
    "               (seeded by --seed; default evil)\n"
    "  --print-memory  the bot prints the resident memory after each level it finished\n"
    "  --quiet      the bot prints only the story: each dialogue, what is said and answered (warnings\n"
    "               and errors still go to standard error)\n"
    "  --stuck-seconds S  simulated seconds without progress before a level counts as stuck (default 60)\n"
    "  --coverage N  with --headless --autoplay: the bot plays every level N times per policy and\n"
    "               prints, per script, the nodes, lines and options reached and never reached\n"
    "  --coverage-json FILE  where the coverage report's JSON goes (default: story-coverage.json in\n"
    "               the data folder)\n"
    "  --dialogue FILE  the dialogue scene plays the script FILE (from anywhere) and nothing else, in\n"
    "               the window or, with --headless --autoplay, with the bot answering\n"
    "  --start NODE  the node the --dialogue script begins at (default Start)\n"
    "  --character NAME  whose look the --dialogue close-up shows (default: the one named like FILE)\n"
    "  --record FILE  write a replay of the run to FILE when it ends: the seed, the content's\n"
    "               fingerprint, the saves it started from, every frame's input and the state hash\n"
    "  --replay FILE  play a replay headless and print its state hash; exit 1 when it differs from the\n"
    "               recording's, or the file is damaged or was recorded with other content\n"
    "  --keep-going exit 0 even when errors were logged (by default a run with errors exits 1)\n"
    "  -h, --help   print this help; --version prints the version\n"
    "Options take their value as --name value or --name=value. Exit codes: 0 clean run, 1 errors\n"
    "logged (or no content to play, or no window could open), 2 usage error.\n"
    "In the window the mouse is one finger; F11 toggles fullscreen; F12 saves a screenshot in the data\n"
    "folder; the game pauses while the window is not focused.\n";

// The current-level variable that --level sets.
constexpr const char* kCurrentLevelAsset = "CurrentLevel";

#ifdef PACTUM_CONTENT_DIR
constexpr const char* kBuiltContentDir = PACTUM_CONTENT_DIR;
#else
constexpr const char* kBuiltContentDir = "";
#endif

struct Options {
    bool headless = false;
    bool keepGoing = false;
    std::optional<std::int64_t> frames;  // none: 600 headless, unlimited in a window
    int windowWidth = 0;                 // 0: the remembered size
    int windowHeight = 0;
    std::string screenshot;
    std::optional<ScreenInsets> safeArea;
    std::uint64_t seed = 1;
    std::string dataFolder;     // empty: the default data folder
    std::string contentFolder;  // empty: the default content folder
    std::optional<int> level;
    std::int64_t advanceLevelEvery = 0;  // 0: never
    bool autoplay = false;
    bool printMemory = false;
    int coverageRuns = 0;  // 0: no coverage run
    std::string coverageJson;
    bool levelsGiven = false;
    std::string record;              // a replay file to write at the end
    std::string replay;              // a replay file to play
    DialoguePreviewOptions preview;  // a script: the dialogue preview instead of the levels
    // Filled in stages: the options set levels, policy and stuckSeconds, the end of ParseOptions
    // adds the seed and onLevelFinished, main adds stopReason, and RunAutoplay adds onLine on its
    // own copy.
    AutoplayOptions bot;
};

// The process's resident memory in KiB (Linux), or -1 where it cannot be read.
long long ResidentKiB() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return -1;
    }
    long long pages = 0;
    long long resident = -1;
    // The first two fields of statm are the total and the resident size, both in pages. The total
    // is read only to get past it.
    if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) {
        resident = -1;
    }
    std::fclose(statm);
    // Pages to KiB: with 4096-byte pages the factor is 4, so 2500 resident pages give 10000 KiB.
    return resident < 0 ? -1 : resident * (static_cast<long long>(sysconf(_SC_PAGESIZE)) / 1024);
}

// Returns the options, or the exit code when the program ends here (help, version, usage error).
std::variant<Options, int> ParseOptions(int argc, char** argv) {
    Options options;
    CommandLine line("pactum", kUsage, kHelp);
    line.Flag("--headless", [&] { options.headless = true; });
    line.Flag("--keep-going", [&] { options.keepGoing = true; });
    line.Option("--frames", [&](std::string_view value) -> std::string {
        auto n = ParseUnsigned(value, 0, static_cast<std::uint64_t>(INT64_MAX));
        options.frames = n ? static_cast<std::int64_t>(*n) : 0;
        return n ? "" : "needs a number of frames";
    });
    line.Option("--window-size", [&](std::string_view value) -> std::string {
        const std::size_t x = value.find('x');
        auto w = x == std::string_view::npos ? std::nullopt : ParseUnsigned(value.substr(0, x), 90, 16384);
        auto h = x == std::string_view::npos ? std::nullopt : ParseUnsigned(value.substr(x + 1), 160, 16384);
        options.windowWidth = w ? static_cast<int>(*w) : 0;
        options.windowHeight = h ? static_cast<int>(*h) : 0;
        return w && h ? "" : "needs a size WxH from 90x160 to 16384x16384";
    });
    line.Option("--safe-area", [&](std::string_view value) -> std::string {
        float edges[4] = {};
        for (float& edge : edges) {
            const std::size_t comma = value.find(',');
            auto n = ParseUnsigned(value.substr(0, comma), 0, 16384);
            if (!n || (comma == std::string_view::npos) != (&edge == &edges[3])) {
                return "needs four pixel counts T,R,B,L from 0 to 16384";
            }
            edge = static_cast<float>(*n);
            value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        }
        options.safeArea = ScreenInsets{edges[0], edges[1], edges[2], edges[3]};
        return "";
    });
    line.Option("--screenshot", [&](std::string_view value) -> std::string {
        options.screenshot = value;
        return value.empty() ? "needs a file" : "";
    });
    line.Option("--seed", [&](std::string_view value) -> std::string {
        auto n = ParseUnsigned(value);
        options.seed = n.value_or(0);
        return n ? "" : "needs a number";
    });
    line.Option("--data-folder", [&](std::string_view value) -> std::string {
        if (value.empty()) {
            return "needs a folder";
        }
        options.dataFolder = std::filesystem::absolute(value).lexically_normal().string();
        return "";
    });
    line.Option("--content", [&](std::string_view value) -> std::string {
        options.contentFolder = value;
        return value.empty() ? "needs a folder" : "";
    });
    line.Option("--level", [&](std::string_view value) -> std::string {
        auto n = ParseUnsigned(value, 1, INT32_MAX);
        options.level = n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
        return n ? "" : "needs a level number from 1";
    });
    line.Option("--advance-level-every", [&](std::string_view value) -> std::string {
        auto n = ParseUnsigned(value, 1, INT32_MAX);
        options.advanceLevelEvery = n ? static_cast<std::int64_t>(*n) : 0;
        return n ? "" : "needs a number of frames from 1";
    });
    line.Flag("--autoplay", [&] { options.autoplay = true; });
    line.Flag("--print-memory", [&] { options.printMemory = true; });
    line.Flag("--quiet", [&] { options.bot.storyOnly = true; });
    line.Option("--levels", [&](std::string_view value) -> std::string {
        auto n = ParseUnsigned(value, 1, 1000000);
        options.bot.levels = n ? static_cast<int>(*n) : 0;
        options.levelsGiven = true;
        return n ? "" : "needs a number of levels from 1";
    });
    line.Option("--policy", [&](std::string_view value) -> std::string {
        std::optional<AutoplayPolicy> policy = ParseAutoplayPolicy(value);
        options.bot.policy = policy.value_or(AutoplayPolicy::Evil);
        return policy ? "" : "needs evil, good or random";
    });
    line.Option("--stuck-seconds", [&](std::string_view value) -> std::string {
        auto n = ParseUnsigned(value, 1, 86400);
        options.bot.stuckSeconds = n ? static_cast<float>(*n) : 0.0f;
        return n ? "" : "needs a number of seconds from 1";
    });
    line.Option("--coverage", [&](std::string_view value) -> std::string {
        auto n = ParseUnsigned(value, 1, 10000);
        options.coverageRuns = n ? static_cast<int>(*n) : 0;
        return n ? "" : "needs a number of runs from 1";
    });
    line.Option("--coverage-json", [&](std::string_view value) -> std::string {
        options.coverageJson = value;
        return value.empty() ? "needs a file" : "";
    });
    line.Option("--record", [&](std::string_view value) -> std::string {
        options.record = value;
        return value.empty() ? "needs a file" : "";
    });
    line.Option("--replay", [&](std::string_view value) -> std::string {
        options.replay = value;
        return value.empty() ? "needs a file" : "";
    });
    line.Option("--dialogue", [&](std::string_view value) -> std::string {
        options.preview.script = value;
        return value.empty() ? "needs a script file" : "";
    });
    line.Option("--start", [&](std::string_view value) -> std::string {
        options.preview.startNode = value;
        return value.empty() ? "needs a node's title" : "";
    });
    line.Option("--character", [&](std::string_view value) -> std::string {
        options.preview.character = value;
        return value.empty() ? "needs a character's name" : "";
    });
    if (std::optional<int> exit = line.Parse(argc, argv)) {
        return *exit;
    }
    options.bot.seed = options.seed;
    if (options.printMemory) {
        options.bot.onLevelFinished = [](int level) {
            std::printf("autoplay: level %d finished, resident %lld KiB\n", level, ResidentKiB());
        };
    }
    return options;
}

// A command line the game refuses: the reason, then the usage; exit code 2.
int UsageError(const char* why) {
    std::fputs(why, stderr);
    std::fputs(kUsage, stderr);
    return 2;
}

// The errors a run logged: their number and the first one's message. Automated play must see a
// broken run: any error logged makes the exit code 1.
struct LoggedErrors {
    std::size_t count = 0;
    std::string first;

    void Note(const LogEntry& entry) {
        if (entry.level == LogLevel::Error && count++ == 0) {
            first = entry.message;
        }
    }
    // The bot stops at the first error logged (unless told to keep going) and says which.
    std::string StopReason(bool keepGoing) const {
        return count > 0 && !keepGoing ? "an error was logged: " + first : "";
    }
};

// Why the bot stops when it was given a number of frames to run (in a window, with --frames): not a
// failure.
constexpr const char* kFramesStepped = "its frames were stepped";

// Plays with the QA bot, printing its transcript and, at the end, its determinism hash. Returns the
// exit code: 0 when every level it was asked for finished, 1 (with the reason) otherwise.
int RunAutoplay(PlayerDriver& driver, AutoplayOptions bot, bool oneDialogue) {
    bot.onLine = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
    };
    const bool quiet = bot.storyOnly;
    // Levels are numbered as the game plays them: from the current level, as --level or the saved
    // progress left it.
    if (auto* current = driver.engine().Module<AssetDatabase>().Find<IntVariable>(kCurrentLevelAsset)) {
        bot.firstLevel = std::max(1, current->Value());
    }
    bot.keepTranscript = false;
    const auto start = std::chrono::steady_clock::now();
    AutoplayBot player(driver, std::move(bot));
    const AutoplayResult result = oneDialogue ? player.RunDialogue("the preview") : player.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto& time = driver.engine().time();
    if (!quiet) {
        std::printf("autoplay: frames=%lld simulated=%.1fs wall=%.2fs\n",
                    static_cast<long long>(time.frameCount), static_cast<double>(time.unscaledTime), wall);
        std::printf("autoplay: hash %016" PRIx64 "\n", result.hash);
    }
    std::fflush(stdout);
    if (!result.ok && result.failure == kFramesStepped) {
        std::printf("autoplay: stopped after its frames\n");
    } else if (!result.ok) {
        std::fprintf(stderr, "pactum: autoplay failed: %s\n", result.failure.c_str());
        return 1;
    }
    return 0;
}

// A folder given with --content wins and is returned unchecked, since StartPlay tests whatever
// comes back. Next comes the folder set at build time, if it is still there, and last "content"
// under the working directory.
std::string ContentFolder(const Options& options) {
    if (!options.contentFolder.empty()) {
        return options.contentFolder;
    }
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as no directory instead
    // of throwing.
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
    LoadGameContent(engine, content);
    if (!options.preview.script.empty()) {
        std::string why;
        if (!StartDialoguePreview(engine, options.preview, why)) {
            std::fprintf(stderr, "pactum: %s\n", why.c_str());
            return false;
        }
        return true;
    }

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
        autoplay.AddComponent<LevelAutoAdvance>(*currentLevel, static_cast<int>(options.advanceLevelEvery));
    }
    StartFirstScene(engine);
    return true;
}

// Plays a replay with the options it was recorded with; errors the game logs are counted as in any
// run, and make the exit code 1 even when the hash is the same.
int RunReplay(const Options& options) {
    LoggedErrors errors;
    const int code =
        PlayReplayFile(options.replay, ContentFolder(options), [&](Engine& engine, const Replay& replay) {
            engine.Logger().SetSink([&](const LogEntry& entry) { errors.Note(entry); });
            Options recorded = options;
            recorded.level = replay.level > 0 ? std::optional<int>(replay.level) : std::nullopt;
            recorded.advanceLevelEvery = replay.advanceLevelEvery;
            return StartPlay(engine, recorded);
        });
    if (code == 0 && errors.count > 0 && !options.keepGoing) {
        std::fprintf(stderr, "pactum: %zu error%s logged\n", errors.count, errors.count == 1 ? "" : "s");
        return 1;
    }
    return code;
}

// Writes a warning or an error as the log's echo would, after what the bot has printed so far, so
// that it shows where it happened among the bot's lines; info lines are left out.
void EchoUnlessInfo(const LogEntry& entry) {
    if (entry.level == LogLevel::Info) {
        return;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "[%s] %s\n", std::string(ToString(entry.level)).c_str(), entry.message.c_str());
}

// Story coverage: every run in an engine of its own, its log echoing only warnings and errors (the
// bot's transcript and the game's info lines of a dozen runs would bury the report).
int RunCoverage(const Options& options) {
    StoryCoverageOptions coverage;
    coverage.runs = options.coverageRuns;
    coverage.levels = options.levelsGiven ? options.bot.levels : 0;
    coverage.bot = options.bot;
    LoggedErrors errors;
    coverage.bot.stopReason = [&] {
        return errors.StopReason(options.keepGoing);
    };
    coverage.start = [&](Engine& engine, const std::string& dataFolder) {
        errors = {};
        engine.Logger().SetEcho(false);
        engine.Logger().SetSink([&](const LogEntry& entry) {
            EchoUnlessInfo(entry);
            errors.Note(entry);
        });
        engine.Module<SavedStores>().SetDataFolder(dataFolder);
        return StartPlay(engine, options);
    };
    if (!options.coverageJson.empty()) {
        coverage.jsonPath = options.coverageJson;
    } else {
        const std::string folder = options.dataFolder.empty() ? DataFolder() : options.dataFolder;
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        coverage.jsonPath = folder + "/story-coverage.json";
    }
    return RunStoryCoverage(coverage);
}

}  // namespace

int main(int argc, char** argv) {
    std::variant<Options, int> parsed = ParseOptions(argc, argv);
    if (const int* exit = std::get_if<int>(&parsed)) {
        return *exit;
    }
    Options* options = &std::get<Options>(parsed);
    if ((!options->preview.startNode.empty() || !options->preview.character.empty()) &&
        options->preview.script.empty()) {
        return UsageError("pactum: --start and --character go with --dialogue FILE\n");
    }
    if (!options->replay.empty()) {
        if (options->autoplay || options->coverageRuns > 0 || !options->record.empty() ||
            !options->preview.script.empty() || options->safeArea) {
            return UsageError(
                "pactum: --replay plays the recorded input alone: leave out --autoplay, --coverage, "
                "--record, --dialogue and --safe-area (the replay holds its own)\n");
        }
        SetCurrentCulture(Culture::FromEnvironment());
        return RunReplay(*options);
    }
    if (!options->record.empty() && !options->preview.script.empty()) {
        // A draft may live outside the content folder, whose fingerprint the replay checks.
        return UsageError("pactum: --record plays from the start of the game: leave out --dialogue\n");
    }
    if (options->coverageRuns > 0) {
        if (!options->headless || !options->autoplay) {
            return UsageError("pactum: --coverage is a run of the bot: it needs --headless --autoplay\n");
        }
        SetCurrentCulture(Culture::FromEnvironment());
        return RunCoverage(*options);
    }
    if (options->headless && (!options->screenshot.empty() || options->windowWidth > 0)) {
        return UsageError("pactum: --screenshot and --window-size need the window; leave out --headless\n");
    }
    if (!options->screenshot.empty() && options->frames == 0) {
        // The picture is of the last frame stepped: with none there is nothing to write.
        return UsageError("pactum: --screenshot needs --frames of 1 or more\n");
    }
    // The bot never plays into the player's own saves (it would leave them at its level with its
    // coins, past the opening): unless a data folder is named, it plays in a fresh one of its own,
    // removed when the run ends. Made before the engine, so it outlives the engine's last save.
    std::optional<ScratchDataFolder> botData;
    if (options->autoplay && options->dataFolder.empty()) {
        botData.emplace("pactum-autoplay");
        if (botData->path().empty()) {
            std::fputs("pactum: cannot make a temporary data folder for the bot (--data-folder names one)\n",
                       stderr);
            return 1;
        }
        options->dataFolder = botData->path();
        if (!options->bot.storyOnly) {
            std::printf(
                "autoplay: plays in a fresh data folder, removed at the end (--data-folder DIR keeps it)\n");
        }
    }
    Engine engine(options->seed);
    // Text order and number formats follow the user's culture (the invariant one under C/POSIX).
    SetCurrentCulture(Culture::FromEnvironment());
    LoggedErrors errors;
    // The bot's transcript is what a person sees; the game's info lines are not part of it. Warnings
    // and errors still show, each in its place among the bot's lines.
    const bool echoInfo = !options->autoplay;
    if (!echoInfo) {
        engine.Logger().SetEcho(false);
    }
    engine.Logger().SetSink([&](const LogEntry& entry) {
        if (!echoInfo) {
            EchoUnlessInfo(entry);
        }
        errors.Note(entry);
    });
    options->bot.stopReason = [&] {
        return errors.StopReason(options->keepGoing);
    };
    if (options->safeArea) {
        Screen::SetSafeAreaInsets(*options->safeArea);
    }
    if (!options->dataFolder.empty()) {
        engine.Module<SavedStores>().SetDataFolder(options->dataFolder);
    }
    // Every run can be recorded: --record writes it when the run ends, and the window keeps it for
    // F10. The recording starts from the saves as they are before play begins.
    ReplayRecorder& recorder = engine.Module<ReplayRecorder>();
    if (!options->record.empty() || !options->headless) {
        recorder.Begin(options->seed, ContentFolder(*options), engine.Module<SavedStores>().Folder(),
                       options->level.value_or(0), static_cast<int>(options->advanceLevelEvery));
    }
    // Written however the run ends: a failed run is the one worth handing over.
    const auto writeRecording = [&] {
        if (options->record.empty()) {
            return true;
        }
        const Replay replay = recorder.Snapshot();
        if (!SaveReplay(replay, options->record)) {
            return false;
        }
        std::printf("record: hash %016" PRIx64 " after %zu frames, written to %s\n", replay.stateHash,
                    replay.frames.size(), options->record.c_str());
        std::fflush(stdout);
        return true;
    };
    if (!StartPlay(engine, *options)) {
        return 1;
    }
    if (options->headless && options->autoplay) {
        PlayerDriver driver(engine);
        const int code = RunAutoplay(driver, options->bot, !options->preview.script.empty());
        if (!writeRecording()) {
            return 1;
        }
        if (code != 0) {
            return code;
        }
    } else if (options->headless) {
        HeadlessOptions headless;
        headless.frames = options->frames.value_or(600);
        const HeadlessSummary summary = RunHeadless(engine, headless);
        std::printf("pactum: frames=%lld simulated=%.3fs wall=%.1fms\n",
                    static_cast<long long>(summary.frames), summary.simulatedSeconds,
                    summary.wallSeconds * 1000.0);
        if (!writeRecording()) {
            return 1;
        }
    } else {
        DesktopOptions desktop;
        desktop.width = options->windowWidth;
        desktop.height = options->windowHeight;
        desktop.screenshotPath = options->screenshot;
        desktop.frames = options->frames.value_or(options->screenshot.empty() ? 0 : 1);
        desktop.dataFolder = engine.Module<SavedStores>().Folder();
        // A bug seen in the window goes to a file: the session from its start (the last minute is
        // marked), so it plays back headless to the same state.
        // Live reload: content saved while the window runs is played at once.
        engine.Module<LiveReload>().Watch();
        desktop.whilePaused = [&] {
            engine.Module<LiveReload>().Poll();
        };
        desktop.saveReplay = [&](const std::string& path) {
            return SaveReplay(recorder.Snapshot(60.0f), path);
        };
        std::string error;
        std::unique_ptr<SdlFrontEnd> window = SdlFrontEnd::Create(engine, desktop, error);
        if (window == nullptr) {
            std::fprintf(stderr, "pactum: %s (--headless runs without a window)\n", error.c_str());
            return 1;
        }
        int code = 0;
        if (options->autoplay) {
            // The bot steps the window's frames itself, one 1/60 s frame at a time and no faster,
            // so the game plays at its own pace while a person watches.
            // With --frames N the bot stops after N frames, and with --screenshot the picture is of
            // the last frame it stepped, N or the one where it finished its levels.
            PlayerDriver driver(engine);
            bool closed = false;
            std::int64_t stepped = 0;
            std::optional<int> shotCode;  // set once the screenshot was written, or failed
            auto last = std::chrono::steady_clock::now();
            driver.SetFrameStepper([&](float seconds) {
                closed = closed || !window->PumpEvents();
                window->Frame(seconds);
                if (++stepped == desktop.frames && !desktop.screenshotPath.empty()) {
                    shotCode = window->WriteScriptedScreenshot(stepped);
                }
                const auto due = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<float>(seconds));
                std::this_thread::sleep_until(due);
                // A long stall (a dragged window) is not made up for with a burst of frames.
                last = std::max(due, std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
            });
            AutoplayOptions bot = options->bot;
            bot.stopReason = [&, stop = bot.stopReason]() -> std::string {
                if (closed) {
                    return "the window was closed";
                }
                return desktop.frames > 0 && stepped >= desktop.frames ? kFramesStepped : stop();
            };
            code = RunAutoplay(driver, std::move(bot), !options->preview.script.empty());
            if (code == 0 && !desktop.screenshotPath.empty() && !shotCode) {
                // The bot finished its levels before the frame count: the picture is of its last frame.
                shotCode = window->WriteScriptedScreenshot(stepped);
            }
            code = shotCode.value_or(code);
        } else {
            code = window->Run();
        }
        if (!writeRecording()) {
            return 1;
        }
        if (code != 0) {
            return code;
        }
    }
    std::fflush(stdout);
    if (errors.count > 0) {
        std::fprintf(stderr, "pactum: %zu error%s logged%s\n", errors.count, errors.count == 1 ? "" : "s",
                     options->keepGoing ? " (--keep-going: exit code 0)" : "");
        return options->keepGoing ? 0 : 1;
    }
    return 0;
}
