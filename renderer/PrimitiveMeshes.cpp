/*
 * Generates the built-in meshes from code: boxes and flat shapes from quads or triangle fans,
 * round ones by turning a profile about the Y axis. The builders care about positions and outward
 * normals but not about triangle order, because Build passes each result through WindOutward,
 * which uses the normals to settle the winding. PrimitiveMesh builds the whole set on its first
 * call and from then on hands out references to it.
 */
#include "renderer/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace {

constexpr int kSegments = 24;  // around a round mesh
constexpr int kRings = 12;     // from pole to pole of a sphere

// The corners must go round the edge in order, since the two triangles share the diagonal from a
// to c. Four fresh vertices per quad keep its normal flat, with no sharing between neighbouring
// faces.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (glm::vec3 p : {a, b, c, d}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        mesh.indices.push_back(base + i);
    }
}

MeshData Cube() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            // u and v are half edges along the other two axes. For axis 0 and sign -1, c is (-0.5,
            // 0, 0) and the corners have y and z at -0.5 or 0.5. Six faces make 24 vertices and 36
            // indices.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            AddQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return mesh;
}

// A surface of revolution about Y from a profile of (radius, y, normal radius part, normal y part)
// points, bottom to top.
MeshData Revolve(const std::vector<std::array<float, 4>>& profile) {
    MeshData mesh;
    const auto rows = static_cast<std::uint32_t>(profile.size());
    for (const auto& p : profile) {
        // The <= repeats the first point at the full turn, giving 25 vertices per row, so the last
        // strip can use s + 1 without wrapping round.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            const float c = std::cos(a);
            const float sn = std::sin(a);
            mesh.positions.emplace_back(p[0] * c, p[1], p[0] * sn);
            // The tiny upward part keeps normalize from dividing by zero if a profile point has no
            // normal.
            mesh.normals.push_back(
                glm::normalize(glm::vec3(p[2] * c, p[3], p[2] * sn) + glm::vec3(0, 1e-9f, 0)));
        }
    }
    const std::uint32_t stride = kSegments + 1;
    // Written as r + 1 < rows because rows - 1 would wrap round for an empty profile.
    for (std::uint32_t r = 0; r + 1 < rows; ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            // a and b lie on the lower row, c and d right above them. With r = 1 and s = 0 they
            // are 25, 26, 50 and 51.
            const std::uint32_t a = r * stride + s;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + stride;
            const std::uint32_t d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
    }
    return mesh;
}

// A flat disc of radius r at height y facing along ny (+1 or -1 on Y), appended.
void AddCap(MeshData& mesh, float r, float y, float ny) {
    // The cap gets its own centre and rim vertices even where a wall already ends there, because
    // its normals point along Y and sharing would round off the edge.
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.emplace_back(0.0f, y, 0.0f);
    mesh.normals.emplace_back(0.0f, ny, 0.0f);
    for (int s = 0; s <= kSegments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        mesh.positions.emplace_back(r * std::cos(a), y, r * std::sin(a));
        mesh.normals.emplace_back(0.0f, ny, 0.0f);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}

// Rings of a sphere of radius r centred at (0, cy, 0), from latitude `from` to `to` (radians).
void AddSphereRows(std::vector<std::array<float, 4>>& profile, float r, float cy, float from, float to,
                   int rows) {
    // Both end latitudes are included, so this adds rows + 1 profile points.
    for (int i = 0; i <= rows; ++i) {
        const float lat = from + (to - from) * static_cast<float>(i) / static_cast<float>(rows);
        const float c = std::cos(lat);
        const float s = std::sin(lat);
        profile.push_back({r * c, cy + r * s, c, s});
    }
}

MeshData Sphere() {
    std::vector<std::array<float, 4>> profile;
    // From pole to pole, 13 profile points and so 325 vertices. The pole rows shrink to
    // practically a point, which leaves slivers of next to no area there.
    AddSphereRows(profile, 0.5f, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), kRings);
    return Revolve(profile);
}

