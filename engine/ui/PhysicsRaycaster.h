#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/PointerEventData.h"

// On a camera's object: lets pointer events reach world colliders seen by that camera, on the
// layers of eventMask (and of the camera's culling mask), within the camera's clip range. The
// objects hit get pointer down, up and click like UI objects.
class PhysicsRaycaster : public Component {
public:
    static void Describe(TypeBuilder<PhysicsRaycaster>& type);
    PhysicsRaycaster() = default;
    PhysicsRaycaster(const PhysicsRaycaster& other) : Component(other), _eventMask(other._eventMask) {}

    std::uint32_t eventMask() const { return _eventMask; }
    void SetEventMask(std::uint32_t mask) { _eventMask = mask; }

    // Appends the hits under the screen point, nearest first.
    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint32_t _eventMask = LayerMask::kEverything;
    mutable std::vector<RaycastHit> _hits;  // reused between casts
};
