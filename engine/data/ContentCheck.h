#pragma once

#include <cstddef>

class Engine;

// What the content checker does, for the checker and the content fuzzer alike: with the engine's
// content folder set, loads every data asset (enabling them when `enableAssets`), every prefab,
// and builds every scene into a scene that is unloaded again. Every problem goes to the log; the
// counts say how many files of each kind were found.
struct ContentCounts {
    std::size_t assets = 0;
    std::size_t prefabs = 0;
    std::size_t scenes = 0;
};
ContentCounts LoadAllContent(Engine& engine, bool enableAssets);
