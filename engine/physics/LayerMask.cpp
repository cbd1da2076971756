/*
 * Keeps the 32 layer names in one table per engine and turns names into layer indices and bit
 * masks. Lookups and renames go through Names(), so they act on the engine that is current at the
 * time of the call.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Engine.h"

namespace {

struct LayerNames {
    std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

LayerNames& Names() {
    return Engine::Current()->Statics<LayerNames>();
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names().names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) {
        return {};
    }
    return Names().names[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) {
        Names().names[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // "Default" (0) and "Water" (4) give 1 | 16 = 17.
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return mask;
}