MeshData Capsule() {
    std::vector<std::array<float, 4>> profile;
    // Each half contributes 7 points and ends or starts at latitude 0, at y = -0.5 and y = 0.5.
    // Revolve joins those two rows into the straight side, so the capsule reaches from y = -1 to y
    // = 1.
    AddSphereRows(profile, 0.5f, -0.5f, -glm::half_pi<float>(), 0.0f, kRings / 2);
    AddSphereRows(profile, 0.5f, 0.5f, 0.0f, glm::half_pi<float>(), kRings / 2);
    return Revolve(profile);
}

MeshData Cylinder() {
    // Two profile points with a purely horizontal normal make the wall, from y = -1 to y = 1; the
    // ends stay open until the caps are added.
    MeshData mesh = Revolve({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}});
    AddCap(mesh, 0.5f, 1.0f, 1.0f);
    AddCap(mesh, 0.5f, -1.0f, -1.0f);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    AddQuad(mesh, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    // The normal points to -z, so the front is what a camera looking along +z sees.
    AddQuad(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return mesh;
}

// Builds its own fan since AddCap lies flat in the XZ plane, while this one stands in XY and faces
// -z like the quad.
MeshData Disc() {
    MeshData mesh;
    mesh.positions.emplace_back(0.0f, 0.0f, 0.0f);
    mesh.normals.emplace_back(0.0f, 0.0f, -1.0f);
    for (int s = 0; s <= kSegments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        mesh.positions.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f);
        mesh.normals.emplace_back(0.0f, 0.0f, -1.0f);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
        mesh.indices.insert(mesh.indices.end(), {0u, 1 + s, 2 + s});
    }
    return mesh;
}

MeshData Build(PrimitiveType type) {
    MeshData mesh;
    switch (type) {
        case PrimitiveType::Cube:
            mesh = Cube();
            break;
        case PrimitiveType::Sphere:
            mesh = Sphere();
            break;
        case PrimitiveType::Capsule:
            mesh = Capsule();
            break;
        case PrimitiveType::Cylinder:
            mesh = Cylinder();
            break;
        case PrimitiveType::Plane:
            mesh = Plane();
            break;
        case PrimitiveType::Quad:
            mesh = Quad();
            break;
        case PrimitiveType::Disc:
            mesh = Disc();
            break;
    }
    // A type without a case above arrives here as an empty mesh, which passes through unchanged.
    WindOutward(mesh);
    return mesh;
}

}  // namespace

bool FacesAlongNormals(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
    // Seen by a camera with x right and y up looking along +z, a triangle is counter-clockwise on
    // the screen when the cross product of its edges points away from the viewer, that is against
    // its outward normal.
    return glm::dot(glm::cross(b - a, c - a), normal) <= 0.0f;
}

void WindOutward(MeshData& mesh) {
    // The bound t + 2 skips an incomplete triple at the end.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
        // The sum is not normalized because only the sign of its dot product matters.
        const glm::vec3 n = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                            mesh.normals[mesh.indices[t + 2]];
        // On the cube's +x face the edges' cross product is (1, 0, 0) and the summed normal (3, 0,
        // 0); the dot product 3 is positive, so indices 0, 1, 2 become 0, 2, 1. The -x face gives
        // -3 and stays.
        if (!FacesAlongNormals(a, b, c, n)) {
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
        }
    }
}

const MeshData& PrimitiveMesh(PrimitiveType type) {
    // The array is indexed by the enum's value, so the types must be numbered 0 to 6. Adding one
    // means raising both sevens and giving Build a case.
    static const std::array<MeshData, 7> meshes = [] {
        std::array<MeshData, 7> all;
        for (int i = 0; i < 7; ++i) {
            all[static_cast<std::size_t>(i)] = Build(static_cast<PrimitiveType>(i));
        }
        return all;
    }();
    return meshes[static_cast<std::size_t>(type)];
}
