#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Common::Utility {

class RandomFromCollection {
public:
    // One element picked uniformly with the engine's random generator. An empty list gives T's
    // zero value (none for handles) and an error line.
    template <class T>
    static T GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) {
            Log::Error("RandomFromCollection: asked for a random element of an empty list");
            return T{};
        }
        return list[static_cast<std::size_t>(Random::RangeInt(0, static_cast<int>(list.size())))];
    }
};

}  // namespace Common::Utility
