#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

// Gives its object a random local rotation at each enable: Euler angles (degrees) each drawn
// between the matching components of the two bounds, x first, then y, then z.
class RandomizeTransform : public Component {
public:
    static void Describe(TypeBuilder<RandomizeTransform>& type);

    // Serialized fields.
    glm::vec3 _minLocalRotation{0.0f};
    glm::vec3 _maxLocalRotation{0.0f};

protected:
    void OnEnable() override;
};
