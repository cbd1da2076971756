#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class BlendShapeMesh;

// A skinned mesh as far as the game drives it: the weights of its blend shapes (0 to 100 by
// convention, not clamped), and the mesh (a data asset; null draws nothing) drawn in a flat colour
// with those weights mixed in. Setting a mesh gives the renderer as many weights as the mesh has
// shapes. Nothing is drawn headless.
class SkinnedMeshRenderer : public Component {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);
    explicit SkinnedMeshRenderer(int blendShapeCount = 0)
        : _weights(static_cast<std::size_t>(blendShapeCount), 0.0f) {}

    int blendShapeCount() const { return static_cast<int>(_weights.size()); }
    void SetBlendShapeCount(int count) { _weights.resize(static_cast<std::size_t>(count), 0.0f); }
    // An index outside the mesh's shapes is reported and ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    const BlendShapeMesh* mesh() const { return _mesh; }
    void SetMesh(const BlendShapeMesh* mesh);
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }

private:
    bool Check(int index) const;

    std::vector<float> _weights;
    const BlendShapeMesh* _mesh = nullptr;
    Color _color = Color::kWhite;
};
