#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class FieldReader;
template <class F>
struct FieldCodec;

// A set of the 32 physics layers, one bit per layer (the layer of a GameObject). Layer names are
// per engine: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built
// in; content names the others with SetLayerName.
struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;

    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast": what ray casts use when given no mask.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

    // Whether the layer (counted modulo 32) is in the mask.
    static bool Contains(std::uint32_t mask, int layer) {
        return ((mask >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
    }
    bool Contains(int layer) const { return Contains(value, layer); }

    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names are left out.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

// A layer mask in content: a list of layer names (["Default", "Water"]; [] is no layer) or the mask
// as a number (engine/data/FieldCodec.h; read in PhysicsRegistration.cpp).
template <>
struct FieldCodec<LayerMask> {
    static const char* const kDescription;
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader);
};
