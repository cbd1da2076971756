/*
 * Does the geometry behind contacts and ray casts, on spheres and oriented boxes in world space.
 * ShapesOverlap picks a test by the two kinds: centre distance for spheres, closest point for a
 * sphere and a box, separating axes for two boxes. RaycastShape solves a quadratic for a sphere
 * and clips the ray against three slabs for a box. Both rely on box axes of unit length, and the
 * ray cast also on a unit direction.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace {

constexpr float kEpsilon = 1e-6f;

glm::vec3 ClosestPointOnBox(const Shape& box, glm::vec3 point) {
    const glm::vec3 d = point - box.center;
    glm::vec3 result = box.center;
    for (int i = 0; i < 3; ++i) {
        // Measures the offset along one box axis and limits it to the box: with a half extent of
        // 1, an offset of 3 becomes 1 and 0.4 stays. A point inside comes back unchanged, up to
        // rounding.
        const float along = std::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
        result += box.axes[i] * along;
    }
    return result;
}

// Half the length of the box's shadow on a unit axis. Half extents (1, 1, 1) on the diagonal
// (0.707, 0.707, 0) give about 1.414.
float ProjectedRadius(const Shape& box, glm::vec3 axis) {
    float r = 0.0f;
    for (int i = 0; i < 3; ++i) {
        r += box.halfExtents[i] * std::abs(glm::dot(box.axes[i], axis));
    }
    return r;
}

// Separating axis test over the 15 candidate axes of two oriented boxes.
bool BoxesOverlap(const Shape& a, const Shape& b) {
    const glm::vec3 t = b.center - a.center;
    auto separated = [&](glm::vec3 axis) {
        const float length = glm::length(axis);
        if (length < kEpsilon) {
            return false;  // parallel edges give no axis
        }
        axis /= length;
        // The boxes are apart on this axis when their centres lie further from each other than
        // both shadows reach. The added epsilon keeps touching boxes counted as overlapping
        // despite rounding.
        return std::abs(glm::dot(t, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis) + kEpsilon;
    };
    // The six face normals come first; the nine edge cross products are needed only if none of
    // them separates the boxes.
    for (int i = 0; i < 3; ++i) {
        if (separated(a.axes[i]) || separated(b.axes[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separated(glm::cross(a.axes[i], b.axes[j]))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool ShapesOverlap(const Shape& a, const Shape& b) {
    if (a.kind == Shape::Kind::Sphere && b.kind == Shape::Kind::Sphere) {
        const float reach = a.radius + b.radius;
        const glm::vec3 d = a.center - b.center;
        return glm::dot(d, d) <= reach * reach;
    }
    if (a.kind == Shape::Kind::Sphere || b.kind == Shape::Kind::Sphere) {
        const Shape& sphere = a.kind == Shape::Kind::Sphere ? a : b;
        const Shape& box = a.kind == Shape::Kind::Sphere ? b : a;
        // A sphere centre inside the box gives a distance of about zero, which counts as overlap.
        const glm::vec3 d = ClosestPointOnBox(box, sphere.center) - sphere.center;
        return glm::dot(d, d) <= sphere.radius * sphere.radius;
    }
    return BoxesOverlap(a, b);
}

std::optional<ShapeHit> RaycastShape(const Shape& shape, const Ray& ray, float maxDistance) {
    if (glm::dot(ray.direction, ray.direction) < kEpsilon) {
        return std::nullopt;
    }
    if (shape.kind == Shape::Kind::Sphere) {
        const glm::vec3 m = ray.origin - shape.center;
        const float c = glm::dot(m, m) - shape.radius * shape.radius;
        if (c < 0.0f) {
            return std::nullopt;  // the origin is inside
        }
        // With a unit direction the hit distance t solves t*t + 2*b*t + c = 0. A ray from (0, 0,
        // -5) along +Z at a unit sphere at the origin has c = 24, b = -5 and discriminant 1, so it
        // hits at 5 - 1 = 4. A positive b means the ray is heading away.
        const float b = glm::dot(m, ray.direction);
        const float discriminant = b * b - c;
        if (b > 0.0f || discriminant < 0.0f) {
            return std::nullopt;
        }
        const float distance = -b - std::sqrt(discriminant);
        if (distance > maxDistance) {
            return std::nullopt;
        }
        const glm::vec3 point = ray.GetPoint(distance);
        return ShapeHit{distance, point, glm::normalize(point - shape.center)};
    }
    // Slabs of the oriented box, in its own axes.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f);
    const glm::vec3 toOrigin = ray.origin - shape.center;
    for (int i = 0; i < 3; ++i) {
        const float origin = glm::dot(toOrigin, shape.axes[i]);
        const float direction = glm::dot(ray.direction, shape.axes[i]);
        const float half = shape.halfExtents[i];
        // A ray parallel to this slab never crosses its faces: it misses if it starts outside,
        // otherwise the slab sets no limit. This also avoids dividing by almost zero.
        if (std::abs(direction) < kEpsilon) {
            if (origin < -half || origin > half) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-half - origin) / direction;
        float t1 = (half - origin) / direction;
        // A ray running against the axis meets the far face first: half 1, origin 5 and direction
        // -1 give 6 and 4, which are swapped.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        if (t0 > enter) {
            enter = t0;
            // The face entered looks back at the ray (also for a box of zero thickness).
            normal = direction > 0.0f ? -shape.axes[i] : shape.axes[i];
        }
        exit = std::min(exit, t1);
        // The ray is inside the box only between the latest entry and the earliest exit. Equality
        // must pass, or a plane of zero thickness could never be hit.
        if (enter > exit) {
            return std::nullopt;
        }
    }
    if (enter < 0.0f) {
        return std::nullopt;  // the origin is inside, or the box is behind the ray
    }
    if (enter > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{enter, ray.GetPoint(enter), normal};
}
