/*
 * Replaces the object's local rotation with randomly drawn angles on enable.
 */
#include "game/ui/RandomizeTransform.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

void RandomizeTransform::Describe(TypeBuilder<RandomizeTransform>& type) {
    type.PACTUM_FIELD(_minLocalRotation).PACTUM_FIELD(_maxLocalRotation);
}

void RandomizeTransform::OnEnable() {
    glm::vec3 angles;
    for (int axis = 0; axis < 3; ++axis) {
        // Equal bounds fix an axis at that angle, so the default zeros reset the rotation rather
        // than leave it alone.
        angles[axis] = Random::RangeFloat(_minLocalRotation[axis], _maxLocalRotation[axis]);
    }
    transform().SetLocalEulerAngles(angles);
}
