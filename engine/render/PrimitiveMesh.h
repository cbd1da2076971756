#pragma once

#include <glm/vec3.hpp>

#include "engine/data/EnumNames.h"

// The built-in meshes that content draws with. Each is centred on its object's origin:
// cube 1 x 1 x 1; sphere of diameter 1; capsule of height 2 and diameter 1 along Y; cylinder of
// height 2 and diameter 1 along Y; plane 10 x 10 in XZ facing +Y; quad 1 x 1 in XY facing -Z
// (towards a camera looking along +Z); disc of diameter 1 in XY facing -Z.
enum class PrimitiveType : unsigned char { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Disc };
PACTUM_ENUM_NAMES(PrimitiveType, "PrimitiveType", Cube, Sphere, Capsule, Cylinder, Plane, Quad, Disc);

// Half the size of the primitive's local bounding box.
glm::vec3 PrimitiveHalfExtents(PrimitiveType type);
