#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

// The engine's one hash: 64-bit FNV-1a over the exact bits of what it is fed. Saved files check
// their payload with it, the QA bot hashes its transcript with it, and the state hash of a running
// engine (EngineStateHash, engine/data/EngineStateHash.h) is made of it.
//
// Add(text) ends each text with a marker, so "ab" then "c" differs from "a" then "bc"; AddBytes
// feeds bytes as they are, for one stream read as a whole. Numbers go in as their bits, lowest byte
// first, so a hash is the same on every machine for the same values (a float's -0 and 0 differ).
class StateHash {
public:
    static constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001B3ull;

    void AddBytes(std::string_view bytes) {
        for (const char c : bytes) {
            AddByte(static_cast<unsigned char>(c));
        }
    }
    void Add(std::string_view text) {
        AddBytes(text);
        Add(std::uint32_t{0xFFu});
    }
    void Add(std::uint32_t bits) {
        for (int i = 0; i < 4; ++i) {
            AddByte(static_cast<unsigned char>((bits >> (8 * i)) & 0xFFu));
        }
    }
    // Not an overload of Add: a string literal would convert to bool before it converted to text.
    void AddFlag(bool flag) { Add(std::uint32_t{flag ? 1u : 0u}); }
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }

    std::uint64_t Value() const { return _hash; }

private:
    void AddByte(unsigned char byte) { _hash = (_hash ^ byte) * kPrime; }

    std::uint64_t _hash = kOffsetBasis;
};

// FNV-1a of one run of bytes.
inline std::uint64_t Fnv1a64(std::string_view bytes) {
    StateHash hash;
    hash.AddBytes(bytes);
    return hash.Value();
}
