/*
 * Keeps one float weight per blend shape, and the length of that vector is itself the shape count.
 * Index access from code and from the described weights list passes through Check, so a bad index
 * ends in a logged error and never reaches the vector. Setting a mesh or loading a weights list
 * resizes the same vector, so the order of those two decides the final count.
 */
#include "engine/animation/SkinnedMeshRenderer.h"

#include <string>

#include "engine/animation/BlendShapeMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

bool SkinnedMeshRenderer::Check(int index) const {
    // Both bounds are tested as signed ints, so -1 is rejected here before the callers cast to
    // size_t, where it would become a huge index.
    if (index >= 0 && index < blendShapeCount()) {
        return true;
    }
    Log::Error("SkinnedMeshRenderer: blend shape " + std::to_string(index) + " is out of range on " +
                   gameObject().Name() + ", which has " + std::to_string(blendShapeCount()),
               this);
    return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (Check(index)) {
        _weights[static_cast<std::size_t>(index)] = weight;
    }
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return Check(index) ? _weights[static_cast<std::size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetMesh(const BlendShapeMesh* mesh) {
    _mesh = mesh;
    // The count only grows: with 2 weights set, a mesh of 5 shapes keeps both and adds three
    // zeros, while a mesh of 1 shape or null leaves both in place.
    if (mesh != nullptr && mesh->blendShapeCount() > blendShapeCount()) {
        SetBlendShapeCount(mesh->blendShapeCount());
    }
}

namespace {

// The weights list sets the number of blend shapes too.
std::vector<float> BlendShapeWeights(const SkinnedMeshRenderer& renderer) {
    std::vector<float> weights(static_cast<std::size_t>(renderer.blendShapeCount()));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        weights[i] = renderer.GetBlendShapeWeight(static_cast<int>(i));
    }
    return weights;
}

void SetBlendShapeWeights(SkinnedMeshRenderer& renderer, std::vector<float> weights) {
    // Resizing comes first so that each index in the loop passes Check; a list shorter than the
    // current count drops the weights past its end.
    renderer.SetBlendShapeCount(static_cast<int>(weights.size()));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        renderer.SetBlendShapeWeight(static_cast<int>(i), weights[i]);
    }
}

}  // namespace

// The weights list sets the number of blend shapes; a mesh with more shapes adds weights.
void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Property<&BlendShapeWeights, &SetBlendShapeWeights>("_blendShapeWeights")
        .Property<&SkinnedMeshRenderer::mesh, &SkinnedMeshRenderer::SetMesh>("_mesh")
        .Property<&SkinnedMeshRenderer::color, &SkinnedMeshRenderer::SetColor>("_color");
}
