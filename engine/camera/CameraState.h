#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// What a virtual camera asks of the real camera: a pose and a lens.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the visible height, world units

    // `weight` 0 gives `from`, 1 gives `to`: positions and lenses interpolate linearly, rotations
    // along the shorter arc.
    static CameraState Blend(const CameraState& from, const CameraState& to, float weight);
};
