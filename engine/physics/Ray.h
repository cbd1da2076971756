#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// A half-line from `origin` along `direction` (kept unit length; a zero direction stays zero and
// hits nothing).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(glm::vec3 from, glm::vec3 towards) : origin(from) {
        const float length = glm::length(towards);
        direction = length > 0.0f ? towards / length : glm::vec3(0.0f);
    }

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
