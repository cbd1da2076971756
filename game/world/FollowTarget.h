#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace Project {

// Keeps the world displacement from `target` that it had at its start step: every frame its
// position becomes the target's position minus `_offset` (no rotation is followed). A target
// missing at the start step fixes the offset at the first frame that has one; frames without a
// target leave the object where it is.
class FollowTarget : public Component {
public:
    static void Describe(TypeBuilder<FollowTarget>& type);
    // Serialized fields (`_offset` is computed).
    Handle<Transform> target;
    glm::vec3 _offset{0.0f};

protected:
    void Start() override;
    void Update() override;

private:
    bool FixOffset();

    bool _hasOffset = false;
};

}  // namespace Project
