/*
 * Plays the bot through the game several times under each of three policies and reports which
 * parts of the story were reached. A single coverage object outlives all the engines and collects
 * from them as their dialogue tracer, while each run gets a new engine and a scratch save folder.
 * Once the runs are over, the table is printed and the JSON written.
 */
#include "app/StoryCoverageRun.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/Asset.h"
#include "engine/data/DataFolder.h"
#include "engine/dialogue/DialogueTracer.h"
#include "engine/dialogue/StoryCoverage.h"
#include "engine/dialogue/YarnProgram.h"

#include "game/levels/LevelList.h"

#include "driver/PlayerDriver.h"

namespace {

constexpr const char* kLevelListAsset = "Levels";

// Takes in programs whether or not a run plays them, so script that is never reached can still be
// reported. Assets that hold no compiled program are skipped.
void AddContentPrograms(Engine& engine, Yarn::StoryCoverage& coverage) {
    for (const auto& asset : engine.Module<AssetDatabase>().assets()) {
        const auto* program = dynamic_cast<const Yarn::YarnProgram*>(asset.get());
        if (program != nullptr && program->GetProgram() != nullptr) {
            coverage.AddProgram(*program->GetProgram());
        }
    }
}

// A missing or empty list counts as one level, so the bot is never asked for zero.
int LevelCount(Engine& engine) {
    const auto* list = engine.Module<AssetDatabase>().Find<LevelList>(kLevelListAsset);
    return list == nullptr || list->_levelScenes.empty() ? 1 : static_cast<int>(list->_levelScenes.size());
}

}  // namespace

int RunStoryCoverage(const StoryCoverageOptions& options) {
    Yarn::StoryCoverage coverage;
    int failedRuns = 0;
    for (const AutoplayPolicy policy : {AutoplayPolicy::Evil, AutoplayPolicy::Good, AutoplayPolicy::Random}) {
        coverage.SelectColumn(AutoplayPolicyName(policy));
        for (int run = 0; run < options.runs; ++run) {
            // Saves of its own, so each run starts at level 1 with nothing remembered.
            ScratchDataFolder scratch("pactum-coverage");
            const std::string& folder = scratch.path();
            if (folder.empty()) {
                std::fprintf(stderr, "pactum: cannot make a folder for a coverage run's saves\n");
                return 1;
            }
            // Runs differ only by seed, and the policies share the same seeds: with seed 5 and 3
            // runs, each policy plays 5, 6 and 7.
            const std::uint64_t seed = options.bot.seed + static_cast<std::uint64_t>(run);
            AutoplayResult result;
            int levels = options.levels;
            {
                Engine engine(seed);
                // Set before the start callback, so dialogue that begins during loading is traced
                // too.
                engine.Module<Yarn::DialogueTracing>().SetTracer(&coverage);
                if (!options.start(engine, folder)) {
                    return 1;
                }
                AddContentPrograms(engine, coverage);
                // 0 means the whole level list, which can be counted only once the start callback
                // has loaded the content.
                levels = levels > 0 ? levels : LevelCount(engine);
                AutoplayOptions bot = options.bot;
                bot.policy = policy;
                bot.seed = seed;
                bot.levels = levels;
                bot.keepTranscript = false;
                bot.onLine = nullptr;
                PlayerDriver driver(engine);
                result = AutoplayBot(driver, std::move(bot)).Run();
                engine.Module<Yarn::DialogueTracing>().SetTracer(nullptr);
            }
            std::printf("coverage: %s run %d (seed %llu): %d of %d levels finished%s\n",
                        AutoplayPolicyName(policy), run + 1, static_cast<unsigned long long>(seed),
                        result.levelsFinished, levels,
                        result.ok ? "" : (" (" + result.failure + ")").c_str());
            std::fflush(stdout);
            // A failed run does not end the loop: what it reached still counts, and the exit code
            // becomes 1 after the report is written.
            failedRuns += result.ok ? 0 : 1;
        }
    }
    std::printf("story coverage: %d run%s per policy\n%s", options.runs, options.runs == 1 ? "" : "s",
                coverage.Table().c_str());
    nlohmann::json json = coverage.ToJson();
    json["runsPerPolicy"] = options.runs;
    std::ofstream file(options.jsonPath);
    file << json.dump(2) << "\n";
    file.close();
    // One check after closing covers a failed open, write or final flush, since the stream keeps
    // its error state.
    if (!file) {
        std::fprintf(stderr, "pactum: cannot write the coverage report %s\n", options.jsonPath.c_str());
        return 1;
    }
    std::printf("story coverage: written to %s\n", options.jsonPath.c_str());
    if (failedRuns > 0) {
        std::fprintf(stderr, "pactum: %d coverage run%s did not finish\n", failedRuns,
                     failedRuns == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
