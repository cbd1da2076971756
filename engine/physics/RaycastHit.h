#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

class Collider;
class Transform;

// Where a ray met a collider. The collider handle reads none once it is destroyed.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Handle<Collider> collider;

    Transform* transform() const;
};
