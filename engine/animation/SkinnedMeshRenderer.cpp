#include "engine/animation/SkinnedMeshRenderer.h"

#include <string>

#include "engine/animation/BlendShapeMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool SkinnedMeshRenderer::Check(int index) const {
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
    if (mesh != nullptr && mesh->blendShapeCount() > blendShapeCount()) {
        SetBlendShapeCount(mesh->blendShapeCount());
    }
}
