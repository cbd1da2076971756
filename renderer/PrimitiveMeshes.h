#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

enum class PrimitiveType : unsigned char;

// The vertices of a built-in mesh, in its own space (sizes as PrimitiveType describes), with
// outward normals and triangles wound counter-clockwise as seen from outside by the engine's
// cameras (x right, y up, looking along +z).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
};

// Built once and kept: every primitive type's mesh.
const MeshData& PrimitiveMesh(PrimitiveType type);

// Whether a triangle a, b, c is counter-clockwise on the screen when seen from the side its
// normal points to (see MeshData).
bool FacesAlongNormals(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal);

// Reorders each triangle so that it faces along its vertices' normals (see MeshData).
void WindOutward(MeshData& mesh);
