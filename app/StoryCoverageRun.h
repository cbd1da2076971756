#pragma once

#include <functional>
#include <string>

#include "driver/AutoplayBot.h"

class Engine;

// Story coverage: the QA bot plays the whole level list `runs` times with each policy (evil, good,
// random), each run in a fresh engine with saves of its own (seeds seed, seed+1, ...), and every
// dialogue it reaches is traced. Then it prints, per script, the nodes, lines and options reached
// by each policy and by any, and every one never reached, and writes the same as JSON.
struct StoryCoverageOptions {
    int runs = 1;
    // Levels per run; 0: as many as the content's level list holds, so each level is played once.
    int levels = 0;
    std::string jsonPath;
    AutoplayOptions bot;  // seed, stuck time, stop reason; the policy and levels are set per run
    // Readies one run's engine to play from the start with saves in `dataFolder` (content loaded,
    // first scene on its way); false when there is nothing to play.
    std::function<bool(Engine& engine, const std::string& dataFolder)> start;
};

// Returns the exit code: 0 when every run finished its levels and the JSON was written, 1 otherwise
// (the report is printed all the same).
int RunStoryCoverage(const StoryCoverageOptions& options);
