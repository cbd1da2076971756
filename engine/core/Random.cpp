/*
 * Stretches a 64-bit seed into 128 bits of state and steps that state once per draw. The float
 * range scales Value, and both it and the integer range take one NextUInt, except that an empty
 * integer range takes none. Adding or dropping a call therefore shifts every later result of the
 * same generator.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    std::uint64_t x = seed;
    // The mix is one-to-one and x differs between the calls, so a and b differ and the state
    // cannot be all zero, which NextUInt would never leave.
    std::uint64_t a = SplitMix(x);
    std::uint64_t b = SplitMix(x);
    _state[0] = static_cast<std::uint32_t>(a);
    _state[1] = static_cast<std::uint32_t>(a >> 32);
    _state[2] = static_cast<std::uint32_t>(b);
    _state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened before subtracting, since the full int range overflows int. For Range(1, 7) span is
    // 6, and a draw of 0x80000000 picks 3, giving 4.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias below 2^-32 for the small ranges the game uses.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float Random::Value() {
    // 24 random bits over [0, 2^24] inclusive, so both 0 and 1 can come out.
    const std::uint32_t bits = NextUInt() >> 7;  // 25 bits: 0 .. 2^25-1
    // Folds 2^24+1 to 1. Only 0 and 2^24 have a single source, so each end is half as likely as an
    // inner value.
    const std::uint32_t clamped = bits > (1u << 24) ? bits - (1u << 24) : bits;
    return static_cast<float>(clamped) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Current() {
    static Random fallback;
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->random() : fallback;
}
