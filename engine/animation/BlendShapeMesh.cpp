/*
 * Holds a mesh's base geometry and blends shapes into its vertex positions. Evaluate writes the
 * blended positions to the caller's buffer and leaves the base untouched, while triangles() turns
 * the raw index list into a checked one and caches it. Both log bad data through one shared flag,
 * so a mesh reports at most one error.
 */
#include "engine/animation/BlendShapeMesh.h"

#include <utility>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

void BlendShape::Describe(TypeBuilder<BlendShape>& type) {
    type.PACTUM_FIELD(name).PACTUM_FIELD(deltas);
}

void BlendShapeMesh::Describe(TypeBuilder<BlendShapeMesh>& type) {
    type.PACTUM_FIELD(_vertices).PACTUM_FIELD(_normals).PACTUM_FIELD(_triangles).PACTUM_FIELD(_blendShapes);
}

void BlendShapeMesh::SetVertices(std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals,
                                 std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _normals = std::move(normals);
    _triangles = std::move(triangles);
    // The cached indices were checked against the old vertices, so they must be made again on the
    // next triangles() call.
    _indicesMade = false;
}

const std::vector<std::uint32_t>& BlendShapeMesh::triangles() const {
    if (!_indicesMade) {
        _indicesMade = true;
        _indices.clear();
        // Whole triangles only, and only of vertices that exist.
        for (std::size_t t = 0; t + 2 < _triangles.size(); t += 3) {
            bool inside = true;
            for (std::size_t k = 0; k < 3; ++k) {
                inside = inside && _triangles[t + k] >= 0 &&
                         static_cast<std::size_t>(_triangles[t + k]) < _vertices.size();
            }
            if (inside) {
                for (std::size_t k = 0; k < 3; ++k) {
                    _indices.push_back(static_cast<std::uint32_t>(_triangles[t + k]));
                }
            } else if (!_reported) {
                _reported = true;
                Log::Error("BlendShapeMesh: " + Name() +
                           " has triangles with vertices it does not have; they are left out");
            }
        }
    }
    return _indices;
}

void BlendShapeMesh::Evaluate(const SkinnedMeshRenderer& renderer, std::vector<glm::vec3>& out) const {
    out.assign(_vertices.begin(), _vertices.end());
    // The renderer and the mesh may disagree on the number of shapes; only those both have are
    // applied.
    const int count = std::min(renderer.blendShapeCount(), blendShapeCount());
    for (int s = 0; s < count; ++s) {
        const BlendShape& shape = _blendShapes[static_cast<std::size_t>(s)];
        // Weights are percentages, so 50 adds half of each delta. They are not clamped here: 150
        // goes past the full shape.
        const float weight = renderer.GetBlendShapeWeight(s) / 100.0f;
        if (weight == 0.0f) {
            continue;
        }
        // Equal sizes are what makes indexing deltas by vertex valid below. A shape at weight 0 is
        // skipped before this check, so its mismatch is not reported.
        if (shape.deltas.size() != _vertices.size()) {
            if (!_reported) {
                _reported = true;
                Log::Error("BlendShapeMesh: " + Name() + ": shape " + shape.name + " has " +
                           std::to_string(shape.deltas.size()) + " deltas for " +
                           std::to_string(_vertices.size()) + " vertices; it is left out");
            }
            continue;
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += shape.deltas[i] * weight;
        }
    }
}
