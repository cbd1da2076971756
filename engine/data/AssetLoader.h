#pragma once

#include <cstddef>

class Engine;

// Start of play for data assets: reads every file of content/assets/ (recursively, *.json) into the
// engine's AssetDatabase, then enables them all. Each file holds one asset named after the file:
//   {"type": "IntVariable", "fields": {"_value": 1}}
// Every asset is created before any field is read, so assets may name each other in any order.
// Problems are logged as "file: asset: field: message"; the faulty part is left out.
class AssetLoader {
public:
    // Returns the number of problems found. `enable` runs each asset's enable step afterwards.
    static std::size_t LoadAll(Engine& engine, bool enable = true);
};
