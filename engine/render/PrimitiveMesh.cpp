/*
 * Gives half the size of each built-in mesh's bounding box, following the sizes stated in the
 * header.
 */
#include "engine/render/PrimitiveMesh.h"

glm::vec3 PrimitiveHalfExtents(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
        case PrimitiveType::Sphere:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            return {0.5f, 1.0f, 0.5f};
        case PrimitiveType::Plane:
            return {5.0f, 0.0f, 5.0f};
        case PrimitiveType::Quad:
        case PrimitiveType::Disc:
            return {0.5f, 0.5f, 0.0f};
    }
    // Reached only by a value outside the enum, which gets the cube's extents.
    return {0.5f, 0.5f, 0.5f};
}
