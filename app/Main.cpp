// pactum: parses the options, picks the front end and runs it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/data/SavedStores.h"

#include "app/headless/HeadlessFrontEnd.h"

namespace {

constexpr const char* kUsage =
    "usage: pactum --headless [--frames N] [--seed S] [--data-folder DIR]\n"
    "  --headless   run without a window at a fixed 1/60 s step\n"
    "  --frames N   number of frames to run (default 600)\n"
    "  --seed S     seed of the engine's random numbers (default 1)\n"
    "  --data-folder DIR  where saved progress lives (default $XDG_DATA_HOME/pactum)\n";

struct Options {
    bool headless = false;
    std::int64_t frames = 600;
    std::uint64_t seed = 1;
    std::string dataFolder;  // empty: the default data folder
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
        } else {
            std::fprintf(stderr, "pactum: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    return options;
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
    HeadlessOptions headless;
    headless.frames = options->frames;
    const HeadlessSummary summary = RunHeadless(engine, headless);
    std::printf("pactum: frames=%lld simulated=%.3fs wall=%.3fs\n", static_cast<long long>(summary.frames),
                summary.simulatedSeconds, summary.wallSeconds);
    return 0;
}
