#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Fwd.h"

// An axis-aligned box in world units: its centre and its half size along each axis. A negative
// extent is read as its size (the box from centre - |extents| to centre + |extents|).
struct Bounds {
    static void Describe(TypeBuilder<Bounds>& type);
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - glm::abs(extents); }
    glm::vec3 max() const { return center + glm::abs(extents); }
};
