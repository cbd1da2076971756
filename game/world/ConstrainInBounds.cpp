/*
 * Corrects the position in LateUpdate, after the frame's Update calls have moved the object.
 */
#include "game/world/ConstrainInBounds.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

void ConstrainInBounds::LateUpdate() {
    const glm::vec3 low = _bounds.min();
    const glm::vec3 high = _bounds.max();
    glm::vec3 position = transform().position();
    // glm::clamp needs low <= high. With limits -5 and 5, an x of 7 becomes 5.
    position.x = glm::clamp(position.x, low.x, high.x);
    position.z = glm::clamp(position.z, low.z, high.z);
    transform().SetPosition(position);
}

void ConstrainInBounds::Describe(TypeBuilder<ConstrainInBounds>& type) {
    type.PACTUM_FIELD(_bounds);
}
