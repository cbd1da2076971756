#pragma once

#include <cstdint>

// The engine's seeded random numbers (xoshiro128**): a run is the same for the same seed.
// The static functions use the current engine's generator.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EED) { InitState(seed); }

    void InitState(std::uint64_t seed);
    std::uint32_t NextUInt();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]: both ends can come out.
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    float Value();

    static Random& Current();
    static int RangeInt(int minInclusive, int maxExclusive) {
        return Current().Range(minInclusive, maxExclusive);
    }
    static float RangeFloat(float minInclusive, float maxInclusive) {
        return Current().Range(minInclusive, maxInclusive);
    }
    static float value() { return Current().Value(); }

private:
    std::uint32_t _state[4] = {};
};
