#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"

class SkinnedMeshRenderer;

// One blend shape of a mesh: how far each vertex moves at full weight (100).
struct BlendShape {
    static void Describe(TypeBuilder<BlendShape>& type);
    std::string name;
    std::vector<glm::vec3> deltas;  // one per vertex of the mesh
};

// A mesh that skinned mesh renderers draw, with blend shapes that their weights mix in: a horn
// that grows, a tail that uncurls. A data asset written by the art generator in tools/ (vertices,
// normals, triangles as vertex index triples, shapes), so content names it like any other asset.
//
// A shape whose deltas do not match the vertex count is reported once when first evaluated and
// left out.
class BlendShapeMesh : public Asset {
public:
    BlendShapeMesh() = default;

    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<std::uint32_t>& triangles() const;
    const std::vector<BlendShape>& blendShapes() const { return _blendShapes; }
    int blendShapeCount() const { return static_cast<int>(_blendShapes.size()); }

    void SetVertices(std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals,
                     std::vector<int> triangles);
    void AddBlendShape(BlendShape shape) { _blendShapes.push_back(std::move(shape)); }

    // The vertex positions with the renderer's weights applied (weight / 100 of each shape's
    // deltas); `out` is resized and reused.
    void Evaluate(const SkinnedMeshRenderer& renderer, std::vector<glm::vec3>& out) const;

    static void Describe(TypeBuilder<BlendShapeMesh>& type);

private:
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<int> _triangles;
    std::vector<BlendShape> _blendShapes;
    mutable std::vector<std::uint32_t> _indices;  // _triangles checked, made on first use
    mutable bool _indicesMade = false;
    mutable bool _reported = false;
};
