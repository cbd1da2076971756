#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/Ray.h"

// A collider's volume in world space: a sphere, or an oriented box (a plane is a box of zero
// thickness). What overlap tests and ray casts work on.
struct Shape {
    enum class Kind { Sphere, Box };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes of a box
    glm::vec3 halfExtents{0.5f};                            // of a box, along its axes
    float radius = 0.5f;                                    // of a sphere
};

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Whether two shapes touch or overlap (surfaces in contact count).
bool ShapesOverlap(const Shape& a, const Shape& b);
// The first point where the ray enters the shape within maxDistance. A ray that starts inside the
// shape never enters it and reports nothing (a camera standing in a trigger volume still sees past
// it); one that starts on the surface heading in hits at distance 0.
std::optional<ShapeHit> RaycastShape(const Shape& shape, const Ray& ray, float maxDistance);
