#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// The identity of an engine object: a slot of its engine's ObjectTable and the generation the
// slot had when the object took it. All zero means none. This is what is saved, hashed and
// compared; it stays the same after the object dies, so a map keyed by it keeps its entries.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNone() const { return generation == 0; }
    constexpr std::uint64_t Packed() const { return (std::uint64_t{slot} << 32) | generation; }
    static constexpr ObjectId FromPacked(std::uint64_t packed) {
        return ObjectId{static_cast<std::uint32_t>(packed >> 32), static_cast<std::uint32_t>(packed)};
    }

    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

template <>
struct std::hash<ObjectId> {
    std::size_t operator()(ObjectId id) const noexcept { return std::hash<std::uint64_t>{}(id.Packed()); }
};
